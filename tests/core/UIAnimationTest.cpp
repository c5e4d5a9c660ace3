// Panels shown and hidden through the hooks the game's host installs: the four states and their
// order, requests made while animating, the cascade to child panels, slide positions, missing
// hooks, the screen stack and the counting number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UIAnimation.h"
#include "core/UIAnimationHost.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

using namespace eng;
using Status = UIAnimStatus;

// One simulated frame at 60 a second. Time passes in these tests only through w.Step, so no test
// depends on how fast the machine runs.
constexpr float kFrame = 1.f / 60.f;

// GoogleTest builds a fresh fixture for each test, so the world, canvas and host are new each
// time. The animation hooks are static members of UIAnimation and outlive the fixture, which is
// why TearDown has to clear them.
struct UIAnimationTest : ::testing::Test {
    World w;
    GameObject* canvas = nullptr;
    UIAnimationHost* host = nullptr;

    void SetUp() override {
        w.log.SetEcho(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        host = canvas->AddComponent<UIAnimationHost>();
        // The canvas and its host get one frame of their own before a test builds its first panel.
        w.Step(kFrame);
    }
    void TearDown() override { UIAnimation::ClearHooks(); }

    // A 400 x 300 panel built hidden, as the scene builders make them; its states are recorded.
    UIAnimation* MakePanel(const std::string& name, GameObject* parent = nullptr, std::vector<Status>* states = nullptr) {
        // Without a parent the panel goes directly under the canvas; the cascade test passes a
        // parent to build nested panels.
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        // Centred, 400 x 300 and at offset zero: the slide test's expected coordinates are worked
        // out from exactly these numbers.
        g->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0});
        g->AddComponent<Image>();
        auto* a = g->AddComponent<UIAnimation>();
        // The vector is captured by pointer, so it must stay alive for as long as the panel can
        // still change state.
        if (states) a->OnStatusChanged = [states](Status s) { states->push_back(s); };
        // Switched off only after the components and the recorder are in place. This is no
        // animated exit: the recorded lists in the tests begin with IsAnimationShow.
        g->SetActive(false);
        return a;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting down. 0.1 s is 6 frames, and a
        // float quotient a hair under 6 would otherwise run only 5.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) w.Step(kFrame);
    }
};

TEST_F(UIAnimationTest, ShowTwiceInARowPlaysOneEntryAndTheSecondFindsItShown) {
    std::vector<Status> states;
    UIAnimation* panel = MakePanel("Panel", nullptr, &states);
    int started = 0, completed = 0;
    panel->m_StartEvent.AddListener([&] { ++started; });
    panel->Show(nullptr, [&] { ++completed; }, false);
    panel->Show(nullptr, [&] { ++completed; }, false);
    // Checked before any frame has run: Show itself switches the object on and enters the
    // animating state.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->IsAnimation());
    // Six frames, 0.1 s, fall inside the 0.25 s fade, so alpha must still be below 1.
    Run(0.1f);
    EXPECT_LT(panel->canvasGroup->alpha, 1.f) << "halfway through its fade";
    Run(0.3f);
    // The exact list is the point: a second entry would append another pair of states. Both calls
    // passed a completion callback, yet the counter below ends at 1.
    EXPECT_EQ(states, (std::vector<Status>{Status::IsAnimationShow, Status::IsShow}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.f);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "its own first frame must not hide it again";
}

TEST_F(UIAnimationTest, AHideAskedDuringTheEntryWaitsForItThenRunsTheOneShotHideCallbackOnce) {
    std::vector<Status> states;
    UIAnimation* panel = MakePanel("Panel", nullptr, &states);
    int onHide = 0, hideEvents = 0;
    panel->m_HideCompletedEvent.AddListener([&] { ++hideEvents; });
    panel->Show(nullptr, nullptr, [&] { ++onHide; }, false);
    // Asked before a single frame has run, so the entry is certainly still playing.
    panel->Hide();
    // Long enough for the entry and then the exit, because the waiting Hide starts only when the
    // panel is fully shown.
    Run(0.6f);
    EXPECT_EQ(states, (std::vector<Status>{Status::IsAnimationShow, Status::IsShow, Status::IsAnimationHide,
                                           Status::IsHide}));
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hideAtEnd";
    EXPECT_EQ(onHide, 1);
    // The next exit has no one-shot callback left; hiding a hidden panel does nothing.
    panel->Show();
    Run(0.4f);
    panel->Hide();
    Run(0.4f);
    panel->Hide();
    Run(0.4f);
    EXPECT_EQ(onHide, 1);
    // Unlike the one-shot callback, the listener stays attached and counts both real exits; the
    // third Hide finds the panel hidden and adds nothing.
    EXPECT_EQ(hideEvents, 2);
    // Two full rounds of four states each; the last Hide adds no ninth.
    EXPECT_EQ(states.size(), 8u);
}

TEST_F(UIAnimationTest, WithHideAtEndOffAFadedOutPanelStaysActiveAndTransparent) {
    UIAnimation* panel = MakePanel("Panel");
    panel->hideAtEnd = false;
    panel->Show();
    Run(0.4f);
    panel->Hide();
    Run(0.4f);
    // The state and the active flag are separate things: here the panel counts as hidden while its
    // object is still active.
    EXPECT_EQ(panel->Status(), Status::IsHide);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0.f);
}

