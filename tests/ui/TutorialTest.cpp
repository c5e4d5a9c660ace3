// The guided tutorial: the first-start welcome and client choice, the guided steps with
// their copies, hand and typed line, and the fixed sequence speed -> weight -> tap on a
// small gym (the real game manager, HUD controller and dialog queue).
#include "ui/TutorialManager.h"

#include <gtest/gtest.h>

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
#include "gym/PlayerController.h"
#include "manage/CustomerDialog.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/UIController.h"

#include "support/GymTestSupport.h"
#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using eng::Vector3;
using Prefs = PlayerPrefsSave;
using Step = EnumGame::TypeTutorial;

constexpr float kFrame = 1.f / 60.f;

// Builds by hand the scene objects that the tutorial works on. A test sets the saved flags first,
// because they decide what happens at the start, then calls BuildHud for the HUD and tutorial
// alone, or StartGym for the whole gym.
class TutorialTest : public ::testing::Test {
protected:
    eng::World w;
    int gymLoads = 0;
    GameObject* canvas = nullptr;
    TutorialManager* tut = nullptr;
    UIController* ui = nullptr;
    GameManager* gm = nullptr;
    std::vector<GameObject*> controls;  // the real control of every step, by step number

    TutorialTest() {
        w.log.SetEcho(false);
        // The scene's loader just counts, so a reload can be checked without building a second
        // gym.
        w.scenes.Register(1, "Gym", [this](eng::Scene&) { ++gymLoads; });
        testing_support::LoadBuiltinTables(w);
        canvas = GameObject::Create("Canvas");
        // The dialog queue exists before the HUD and the tutorial are built.
        GameObject::Create("DialogQueue")->AddComponent<OpenDialogSequentially>();
    }

