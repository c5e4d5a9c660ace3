// The HUD controller on a small gym: the real game manager and the boy with his fifteen
// exercises over the built-in tables, and just the HUD pieces the behaviour shows (money
// label, the upgrade panel, the exercise list templates, the shop badge).
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"
#include "engine/ScrollSnap.h"
#include "scenes/hud/HudWidgets.h"

#include "support/GymTestSupport.h"
#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;

using testing_support::kFrame;
using testing_support::SetLevels;

class UIControllerTest : public ::testing::Test {
protected:
    eng::World w;
    RemoteFirebase* data = nullptr;
    BaseCharacter* boy = nullptr;
    std::vector<Exercise*> exercises;
    std::vector<GameObject*> props;  // weight props of exercise 3, switching at 0, 5, 10, 15
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    UpgradePanel* up = nullptr;
    ExerciseList* list = nullptr;
    HudBadges* badges = nullptr;
    GameObject* canvas = nullptr;

    UIControllerTest() {
        w.log.SetEcho(false);
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
    }

    void MakeBoy() {
        GameObject* b = GameObject::Create("Boy");
        b->SetActive(false);
        b->AddComponent<eng::Animator>();
        boy = b->AddComponent<BaseCharacter>();
        b->AddComponent<PlayerController>();
        for (int id = 0; id < 15; ++id) {
            auto* ex = GameObject::Create("Ex" + std::to_string(id), b)->AddComponent<Exercise>();
            ex->idEx = id;
            ex->idGroup = id / 3;
            ex->typeExercise = static_cast<T>(id % 3);
            ex->_nameExercise = "Exercise " + std::to_string(id);
            ex->_nameAnim = "Anim" + std::to_string(id);
            boy->baseChar._listExercise.emplace_back(ex);
            exercises.push_back(ex);
        }
        for (int i = 0; i < 4; ++i) {
            props.push_back(GameObject::Create("Prop" + std::to_string(i), exercises[3]->gameObject()));
            exercises[3]->_listLevel.emplace_back(props.back());
        }
        b->SetActive(true);
    }

    eng::Text* Label(const std::string& name) {
        return GameObject::Create(name, canvas)->AddComponent<eng::Text>();
    }
    eng::Image* Picture(const std::string& name) {
        return GameObject::Create(name, canvas)->AddComponent<eng::Image>();
    }
    GameObject* Object(const std::string& name) { return GameObject::Create(name, canvas); }

    void BuildHud() {
        canvas = GameObject::Create("Canvas");
        GameObject* hud = GameObject::Create("HUD", canvas);
        hud->SetActive(false);
        ui = hud->AddComponent<UIController>();
        testing_support::AddHudPanels(ui);
        up = ui->upgradePanel.get();
        list = ui->exerciseList.get();
        badges = ui->badges.get();
        ui->txtMoney = Label("txtMoney");
        ui->txtDiamond = Label("txtDiamond");
        up->txtLvSpeed = Label("txtLvSpeed");
        up->txtLvWeight = Label("txtLvWeight");
        up->txtCostSpeed = Label("txtCostSpeed");
        up->txtCostWeight = Label("txtCostWeight");
        up->imgFillSpeed = Picture("imgFillSpeed");
        up->imgFillWeight = Picture("imgFillWeight");
        up->showUpgrateSpeed = Object("showUpgrateSpeed");
        up->maxUpgrateSpeed = Object("maxUpgrateSpeed");
        up->showUpgrateWeight = Object("showUpgrateWeight");
        up->maxUpgrateWeight = Object("maxUpgrateWeight");
        up->iconRowUpgrateSpeed = Object("iconRowUpgrateSpeed");
        up->iconRowUpgrateWeight = Object("iconRowUpgrateWeight");
        up->imgBtnUpgrateSpeed = Picture("btnUpgrateSpeed");
        up->btnUpgrateSpeed = up->imgBtnUpgrateSpeed->gameObject()->AddComponent<eng::Button>();
        up->imgBtnUpgrateWeight = Picture("btnUpgrateWeight");
        up->btnUpgrateWeight = up->imgBtnUpgrateWeight->gameObject()->AddComponent<eng::Button>();
        up->spBtnUpgrate = "normal";
        up->spBtnLock = "locked";
        up->spBtnMax = "max";
        badges->iconShopNew = Object("iconShopNew");
        badges->animButtonShop = Object("btnStore")->AddComponent<eng::Animator>();
        ui->panelCongratulations = Object("panelCongratulations");
        ui->panelCongratulations->SetActive(false);

        // The exercise list: a row template holding an item template.
        GameObject* templates = Object("Templates");
        templates->SetActive(false);
        GameObject* item = GameObject::Create("ItemEx", templates);
        item->AddComponent<eng::Button>();
        GameObject* row = GameObject::Create("GroupEx", templates);
        auto* group = row->AddComponent<GroupExercise>();
        group->prItemEx = item->AddComponent<ItemExercise>();
        list->prGroupEx = group;
        list->tfContentGroupEx = Object("Content");
    }