TEST_F(UIAnimationTest, TheCascadePlaysChildrenAndWaitsForTheLastButLeavesOptedOutChildrenAlone) {
    std::vector<Status> parentStates;
    UIAnimation* parent = MakePanel("Parent", nullptr, &parentStates);
    UIAnimation* first = MakePanel("First", parent->gameObject());
    UIAnimation* last = MakePanel("Last", parent->gameObject());
    UIAnimation* alone = MakePanel("Alone", parent->gameObject());
    alone->dontPlayWithParent = true;
    last->timeAnimationIn = 0.5f;  // the parent is shown only once this one has finished
    // "Alone" is the last child of all, but it opted out: "Last" carries the parent's callback.
    parent->Show();
    // The parent's fade ends at 0.25 s and the children start then: "First" is done near 0.5 s,
    // "Last" needs 0.5 s and ends near 0.75 s. At 0.55 s one child is shown and the parent still
    // waits for the other.
    Run(0.55f);  // the parent's own fade (0.25 s), then its children's
    EXPECT_EQ(parent->Status(), Status::IsAnimationShow);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->Status(), Status::IsShow);
    // This brings the total to 0.8 s, just past the end of "Last", and the parent may now report
    // itself shown.
    Run(0.25f);
    EXPECT_EQ(parent->Status(), Status::IsShow);
    EXPECT_EQ(last->Status(), Status::IsShow);
    EXPECT_FALSE(alone->gameObject()->activeSelf());
    // The opted-out child was never played, and IsHide is what such a panel reports.
    EXPECT_EQ(alone->Status(), Status::IsHide);

    parent->Hide();
    Run(0.6f);
    EXPECT_EQ(first->Status(), Status::IsHide);
    EXPECT_EQ(last->Status(), Status::IsHide);
    EXPECT_FALSE(parent->gameObject()->activeSelf());
}

TEST_F(UIAnimationTest, SlidesStartAtTheScreenEdgeOutsideTheCanvasAndRestAtTheRestPosition) {
    // Canvas 1080 x 1920, panel 400 x 300 with its pivot in the middle.
    const float x = 1080 / 2.f + 200, y = 1920 / 2.f + 150;
    struct Case {
        UIAnimation::MovePosition pos;
        Vector2 expected;
    };
    UIAnimation* panel = MakePanel("Panel");
    for (const Case& c : {Case{UIAnimation::MovePosition::TopScreenEdge, {0, y}},
                          Case{UIAnimation::MovePosition::RightScreenEdge, {x, 0}},
                          Case{UIAnimation::MovePosition::BottomScreenEdge, {0, -y}},
                          Case{UIAnimation::MovePosition::LeftScreenEdge, {-x, 0}},
                          Case{UIAnimation::MovePosition::LocalPosition, {0, 0}}}) {
        // The expected distance is half the canvas plus half the panel: 540 + 200 = 740 across and
        // 960 + 150 = 1110 up or down. At that point the panel lies just outside, its near side on
        // the screen edge.
        const Vector2 p = panel->GetPosition(c.pos);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << static_cast<int>(c.pos);
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << static_cast<int>(c.pos);
    }

    // Entry and exit use different edges, so a mix-up of startPos and endPos shows as movement on
    // the wrong axis.
    panel->animationIn = UIAnimation::Type::SlideIn;
    panel->startPos = UIAnimation::MovePosition::LeftScreenEdge;
    panel->animationOut = UIAnimation::Type::SlideOut;
    panel->endPos = UIAnimation::MovePosition::TopScreenEdge;
    RectTransform* rect = panel->GetComponent<RectTransform>();
    panel->Show();
    w.Step(kFrame);
    // The start is x = -740, so the bound is -540: after one frame the panel may have covered less
    // than 200 of its 740 units.
    EXPECT_LT(rect->anchoredPosition().x, -x + 200) << "it comes in from the left";
    Run(0.3f);
    EXPECT_EQ(panel->Status(), Status::IsShow);
    EXPECT_NEAR(rect->anchoredPosition().x, 0, 1e-3);
    panel->Hide();
    Run(0.3f);
    EXPECT_NEAR(rect->anchoredPosition().y, y, 1e-3) << "it leaves at the top";
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Played back, the entry comes from the exit's edge.
    panel->Show(true);
    w.Step(kFrame);
    // The bound is 555, half of 1110. An entry from the left edge would have y at 0, so this tells
    // the reversed entry from the normal one.
    EXPECT_GT(rect->anchoredPosition().y, y / 2);
}

