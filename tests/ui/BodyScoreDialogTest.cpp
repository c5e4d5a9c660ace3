// The body-score screen on a small fixture: the dialog with its labels and needles, a game
// manager holding the client's levels, and body tables made in the test.
#include "ui/BodyScoreDialog.h"

#include <gtest/gtest.h>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/GameManager.h"

#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using testing_support::kFrame;

// The levels are written straight into the manager and the tables straight into the dialog, so the
// expected texts can be worked out by hand. Each test picks the character, sets levels and calls
// Show, which makes the dialog fill itself anew.
class BodyScoreDialogTest : public ::testing::Test {
protected:
    eng::World w;
    GameManager* gm = nullptr;
    BodyScoreDialog* dialog = nullptr;
    GameObject* root = nullptr;

    BodyScoreDialogTest() {
        w.log.SetEcho(false);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        w.Advance(0.1f);  // its start-up has run: the levels below stay as the test sets them
        root = GameObject::Create("PanelBodyScore");
        // Inactive while it is being wired, so the dialog does not fill itself from missing labels
        // or empty tables.
        root->SetActive(false);
        dialog = root->AddComponent<BodyScoreDialog>();
        dialog->gameManager = gm;
        dialog->objStatisBoy = GameObject::Create("Boy", root);
        dialog->objStatisGirl = GameObject::Create("Girl", root);
        // Goes through the addresses of the fields so that each gets its own label. The boy's
        // labels and needles sit under his panel and the girl's under hers, so hiding a panel
        // hides its readouts too.
        for (auto* label : {&dialog->textBoyName, &dialog->txtBodyScoreMg, &dialog->txtLbsMg, &dialog->txtChest,
                            &dialog->textChestLevel, &dialog->txtLegs, &dialog->textLegLevel, &dialog->txtArms,
                            &dialog->textArmLevel})
            *label = GameObject::Create("Label", dialog->objStatisBoy.get())->AddComponent<eng::Text>();
        for (auto* label : {&dialog->textGirlName, &dialog->txtBodyScoreLw, &dialog->txtLbsLw, &dialog->txtBmi,
                            &dialog->txtBodyfat, &dialog->txtVisceralfat})
            *label = GameObject::Create("Label", dialog->objStatisGirl.get())->AddComponent<eng::Text>();
        for (auto* needle : {&dialog->kimChest, &dialog->kimLegs, &dialog->kimArms})
            *needle = GameObject::Create("Needle", dialog->objStatisBoy.get());
        for (auto* needle : {&dialog->kimBmi, &dialog->kimBodyfat, &dialog->kimVisceralfat})
            *needle = GameObject::Create("Needle", dialog->objStatisGirl.get());
        // Row i scores i, 10 + i, 20 + i and weighs 100 + i / 2 (the girl: fat falls, score rises).
        for (int i = 0; i < 100; ++i) {
            // The three score columns differ by 10, so reading the wrong one changes the result.
            // Row 53 holds 53, 63, 73 and a weight of 126.5.
            dialog->bodyScoreMusclegains.push_back({i, 10 + i, 20 + i, 100.f + static_cast<float>(i) / 2.f});
            // Row 49 holds fat 40 - 4.9 = 35.1, the constants 30 and 12.5, weight 200 - 49 = 151
            // and score 40 + 49 = 89.
            dialog->bodyScoreLoseWeights.push_back({40.f - static_cast<float>(i) / 10.f, 30.f, 12.5f,
                                                    200.f - static_cast<float>(i), 40.f + static_cast<float>(i)});
        }
    }

    // Mind the order: arm, leg, body. The values bypass the saved levels and stay until the next
    // call.
    void Levels(int arm, int leg, int body) {
        gm->lvArm = arm;
        gm->lvLeg = leg;
        gm->lvBody = body;
    }
    // Shows the dialog and lets its delayed fill run.
    void Show() {
        // Switching off first makes the second call a real activation even when the dialog is
        // already open, as in a test that shows it several times.
        root->SetActive(false);
        root->SetActive(true);
        w.Advance(0.15f);
    }
    static float Z(const eng::Ref<GameObject>& needle) { return needle->transform.localEulerAngles.z; }
};

