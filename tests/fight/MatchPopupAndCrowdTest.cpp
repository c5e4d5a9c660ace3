// The match popup in the real gym (league, title, stats, progress markers, the way into the
// fight) and the stand crowd's reactions to the fight's events and state changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/PlayerPrefsSave.h"
#include "engine/World.h"
#include "fight/AudienceController.h"
#include "fight/PopupFighting.h"
#include "gym/GameManager.h"
#include "scenes/Scenes.h"
#include "support/GymTestSupport.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;
using testing_support::kFrame;

// Every popup test goes through one path: Open writes the save, loads the gym scene, presses its
// fight button and keeps the popup it finds, and the test then reads the popup's texts and
// markers. The saved position passed to Open is the only thing that varies, so expected figures
// such as the player's 687 health rest on the levels Open sets. The world is a member and gtest
// builds a new fixture for each test, so no scene or popup is carried from one test to the next.
class MatchPopup : public ::testing::Test {
protected:
    // The save is written before the scene is loaded and the button pressed, so the gym and the
    // popup find it complete. The tutorial flags are set first, and the levels of all three
    // exercises are put at 6. The popup is handed back through a member because gtest's fatal
    // assertions compile only in functions returning void.
    void Open(int position) {
        w.log.SetEcho(false);
        testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        Prefs::isShowTutorial(1);
        Prefs::isTutUpgradeSpeed(1);
        Prefs::isTutUpgradeWeight(1);
        for (T t : {T::Arm, T::Leg, T::Body}) testing_support::SetLevels(G::MaleScrawny, t, 6, 6);
        Prefs::CurrentOpponentID(0, position);
        GameContext context;
        RegisterScenes(w.scenes, context);
        w.scenes.LoadScene(kSceneGym);
        w.Advance(1.f, kFrame);
        UIController::Instance->OnClickButtonFight();
        popup = w.FindByPath("Canvas/Popups/PopupFight")->GetComponent<PopupFighting>();
        ASSERT_NE(popup, nullptr);
    }
    // Markers under the progress bar: (done?, x) in the order they were made.
    std::vector<std::pair<bool, float>> Markers() const {
        // The bar's children also include its slots, so the name prefix picks out the markers. An
        // object being destroyed can still be in the list, and counting it after a reopening would
        // show old markers beside the new ones.
        std::vector<std::pair<bool, float>> out;
        for (const auto& c : popup->tfLeagueProgress->children())
            if (c->name.rfind("prefabMatch", 0) == 0 && !c->destroyPending())
                out.emplace_back(c->name.find("Done") != std::string::npos, c->transform.localPosition.x);
        return out;
    }

    eng::World w;
    PopupFighting* popup = nullptr;
};

TEST_F(MatchPopup, TheFirstMatchOfALeagueHasOnlyItsCurrentMarker) {
    Open(0);
    EXPECT_EQ(popup->textLeagueName->text, "STREET LEAGUE");
    EXPECT_EQ(popup->textMatchName->text, "1st KNOCKOUT ROUND");
    EXPECT_EQ(popup->textOppHealth->text, "314");
    EXPECT_EQ(popup->textOppPower->text, "101");
    EXPECT_EQ(popup->textPlayerHealth->text, "687");
    EXPECT_EQ(popup->textPlayerPower->text, "137");
    EXPECT_EQ(Markers(), (std::vector<std::pair<bool, float>>{{false, -455.f}}));
    EXPECT_FLOAT_EQ(popup->fillLeagueProgress->fillAmount, 0);
    EXPECT_TRUE(popup->goMale->activeSelf());
    EXPECT_FALSE(popup->goFemale->activeSelf());
}

// Five markers divide the bar from -455 to 455 into four gaps of 910 / 4 = 227.5. These values are
// exact in a float, so comparing the pairs with == is sound. The position counts from 0, so 4
// means four matches won and the fifth to play. The second half closes and reopens the popup to
// show that the markers are replaced, not added to.
TEST_F(MatchPopup, TheFinalShowsFourWonMatchesAndAFullBarAndReopeningMakesNoMore) {
    Open(4);
    EXPECT_EQ(popup->textMatchName->text, "FINAL KNOCKOUT ROUND");
    const std::vector<std::pair<bool, float>> want{{true, -455.f}, {true, -227.5f}, {true, 0.f}, {true, 227.5f}, {false, 455.f}};
    EXPECT_EQ(Markers(), want);
    EXPECT_FLOAT_EQ(popup->fillLeagueProgress->fillAmount, 1);
    popup->OnClose();
    w.Advance(0.5f, kFrame);
    UIController::Instance->OnClickButtonFight();
    w.Step(kFrame);
    EXPECT_EQ(Markers(), want);
    EXPECT_FLOAT_EQ(popup->fillLeagueProgress->fillAmount, 1);
}