TEST_F(UIAnimationTest, MissingHooksLeaveThePanelHiddenWithALogLine) {
    UIAnimation* panel = MakePanel("Panel");
    // Only the fade hook is taken away; the others installed by the host remain, so the show gets
    // as far as the fade before it gives up.
    UIAnimation::FadeCanvasAnim = nullptr;
    panel->Show();
    Run(0.1f);
    EXPECT_EQ(panel->Status(), Status::IsHide);
    EXPECT_TRUE(w.log.Contains("[UIAnimaion] SlideIn: False  Panel | FadeCanvasAnim is not installed"));

    // With all hooks gone the log names DoStartCoroutine, not the fade hook as above.
    UIAnimation::ClearHooks();
    panel->Show();
    Run(0.1f);
    EXPECT_EQ(panel->Status(), Status::IsHide);
    EXPECT_TRUE(w.log.Contains("Panel: cannot show, DoStartCoroutine is not installed"));
}

TEST_F(UIAnimationTest, AScreenIsRefusedWhileAnotherIsOpenButPopupsStack) {
    UIAnimation* shop = MakePanel("Shop");
    UIAnimation* store = MakePanel("Store");
    UIAnimation* popupA = MakePanel("PopupA");
    UIAnimation* popupB = MakePanel("PopupB");
    shop->navigation = store->navigation = UIAnimation::NavigationType::Screen;
    popupA->navigation = popupB->navigation = UIAnimation::NavigationType::Popup;
    shop->Show();
    popupA->Show();
    popupB->Show();
    Run(0.4f);
    // "Shop" is open under two popups. They were allowed on top of it, but a second screen is
    // turned down.
    store->Show();
    Run(0.4f);
    EXPECT_EQ(store->Status(), Status::IsHide);
    EXPECT_EQ(popupB->Status(), Status::IsShow);
    // The list keeps the order in which the popups were opened.
    EXPECT_EQ(host->OpenPopups(), (std::vector<UIAnimation*>{popupA, popupB}));
    shop->Hide();
    Run(0.4f);
    // Both popups are still open here; only an open screen stands in the way of another one.
    store->Show();
    Run(0.4f);
    EXPECT_EQ(store->Status(), Status::IsShow);
    EXPECT_EQ(host->OpenScreens(), (std::vector<UIAnimation*>{store}));
}

TEST_F(UIAnimationTest, APanelDestroyedWhileItsShowWaitsEndsTheRoutineQuietly) {
    UIAnimation* panel = MakePanel("Panel");
    panel->Show();
    panel->Hide();  // waits for the entry
    // No frame has run since the two requests, so the object goes while both are pending. The
    // panel pointer must not be used after this.
    Destroy(panel->gameObject());
    Run(0.5f);
    // The tag is spelled as in the component's own log lines, so one such line about the lost
    // panel fails the test.
    EXPECT_FALSE(w.log.Contains("UIAnimaion"));
}