TEST_F(BodyScoreDialogTest, BoyShowsHisMuscleScoresLevelNamesAndNeedles) {
    // Selects the boy; the girl's test below uses 1.
    Prefs::CharCurent(0);
    Prefs::SetCurrentPlayerName(G::MaleScrawny, "Harry");
    Levels(20, 40, 99);
    Show();
    EXPECT_TRUE(dialog->objStatisBoy->activeSelf());
    EXPECT_FALSE(dialog->objStatisGirl->activeSelf());
    EXPECT_EQ(dialog->textBoyName->text, "Harry");
    // (20 + (10 + 40) + (20 + 99)) / 3 = 63; weight of row 53.
    EXPECT_EQ(dialog->txtBodyScoreMg->text, "63");
    // The weight row is the mean of the three levels, (20 + 40 + 99) / 3 = 53, and 100 + 53 / 2 =
    // 126.5.
    EXPECT_EQ(dialog->txtLbsMg->text, "126.5 lbs");
    EXPECT_EQ(dialog->txtChest->text, "100%");  // the top level reads as full
    EXPECT_EQ(dialog->txtLegs->text, "40%");
    EXPECT_EQ(dialog->txtArms->text, "20%");
    EXPECT_EQ(dialog->textChestLevel->text, "Expert");
    EXPECT_EQ(dialog->textLegLevel->text, "Intermediate");
    EXPECT_EQ(dialog->textArmLevel->text, "Beginner");
    // The needles turn with the raw level: the chest uses 99 although its label reads 100%. The
    // angle is expected unwrapped, here 99 * -3.625 + 52 = -306.875, so normalising it to 0..360
    // would fail the check.
    EXPECT_FLOAT_EQ(Z(dialog->kimChest), 99 * -3.625f + 52);
    EXPECT_FLOAT_EQ(Z(dialog->kimLegs), 40 * -3.625f + 52);
    EXPECT_FLOAT_EQ(Z(dialog->kimArms), 20 * -3.625f + 52);
}

TEST_F(BodyScoreDialogTest, BoyScoreIsTheMeanRoundedToOneDecimal) {
    struct Row { int arm, leg, body; const char* score; };
    // Cuts the table to three rows with uneven steps, so that the means do not come out whole.
    dialog->bodyScoreMusclegains.assign(3, {});
    dialog->bodyScoreMusclegains[0] = {10, 10, 10, 120};
    dialog->bodyScoreMusclegains[1] = {11, 11, 11, 121};
    dialog->bodyScoreMusclegains[2] = {12, 12, 13, 122};
    // Levels 0, 1, 1 pick 10, 11 and 11, and 32 / 3 is shown as 10.7. Levels 2, 2, 2 pick 12, 12
    // and 13, and 37 / 3 gives 12.3. A whole mean prints without a decimal: "10", not "10.0".
    const Row rows[] = {{0, 1, 1, "10.7"}, {0, 0, 1, "10.3"}, {2, 2, 2, "12.3"}, {0, 0, 0, "10"}};
    Prefs::CharCurent(0);
    for (const Row& r : rows) {
        Levels(r.arm, r.leg, r.body);
        Show();
        EXPECT_EQ(dialog->txtBodyScoreMg->text, r.score) << r.arm << r.leg << r.body;
    }
}

TEST_F(BodyScoreDialogTest, LevelNamesChangeAtFifteenThirtySixtyAndEighty) {
    struct Row { int value; const char* name; };
    // Values on both sides of each limit show that the limit itself belongs to the higher name: 14
    // is still Rookie, 15 is Beginner.
    const Row rows[] = {{0, "Rookie"},        {14, "Rookie"}, {15, "Beginner"}, {29, "Beginner"},
                        {30, "Intermediate"}, {59, "Intermediate"}, {60, "Pro"}, {79, "Pro"}, {80, "Expert"}};
    for (const Row& r : rows) EXPECT_EQ(dialog->LevelName(r.value), r.name) << r.value;
}

TEST_F(BodyScoreDialogTest, GirlShowsHerWeightScoresAndLevelsBeyondTheTableUseTheLastRow) {
    Prefs::CharCurent(1);
    Prefs::SetCurrentPlayerName(G::Female, "Luna");
    dialog->bodyScoreLoseWeights.resize(50);  // rows 0..49 only
    // The mean is (30 + 60 + 90) / 3 = 60, past the end of the shortened table.
    Levels(30, 60, 90);
    Show();
    EXPECT_TRUE(dialog->objStatisGirl->activeSelf());
    EXPECT_FALSE(dialog->objStatisBoy->activeSelf());
    EXPECT_EQ(dialog->textGirlName->text, "Luna");
    // Character level 60 is capped at row 49.
    EXPECT_EQ(dialog->txtBodyScoreLw->text, "89");
    // All the table values come from row 49: the score 89 above, this weight of 151 and the body
    // fat of 35.1 below.
    EXPECT_EQ(dialog->txtLbsLw->text, "151 lbs");
    EXPECT_EQ(dialog->txtBmi->text, "30");
    EXPECT_EQ(dialog->txtBodyfat->text, "35.1%");
    EXPECT_EQ(dialog->txtVisceralfat->text, "12.5");
    // The first two needles use the capped 49 too, not 60: 49 * 3.56 + 82 = 256.44 for this one.
    // The third turns with 30 and shares its slope and offset with the body-fat needle.
    EXPECT_FLOAT_EQ(Z(dialog->kimBmi), 49 * 3.56f + 82);
    EXPECT_FLOAT_EQ(Z(dialog->kimBodyfat), 49 * 3.615f + 41);
    EXPECT_FLOAT_EQ(Z(dialog->kimVisceralfat), 30 * 3.615f + 41);
}

}  // namespace
}  // namespace ironpulse