// The markers sit on their slots of the bar, between the fighters' stats and the fight button
// and clear of both, the current match's marker at the largest of its pulse too.
TEST_F(MatchPopup, TheLeagueMarkersKeepClearOfTheStatsAndTheFightButton) {
    Open(4);
    auto rectOf = [](const eng::GameObject* g) { return g->GetComponent<eng::RectTransform>()->WorldRect(); };
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    eng::GameObject* window = popup->gameObject()->Find("Window");
    std::vector<eng::Rect> around;
    for (const char* path : {"PlayerHealth", "PlayerPower", "OppHealth", "OppPower", "btnFighting"})
        around.push_back(rectOf(window->Find(path)));
    // Serves as both the count and the slot number, so it goes up only for markers. A skipped
    // child must not shift the later markers onto the wrong slots.
    int checked = 0;
    for (const auto& c : popup->tfLeagueProgress->children()) {
        if (c->name.rfind("prefabMatch", 0) != 0 || c->destroyPending()) continue;
        eng::Rect r = rectOf(c.get());
        // On its slot of the bar.
        const eng::Rect slot = rectOf(popup->tfLeagueProgress->Find("Slot" + std::to_string(checked)));
        EXPECT_NEAR(r.center().x, slot.center().x, 1) << c->name << " " << checked;
        EXPECT_NEAR(r.center().y, slot.center().y, 1) << c->name << " " << checked;
        if (const auto* pulse = c->GetComponent<UIAnimations>(); pulse && pulse->isScalingUpAndDown) {
            // The rectangle is enlarged about its centre to the pulse's peak, because the frame
            // being measured may catch the marker smaller. With a peak of 1.2, a marker 100 wide
            // would reach 60 to each side of its centre instead of 50.
            const float peak = pulse->scaleToPos.x / pulse->scaleOffset;
            r = {r.center().x - r.width * peak / 2, r.center().y - r.height * peak / 2, r.width * peak, r.height * peak};
        }
        for (const eng::Rect& other : around) EXPECT_FALSE(overlap(r, other)) << c->name << " at x " << r.center().x;
        ++checked;
    }
    // Without this count the test would pass when the bar held no markers, since the loop would
    // then check nothing.
    EXPECT_EQ(checked, 5);
}

// Positions end at 14, so 20 is pulled back to it. The save shows the correction was stored, and
// the health shows that the popup was also filled from the corrected position.
TEST_F(MatchPopup, APositionBeyondTheLadderOpensOnItsLastRungAndIsSavedBack) {
    Open(20);
    EXPECT_EQ(Prefs::CurrentOpponentID(0), 14);
    EXPECT_EQ(popup->textOppHealth->text, "3728");
}

// The intro replaces the window within the click itself, while the opponent's name is read a frame
// later. That frame and the 4.8 s after it come to about 4.82 s, still in the gym. Another 0.5 s
// makes about 5.32 s, past the five-second wait.
TEST_F(MatchPopup, TheFightButtonStoresLevelAndPrizeAndLoadsTheFightFiveSecondsLater) {
    Open(1);
    // Read before the click, so the stored prize is compared with the day's money as it stood when
    // the fight was chosen.
    const double dayMoney = GameManager::Instance->GetMoneyDay();
    popup->OnClickFighting();
    EXPECT_TRUE(popup->popupFightIntro->activeSelf());
    EXPECT_FALSE(popup->gameObject()->Find("Window")->activeSelf());
    EXPECT_EQ(Prefs::CurrentCharLevel(), 6);
    EXPECT_FLOAT_EQ(Prefs::CurrentMoneyReward(), static_cast<float>(dayMoney));
    w.Step(kFrame);
    EXPECT_EQ(popup->textOppNameIntro->text, "Tito Vargas");
    w.Advance(4.8f, kFrame);
    EXPECT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
    w.Advance(0.5f, kFrame);
    EXPECT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneFight);
}

// The match ids here start at 1, unlike the saved positions, which start at 0. Both 0 and 9 lie
// outside the five rounds and fall back to the first.
TEST(MatchPopupTitle, EachMatchOfALeagueHasItsRoundAndOthersAreTheFirst) {
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "SEMIFINAL"},
                                                 {5, "FINAL"}, {0, "1st"}, {9, "1st"}};
    for (auto [id, first] : cases) EXPECT_EQ(PopupFighting::GetMatchName(id), std::string(first) + " KNOCKOUT ROUND");
}