    // Puts a single handler on a new button. The tests fire it through Press, so a guided copy and
    // the real control can share the same action.
    GameObject* Button(const std::string& name, GameObject* parent, std::function<void()> onClick) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<eng::Button>()->onClick.AddListener(std::move(onClick));
        return g;
    }
    // Walks by child index: child 1 of a bubble is its frame and child 1 of the frame is the typed
    // line, after the name. It holds as long as Bubble creates its children in that order.
    static eng::Text* LineOf(GameObject* bubble) {
        return bubble->GetChild(1)->GetChild(1)->GetComponent<eng::Text>();
    }
    // Creates the layout that LineOf and the portrait check rely on: the portrait with image and
    // animator first, then the frame with name and line. Changing the order would send the typed
    // text or the sprite to the wrong object.
    GameObject* Bubble(const std::string& name, GameObject* parent, Vector3 at) {
        GameObject* b = GameObject::Create(name, parent);
        b->transform.localPosition = at;
        GameObject::Create("Portrait", b)->AddComponent<eng::Image>();
        b->GetChild(0)->AddComponent<eng::Animator>();
        GameObject* frame = GameObject::Create("Frame", b);
        GameObject::Create("Name", frame)->AddComponent<eng::Text>();
        GameObject::Create("Text", frame)->AddComponent<eng::Text>();
        return b;
    }

    // The HUD controller with its upgrade buttons, and the tutorial with its templates.
    void BuildHud() {
        GameObject* hud = GameObject::Create("HUD", canvas);
        // HUD and tutorial are both created inactive and left that way, so neither starts before
        // its fields are set. The caller activates them, the HUD before the tutorial.
        hud->SetActive(false);
        ui = hud->AddComponent<UIController>();
        testing_support::AddHudPanels(ui);
        UpgradePanel* panel = ui->upgradePanel.get();
        // The handler looks up the controller when it is pressed, so it needs no captured pointer.
        GameObject* speed = Button("btnUpgrateSpeed", hud, [] { UIController::Instance->btnSpeedUpdate(); });
        GameObject* weight = Button("btnUpgrateWeight", hud, [] { UIController::Instance->btnWeightUpdate(); });
        panel->btnUpgrateSpeed = speed->GetComponent<eng::Button>();
        panel->btnUpgrateWeight = weight->GetComponent<eng::Button>();
        panel->imgBtnUpgrateSpeed = speed->AddComponent<eng::Image>();
        panel->imgBtnUpgrateWeight = weight->AddComponent<eng::Image>();

        GameObject* root = GameObject::Create("Tutorial", canvas);
        root->SetActive(false);
        tut = root->AddComponent<TutorialManager>();
        tut->mask = GameObject::Create("mask", root);
        tut->mask->SetActive(false);
        tut->panelTutorial = GameObject::Create("panelTutorial", root);
        tut->panelTutorial->SetActive(false);
        GameObject* templates = GameObject::Create("Templates", root);
        // The templates live under an inactive parent, so they stay invisible; what a step shows
        // is a clone on the tutorial panel.
        templates->SetActive(false);
        // One copy per step, each at its own place, calling the real control's handler.
        const char* names[] = {"CopySpeed", "CopyWeight", "CopyDay", "CopyWater", "CopyStamina", "CopyAchievement", "CopyFight"};
        std::vector<GameObject*> copies;
        for (int i = 0; i < 7; ++i) {
            // The first two copies need a handler because the tests press them. The others are
            // only looked at, so plain objects do.
            GameObject* copy = i == 0   ? Button(names[i], templates, [] { UIController::Instance->btnSpeedUpdate(); })
                               : i == 1 ? Button(names[i], templates, [] { UIController::Instance->btnWeightUpdate(); })
                                        : GameObject::Create(names[i], templates);
            // Spreads the copies from (-300, 400) for the first to (300, 100) for the seventh. No
            // two share a place, so a hand that points at the wrong copy fails the position check.
            copy->transform.localPosition = {100.f * static_cast<float>(i) - 300, 400.f - 50.f * static_cast<float>(i), 0};
            copies.push_back(copy);
        }
        tut->buttonUpgradeSpeed = copies[0];
        tut->buttonUpgradeWeight = copies[1];
        tut->buttonPassDay = copies[2];
        tut->buttonFillWater = copies[3];
        tut->buttonFillStamina = copies[4];
        tut->buttonAchievement = copies[5];
        tut->buttonFighting = copies[6];
        tut->prHand = GameObject::Create("Hand", templates);
        tut->bubbleUpgradeSpeed = Bubble("BubbleSpeed", templates, {0, 200, 0});
        tut->bubbleUpgradeWeight = Bubble("BubbleWeight", templates, {0, 200, 0});
        tut->bubblePassDay = Bubble("BubbleDay", templates, {0, -200, 0});
        tut->bubbleFill = Bubble("BubbleFill", templates, {0, -200, 0});
        tut->bubbleFighting = Bubble("BubbleFight", templates, {0, -200, 0});
        // Indexed by the current client: 0 gives the boy's portrait and 1 the girl's, and the
        // animator list below follows the same order.
        tut->listIconSprite = {"portrait_boy", "portrait_girl"};
        tut->listAnimator = {{"boy_talk"}, {"girl_talk"}};
        tut->panelTutTap = GameObject::Create("panelTutTap", root);
        tut->panelTutTap->SetActive(false);

        tut->panelTutWelcome = GameObject::Create("TutWelcome", root);
        tut->goTutWelcome = GameObject::Create("goTutWelcome", tut->panelTutWelcome.get());
        GameObject::Create("Portrait", tut->goTutWelcome.get())->AddComponent<eng::Image>();
        // An empty frame keeps the welcome button at child index 2, where the first-start test
        // looks for it.
        GameObject::Create("Frame", tut->goTutWelcome.get());
        Button("btnWelcome", tut->goTutWelcome.get(), [] { TutorialManager::Instance->OnClickTutWelcome(); });
        tut->goTutSelectGender = GameObject::Create("goTutSelectGender", tut->panelTutWelcome.get());
        GameObject::Create("Portrait", tut->goTutSelectGender.get())->AddComponent<eng::Image>();
        // The dialog that saves the chosen client and the typed name sits on the same object that
        // slides in, so one GetComponent finds it.
        auto* dialog = tut->goTutSelectGender->AddComponent<CustomerDialog>();
        dialog->inputField = GameObject::Create("inputField", tut->goTutSelectGender.get())->AddComponent<eng::InputField>();
        dialog->textDisplayMale = GameObject::Create("NameBoy", tut->goTutSelectGender.get())->AddComponent<eng::Text>();
        dialog->textDisplayFemale = GameObject::Create("NameGirl", tut->goTutSelectGender.get())->AddComponent<eng::Text>();
    }

    // The gym with the boy and his first exercise; the tutorial flags as a first start left them.
    void StartGym() {
        // A started gym has water: the first start fills it (an empty bar queues its own step).
        Prefs::_SetWater(EnumGame::Gender::MaleScrawny, 45);
        BuildHud();
        GameObject* b = GameObject::Create("Boy");
        // The boy stays inactive until all his exercises are in the list.
        b->SetActive(false);
        b->AddComponent<eng::Animator>();
        auto* boy = b->AddComponent<BaseCharacter>();
        b->AddComponent<PlayerController>();
        // Fifteen exercises in five groups of three: id 7, for example, is in group 7 / 3 = 2 and
        // has type 7 % 3 = 1.
        for (int id = 0; id < 15; ++id) {
            auto* ex = GameObject::Create("Ex" + std::to_string(id), b)->AddComponent<Exercise>();
            ex->idEx = id;
            ex->idGroup = id / 3;
            ex->typeExercise = static_cast<EnumGame::TypeExercise>(id % 3);
            boy->baseChar._listExercise.emplace_back(ex);
        }
        b->SetActive(true);
        GameObject* holder = GameObject::Create("GameManager");
        holder->SetActive(false);
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = b;
        gm->charGirl = GameObject::Create("Girl");
        gm->playerController = b->GetComponent<PlayerController>();
        // The manager and the HUD point at each other, and both links are set before either is
        // activated.
        gm->uIController = ui;
        ui->gameManager = gm;
        ui->gameObject()->SetActive(true);
        tut->gameObject()->SetActive(true);
        // The manager goes last, when the HUD and the tutorial it works with are already active.
        holder->SetActive(true);
        w.Step(kFrame);
        // Far longer than any test runs, so that no automatic money changes a balance between
        // setting it and pressing a button.
        gm->timeAutoTakeMoney = 1e6f;
        // A tenth of a second for the start-up work before the first exercise is shown; the tests
        // count their own waits from after it.
        w.Advance(0.1f);
        gm->ShowExercise(boy->baseChar._listExercise[0].get());
    }

    GameObject* Shown(int i) const { return tut->panelTutorial->GetChild(i); }
    // Fires the button's handlers directly and checks neither interactable nor the active state,
    // so the tests must look at those themselves. The object must have a Button.
    void Press(GameObject* g) { g->GetComponent<eng::Button>()->onClick.Invoke(); }
    // The copy of a step's control on the tutorial panel (the panel also holds the hand).
    GameObject* CopyOnPanel(const std::string& name) const {
        // Destroyed objects stay among the children until the end of the frame. They are skipped
        // here, otherwise the previous step's copy could be taken for a current one. The result is
        // null when the step has no copy on the panel.
        for (auto& ch : tut->panelTutorial->children())
            if (ch->name == name + "(Clone)" && !ch->destroyPending()) return ch.get();
        return nullptr;
    }
};

