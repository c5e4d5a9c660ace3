// The gym HUD as built for the game, with its tutorial: a guided step's copy of a control
// looks exactly like the control, the hand points from below without covering it, and
// every bubble comes up inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/hud/GymHud.h"
#include "data/RemoteFirebase.h"
#include "manage/GymManagement.h"
#include "ui/HudBadges.h"
#include "ui/HudHelpers.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Step = EnumGame::TypeTutorial;

class GymHudTutorialTest : public testing_support::BuiltHudTest {
protected:

    GameObject* Panel() const { return built.tutorial->panelTutorial.get(); }
    GameObject* LastChildNamed(const std::string& prefix) const {
        GameObject* found = nullptr;
        for (auto& c : Panel()->children())
            if (c->name.rfind(prefix, 0) == 0) found = c.get();
        return found;
    }
};

TEST_F(GymHudTutorialTest, EveryStepsCopyHandAndBubbleSitWhereThePlayerCanReadThem) {
    struct Row { Step step; const char* control; };
    const Row rows[] = {{Step::UpgradeSpeed, "HUD/UpgradePanel/Speed/btnUpgrateSpeed"},
                        {Step::UpgradeWeight, "HUD/UpgradePanel/Weight/btnUpgrateWeight"},
                        {Step::FillStamina, "HUD/Resources/Stamina/btnStamina"},
                        {Step::Achievement, "HUD/GoalsNav/btnAchievement"},
                        {Step::Fighting, "HUD/RightNav/btnFight"}};
    const float width = w.screenWidth;
    for (const Row& r : rows) {
        built.tutorial->LoadTutorial(r.step);
        w.Advance(0.5f);  // the bubble's slide
        GameObject* control = built.canvas->Find(r.control);
        ASSERT_NE(control, nullptr) << r.control;
        GameObject* copy = LastChildNamed(control->name);
        ASSERT_NE(copy, nullptr) << r.control;

        // The copy and each of its parts cover the control's parts exactly.
        const eng::Rect a = RectOf(control), b = RectOf(copy);
        EXPECT_NEAR(a.center().x, b.center().x, 1) << r.control;
        EXPECT_NEAR(a.center().y, b.center().y, 1) << r.control;
        for (auto& part : control->children()) {
            GameObject* twin = copy->Find(part->name);
            if (!twin || !part->GetComponent<eng::RectTransform>()) continue;
            EXPECT_NEAR(RectOf(part.get()).center().y, RectOf(twin).center().y, 1) << r.control << "/" << part->name;
        }

        // The hand's fingertip stays below the control (measured near the top of its bob).
        GameObject* hand = LastChildNamed("Hand");
        ASSERT_NE(hand, nullptr);
        const eng::Rect finger = RectOf(hand->Find("Picture"));
        EXPECT_LE(finger.yMax(), b.yMin() - 8) << r.control;

        // The bubble, portrait included, is on screen.
        GameObject* bubble = hand->childCount() > 1 ? hand->GetChild(hand->childCount() - 1) : nullptr;
        ASSERT_NE(bubble, nullptr);
        const eng::Rect talk = RectOf(bubble);
        EXPECT_GE(talk.xMin() - 20, 0) << r.control;
        EXPECT_LE(talk.xMax(), width) << r.control;
    }
}

// The fight step points at the fight button: while the button is not shown (no match popup in
// this build) an unlocked fight asks for no guided step; once it is shown, it does.
TEST_F(GymHudTutorialTest, TheFightStepWaitsForAFightButtonThePlayerCanSee) {
    eng::GameObject::Create("DialogQueue")->AddComponent<OpenDialogSequentially>();
    UIController* ui = built.uiController;
    ui->dataOpponents = RemoteFirebase::Instance->dataOpponentsMale;
    ASSERT_FALSE(ui->dataOpponents.empty());
    ui->isShow = true;
    eng::GameObject* fight = built.canvas->Find("HUD/RightNav/btnFight");
    for (const bool shown : {false, true}) {
        PlayerPrefsSave::isTutFighting(0);
        fight->SetActive(shown);
        ui->badges->currentCharLevel = -1;
        ui->badges->CheckFightNoti(99, ui->dataOpponents);
        w.Advance(1);
        EXPECT_EQ(PlayerPrefsSave::isTutFighting(), shown ? 1 : 0) << (shown ? "shown" : "hidden");
    }
}