// ---- The crowd -------------------------------------------------------------------------------

class Crowd : public ::testing::Test {
protected:
    // The group gets three figures and, last, a seat. The children and the animator exist before
    // the controller is added, and one step is run so that the tests begin with the crowd already
    // set up.
    void SetUp() override {
        w.log.SetEcho(false);
        eng::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        group = eng::GameObject::Create("Audience");
        for (const char* n : {"A", "B", "C", "Seat"}) eng::GameObject::Create(n, group);
        anim = group->AddComponent<eng::Animator>();
        audience = group->AddComponent<AudienceController>();
        w.Step(kFrame);
    }
    // Counts the three figures only, adding each active flag as 0 or 1. The seat at index 3 is
    // checked separately.
    int Shown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += group->GetChild(i)->activeSelf();
        return n;
    }
    // True for a whole number from 0 up to but not including the bound: with 4, the value 3 passes
    // while 4, 2.5 and -1 fail.
    static bool Whole(float v, int below) { return v == std::floor(v) && v >= 0 && v < static_cast<float>(below); }

    eng::World w;
    eng::GameObject* group = nullptr;
    eng::Animator* anim = nullptr;
    AudienceController* audience = nullptr;
};

TEST_F(Crowd, OneFigureOfTheGroupShowsAndTheLastChildIsLeftAlone) {
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(group->GetChild(3)->activeSelf());
    EXPECT_TRUE(Whole(anim->GetFloat("IdleType"), 4));
    EXPECT_GE(anim->GetFloat("IdleSpeed"), 1);
    EXPECT_LE(anim->GetFloat("IdleSpeed"), 2);
}

TEST_F(Crowd, EachEventAndStateChangePlaysItsReaction) {
    struct Case {
        std::function<void()> cause;
        const char* trigger;
        const char* type;
        int types;
    };
    // The last number is how many variants a reaction has, so Victory may set its type from 0 to
    // 11. The final two cases reach the same reactions through the game state instead of an event.
    const Case cases[] = {
        {[] { EventDispatcher::Instance()->PostEvent(EventID::OnAudiWin); }, "Victory", "VictoryType", 12},
        {[] { EventDispatcher::Instance()->PostEvent(EventID::OnAudiLose); }, "Defeat", "DefeatType", 4},
        {[] { EventDispatcher::Instance()->PostEvent(EventID::OnAudiAttack); }, "Cheer", "CheeringType", 6},
        {[] { EventDispatcher::Instance()->PostEvent(EventID::OnAudiGetHit); }, "Applause", "ApplauseType", 8},
        {[] { GameStateManager::WaitComplete(); }, "Victory", "VictoryType", 12},
        {[] { GameStateManager::WaitGameOver(); }, "Defeat", "DefeatType", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Going back to Play makes each later call a real change of state. The triggers are
        // cleared as well, because one left from the first Victory case would let the fifth pass
        // without any reaction.
        GameStateManager::Play();
        for (const char* t : {"Cheer", "Applause", "Victory", "Defeat"}) anim->ResetTrigger(t);
        // A value no reaction can choose, so a type left over from an earlier case cannot pass for
        // a new one.
        anim->SetFloat(c.type, -1);
        c.cause();
        EXPECT_TRUE(anim->IsTriggerSet(c.trigger));
        EXPECT_TRUE(Whole(anim->GetFloat(c.type), c.types)) << anim->GetFloat(c.type);
    }
    // Other states leave the crowd as it is.
    anim->ResetTrigger("Victory");
    GameStateManager::Pause();
    EXPECT_FALSE(anim->IsTriggerSet("Victory"));
}

// Tries both the event and the state change, since either one would set Victory if the hidden
// group were still listening.
TEST_F(Crowd, AHiddenGroupNoLongerListens) {
    group->SetActive(false);
    EventDispatcher::Instance()->PostEvent(EventID::OnAudiWin);
    GameStateManager::WaitComplete();
    EXPECT_FALSE(anim->IsTriggerSet("Victory"));
}

// The only child is also the last, the one the controller leaves alone. It starts hidden, so a
// controller that picked it as the figure to show would be caught.
TEST(CrowdGroup, AGroupWithOneChildHidesNothing) {
    eng::World w;
    w.log.SetEcho(false);
    eng::GameObject* g = eng::GameObject::Create("Audience");
    eng::GameObject* only = eng::GameObject::Create("Seat", g);
    only->SetActive(false);
    g->AddComponent<eng::Animator>();
    g->AddComponent<AudienceController>();
    w.Step(kFrame);
    EXPECT_FALSE(only->activeSelf());
}

}  // namespace
}  // namespace ironpulse