TEST_F(TutorialTest, FirstStartWelcomesThenChoosesTheClientAndConfirmingReloadsWithTheTutorialOn) {
    // 0 marks a first start. The rest follows the whole path: welcome, choice of client, saved
    // answers, reload.
    Prefs::FirtOpen(0);
    BuildHud();
    ui->gameObject()->SetActive(true);
    tut->gameObject()->SetActive(true);
    w.Step(kFrame);
    EXPECT_FALSE(tut->panelTutWelcome->activeSelf());
    // The welcome waits far outside the view on the left, so the slide has somewhere to come from.
    EXPECT_EQ(tut->goTutWelcome->transform.localPosition, (Vector3{-1600, 210, 0}));

    w.Advance(0.6f);  // the HUD asks for the welcome 0.05 s after start; it slides in for 0.5 s
    EXPECT_TRUE(tut->panelTutWelcome->activeSelf());
    EXPECT_TRUE(tut->goTutWelcome->activeSelf());
    EXPECT_NEAR(tut->goTutWelcome->transform.localPosition.x, -130, 0.01);

    Press(tut->goTutWelcome->GetChild(2));
    // The button is switched off by its first press, so a second tap cannot start the slide out
    // again.
    EXPECT_FALSE(tut->goTutWelcome->GetChild(2)->GetComponent<eng::Button>()->interactable);
    // The welcome needs up to 0.35 s to leave. The choice of client is shown then, and has its own
    // slide in, which is why its position is checked half a second later.
    w.Advance(0.35f);
    EXPECT_FALSE(tut->goTutWelcome->activeSelf());
    EXPECT_TRUE(tut->goTutSelectGender->activeSelf());
    w.Advance(0.55f);
    EXPECT_NEAR(tut->goTutSelectGender->transform.localPosition.x, -170, 0.01);
    EXPECT_NEAR(tut->goTutSelectGender->transform.localPosition.y, 290, 0.01);

    auto* dialog = tut->goTutSelectGender->GetComponent<CustomerDialog>();
    // 1 selects the girl, so the typed name must be stored under her gender and the boy must keep
    // his own name.
    dialog->btnChooseCharClick(1);
    dialog->inputField->SetText("Mia");
    dialog->btnOkChooseCharClick();
    // Checked before any time passes: the answers must already be saved when the scene reloads,
    // because the new scene starts from them.
    EXPECT_EQ(Prefs::FirtOpen(), 1);
    EXPECT_EQ(Prefs::isShowTutorial(), 1);
    EXPECT_EQ(Prefs::CharCurent(), 1);
    EXPECT_EQ(Prefs::GetCurrentPlayerName(EnumGame::Gender::Female), "Mia");
    EXPECT_EQ(Prefs::GetCurrentPlayerName(EnumGame::Gender::MaleScrawny), "Harry");
    w.Advance(1.1f);
    // Exactly one load, so a confirmation does not reload the gym twice.
    EXPECT_EQ(gymLoads, 1);
}

