// The upgrade panel on a small gym: levels, bars, prices and the one purchase path.
#include <gtest/gtest.h>

#include "support/SmallGymHud.h"

namespace ironpulse {
namespace {

class UpgradePanelTest : public testing_support::SmallGymHud {};

TEST_F(UpgradePanelTest, LevelLabelAndBarCountWithinTheGroupInStepsOfFive) {
    struct Row { int idEx, saved; const char* label; float fill; };
    const Row rows[] = {
        {0, 0, "Level 1", 0.2f}, {0, 3, "Level 4", 0.8f}, {0, 4, "Level 5", 1.0f}, {0, 5, "Level 6", 0.2f},
        {3, 20, "Level 1", 0.2f}, {3, 38, "Level 19", 0.8f},
    };
    StartGym();
    for (const Row& r : rows) {
        const T type = exercises[static_cast<std::size_t>(r.idEx)]->typeExercise;
        SetLevels(gender(), type, r.saved, 0);
        Show(r.idEx == 0 ? 3 : 0);  // another exercise first, so the panel reloads
        Show(r.idEx);
        EXPECT_EQ(up->txtLvSpeed->text, r.label) << "saved " << r.saved;
        EXPECT_FLOAT_EQ(up->imgFillSpeed->fillAmount, r.fill) << "saved " << r.saved;
        EXPECT_EQ(up->txtCostSpeed->text, Util::Convert(ArmRow(r.saved).Speed_cost));
        EXPECT_TRUE(up->showUpgrateSpeed->activeSelf());
        EXPECT_FALSE(up->maxUpgrateSpeed->activeSelf());
    }
}

TEST_F(UpgradePanelTest, TopSpeedOfGroupOneShowsMaxCarriesTheAbsoluteLevelAndCompletesTheGroup) {
    StartGym();
    const G g = gender();
    SetLevels(g, T::Arm, 38, 27);
    SetLevels(g, T::Leg, 39, 39);
    SetLevels(g, T::Body, 39, 39);
    Prefs::SetMoneyCurent(g, 1e12);
    Show(3);
    ASSERT_EQ(up->txtLvSpeed->text, "Level 19");
    EXPECT_DOUBLE_EQ(up->tempCostSpeed, ArmRow(38).Speed_cost);
    EXPECT_FLOAT_EQ(up->imgFillSpeed->fillAmount, 0.8f);

    ui->btnSpeedUpdate();
    w.Advance(0.3f);

    EXPECT_EQ(up->txtLvSpeed->text, "Level Max");
    EXPECT_EQ(up->txtCostSpeed->text, "Max");
    EXPECT_EQ(up->imgBtnUpgrateSpeed->sprite, "max");
    EXPECT_FALSE(up->btnUpgrateSpeed->interactable);
    EXPECT_TRUE(up->maxUpgrateSpeed->activeSelf());
    EXPECT_FALSE(up->iconRowUpgrateSpeed->activeSelf());
    EXPECT_DOUBLE_EQ(Prefs::GetMoneyCurent(g), 1e12 - ArmRow(38).Speed_cost);
    // The training speed comes from row 39; the props from the weight level within the group (7: the second prop).
    EXPECT_FLOAT_EQ(boy->speedAnimCurent, ArmRow(39).Speed);
    EXPECT_FALSE(props[0]->activeSelf());
    EXPECT_TRUE(props[1]->activeSelf());
    EXPECT_FALSE(props[2]->activeSelf());
    // The arm's weight is still low: the group is not complete yet.
    EXPECT_FALSE(ui->panelCongratulations->activeSelf());

    // Its last weight level completes it: every type sits at the top, group 2 opens.
    SetLevels(g, T::Arm, 39, 38);
    Show(0);
    Show(3);
    ui->btnWeightUpdate();
    EXPECT_EQ(up->txtLvWeight->text, "Level Max");
    EXPECT_TRUE(ui->panelCongratulations->activeSelf());
    EXPECT_TRUE(Prefs::CheckUnlockGroup(g, 2));
    EXPECT_EQ(Prefs::GetLevelSpeedExcercise(g, T::Leg), 40);

    // Pressed once more at the top: nothing is spent.
    const double before = Prefs::GetMoneyCurent(g);
    ui->btnSpeedUpdate();
    EXPECT_DOUBLE_EQ(Prefs::GetMoneyCurent(g), before);

    // An exercise of an earlier group, its type's levels now past that group: maxed, full bars.
    Show(0);
    EXPECT_EQ(up->txtLvWeight->text, "Level Max");
    EXPECT_FLOAT_EQ(up->imgFillWeight->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(up->imgFillSpeed->fillAmount, 1.f);
}

TEST_F(UpgradePanelTest, MoneyExactlyAtThePriceIsAffordableAndACoinLessIsLocked) {
    StartGym();
    const G g = gender();
    Show(0);
    const double price = up->tempCostSpeed;
    ASSERT_GT(price, 0);

    Prefs::SetMoneyCurent(g, price - 1);
    ui->UpdateUIMoney();
    EXPECT_EQ(up->imgBtnUpgrateSpeed->sprite, "locked");
    EXPECT_FALSE(up->btnUpgrateSpeed->interactable);
    EXPECT_FALSE(up->iconRowUpgrateSpeed->activeSelf());
    ui->btnSpeedUpdate();
    EXPECT_EQ(w.log.Count("btnSpeedUpdate not enought money"), 1);
    EXPECT_EQ(Prefs::GetLevelSpeedExcercise(g, T::Arm), 0);

    Prefs::SetMoneyCurent(g, price);
    ui->UpdateUIMoney();
    EXPECT_EQ(up->imgBtnUpgrateSpeed->sprite, "normal");
    EXPECT_TRUE(up->btnUpgrateSpeed->interactable);
    EXPECT_TRUE(up->iconRowUpgrateSpeed->activeSelf());
    ui->btnSpeedUpdate();
    EXPECT_EQ(Prefs::GetLevelSpeedExcercise(g, T::Arm), 1);
    EXPECT_DOUBLE_EQ(Prefs::GetMoneyCurent(g), 0);
    EXPECT_EQ(ui->txtMoney->text, Util::Convert(0));
}

TEST_F(UpgradePanelTest, ButtonStatesFollowTheShownExerciseNotTheLastItemTheListRedrew) {
    StartGym();
    const G g = gender();
    SetLevels(g, T::Arm, 30, 0);  // the arm is dear, the leg and body cheap
    Show(3);
    Prefs::SetMoneyCurent(g, ArmRow(0).Speed_cost);  // enough for a level-0 upgrade, not for level 30
    // Every exercise item re-reads its own levels on a money change; the panel must not take them.
    ui->UpdateUIMoney();
    for (auto& child : list->tfContentGroupEx->children())
        for (auto* item : child->GetComponentsInChildren<ItemExercise>()) item->LoadEx();
    ui->LoadUIUpgrate();
    EXPECT_EQ(up->imgBtnUpgrateSpeed->sprite, "locked");
    EXPECT_FALSE(up->iconRowUpgrateSpeed->activeSelf());
}

TEST_F(UpgradePanelTest, PriceOfTheDearestUpgradeCountsOnlyUnlockedTypes) {
    StartGym();
    const G g = gender();
    SetLevels(g, T::Arm, 2, 2);
    SetLevels(g, T::Leg, 50, 50);
    gm->CalculateLevel();
    const double arm = std::max(ArmRow(2).Speed_cost, ArmRow(2).Weight_cost);
    EXPECT_DOUBLE_EQ(ui->GetCostMaxWeighSpeed("ignored"), arm);

    Prefs::UnlockType(g, T::Leg);
    const DataIdle& leg = data->dataIdlesLeg.at(50);
    EXPECT_DOUBLE_EQ(ui->GetCostMaxWeighSpeed(""), std::max({arm, leg.Speed_cost, leg.Weight_cost}));
}

TEST_F(UpgradePanelTest, GroupArithmeticOutsideTheFiveGroups) {
    EXPECT_EQ(UIController::GetMaxLvGroup(4), 100);
    EXPECT_EQ(UIController::GetMaxLvGroup(5), 0);
    EXPECT_EQ(UIController::GetMaxLvGroup(-1), 0);
    EXPECT_EQ(UIController::GetLvStartGroup(0), 0);
    EXPECT_EQ(UIController::GetLvStartGroup(3), 60);
    EXPECT_EQ(UIController::GetLvStartGroup(5), 0);
    EXPECT_EQ(UIController::GetTopLvGroup(2), 59);
    EXPECT_EQ(UIController::GetTopLvGroup(5), -1);
}

TEST_F(UpgradePanelTest, MissingLevelRowAbandonsThePanelWithOneError) {
    StartGym();
    Show(0);
    const std::string shown = up->txtLvSpeed->text;
    data->dataIdlesArm.resize(10);
    SetLevels(gender(), T::Arm, 12, 0);
    Show(3);
    Show(0);
    EXPECT_EQ(up->txtLvSpeed->text, shown);
    EXPECT_GE(w.log.Count("table dataIdlesArm has no row 12"), 1);
    EXPECT_EQ(ui->GetCostSpeed(T::Arm, 12), 0);
}

}  // namespace
}  // namespace ironpulse