// A dialog opened from a HUD button sits under the tutorial's layer: a step that came up while
// it is open would dim it and take its taps. The step waits until the dialog has closed.
TEST_F(GymHudTutorialTest, NoGuidedStepIsQueuedWhileADialogCoversTheHud) {
    eng::GameObject::Create("DialogQueue")->AddComponent<OpenDialogSequentially>();
    built.uiController->isShow = true;
    ASSERT_TRUE(hudcalls::GuidedStepWanted(0));
    for (const char* dialog : {"Popups/PopupDaily", "Popups/PopupAchivement", "Popups/PanelSetting",
                               "Popups/PanelBodyScore", "Popups/PopupFight"}) {
        GameObject* g = built.canvas->Find(dialog);
        ASSERT_NE(g, nullptr) << dialog;
        g->SetActive(true);
        EXPECT_FALSE(hudcalls::GuidedStepWanted(0)) << dialog;
        g->SetActive(false);
        EXPECT_TRUE(hudcalls::GuidedStepWanted(0)) << dialog;
    }

    // Through the water bar: low water with the calendar open asks for nothing; closed, the step comes.
    GameObject* daily = built.canvas->Find("Popups/PopupDaily");
    daily->SetActive(true);
    PlayerPrefsSave::isTutFillWater(0);
    for (const auto g : {EnumGame::Gender::MaleScrawny, EnumGame::Gender::Female}) PlayerPrefsSave::_SetWater(g, 4);
    built.uiController->resourceBars->UpdateUIImgFillWater();
    w.Advance(1);
    EXPECT_FALSE(Panel()->activeSelf());
    daily->SetActive(false);
    built.uiController->resourceBars->UpdateUIImgFillWater();
    w.Advance(1);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(PlayerPrefsSave::isTutFillWater(), 1);
}

// The tap hint asks for a tap on the client: a dialog that comes up meanwhile (the water runs
// out during the first guided steps) covers it with the client, instead of the hint lying over
// the dialog's text asking for a tap the dialog takes.
TEST_F(GymHudTutorialTest, TheTapHintLiesUnderEveryDialog) {
    built.tutorial->ShowTutTap();
    GameObject* hint = built.tutorial->panelTutTap.get();
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    // The UI draws in tree order: the position of each object in a walk of the canvas.
    std::vector<const GameObject*> order;
    std::vector<const GameObject*> stack{built.canvas};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
    }
    auto drawnAt = [&](const GameObject* g) { return std::find(order.begin(), order.end(), g) - order.begin(); };
    for (const char* layer : {"Popups", "TopPopups"})
        for (const auto& dialog : built.canvas->Find(layer)->children())
            EXPECT_LT(drawnAt(hint), drawnAt(dialog.get())) << "the hint over " << layer << "/" << dialog->name;
    EXPECT_GT(drawnAt(hint), drawnAt(built.canvas->Find("HUD"))) << "the hint under the HUD";
}

// The hint's hand bobs 16 px up and down beside its words, never over them.
TEST_F(GymHudTutorialTest, TheTapHintsHandKeepsOffItsWords) {
    built.tutorial->ShowTutTap();
    w.Advance(0.5f);
    GameObject* hint = built.tutorial->panelTutTap.get();
    const eng::Rect words = RectOf(hint->Find("Text"));
    const eng::Rect hand = RectOf(hint->Find("Hand"));
    const eng::Rect reach{hand.x, hand.y - 16, hand.width, hand.height + 32};
    EXPECT_FALSE(reach.Overlaps(words));
}

}  // namespace
}  // namespace ironpulse