TEST_F(TutorialTest, EachStepCopiesItsControlPointsTheHandTypesItsLineAndMarksItself) {
    // dy is how far below the copy the hand sits, and bubbles is how many text bubbles hang on the
    // hand. flag reads the step's saved mark and is null where showing the step does not set one.
    struct Row { Step step; const char* copy; float dy; const char* text; int (*flag)(); int bubbles; };
    const Row rows[] = {
        {Step::UpgradeSpeed, "CopySpeed", 300, "Tap to upgrade speed", nullptr, 1},
        {Step::UpgradeWeight, "CopyWeight", 300, "Tap to upgrade weight", nullptr, 1},
        {Step::PassDay, "CopyDay", 200, "Pass day to receive rewards", &Prefs::isTutPassDay, 1},
        {Step::FillWater, "CopyWater", 270, "Tap to fill water", &Prefs::isTutFillWater, 2},
        {Step::FillStamina, "CopyStamina", 220, "Tap to fill stamina", &Prefs::isTutFillStamina, 1},
        {Step::Achievement, "CopyAchievement", 220, "Complete achievements to get many rewards", &Prefs::isTutAchievement, 1},
        {Step::Fighting, "CopyFight", 220, "Tap to see who you\xE2\x80\x99re up against next match", &Prefs::isTutFighting, 1},
    };
    // 2 is past the first start, so the steps are not mixed with the welcome.
    Prefs::FirtOpen(2);
    Prefs::isShowTutorial(1);
    // The girl is chosen so that the portrait check cannot pass with the first entry of the sprite
    // list.
    Prefs::CharCurent(1);
    BuildHud();
    ui->gameObject()->SetActive(true);
    tut->gameObject()->SetActive(true);
    w.Step(kFrame);
    for (const Row& r : rows) {
        // Dimmed by hand for every row, so that the check at the end proves that loading the step
        // cleared it.
        tut->mask->SetActive(true);
        tut->LoadTutorial(r.step);
        w.Step(kFrame);  // the previous step's objects go at the end of the frame
        ASSERT_TRUE(tut->panelTutorial->activeSelf());
        GameObject* copy = CopyOnPanel(r.copy);
        ASSERT_NE(copy, nullptr) << r.copy;
        ASSERT_TRUE(tut->goHand);
        // The expected spot is taken from the copy itself. For a copy at (0, 250) with dy 270 the
        // hand belongs at (0, -20).
        const Vector3 at = copy->transform.localPosition;
        EXPECT_EQ(tut->goHand->transform.localPosition, (Vector3{at.x, at.y - r.dy, at.z})) << r.copy;
        // An assertion and not an expectation, because the lines below reach the bubbles by index.
        ASSERT_EQ(tut->goHand->childCount(), r.bubbles);
        GameObject* bubble = tut->goHand->GetChild(0);
        EXPECT_EQ(bubble->GetChild(0)->GetComponent<eng::Image>()->sprite, "portrait_girl");
        w.Advance(0.5f);
        const std::string half = LineOf(bubble)->text;
        EXPECT_FALSE(half.empty());
        // Both sizes count bytes, so the three-byte apostrophe does not upset the comparison. Half
        // a second in, the line must have begun and not be complete.
        EXPECT_LT(half.size(), std::string(r.text).size()) << "typed over a second";
        // Now a little over a second in total, so the line must be complete, in both bubbles when
        // the step has two.
        w.Advance(0.6f);
        for (int i = 0; i < r.bubbles; ++i) EXPECT_EQ(LineOf(tut->goHand->GetChild(i))->text, r.text);
        if (r.flag) {
            EXPECT_EQ(r.flag(), 1) << r.copy;
        }
        EXPECT_FALSE(tut->mask->activeSelf());
    }
    EXPECT_EQ(Prefs::isTutUpgradeSpeed(), 0);  // the upgrade steps are marked by their buttons
}