    // The gym as it starts: the manager loads the boy, then the HUD builds its list and
    // selects the first exercise.
    void StartGym() {
        MakeBoy();
        BuildHud();
        GameObject* holder = GameObject::Create("GameManager");
        holder->SetActive(false);
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = boy->gameObject();
        gm->charGirl = GameObject::Create("Girl");
        gm->playerController = boy->GetComponent<PlayerController>();
        gm->uIController = ui;
        ui->gameManager = gm;
        ui->gameObject()->SetActive(true);
        holder->SetActive(true);
        w.Step(kFrame);
        gm->timeAutoTakeMoney = 1e6f;  // no income ticks: balances stay where the test puts them
        w.Advance(0.1f);
    }

    G gender() const { return gm->gender(); }
    const DataIdle& ArmRow(int lv) const { return data->dataIdlesArm.at(static_cast<std::size_t>(lv)); }
    void Show(int idEx) {
        gm->ShowExercise(exercises[static_cast<std::size_t>(idEx)]);
        w.Advance(0.3f);  // the bars' fill tweens
    }
};

TEST_F(UIControllerTest, InstanceIsWrittenOnCreationAndReadsNullOnceDestroyed) {
    StartGym();
    EXPECT_EQ(UIController::Instance.get(), ui);
    eng::Destroy(canvas);
    w.Step(kFrame);
    EXPECT_FALSE(UIController::Instance);
}

