/*
 * Turns the saved ladder position into the match popup's contents, then hands over to the fight or
 * duel scene. SetMatchInfo bounds the saved position before Current looks up its row, and
 * SetIntroInfo reads the same row and stats, so both panels agree. The fight button swaps the
 * window for the intro, and CoLoadFight saves the level and prize before it waits and loads the
 * scene. Both buttons share loading_: once it is set, neither starts another load.
 */
#include "fight/PopupFighting.h"

#include <algorithm>
#include <cctype>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "fight/FighterLook.h"
#include "gym/GameManager.h"
#include "services/SoundController.h"
#include "ui/HudBadges.h"
#include "ui/UIController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

namespace {
// Build indices like SlapDuel's kSceneGym, so they must match the order of the scenes in the
// build.
constexpr int kSceneFight = 2;
constexpr int kSceneDuel = 3;

// The live HUD decides; without it, saved character 1 counts as female and any other as the
// scrawny man.
UIController::Gender GymGender() {
    if (UIController* ui = UIController::Instance.get()) return ui->ActiveGender();
    return Prefs::CharCurent() == 1 ? UIController::Gender::Female : UIController::Gender::MaleScrawny;
}

// Integer average of the three trained levels, rounded down: 3, 4 and 4 give 11 / 3 = 3. Without a
// game manager the level is 0.
int GymLevel() {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? (gm->lvLeg + gm->lvBody + gm->lvArm) / 3 : 0;
}

std::string Upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Without remote data the table keeps what it has, which SetMatchInfo may already have filled.
void PopupFighting::Start() {
    Instance = this;
    if (const RemoteFirebase* remote = RemoteFirebase::Instance.get()) dataCharFight = remote->dataCharFight;
}

const DataOpponent* PopupFighting::Current() const {
    const UIController* ui = UIController::Instance.get();
    if (!ui || ui->dataOpponents.empty()) return nullptr;
    // Bounded by the ladder's size as well as kLastPosition: with 10 rows a saved 12 shows row 9.
    // The empty test above keeps last from going below 0, which clamp needs.
    const int last = std::min(kLastPosition, static_cast<int>(ui->dataOpponents.size()) - 1);
    const int id = std::clamp(Prefs::CurrentOpponentID(Prefs::CharCurent()), 0, last);
    return &ui->dataOpponents[static_cast<std::size_t>(id)];
}

std::pair<int, int> PopupFighting::PlayerStats() const {
    // Without a table the player still gets 500 health and 100 power to show.
    if (dataCharFight.empty()) return {500, 100};
    // The gym level is the row index. It has no upper bound of its own, so it goes through Checked
    // with the table's size.
    const int row = FighterLook::Checked(GymLevel(), static_cast<int>(dataCharFight.size()), "character level");
    const DataCharFight& r = dataCharFight[static_cast<std::size_t>(row)];
    return {r.charHealth, r.charPower};
}

// Match 1 and any number outside 2..5 read "1st KNOCKOUT ROUND".
std::string PopupFighting::GetMatchName(int matchID) {
    const char* first = "1st";
    switch (matchID) {
        case 2: first = "2nd"; break;
        case 3: first = "3rd"; break;
        case 4: first = "SEMIFINAL"; break;
        case 5: first = "FINAL"; break;
        default: break;
    }
    return std::string(first) + " KNOCKOUT ROUND";
}

void PopupFighting::SetMatchInfo() {
    // The HUD fills the popup as it shows it, before the popup's first frame.
    Instance = this;
    // Start may not have copied the table yet, and PlayerStats would then fall back to its fixed
    // values.
    if (dataCharFight.empty())
        if (const RemoteFirebase* remote = RemoteFirebase::Instance.get()) dataCharFight = remote->dataCharFight;
    const int idChar = Prefs::CharCurent();
    const int saved = Prefs::CurrentOpponentID(idChar);
    // A saved 20 becomes 14 and a saved -1 becomes 0. A ladder shorter than fifteen rows is
    // handled in Current, which does not save its result.
    const int id = std::clamp(saved, 0, kLastPosition);
    if (id != saved) {
        eng::Debug::LogError("PopupFighting.SetMatchInfo: the saved ladder position " + std::to_string(saved) +
                             " is outside 0.." + std::to_string(kLastPosition) + ", showing " + std::to_string(id));
        // Written back so that other readers of the position get the bounded value too.
        Prefs::CurrentOpponentID(idChar, id);
    }
    const bool female = GymGender() == UIController::Gender::Female;
    for (const auto* g : {&goFemale, &goFemaleIntro})
        if (*g) (*g)->SetActive(female);
    for (const auto* g : {&goMale, &goMaleIntro})
        if (*g) (*g)->SetActive(!female);
    // While a scene is loading the intro stays up; a refill then must not bring the window back
    // over it.
    if (!loading_) {
        if (eng::GameObject* window = gameObject()->Find("Window")) window->SetActive(true);
        if (popupFightIntro) popupFightIntro->SetActive(false);
    }
    if (anim) anim->Play("popup_open");
    // The loop below adds to the fill and to markers_, so both start from nothing on each call;
    // otherwise reopening would pile up progress and markers.
    if (fillLeagueProgress) fillLeagueProgress->fillAmount = 0;
    for (auto& m : markers_)
        if (m) eng::Destroy(m.get());
    markers_.clear();

    const DataOpponent* r = Current();
    if (!r) {
        eng::Debug::LogError("PopupFighting.SetMatchInfo: no ladder to show");
        return;
    }
    // League numbers start at 1 and the colour list at 0, so league 1 takes entry 0.
    if (imageLeagueIcon && !listLeagueIcon.empty())
        imageLeagueIcon->color = listLeagueIcon[static_cast<std::size_t>(
            FighterLook::Checked(r->leagueID - 1, static_cast<int>(listLeagueIcon.size()), "league emblem"))];
    if (textLeagueName) textLeagueName->text = Upper(r->leagueName);
    if (textMatchName) textMatchName->text = GetMatchName(r->matchID);
    if (textOppHealth) textOppHealth->text = std::to_string(r->oppHealth);
    if (textOppPower) textOppPower->text = std::to_string(r->oppPower);
    const auto [health, power] = PlayerStats();
    if (textPlayerHealth) textPlayerHealth->text = std::to_string(health);
    if (textPlayerPower) textPlayerPower->text = std::to_string(power);

    // For match 3, k = 0 and 1 get the done marker, k = 2 the doing marker at x = -455 + 2 * 227.5
    // = 0, and the rest none. Two done matches fill 2 * 0.25 = 0.5, so the bar ends halfway, level
    // with the current match.
    for (int k = 0; k < 5; ++k) {
        const eng::GameObject* templ = k < r->matchID - 1 ? prefabMatchDone.get() : k == r->matchID - 1 ? prefabMatchDoing.get() : nullptr;
        if (!templ || !tfLeagueProgress) continue;
        eng::GameObject* g = eng::Instantiate(templ, tfLeagueProgress.get());
        g->SetActive(true);
        g->transform.localPosition = {-455 + 227.5f * static_cast<float>(k), 0, 0};
        markers_.emplace_back(g);
        if (k < r->matchID - 1 && fillLeagueProgress) fillLeagueProgress->fillAmount += 0.25f;
    }
}

void PopupFighting::OnClose() {
    if (UIController* ui = UIController::Instance.get()) {
        if (ui->popupFight) ui->popupFight->SetActive(false);
        if (ui->cameraFight) ui->cameraFight->SetActive(false);
    }
    if (cameraMain) cameraMain->SetActive(true);
    EventDispatcher::Instance()->PostEvent(EventID::OnShowUiMain, std::any(true));
}

void PopupFighting::OnClickFighting() {
    if (loading_) return;
    if (UIController* ui = UIController::Instance.get(); ui && ui->badges) {
        HudBadges* badges = ui->badges.get();
        if (badges->animButtonFight) {
            badges->animButtonFight->SetEnabled(false);
            // Disabling the animator can leave the button tilted mid-swing, so its rotation is set
            // upright afterwards.
            badges->animButtonFight->gameObject()->transform.localEulerAngles = {0, 0, 0};
        }
        if (badges->iconFightNew) badges->iconFightNew->SetActive(false);
    }
    // The popup itself must be active for the intro inside it to show.
    gameObject()->SetActive(true);
    if (eng::GameObject* window = gameObject()->Find("Window")) window->SetActive(false);
    if (popupFightIntro) popupFightIntro->SetActive(true);
    SetIntroInfo();
    if (SoundController* s = SoundController::Instance.get()) s->PlayMusicBgr(1);
}

void PopupFighting::OnClickSlapDuel() {
    if (loading_) return;
    // Set before the asynchronous load, so a second tap on either button does nothing while it
    // runs.
    loading_ = true;
    if (SoundController* s = SoundController::Instance.get()) s->PlayMusicBgr(1);
    eng::World::Get().scenes.LoadSceneAsync(kSceneDuel);
}

void PopupFighting::SetIntroInfo() {
    if (introModel) introModel->SetActive(true);
    const UIController::Gender g = GymGender();
    const auto [health, power] = PlayerStats();
    if (textPlayerNameIntro) {
        const std::string name = Prefs::GetCurrentPlayerName(g);
        textPlayerNameIntro->text = name.empty() ? "YOU" : name;
    }
    if (textPlayerHealthIntro) textPlayerHealthIntro->text = std::to_string(health);
    if (textPlayerPowerIntro) textPlayerPowerIntro->text = std::to_string(power);
    if (const DataOpponent* r = Current()) {
        if (textOppNameIntro) textOppNameIntro->text = r->oppName;
        if (textOppHealthIntro) textOppHealthIntro->text = std::to_string(r->oppHealth);
        if (textOppPowerIntro) textOppPowerIntro->text = std::to_string(r->oppPower);
    }
    // Set before the coroutine starts, so the buttons stay dead through the whole wait.
    loading_ = true;
    StartCoroutine(CoLoadFight());
}

eng::Routine PopupFighting::CoLoadFight() {
    {
        // What the fight scene reads: the level its stats come from and the prize, saved together.
        const Prefs::Batch batch;
        // The inner scope ends the batch before the wait, so it is not held open across the delay.
        Prefs::CurrentCharLevel(GymLevel());
        double prize = 0;
        if (GameManager* gm = GameManager::Instance.get()) prize = gm->GetMoneyDay();
        // Narrowing to float keeps about seven digits: a prize of 16777217 is stored as 16777216.
        Prefs::CurrentMoneyReward(static_cast<float>(prize));
    }
    co_await eng::WaitForSeconds(kSceneDelay);
    eng::World::Get().scenes.LoadSceneAsync(kSceneFight);
}

}  // namespace ironpulse
