/*
 * Fills one of two statistics panels from tables indexed by training level. When the dialog is
 * enabled it picks the panel by the current character, and a short routine then writes the numbers
 * and turns the gauges. The tables are copied once from the remote data and kept, while the levels
 * are read from the game manager at each fill. Labels and needles left unset are skipped, but an
 * empty table or a missing manager ends the fill with a logged error.
 */
#include "ui/BodyScoreDialog.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "gym/Util.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;
using Gender = EnumGame::Gender;

namespace {

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Changes the z angle alone, so a tilt on x or y set in the scene stays.
void SetNeedle(const eng::Ref<eng::GameObject>& needle, float degrees) {
    if (!needle) return;
    eng::Vector3 e = needle->transform.localEulerAngles;
    e.z = degrees;
    needle->transform.localEulerAngles = e;
}

// Index `v` capped at the table's last row.
int Cap(int v, std::size_t rows) { return std::clamp(v, 0, static_cast<int>(rows) - 1); }

// The percentage shown for a level: the top level reads as a full 100.
std::string Percent(int v) { return std::to_string(v == 99 ? 100 : v) + "%"; }

}  // namespace

void BodyScoreDialog::CacheTables() {
    if (!gameManager) gameManager = GameManager::Instance;
    // The flag is raised only when the data object was there, so a call that comes too early is
    // made good at the next opening. From then on the copies stay as they are.
    if (cached_) return;
    if (RemoteFirebase* data = RemoteFirebase::Instance.get()) {
        bodyScoreMusclegains = data->bodyScoreMusclegains;
        bodyScoreLoseWeights = data->bodyScoreLoseWeights;
        cached_ = true;
    }
}

void BodyScoreDialog::Start() { CacheTables(); }

void BodyScoreDialog::OnEnable() {
    CacheTables();
    // Both go off first, since the character may have changed since the last opening.
    if (objStatisBoy) objStatisBoy->SetActive(false);
    if (objStatisGirl) objStatisGirl->SetActive(false);
    const bool girl = Prefs::CharCurent() != 0;
    if (girl) {
        SetText(textGirlName, Prefs::GetCurrentPlayerName(Gender::Female));
        if (objStatisGirl) objStatisGirl->SetActive(true);
    } else {
        SetText(textBoyName, Prefs::GetCurrentPlayerName(Gender::MaleScrawny));
        if (objStatisBoy) objStatisBoy->SetActive(true);
    }
    StartCoroutine(CoLoad(girl));
}

// The gender is handed over from OnEnable, so the fill matches the panel shown there even though
// it runs a tenth of a second later.
eng::Routine BodyScoreDialog::CoLoad(bool girl) {
    co_await eng::WaitForSeconds(0.1f);
    if (girl) LoadUIGirl();
    else LoadUIBoy();
}

std::string BodyScoreDialog::LevelName(int value) const {
    // Tested from the top down, so the first match decides: 45 fails 80 and 60, passes 30 and
    // reads "Intermediate".
    if (value >= 80) return arrayLevelName[4];
    if (value >= 60) return arrayLevelName[3];
    if (value >= 30) return arrayLevelName[2];
    if (value >= 15) return arrayLevelName[1];
    return arrayLevelName[0];
}

void BodyScoreDialog::LoadUIBoy() {
    const std::size_t n = bodyScoreMusclegains.size();
    // Has to come before Cap: with no rows its upper bound would be -1, below the lower bound 0,
    // which std::clamp does not allow.
    if (n == 0 || !gameManager) {
        Debug::LogError("BodyScoreDialog.LoadUIBoy: the table bodyScoreMusclegains has no row 0");
        return;
    }
    const GameManager& gm = *gameManager;
    const int arm = Cap(gm.lvArm, n), leg = Cap(gm.lvLeg, n), body = Cap(gm.lvBody, n);
    // Whole-number average of the uncapped levels: 10, 11 and 13 give 34 / 3 = 11, the row for the
    // weight.
    const int c = Cap((gm.lvArm + gm.lvLeg + gm.lvBody) / 3, n);
    // Each score comes from the row of its own level. Scores of 7, 8 and 10 sum to 25, give a mean
    // of 8.333 and show as 8.3.
    const float mean = static_cast<float>(bodyScoreMusclegains[static_cast<std::size_t>(arm)].Arm_score +
                                          bodyScoreMusclegains[static_cast<std::size_t>(leg)].Leg_score +
                                          bodyScoreMusclegains[static_cast<std::size_t>(body)].CHEST_ABS_score) /
                       3.f;
    // One decimal, ties to even (the default rounding mode).
    const double score = std::nearbyint(static_cast<double>(mean) * 10.0) / 10.0;
    SetText(txtBodyScoreMg, Util::FloatText(static_cast<float>(score)));
    SetText(txtLbsMg, Util::FloatText(bodyScoreMusclegains[static_cast<std::size_t>(c)].Body_Weight) + " lbs");
    SetText(txtChest, Percent(body));
    SetText(txtLegs, Percent(leg));
    SetText(txtArms, Percent(arm));
    SetText(textChestLevel, LevelName(body));
    SetText(textLegLevel, LevelName(leg));
    SetText(textArmLevel, LevelName(arm));
    // Higher levels turn the needle towards negative angles: level 0 stands at 52 degrees, level
    // 20 at -20.5.
    SetNeedle(kimChest, static_cast<float>(body) * -3.625f + 52.f);
    SetNeedle(kimLegs, static_cast<float>(leg) * -3.625f + 52.f);
    SetNeedle(kimArms, static_cast<float>(arm) * -3.625f + 52.f);
}

void BodyScoreDialog::LoadUIGirl() {
    const std::size_t n = bodyScoreLoseWeights.size();
    if (n == 0 || !gameManager) {
        Debug::LogError("BodyScoreDialog.LoadUIGirl: the table bodyScoreLoseWeights has no row 0");
        return;
    }
    const GameManager& gm = *gameManager;
    const int body = Cap(gm.lvBody, n);
    // The texts share this one row of the average level, while the needles below follow a single
    // level each: body for BMI, leg for body fat, arm for visceral fat.
    const int c = Cap((gm.lvArm + gm.lvLeg + gm.lvBody) / 3, n);
    Debug::Log("lvBody " + std::to_string(body));
    const BodyScoreLoseWeight& row = bodyScoreLoseWeights[static_cast<std::size_t>(c)];
    SetText(txtBodyScoreLw, Util::FloatText(row.Body_Score));
    SetText(txtLbsLw, Util::FloatText(row.Body_Weight) + " lbs");
    SetText(txtBmi, Util::FloatText(row.BMI_score));
    SetText(txtBodyfat, Util::FloatText(row.BODY_FAT_score) + "%");
    SetText(txtVisceralfat, Util::FloatText(row.VISCERAL_FAT_score));
    // Here the angle grows with the level: level 10 gives 117.6 degrees on this gauge and 77.15 on
    // the other two.
    SetNeedle(kimBmi, static_cast<float>(body) * 3.56f + 82.f);
    SetNeedle(kimBodyfat, static_cast<float>(Cap(gm.lvLeg, n)) * 3.615f + 41.f);
    SetNeedle(kimVisceralfat, static_cast<float>(Cap(gm.lvArm, n)) * 3.615f + 41.f);
}

}  // namespace ironpulse