TEST_F(UIAnimationTest, TheSceneStartHidesOrShowsAsTheFlagsSay) {
    // Built by hand rather than with MakePanel, which would switch the objects off before the
    // start flags could act. The first keeps the default flags, the second reverses them.
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    hidden->AddComponent<RectTransform>();
    hidden->AddComponent<UIAnimation>();
    GameObject* shown = GameObject::Create("Shown", canvas);
    shown->AddComponent<RectTransform>();
    auto* anim = shown->AddComponent<UIAnimation>();
    anim->hideAtStart = false;
    anim->animationAtStart = true;
    Run(0.4f);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(anim->Status(), Status::IsShow);
}

TEST_F(UIAnimationTest, ACountingNumberRunsForItsClampedTimeWithItsSounds) {
    GameObject* g = GameObject::Create("Count", canvas);
    auto* text = g->AddComponent<Text>();
    std::vector<std::string> sounds;
    host->playSound = [&](const std::string& s) { sounds.push_back(s); };
    struct Case {
        int end;
        float seconds;
        const char* last;
    };
    // The time does not simply follow the number: counting to 100 takes 1 s, but a tenth of that
    // still takes 0.25 s and five times as much only 1.5 s.
    for (const Case& c : {Case{500, 1.5f, "x500"}, Case{10, 0.25f, "x10"}, Case{100, 1.f, "x100"}}) {
        sounds.clear();
        bool done = false;
        const std::string last = c.last;
        // The start value is written at once, so the text reads "x0" before the first frame.
        UIAnimation::DoNumber(text, 0, c.end, "x{0}", [&] { done = true; });
        EXPECT_EQ(text->text, "x0");
        // The two waits bracket the end: not finished 0.05 s before the expected time, finished
        // 0.05 s after it.
        Run(c.seconds - 0.05f);
        EXPECT_FALSE(done) << c.end;
        EXPECT_NE(text->text, last) << c.end;
        Run(0.1f);
        EXPECT_TRUE(done) << c.end;
        EXPECT_EQ(text->text, last);
        // Stops the test here when nothing was played, since front and back of an empty vector are
        // undefined.
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), "sfx_score_stop");
        EXPECT_EQ(sounds.front(), "sfx_score_loop");
    }
}

TEST_F(UIAnimationTest, OneShotTweensReachTheirEndsAndComeBackWhenAutoReversed) {
    GameObject* g = GameObject::Create("Thing", canvas);
    g->AddComponent<RectTransform>();
    auto* image = g->AddComponent<Image>();
    int done = 0;
    UIAnimation::DoMoveZ(&g->transform, 0, 50, 1.f, 0, true, [&] { ++done; });
    UIAnimation::DoAlpha(image, 1, 0.2f, 1.f, 0, true, [&] { ++done; });
    // Near the far end of both tweens. The later check at 1.09 s sees only the start values again,
    // which a tween that never ran would also show.
    Run(0.69f);
    EXPECT_GT(g->transform.localPosition.z, 40.f);
    EXPECT_LT(image->color.a, 0.35f);
    Run(0.4f);
    // Two tweens, two calls: the callback belongs to the whole round trip, not to each leg.
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(g->transform.localPosition.z, 0, 1e-3);
    EXPECT_NEAR(image->color.a, 1, 1e-3);

    UIAnimation::DoRotateZ(&g->transform, 90, 1.f, 0, [&] { ++done; });
    Run(0.72f);
    EXPECT_EQ(done, 3);
    EXPECT_NEAR(g->transform.localEulerAngles.z, 90, 1e-3);
    UIAnimation::DoScale(&g->transform, 2, 1.f, 0, true);
    Run(0.35f);
    EXPECT_NEAR(g->transform.localScale.x, 2, 1e-3);
    Run(0.67f);
    EXPECT_NEAR(g->transform.localScale.x, 1, 1e-3);
    // A new one-shot on the same target stops the running one.
    UIAnimation::DoRotateZ(&g->transform, 45, 1.f, 0, [&] { ++done; });
    // Started on the same transform before a frame has passed, so the turn to 45 is dropped with
    // its callback: done stays at 3 and the angle at 90.
    UIAnimation::DoScale(&g->transform, 2, 1.f, 0, false);
    Run(1.f);
    EXPECT_EQ(done, 3);
    EXPECT_NEAR(g->transform.localEulerAngles.z, 90, 1e-3) << "the stopped turn never moved";
    // No target: nothing happens, nothing breaks.
    UIAnimation::DoScale(nullptr, 2, 1, 0, true);
    UIAnimation::DoNumber(nullptr, 0, 5, "{0}", nullptr);
}

}  // namespace
}  // namespace ironpulse
