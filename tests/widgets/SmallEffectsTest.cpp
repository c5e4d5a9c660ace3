// The small effects: each runs by itself once its object is shown, on the clock it names.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/UiBuilder.h"
#include "widgets/AutoRound.h"
#include "widgets/DisbleObj.h"
#include "widgets/FadeEffect.h"
#include "widgets/OnPointerClickCloseDialog.h"
#include "widgets/TempHack.h"
#include "widgets/TextAppear.h"
#include "widgets/TypeWriterEffect.h"

namespace ironpulse {
namespace {

// One frame at 60 Hz, about 0.0167 s; a single Step of it is what gives freshly added components
// their start.
constexpr float kFrame = 1 / 60.f;

class SmallEffectsTest : public ::testing::Test {
protected:
    // Only the echo goes: the log still records, and the fade test reads its lines back with
    // Contains.
    void SetUp() override { world.log.SetEcho(false); }
    eng::World world;
};

TEST_F(SmallEffectsTest, FadeComesUpOutOfBlackAndGoesBackIntoIt) {
    eng::GameObject* fade = eng::GameObject::Create("Fade");
    auto* image = fade->AddComponent<eng::Image>();
    // White and fully clear on purpose: the black seen after the first frame must then have come
    // from the effect, not from the image's own colour.
    image->color = eng::Color{1, 1, 1, 0};
    auto* effect = fade->AddComponent<FadeEffect>();
    world.Step(kFrame);  // Start
    EXPECT_TRUE(world.log.Contains("Fade In"));
    EXPECT_EQ(image->color.r, 0.f);
    // Half the alpha is gone after about 0.5 s, so the fade in lasts about 1 s. The 0.03 allows
    // for a frame or so of rounding; at about 1.1 s the exact 0 shows that the alpha does not run
    // below the end.
    world.Advance(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    world.Advance(0.6f);
    EXPECT_EQ(image->color.a, 0.f);
    effect->DoFadeOut();
    EXPECT_TRUE(world.log.Contains("Fade Out"));
    // Going out is quicker: half way at 0.4 s means about 0.8 s in all, so 0.9 s is past the end
    // and the alpha must rest at exactly 1.
    world.Advance(0.4f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    world.Advance(0.5f);
    EXPECT_EQ(image->color.a, 1.f);
}

TEST_F(SmallEffectsTest, TypewriterTypesInRealTimeAndARestartDropsTheOldTextAtOnce) {
    auto* typer = eng::GameObject::Create("Typer")->AddComponent<TypeWriterEffect>();
    auto* label = eng::GameObject::Create("Label")->AddComponent<eng::Text>();
    EXPECT_EQ(TypeWriterEffect::instance.get(), typer);
    world.time.timeScale = 0;  // a paused game still types
    typer->startShowingText(label, "héllo", 0.1f);
    EXPECT_TRUE(typer->isTyping);
    // The 0.1 s delay, two letters at 0.05 s each and 0.01 s to spare: 0.21 s in all, with the
    // third letter not due until 0.25 s.
    world.Advance(0.1f + 2 * 0.05f + 0.01f);
    EXPECT_EQ(label->text, "hé");  // whole characters, never half a UTF-8 sequence

    // Called while "héllo" is still being typed. The label is checked with no frame in between, so
    // the clearing has to happen inside the call itself.
    typer->startShowingText(label, "new line", 0.f);
    EXPECT_EQ(label->text, "");
    world.Advance(0.06f);
    EXPECT_EQ(label->text, "n");
    // With the 0.06 s before, this makes 0.41 s, just past the 8 x 0.05 = 0.40 s that the eight
    // characters take.
    world.Advance(7 * 0.05f);
    EXPECT_EQ(label->text, "new line");
    EXPECT_FALSE(typer->isTyping);

    typer->startShowingText(label, "skipped ahead", 0.f);
    world.Step(kFrame);
    typer->showAllText();
    EXPECT_EQ(label->text, "skipped ahead");
    EXPECT_FALSE(typer->isTyping);
    // Typing 13 characters would take 0.65 s, so letters appended by a run that outlived
    // showAllText would have shown up by now.
    world.Advance(1.f);
    EXPECT_EQ(label->text, "skipped ahead");
}

TEST_F(SmallEffectsTest, ALabelTypesItsOwnTextBackIn) {
    eng::GameObject* g = eng::GameObject::Create("Tagline");
    auto* label = g->AddComponent<eng::Text>();
    // The text must be set before the first frame, as by the end of that frame the label is
    // already empty and the component types back what it found.
    label->text = "Train hard.";  // 11 characters
    g->AddComponent<TextAppear>();
    world.Step(kFrame);
    EXPECT_EQ(label->text, "");
    world.Advance(0.3f + 0.5f);
    // The range leaves room for frame rounding. size() counts bytes, which equals letters here
    // because the text is plain ASCII.
    EXPECT_GE(label->text.size(), 4u);
    EXPECT_LE(label->text.size(), 7u);
    // A search from the back limited to position 0 can match only at the start, so this holds
    // exactly when the label is a prefix of the text.
    EXPECT_EQ(std::string("Train hard.").rfind(label->text, 0), 0u);
    world.Advance(0.6f);
    EXPECT_EQ(label->text, "Train hard.");
}

TEST_F(SmallEffectsTest, AutoRoundTurnsBySpeedTimesVelocityAndStopsWhenSwitchedOff) {
    eng::GameObject* g = eng::GameObject::Create("Turntable");
    auto* round = g->AddComponent<AutoRound>();
    round->speed = 30;
    world.Advance(1.f);
    // A speed of 30 gives 30 degrees in a second, or 0.5 a frame, so the tolerance is two frames.
    // The angle is compared as a negative number, not wrapped round to 330.
    EXPECT_NEAR(g->transform.localEulerAngles.y, -30.f, 1.f);
    round->isRound = false;
    world.Advance(1.f);
    EXPECT_NEAR(g->transform.localEulerAngles.y, -30.f, 1.f);
}

TEST_F(SmallEffectsTest, ASelfHidingObjectHidesAgainAfterEachShowing) {
    eng::GameObject* g = eng::GameObject::Create("Hint");
    // Hidden while it is set up, so that the delay is already 1 s when the first showing starts
    // the count.
    g->SetActive(false);
    g->AddComponent<DisbleObj>()->timeDelay = 1.f;
    g->SetActive(true);
    world.Advance(0.9f);
    EXPECT_TRUE(g->activeSelf());
    world.Advance(0.2f);
    EXPECT_FALSE(g->activeSelf());
    // The second showing must get its full second again: still there at 0.9 s, gone by 1.1 s.
    g->SetActive(true);
    world.Advance(0.9f);
    EXPECT_TRUE(g->activeSelf());
    world.Advance(0.2f);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(SmallEffectsTest, TheTestSwitchShowsAndSetsTheTestMode) {
    auto* remote = eng::GameObject::Create("RemoteFirebase")->AddComponent<RemoteFirebase>();
    world.Step(kFrame);
    // An ASSERT, because the rest of the test sets the flag on this object and means nothing if
    // another one is the instance.
    ASSERT_EQ(RemoteFirebase::Instance.get(), remote);
    eng::GameObject* panel = eng::GameObject::Create("Dev");
    // The panel stays hidden until the toggle object is assigned and the flag is set, since
    // showing it is what brings the toggle in line with the flag.
    panel->SetActive(false);
    auto* hack = panel->AddComponent<TempHack>();
    hack->toggleHack = eng::GameObject::Create("On", panel);
    remote->_isHack = true;
    panel->SetActive(true);
    EXPECT_TRUE(hack->toggleHack->activeSelf());
    hack->ToggleHackClick();
    EXPECT_FALSE(remote->_isHack);
    EXPECT_FALSE(hack->toggleHack->activeSelf());
}

// A dialog over a backdrop that takes the whole screen, under a camera looking down +z.
class BackdropTest : public SmallEffectsTest {
protected:
    void SetUp() override {
        SmallEffectsTest::SetUp();
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        eng::GameObject* canvas = ui::MakeCanvas("Canvas");
        dialog = ui::MakeStretched("Dialog", canvas);
        ui::AddImage(dialog, eng::Color{0, 0, 0, 0.7f});
        animator = dialog->AddComponent<eng::Animator>();
        animator->SetBool("show", true);
        backdrop = dialog->AddComponent<OnPointerClickCloseDialog>();
        backdrop->dialog = dialog;
        backdrop->animator = animator;
        // Both listeners unpack the event's std::any, and any_cast throws if the payload is of
        // another type: a bool for the drag event, a MessagerCamera for the zoom.
        EventDispatcher::Instance()->RegisterListener(
            EventID::OnDragCam, MakeCallback(backdrop, "test-drag", [this](const std::any& p) {
                drags.push_back(std::any_cast<bool>(p));
            }));
        EventDispatcher::Instance()->RegisterListener(
            EventID::OnZoomCam, MakeCallback(backdrop, "test-zoom", [this](const std::any& p) {
                zooms.push_back(std::any_cast<MessagerCamera>(p).isZoom);
            }));
        world.Step(kFrame);
    }
    // The screen distance that is `units` world units at the backdrop's measuring depth.
    float PixelsFor(float units) const {
        const eng::Camera* cam = eng::Camera::main();
        // Both points lie at the same depth, where screen distance grows in proportion to world
        // distance, so the difference in x is the length in pixels whatever the screen size.
        const eng::Vector3 a = cam->WorldToScreenPoint({0, 0, OnPointerClickCloseDialog::kPointerDepth});
        const eng::Vector3 b = cam->WorldToScreenPoint({units, 0, OnPointerClickCloseDialog::kPointerDepth});
        return b.x - a.x;
    }
    // The press is handled in the first Step and the release in the last, which puts them
    // holdSeconds apart: for 0.1 s, one frame, 0.083 s of waiting, then one more frame.
    // holdSeconds must not be less than kFrame, or the wait turns negative. The move is queued
    // ahead of the release so that the pointer has already travelled when it lifts.
    void Press(float holdSeconds, float moveUnits) {
        const eng::Vector2 at{300, 900};
        world.input.QueuePointerDown(at);
        world.Step(kFrame);
        world.Advance(holdSeconds - kFrame);
        const eng::Vector2 to{at.x + PixelsFor(moveUnits), at.y};
        world.input.QueuePointerMove(to);
        world.input.QueuePointerUp(to);
        world.Step(kFrame);
    }
    eng::GameObject* dialog = nullptr;
    eng::Animator* animator = nullptr;
    OnPointerClickCloseDialog* backdrop = nullptr;
    std::vector<bool> drags, zooms;
};

TEST_F(BackdropTest, OnlyAShortStillTapClosesTheDialog) {
    struct Case {
        float hold, move;
        bool closes;
    };
    // The cases bracket the two limits one at a time: a hold between 0.1 and 0.25 s, and a move
    // between 0.15 and 0.3 units.
    const Case cases[] = {{0.1f, 0.f, true}, {0.1f, 0.15f, true}, {0.25f, 0.f, false}, {0.1f, 0.3f, false}};
    for (const Case& c : cases) {
        // An earlier case may have closed the dialog and left its events behind, so each case
        // begins with it shown and both lists empty.
        dialog->SetActive(true);
        animator->SetBool("show", true);
        drags.clear();
        zooms.clear();
        Press(c.hold, c.move);
        EXPECT_EQ(drags, std::vector<bool>{false}) << "a press always stops the room turning";
        // The "show" flag drops as soon as the release is handled, well before the object itself
        // is hidden.
        EXPECT_EQ(!animator->GetBool("show"), c.closes) << c.hold << " s, " << c.move << " units";
        EXPECT_EQ(zooms.size(), c.closes ? 1u : 0u);
        world.Advance(0.25f);
        EXPECT_TRUE(dialog->activeSelf()) << "the dialog plays its close first";
        // Now 0.35 s after the release: hiding falls between 0.25 and 0.35 s, and a dialog that
        // was not closed must still be there.
        world.Advance(0.1f);
        EXPECT_EQ(dialog->activeSelf(), !c.closes) << c.hold << " s, " << c.move << " units";
    }
}

}  // namespace
}  // namespace ironpulse