TEST_F(UIControllerTest, LevelLabelAndBarCountWithinTheGroupInStepsOfFive) {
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

TEST_F(UIControllerTest, TopSpeedOfGroupOneShowsMaxCarriesTheAbsoluteLevelAndCompletesTheGroup) {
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

TEST_F(UIControllerTest, MoneyExactlyAtThePriceIsAffordableAndACoinLessIsLocked) {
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

TEST_F(UIControllerTest, ButtonStatesFollowTheShownExerciseNotTheLastItemTheListRedrew) {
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

TEST_F(UIControllerTest, PriceOfTheDearestUpgradeCountsOnlyUnlockedTypes) {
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

TEST_F(UIControllerTest, ExerciseProgressCountsBothLevelsWithinTheGroup) {
    struct Row { int idEx, speed, weight, progress; };
    const Row rows[] = {{6, 35, 47, 8}, {6, 40, 40, 2}, {6, 59, 70, 40}, {0, 0, 0, 2}, {0, 19, 5, 26}};
    StartGym();
    for (const Row& r : rows) {
        const G g = gender();
        const T type = exercises[static_cast<std::size_t>(r.idEx)]->typeExercise;
        // Fresh levels per row: the saved ones only go up.
        w.prefs().DeleteAll();
        Prefs::FirtOpen(2);
        SetLevels(g, type, r.speed, r.weight);
        EXPECT_EQ(ui->GetLevelEx(exercises[static_cast<std::size_t>(r.idEx)]), r.progress)
            << r.speed << "/" << r.weight;
        EXPECT_EQ(up->lvSpeed, r.speed);
        EXPECT_EQ(up->lvWeight, r.weight);
    }
}

TEST_F(UIControllerTest, GroupArithmeticOutsideTheFiveGroups) {
    EXPECT_EQ(UIController::GetMaxLvGroup(4), 100);
    EXPECT_EQ(UIController::GetMaxLvGroup(5), 0);
    EXPECT_EQ(UIController::GetMaxLvGroup(-1), 0);
    EXPECT_EQ(UIController::GetLvStartGroup(0), 0);
    EXPECT_EQ(UIController::GetLvStartGroup(3), 60);
    EXPECT_EQ(UIController::GetLvStartGroup(5), 0);
    EXPECT_EQ(UIController::GetTopLvGroup(2), 59);
    EXPECT_EQ(UIController::GetTopLvGroup(5), -1);
}

TEST_F(UIControllerTest, ListHasFiveNamedRowsAndSelectsTheFirstExercise) {
    StartGym();
    ASSERT_EQ(list->tfContentGroupEx->childCount(), 5);
    for (int g = 0; g < 5; ++g) {
        GameObject* row = list->tfContentGroupEx->GetChild(g);
        EXPECT_EQ(row->name, "GroupEx" + std::to_string(g));
        EXPECT_TRUE(row->activeSelf());
        ASSERT_EQ(row->GetComponent<GroupExercise>()->items().size(), 3u);
        EXPECT_NE(list->tfContentGroupEx->Find("GroupEx" + std::to_string(g) + "/Item2"), nullptr);
    }
    EXPECT_EQ(list->listExerciseID, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[0]);
    EXPECT_EQ(list->totalExUnlock, 1);  // the first exercise is always owned
    EXPECT_TRUE(ui->CheckUnlockEx(gender(), 0));
    EXPECT_FALSE(ui->CheckUnlockEx(gender(), 1));
    EXPECT_FALSE(ui->CheckUnlockEx(gender(), 7));  // no such item in row 0
}

TEST_F(UIControllerTest, ShopBadgeAnnouncesOnceItsExerciseIsBoughtAndTheStoreSkipsIndexTwo) {
    StartGym();
    const G g = gender();
    ui->dataItemAccs = {{0, "a", "Diamond", 1, 0}, {1, "b", "Diamond", 1, 2}, {2, "c", "Diamond", 1, 3},
                        {3, "d", "Diamond", 1, 3}};
    ui->CheckShopNoti();
    EXPECT_FALSE(badges->iconShopNew->activeSelf());  // accessory 1 waits for the exercise at list position 1
    Prefs::UnlockEx(g, list->listExerciseID[1]);
    ui->CheckShopNoti();
    EXPECT_TRUE(badges->iconShopNew->activeSelf());
    EXPECT_TRUE(badges->animButtonShop->enabled());

    ui->btnStoreClick();
    EXPECT_FALSE(badges->iconShopNew->activeSelf());
    EXPECT_FALSE(badges->animButtonShop->enabled());
    EXPECT_EQ(Prefs::CurrentShopNotiID(g), 3);
}

TEST_F(UIControllerTest, MissingLevelRowAbandonsThePanelWithOneError) {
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

// The boost keys are a development run's shortcuts; even then a name being typed keeps its letters.
TEST_F(UIControllerTest, BoostShortcutsOnlyInADevelopmentRunAndNeverFromANameBeingTyped) {
    StartGym();
    auto pressN = [&] {
        w.input.QueueKey(eng::KeyCode::N, true);
        w.Step(kFrame);
        w.input.QueueKey(eng::KeyCode::N, false);
        w.Step(kFrame);
    };
    pressN();
    EXPECT_FALSE(gm->useAutotap) << "a release run took the development key";

    ui->devControls = true;
    GameObject* field = Object("inputField");
    field->AddComponent<eng::InputField>();
    w.events().SetSelected(field);
    pressN();
    EXPECT_FALSE(gm->useAutotap);

    w.events().SetSelected(nullptr);
    pressN();
    EXPECT_TRUE(gm->useAutotap);
}

// The list pages one group per screen: the congratulations page to the group just opened,
// and a drag pages without buying or selecting the item it started on.
TEST_F(UIControllerTest, ListPagesByGroupAndADragNeverClicksTheItemUnderTheFinger) {
    MakeBoy();
    BuildHud();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->Stretch();
    GameObject* view = GameObject::Create("Viewport", canvas);
    view->AddComponent<eng::RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1000, 340}, {0, 0});
    auto* scroll = view->AddComponent<eng::HorizontalScrollSnap>();
    list->tfContentGroupEx->SetParent(view);
    list->tfContentGroupEx->AddComponent<eng::RectTransform>();
    scroll->content = list->tfContentGroupEx;
    list->horizontalScrollSnap = scroll;
    // Items big enough to press.
    GameObject* itemTemplate = list->prGroupEx->prItemEx->gameObject();
    itemTemplate->AddComponent<eng::RectTransform>()->sizeDelta = {300, 300};
    itemTemplate->AddComponent<eng::Image>();
    list->prGroupEx->gameObject()->AddComponent<eng::RectTransform>();
    list->prGroupEx->gameObject()->AddComponent<hud::RowLayout>();  // the gym's row lays its items out side by side

    GameObject* holder = GameObject::Create("GameManager");
    holder->SetActive(false);
    gm = holder->AddComponent<GameManager>();
    gm->charBoy = boy->gameObject();
    gm->charGirl = GameObject::Create("Girl");
    gm->uIController = ui;
    ui->gameManager = gm;
    ui->gameObject()->SetActive(true);
    holder->SetActive(true);
    w.Step(kFrame);
    gm->timeAutoTakeMoney = 1e6f;
    w.Advance(0.2f);
    ASSERT_EQ(scroll->PageCount(), 5);
    EXPECT_EQ(scroll->CurrentPage(), 0);

    gm->ShowExercise(exercises[3]);  // group 1 was just completed
    ui->btnOkCongratulationsClick();
    w.Advance(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(list->tfContentGroupEx->GetComponent<eng::RectTransform>()->anchoredPosition().x, -2000);

    // A drag to the right that starts on an item of group 2 goes back to group 1.
    Prefs::SetMoneyCurent(gender(), 1e9);
    Prefs::UnlockGroup(gender(), 2);  // so a click on its item would offer it
    GameObject* item = list->tfContentGroupEx->Find("GroupEx2/Item0");
    ASSERT_NE(item, nullptr);
    const eng::Vector2 start = item->GetComponent<eng::RectTransform>()->WorldRect().center();
    w.input.QueuePointerDown(start);
    w.Step(kFrame);
    for (int i = 1; i <= 10; ++i) {
        w.input.QueuePointerMove({start.x + 20.f * static_cast<float>(i), start.y});
        w.Step(kFrame);
    }
    w.input.QueuePointerUp({start.x + 200, start.y});
    w.Step(kFrame);
    w.Advance(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_FALSE(ExerciseSelection::itemExerciseBuy) << "the drag offered the item it started on";
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[3]);

    // A plain press on an item still clicks it.
    Prefs::UnlockGroup(gender(), 1);
    Prefs::UnlockEx(gender(), 4);
    GameObject* other = list->tfContentGroupEx->Find("GroupEx1/Item1");
    const eng::Vector2 at = other->GetComponent<eng::RectTransform>()->WorldRect().center();
    w.input.QueuePointerDown(at);
    w.Step(kFrame);
    w.input.QueuePointerUp(at);
    w.Step(kFrame);
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[4]);
}

}  // namespace
}  // namespace ironpulse