TEST_F(TutorialTest, StepsShowNothingUnlessTheTutorialIsOn) {
    for (int flag : {0, 2}) {
        // Set before the tutorial is built, so in the first pass it also starts with the flag off.
        Prefs::isShowTutorial(flag);
        // The objects are built in the first pass and used again in the second, where the flag
        // alone changes.
        if (!tut) {
            BuildHud();
            tut->gameObject()->SetActive(true);
            w.Step(kFrame);
        }
        tut->LoadTutorial(Step::PassDay);
        EXPECT_FALSE(tut->panelTutorial->activeSelf());
        // A refused step must not be marked as seen, or it would be lost once the tutorial is on.
        EXPECT_EQ(Prefs::isTutPassDay(), 0);
        // 2 is no state of the flag: it reads as 0, and the saved value is named in an error line.
        EXPECT_GE(w.log.Count("isShowTutorial 0"), 1);
        if (flag == 2) {
            EXPECT_EQ(w.log.Count("saved \"isShowTutorial\" holds the integer 2"), 1);
        }
    }
}

TEST_F(TutorialTest, SpeedStepWithTooLittleMoneyStaysAndStillSchedulesTheWeightStep) {
    Prefs::FirtOpen(2);
    Prefs::isShowTutorial(1);
    StartGym();
    EXPECT_TRUE(tut->mask->activeSelf());  // the game manager dims at once, the step follows 3 s later
    // Together with the time spent in StartGym this passes the 3 s after which the speed step
    // opens.
    w.Advance(3.f);
    GameObject* speedCopy = CopyOnPanel("CopySpeed");
    ASSERT_NE(speedCopy, nullptr);
    // While the copy is shown, the real button is hidden, so the player sees one speed button and
    // not two.
    EXPECT_FALSE(ui->upgradePanel->btnUpgrateSpeed->gameObject()->activeSelf());

    // Emptied after the step has opened, so the press reaches the real handler and fails there for
    // lack of money.
    Prefs::SetMoneyCurent(gm->gender(), 0);
    Press(speedCopy);
    // The failed upgrade changes no level and no mark, and the step stays on the panel.
    EXPECT_EQ(Prefs::isTutUpgradeSpeed(), 0);
    EXPECT_TRUE(tut->panelTutorial->activeSelf());
    EXPECT_EQ(Prefs::GetLevelSpeedExcercise(gm->gender(), EnumGame::TypeExercise::Arm), 0);
    // Opening the step had cleared the mask. It is on again because even a failed press schedules
    // the weight step, and the screen stays dimmed until that step opens.
    EXPECT_TRUE(tut->mask->activeSelf());

    w.Advance(2.1f);
    EXPECT_NE(CopyOnPanel("CopyWeight"), nullptr);
    // The weight step replaces the unfinished speed step: its copy is gone, the real speed button
    // is back, and the weight button is now the hidden one.
    EXPECT_EQ(CopyOnPanel("CopySpeed"), nullptr);
    EXPECT_FALSE(ui->upgradePanel->btnUpgrateWeight->gameObject()->activeSelf());
    EXPECT_TRUE(ui->upgradePanel->btnUpgrateSpeed->gameObject()->activeSelf());
    EXPECT_FALSE(tut->mask->activeSelf());
}

TEST_F(TutorialTest, GuidedUpgradesEndTheirStepsAndLeadToTheTapHint) {
    Prefs::FirtOpen(2);
    Prefs::isShowTutorial(1);
    StartGym();
    w.Advance(3.f);
    Prefs::SetMoneyCurent(gm->gender(), 1e9);
    // Adding 0 leaves the balance as it is, but sends it through the game manager after the saved
    // value was written directly.
    gm->AddMoney(0);
    Press(CopyOnPanel("CopySpeed"));
    // The difference from a press without money: the mark is set, the panel closes, the real
    // button returns and the level goes from 0 to 1, all within the press.
    EXPECT_EQ(Prefs::isTutUpgradeSpeed(), 1);
    EXPECT_FALSE(tut->panelTutorial->activeSelf());
    EXPECT_TRUE(ui->upgradePanel->btnUpgrateSpeed->gameObject()->activeSelf());
    EXPECT_EQ(Prefs::GetLevelSpeedExcercise(gm->gender(), EnumGame::TypeExercise::Arm), 1);

    // The same wait as after a failed press, so the next step does not depend on whether the
    // upgrade was paid.
    w.Advance(2.1f);
    ASSERT_NE(CopyOnPanel("CopyWeight"), nullptr);
    Press(CopyOnPanel("CopyWeight"));
    EXPECT_EQ(Prefs::isTutUpgradeWeight(), 1);
    EXPECT_FALSE(tut->panelTutorial->activeSelf());
    // Between the weight step and the tap hint the screen is dimmed but the hint is not open yet;
    // about a second later the two change places.
    EXPECT_TRUE(tut->mask->activeSelf());
    EXPECT_FALSE(tut->panelTutTap->activeSelf());

    w.Advance(1.1f);
    EXPECT_FALSE(tut->mask->activeSelf());
    EXPECT_TRUE(tut->panelTutTap->activeSelf());
    // The tap hint's mark has two stages: 1 once it is shown and 2 once it is completed.
    EXPECT_EQ(Prefs::isTutTapSpeed(), 1);
    // The hint grows in, so its scale is checked after a quarter of a second.
    w.Advance(0.25f);
    EXPECT_EQ(tut->panelTutTap->transform.localScale, (Vector3{1, 1, 1}));

    tut->CompleteTutTap();
    EXPECT_EQ(Prefs::isTutTapSpeed(), 2);
    EXPECT_FALSE(tut->panelTutTap->activeSelf());

    // A later weight upgrade starts nothing more.
    Press(ui->upgradePanel->btnUpgrateWeight->gameObject());
    // Longer than the 1.1 s in which the hint opened before, so a hint scheduled by this upgrade
    // would be visible by now.
    w.Advance(1.5f);
    EXPECT_FALSE(tut->panelTutTap->activeSelf());
}

}  // namespace
}  // namespace ironpulse
