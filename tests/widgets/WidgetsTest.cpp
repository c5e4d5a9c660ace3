// Buttons, pops, loops, bars and floating icons as the player sees them: scales, positions,
// rotations, fills, colours and alpha on a small canvas stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "services/SoundController.h"
#include "widgets/BehaviorController.h"
#include "widgets/ButtonController.h"
#include "widgets/UIAnimations.h"

namespace {

using namespace eng;
using ironpulse::BehaviorController;
using ironpulse::ButtonController;
using ironpulse::SoundController;
using ironpulse::UIAnimations;

// Every duration below is counted in these frames, so a wait of 5 * kFrame is five steps and the
// tolerances written as 2.5f * kFrame allow about 0.042 s.
constexpr float kFrame = 1.f / 60.f;
// The screen position of anything MakeUi puts straight on the canvas, which is why Press and
// Release aim here by default. The image there covers x 440 to 640 and y 910 to 1010.
constexpr Vector2 kCentre{540, 960};

// A silent mixer that remembers every clip it was asked to start.
class RecordingOutput final : public IAudioOutput {
public:
    std::vector<AudioClipPtr> started;
    VoiceId Start(AudioClipPtr clip, float, bool) override {
        started.push_back(std::move(clip));
        // The size is read after the push, so voice ids run 1, 2, 3 and no two clips share one.
        return started.size();
    }
    void Stop(VoiceId) override {}
    void SetGain(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    // A started clip counts as finished at once, so no effect is ever reported as still sounding.
    bool IsPlaying(VoiceId) const override { return false; }
    // Compares the handles, so a test has to count with the very clip MakeSoundPlayer gave it;
    // another clip made under the same name is not meant to match.
    int Count(const AudioClipPtr& clip) const {
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
};

// A sound player with an effect channel and three short effects; returns the click (effect 1).
AudioClipPtr MakeSoundPlayer(World& world) {
    // The objects are created without naming a world, while the step further down goes to the one
    // passed in. ButtonFlagsChooseWhatSwells therefore calls this right after constructing its own
    // World.
    GameObject* holder = GameObject::Create("SoundController");
    auto* channel = GameObject::Create("AudioSound", holder)->AddComponent<AudioSource>();
    auto* sound = holder->AddComponent<SoundController>();
    sound->audioSound = channel;
    // The order matters: the click has to land at index 1, which is the entry returned at the end.
    for (const char* name : {"effect0", "click", "menu"})
        sound->audioClips.push_back(AudioClip::Create(name, std::vector<float>(441, 0.1f)));
    world.Step(kFrame);  // the player takes its place when it starts
    // A button pressed before the player has registered would have nobody to ask for its sound, so
    // a failed start is reported here and not as a puzzling clip count later.
    EXPECT_EQ(SoundController::Instance.get(), sound);
    return sound->audioClips.at(1);
}

struct WidgetsTest : ::testing::Test {
    // Declaration order is part of the setup. The mixer exists before scopedMixer installs it, and
    // both exist before the world; destruction runs in reverse, so the world goes while its audio
    // output is still in place.
    std::shared_ptr<RecordingOutput> mixer = std::make_shared<RecordingOutput>();
    Audio::ScopedOutput scopedMixer{mixer};
    World w;
    GameObject* canvas = nullptr;

    void SetUp() override {
        // Echo off keeps the lines from being printed. They are still recorded, and tests read
        // them back through w.log.
        w.log.SetEcho(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
    }
    // raycast2D is a static that outlives the test, and the last test stores a lambda in it that
    // refers to its own local variables. Left in place, a later call would reach variables that
    // are gone.
    void TearDown() override { BehaviorController::raycast2D = nullptr; }

    // A 200 x 100 image in the middle of the screen.
    GameObject* MakeUi(const std::string& name, GameObject* parent = nullptr) {
        // With no parent given the object goes on the fixture's canvas. A test that builds a
        // second world has to pass that world's canvas instead.
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        g->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
        g->AddComponent<Image>();
        return g;
    }
    // The component is configured while its object is still hidden, as a scene builder does,
    // and then the object is shown.
    UIAnimations* MakeAnim(const std::string& name, const std::function<void(UIAnimations&)>& configure = {},
                           bool show = true) {
        GameObject* g = MakeUi(name);
        // Hidden before the component is added, so the flags and durations set by configure are in
        // place by the time the widget is first shown and starts its loops.
        g->SetActive(false);
        auto* a = g->AddComponent<UIAnimations>();
        if (configure) configure(*a);
        // With show false the object stays hidden, which lets a test call the widget before it has
        // ever been shown.
        if (show) g->SetActive(true);
        return a;
    }
    // Steps `seconds` of frames, calling `each` after every one with the time since the start.
    void Run(float seconds, const std::function<void(float)>& each) {
        const double start = w.time.time;
        // Adding a half rounds to the nearest whole frame; a plain cast could lose one to float
        // error. Run(0.7f) gives 42 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            w.Step(kFrame);
            // The elapsed time comes from the world clock and not from i * kFrame, so it is the
            // same time the widgets ran on. It is first handed over after one frame, never as 0.
            each(static_cast<float>(w.time.time - start));
        }
    }
    // The pointer event is only queued; the step delivers it. One frame has therefore already
    // passed when this returns, and tests count it in their timing.
    void Press(Vector2 p = kCentre) {
        w.input.QueuePointerDown(p);
        w.Step(kFrame);
    }
    void Release(Vector2 p = kCentre) {
        w.input.QueuePointerUp(p);
        w.Step(kFrame);
    }
};

// A tolerance of 0 demands exact equality. Tests use it where a value is assigned outright, as in
// a snap back to rest, and a small tolerance where a tween arrives there.
void ExpectVec(Vector3 v, Vector3 e, float tol, const std::string& what) {
    EXPECT_NEAR(v.x, e.x, tol) << what;
    EXPECT_NEAR(v.y, e.y, tol) << what;
    EXPECT_NEAR(v.z, e.z, tol) << what;
}

// --- buttons ------------------------------------------------------------------------------------

TEST_F(WidgetsTest, ButtonWithDefaultsSwellsTo125WhilePressedAndSettlesWithinATenthOnReleaseWithOneClick) {
    const AudioClipPtr click = MakeSoundPlayer(w);
    GameObject* g = MakeUi("BtnSpeed");
    auto* b = g->AddComponent<ButtonController>();
    int clicks = 0;
    b->OnClick([&] { ++clicks; });
    b->OnClick(nullptr);  // a null callback keeps the one set
    Transform& t = g->transform;

    Press();
    w.Advance(5 * kFrame);  // the press frame and five more: 0.1 s
    ExpectVec(t.localScale, {1.25f, 1.25f, 1.25f}, 1e-3f, "pressed");
    // Half a second more under a tighter tolerance: the swell holds for as long as the finger
    // stays down, without creeping on or springing back.
    w.Advance(0.5f);
    ExpectVec(t.localScale, {1.25f, 1.25f, 1.25f}, 1e-6f, "held");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(mixer->started.empty());  // the sound comes with the release

    Release();
    w.Advance(5 * kFrame);
    ExpectVec(t.localScale, {1, 1, 1}, 1e-3f, "released");
    EXPECT_EQ(clicks, 1);
    w.Advance(0.5f);
    ExpectVec(t.localScale, {1, 1, 1}, 1e-6f, "at rest");
    EXPECT_EQ(mixer->Count(click), 1);
    // Count(click) alone would miss some other effect; the total shows that the click was the one
    // clip started.
    EXPECT_EQ(mixer->started.size(), 1u);
}

TEST_F(WidgetsTest, ButtonReleasedAwayFromItSettlesAndSoundsButDoesNotClick) {
    const AudioClipPtr click = MakeSoundPlayer(w);
    GameObject* g = MakeUi("BtnWeight");
    auto* b = g->AddComponent<ButtonController>();
    // The swell multiplies the resting scale axis by axis: 2 * 1.25 = 2.5 on x and y, 1 * 1.25 =
    // 1.25 on z. Set the object to the same scale, or it would not start at rest.
    b->scaleTo = {2, 2, 1};  // a button whose resting scale is not 1
    g->transform.localScale = b->scaleTo;
    int clicks = 0;
    b->OnClick([&] { ++clicks; });

    Press();
    w.Advance(0.2f);
    ExpectVec(g->transform.localScale, {2.5f, 2.5f, 1.25f}, 1e-5f, "pressed");
    // The swollen button reaches 250 to the left of its centre, to x 290, so (10, 10) is well
    // outside it. The release still belongs to the pressed button: it settles and sounds, but the
    // callback stays silent.
    Release({10, 10});
    w.Advance(0.2f);
    ExpectVec(g->transform.localScale, {2, 2, 1}, 1e-5f, "released");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(mixer->Count(click), 1);
}

// The two scale flags and the sound flag are independent. Each row gets a fresh world, and reads
// the scales once while pressed and once after the release.
TEST_F(WidgetsTest, ButtonFlagsChooseWhatSwells) {
    struct Case {
        const char* name;
        bool scaleWhenClick, scaleChildWhenClick, noSoundClick;
        float buttonPressed, childPressed;
        int clicksHeard;
    };
    const Case cases[] = {
        {"button only", true, false, false, 1.25f, 1.f, 1},
        {"button and child", true, true, false, 1.25f, 1.25f, 1},
        {"child only", false, true, false, 1.f, 1.25f, 1},
        {"neither, silent", false, false, true, 1.f, 1.f, 0},
        {"silent", true, false, true, 1.25f, 1.f, 0},
    };
    for (const Case& c : cases) {
        World world;
        world.log.SetEcho(false);
        // The mixer is shared by all rows through the fixture, so clips of the previous row are
        // dropped before this one counts its own.
        mixer->started.clear();
        const AudioClipPtr click = MakeSoundPlayer(world);
        GameObject* cv = GameObject::Create("Canvas");
        cv->AddComponent<Canvas>();
        cv->AddComponent<RectTransform>()->Stretch();
        GameObject* g = MakeUi("Btn", cv);
        GameObject* icon = MakeUi("Icon", g);
        // The icon has the same size and centre as the button and lies over it. As a raycast
        // target it would take the press itself.
        icon->GetComponent<Image>()->raycastTarget = false;
        auto* b = g->AddComponent<ButtonController>();
        b->scaleWhenClick = c.scaleWhenClick;
        b->scaleChildWhenClick = c.scaleChildWhenClick;
        b->_noSoundClick = c.noSoundClick;
        b->childToScale = icon->AddComponent<UIAnimations>();

        world.input.QueuePointerDown(kCentre);
        world.Advance(0.2f);
        EXPECT_NEAR(g->transform.localScale.x, c.buttonPressed, 1e-5f) << c.name;
        // Local scale leaves out what the parent does. In the first row the icon grows on screen
        // along with its button, yet reads 1 here because it was not scaled itself.
        EXPECT_NEAR(icon->transform.localScale.x, c.childPressed, 1e-5f) << c.name;
        world.input.QueuePointerUp(kCentre);
        world.Advance(0.2f);
        EXPECT_NEAR(g->transform.localScale.x, 1.f, 1e-5f) << c.name;
        EXPECT_NEAR(icon->transform.localScale.x, 1.f, 1e-5f) << c.name;
        EXPECT_EQ(mixer->Count(click), c.clicksHeard) << c.name;
    }
}

TEST_F(WidgetsTest, IdleGlintSwitchesOnBetweenHalfASecondAndTwoSecondsAfterShowing) {
    GameObject* g = MakeUi("BtnFight");
    g->SetActive(false);
    auto* glint = MakeUi("Glint", g)->AddComponent<Animator>();
    glint->SetEnabled(false);
    g->AddComponent<ButtonController>()->animEffbtn = glint;
    g->SetActive(true);

    // The two waits bracket the random delay: at 0.45 s even the shortest one (0.5 s) is still
    // running, and at 2.05 s even the longest (2 s) is over.
    w.Advance(0.45f);
    EXPECT_FALSE(glint->enabled());
    w.Advance(1.6f);
    EXPECT_TRUE(glint->enabled());
}

// --- pops ---------------------------------------------------------------------------------------

TEST_F(WidgetsTest, PopGrowsToTheRestingScaleOverTheDivisorAndSettlesBack) {
    // The peak is the factor on the resting scale, one over the divisor. With rest at 2 and the
    // default 0.75 the object grows to 2 / 0.75, about 2.67, and then returns to 2.
    struct Case {
        const char* name;
        std::function<void(UIAnimations&)> pop;
        float peak;
        bool fromZero;
    };
    const Case cases[] = {
        {"default divisor", [](UIAnimations& a) { a.scalingToShow(); }, 1 / 0.75f, false},
        {"own divisor", [](UIAnimations& a) { a.scalingToShow(0.9f); }, 1 / 0.9f, false},
        {"from zero", [](UIAnimations& a) { a.scalingToShow(true, 0.5f); }, 2.f, true},
    };
    for (const Case& c : cases) {
        UIAnimations* a = MakeAnim(c.name, [](UIAnimations& x) {
            x.scaleUpBigDur = 0.2f;
            x.scaleDownToDesiredScaleDur = 0.3f;
            x.scaleToPos = {2, 2, 1};
        });
        Transform& t = a->gameObject()->transform;
        // A pop without the from-zero flag grows from the current scale. Placing the object at
        // rest makes the start of 2 used in the bounds below true.
        t.localScale = a->scaleToPos;
        c.pop(*a);
        // Checked before any step: the call itself sets the scale to zero, so the object never
        // shows a frame at full size first.
        if (c.fromZero) ExpectVec(t.localScale, {0, 0, 0}, 0, c.name);
        float peak = 0;
        Run(0.7f, [&](float) { peak = std::max(peak, t.localScale.x); });
        // The shrink may start in the frame the grow would have finished: one frame of growth short.
        const float start = c.fromZero ? 0.f : 2.f, oneFrame = (2 * c.peak - start) * kFrame / 0.2f;
        EXPECT_LE(peak, 2 * c.peak + 1e-4f) << c.name;
        EXPECT_GE(peak, 2 * c.peak - oneFrame - 1e-4f) << c.name;
        ExpectVec(t.localScale, a->scaleToPos, 1e-5f, c.name);
    }
}

// The grow is a tween and runs on a hidden object, while the shrink needs a routine, which a
// hidden object cannot run. The scale therefore stays at 1 / 0.75.
TEST_F(WidgetsTest, PopOnAHiddenObjectGrowsItAndSchedulesNoShrink) {
    UIAnimations* a = MakeAnim("txtMoney", {}, false);
    Transform& t = a->gameObject()->transform;
    a->scalingToShow();
    w.Advance(2.f);
    ExpectVec(t.localScale, Vector3{1, 1, 1} / 0.75f, 1e-5f, "hidden pop");
    EXPECT_TRUE(w.log.Lines().empty());  // no routine was tried on the hidden object
}

// The pop is cut off 0.2 s into a 0.5 s grow. Since a tween can run on a hidden object, hiding has
// to cancel it as well as reset the scale; the second check, a second later, catches a tween left
// running.
TEST_F(WidgetsTest, HidingAlwaysSnapsTheScaleBackToRest) {
    UIAnimations* a = MakeAnim("txtDiamond", [](UIAnimations& x) {
        x.scaleUpBigDur = 0.5f;
        x.scaleToPos = {0.5f, 0.5f, 1};
    });
    Transform& t = a->gameObject()->transform;
    a->scalingToShow();
    w.Advance(0.2f);
    a->gameObject()->SetActive(false);
    ExpectVec(t.localScale, {0.5f, 0.5f, 1}, 0, "hidden");
    w.Advance(1.f);
    ExpectVec(t.localScale, {0.5f, 0.5f, 1}, 0, "still hidden, nothing tweening");
}

// With these durations a round lasts 2.35 s: a wait of 2 s, one pop, and a second pop that starts
// 0.35 s after the first.
TEST_F(WidgetsTest, PoppingLoopPopsTwiceAQuarterSecondApartEvery235Seconds) {
    UIAnimations* a = MakeAnim("BtnDay", [](UIAnimations& x) {
        x.isPopping = true;
        x.scaleUpBigDur = 0.1f;
        x.scaleDownToDesiredScaleDur = 0.1f;
    });
    Transform& t = a->gameObject()->transform;
    std::vector<float> popStarts;
    float last = 1, peak = 1;
    Run(7.f, [&](float now) {
        const float s = t.localScale.x;
        // Records the frame in which the scale leaves rest, so a pop gives one entry however many
        // frames it lasts.
        if (last <= 1.f + 1e-6f && s > 1.f + 1e-6f) popStarts.push_back(now);
        peak = std::max(peak, s);
        last = s;
    });
    const float expected[] = {2.f, 2.35f, 4.35f, 4.7f, 6.7f};
    ASSERT_EQ(popStarts.size(), std::size(expected));
    for (std::size_t i = 0; i < popStarts.size(); ++i) EXPECT_NEAR(popStarts[i], expected[i], 2.5f * kFrame) << i;
    // The loop pops with the 0.9 divisor, a gentler swell than the 0.75 of a plain
    // scalingToShow().
    EXPECT_NEAR(peak, 1 / 0.9f, 0.02f);

    a->StopPopping();
    popStarts.clear();
    // Five seconds would hold two full rounds. Here every frame above rest is collected, not just
    // the start of a pop.
    Run(5.f, [&](float now) {
        if (t.localScale.x > 1.f + 1e-6f) popStarts.push_back(now);
    });
    EXPECT_TRUE(popStarts.empty());
}

// One breath takes 0.2 s up and 0.3 s down, so 1.3 s holds peaks near 0.2, 0.7 and 1.2 s and
// troughs near 0.5 and 1.0 s.
TEST_F(WidgetsTest, BreathingAlternatesUntilHidden) {
    UIAnimations* a = MakeAnim("iconStore", [](UIAnimations& x) {
        x.isScalingUpAndDown = true;
        x.scaleUpBigDur = 0.2f;
        x.scaleDownToDesiredScaleDur = 0.3f;
    });
    Transform& t = a->gameObject()->transform;
    // Turning points: each half starts the frame after the previous one completes.
    std::vector<float> peaks, troughs;
    float before = 1, last = 1;
    Run(1.3f, [&](float now) {
        const float s = t.localScale.x;
        if (last > before && s <= last) peaks.push_back(last);
        if (last < before && s >= last) troughs.push_back(last);
        // before keeps the last differing scale, which tells a rise from a fall. A scale that
        // stood still on a peak would be recorded twice, so the counts below also require each
        // half to follow on without a pause.
        if (s != last) before = last;
        last = s;
        EXPECT_EQ(t.localScale.x, t.localScale.z) << now;  // uniform
    });
    ASSERT_EQ(peaks.size(), 3u);
    ASSERT_EQ(troughs.size(), 2u);
    for (float p : peaks) EXPECT_NEAR(p, 1.25f, 1e-5f);
    for (float v : troughs) EXPECT_NEAR(v, 1.f, 1e-5f);

    a->gameObject()->SetActive(false);
    w.Advance(1.f);
    ExpectVec(t.localScale, {1, 1, 1}, 0, "hidden");
}

// --- bobbing and shaking ------------------------------------------------------------------------

TEST_F(WidgetsTest, BobbingSwings16AboveAnd24BelowItsPlaceAndComesBackToItWhenHidden) {
    // The place set in configure is the centre of the swing: 100 + 16 = 116 at the top, 100 - 24 =
    // 76 at the bottom.
    UIAnimations* a = MakeAnim("HandTutorial", [](UIAnimations& x) {
        x.isMovingUpAndDownAtStart = true;
        x.gameObject()->transform.localPosition = {0, 100, 0};
    });
    GameObject* g = a->gameObject();

    for (int round = 0; round < 2; ++round) {
        float lo = 1e9f, hi = -1e9f;
        Run(2.6f, [&](float) {
            lo = std::min(lo, g->transform.localPosition.y);
            hi = std::max(hi, g->transform.localPosition.y);
        });
        EXPECT_NEAR(hi, 116.f, 0.5f) << round;
        EXPECT_NEAR(lo, 76.f, 0.5f) << round;
        // Makes sure the object is off its place when hidden; otherwise the exact check after
        // SetActive(false) would pass without any return.
        ASSERT_GT(std::fabs(g->transform.localPosition.y - 100.f), 5.f) << round;
        g->SetActive(false);  // part way through a swing
        EXPECT_EQ(g->transform.localPosition.y, 100.f) << round;
        // The second round must reach the same two heights. If showing took the interrupted height
        // as the new place, the swing would drift and fail here.
        g->SetActive(true);
    }
}

// 3.3 s covers two bursts and stops before a third, due at 3.75 s. The loop accepts a frame from
// either burst, so the separate any_of check is what proves the second one happened.
TEST_F(WidgetsTest, ShakeRattlesForHalfASecondEvery125Seconds) {
    UIAnimations* a = MakeAnim("BtnAchievement", [](UIAnimations& x) { x.isShakingAtStart = true; });
    Transform& t = a->gameObject()->transform;
    auto turned = [&] { return t.localEulerAngles.magnitude() > 1e-3f; };
    std::vector<float> shaking;
    Run(3.3f, [&](float now) {
        if (turned()) shaking.push_back(now);
    });
    ASSERT_FALSE(shaking.empty());
    EXPECT_NEAR(shaking.front(), 1.25f, 2.5f * kFrame);
    // Bursts at 1.25..1.75 and 2.5..3.0, at rest in between and after.
    for (float s : shaking) EXPECT_TRUE((s > 1.2f && s < 1.8f) || (s > 2.45f && s < 3.05f)) << s;
    EXPECT_TRUE(std::any_of(shaking.begin(), shaking.end(), [](float s) { return s > 2.45f; }));
    ExpectVec(t.localEulerAngles, {0, 0, 0}, 1e-4f, "after a burst");

    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    w.Advance(1.f);
    EXPECT_FALSE(turned());  // a new show waits its 1.25 s again
}

// --- slide-in banner ----------------------------------------------------------------------------

TEST_F(WidgetsTest, BannerSlidesInEveryCooldownStaysForFillTimeAndAdsHideSendsItBack) {
    // One round is 4 s: 1 s of cooldown, then 3 s from the start of the slide in to the start of
    // the slide out. Each slide takes 0.8 s, so the samples are taken when the banner stands
    // still.
    Image* bar = MakeUi("CountDown")->GetComponent<Image>();
    // Starts part full, so that the refill to 1 is visible when the banner comes in.
    bar->fillAmount = 0.2f;
    UIAnimations* a = MakeAnim("ItemCoin", [&](UIAnimations& x) {
        x.isAutoMoveX = true;
        x.posTo = 0;
        x.cooldownShowUp = 1;
        x.fillTime = 3;
        x.fillProgress = bar;
    });
    Transform& t = a->gameObject()->transform;
    // Set after the object is shown but before the first step; this is the place the banner goes
    // back to when it leaves.
    t.localPosition.x = -500;

    w.Advance(0.9f);
    EXPECT_EQ(t.localPosition.x, -500.f);
    EXPECT_EQ(bar->fillAmount, 0.2f);
    w.Advance(1.f);  // 1.9 s: came in over 0.8 s, countdown refilled
    EXPECT_NEAR(t.localPosition.x, 0.f, 1e-3f);
    EXPECT_EQ(bar->fillAmount, 1.f);
    w.Advance(2.f);  // 3.9 s: still shown
    EXPECT_NEAR(t.localPosition.x, 0.f, 1e-3f);
    w.Advance(1.f);  // 4.9 s: left at 4.0 s
    EXPECT_NEAR(t.localPosition.x, -500.f, 1e-3f);
    w.Advance(1.f);  // 5.9 s: back in since 5.0 s
    EXPECT_NEAR(t.localPosition.x, 0.f, 1e-3f);

    // Called at 5.9 s, while the banner would otherwise stay until 8.0 s, so its return within
    // 0.85 s can come from this call alone.
    a->AdsHide();
    w.Advance(0.85f);
    EXPECT_NEAR(t.localPosition.x, -500.f, 1e-3f);
}

// --- fill bars ----------------------------------------------------------------------------------

TEST_F(WidgetsTest, FullBarEmptiesInFillTimeTurningMiddleBelowHalfAndLowBelowThreeTenths) {
    // The bar loses 1/8 of its fill a second: half is left after 4 s, three tenths after 0.7 * 8 =
    // 5.6 s, nothing after 8 s. A colour of its own shows that a full bar is not recoloured.
    const Color green{0.2f, 0.9f, 0.3f, 1};
    UIAnimations* a = MakeAnim("FillStamina", [&](UIAnimations& x) {
        x.isFillReducing = true;
        x.gameObject()->GetComponent<Image>()->color = green;
    });
    Image* img = a->gameObject()->GetComponent<Image>();
    EXPECT_EQ(img->color, green);

    float midAt = -1, lowAt = -1, emptyAt = -1, fillAtMid = -1, fillAtLow = -1;
    Run(9.f, [&](float now) {
        // The -1 marks a moment not seen yet, so the first frame in a colour is kept. A frame
        // takes about 0.002 off the fill, hence the narrow ranges for the fill at each change.
        if (midAt < 0 && img->color == a->midColor) midAt = now, fillAtMid = img->fillAmount;
        if (lowAt < 0 && img->color == a->lowColor) lowAt = now, fillAtLow = img->fillAmount;
        if (emptyAt < 0 && img->fillAmount == 0) emptyAt = now;
    });
    EXPECT_NEAR(midAt, 4.f, 0.06f);
    EXPECT_NEAR(lowAt, 5.6f, 0.06f);
    EXPECT_NEAR(emptyAt, 8.f, 0.06f);
    EXPECT_LE(fillAtMid, 0.5f);
    EXPECT_GT(fillAtMid, 0.49f);
    EXPECT_LE(fillAtLow, 0.3f);
    EXPECT_GT(fillAtLow, 0.29f);
    EXPECT_EQ(img->fillAmount, 0.f);
}

// One second of four adds 0.25. Two hidden seconds add nothing, and 3.1 s after showing again
// would make 1.025, which ends at exactly 1.
TEST_F(WidgetsTest, EmptyBarFillsInFillTimeAndTheLoopPausesWhileHidden) {
    UIAnimations* a = MakeAnim("FillWater", [](UIAnimations& x) {
        x.isFillAdding = true;
        x.fillTime = 4;
        x.gameObject()->GetComponent<Image>()->fillAmount = 0;
    });
    Image* img = a->gameObject()->GetComponent<Image>();
    EXPECT_EQ(img->color, a->lowColor);
    EXPECT_EQ(w.log.Count("B"), 1);

    w.Advance(1.f);
    EXPECT_NEAR(img->fillAmount, 0.25f, 0.01f);
    a->gameObject()->SetActive(false);
    w.Advance(2.f);
    EXPECT_NEAR(img->fillAmount, 0.25f, 0.01f);
    a->gameObject()->SetActive(true);
    // Were the fill to start over on showing, 3.1 s would give only 0.775.
    w.Advance(3.1f);
    EXPECT_EQ(img->fillAmount, 1.f);
    EXPECT_EQ(img->color, a->originalColor);
}

TEST_F(WidgetsTest, SetFillAmountAddsOnlyFromTheThresholdUpAndRecolours) {
    struct Case {
        float fill, offset, threshold, expected;
        // Compares with lowColor alone: the rows ending at 0.4 say that the bar is not low, not
        // which other colour it has.
        bool low;
    };
    const Case cases[] = {
        {0.6f, -0.4f, 0.5f, 0.2f, true},   // at or above the threshold: added, now low
        {0.4f, -0.2f, 0.5f, 0.4f, false},  // below the threshold: untouched
        {0.5f, -0.1f, 0.5f, 0.4f, false},  // exactly at it counts
        {0.9f, 0.5f, 0.f, 1.f, false},     // never above full
        {0.1f, -0.5f, 0.f, 0.f, true},     // never below empty
    };
    for (const Case& c : cases) {
        UIAnimations* a = MakeAnim("Bar");
        Image* img = a->gameObject()->GetComponent<Image>();
        img->fillAmount = c.fill;
        // No fill flag is set on this bar, so the image to work on is handed over directly.
        a->currentImg = img;
        a->SetFillAmountAndFillColor(c.offset, c.threshold);
        EXPECT_NEAR(img->fillAmount, c.expected, 1e-6f) << c.fill << " " << c.offset;
        EXPECT_EQ(img->color == a->lowColor, c.low) << c.fill << " " << c.offset;
    }
}

// --- floating icons -----------------------------------------------------------------------------

TEST_F(WidgetsTest, UpgradeIconCopyFloatsUpShrinksFadesAndGoesWhileTheIconStays) {
    UIAnimations* a = MakeAnim("iconSpeed");
    GameObject* icon = a->gameObject();
    icon->transform.localPosition = {40, 60, 0};
    // Held by a Ref because the copy destroys itself: the handle then reads false, where a plain
    // pointer would dangle.
    Ref<GameObject> copy = a->IdleClickButtonAnimV2();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), icon->parent());
    ExpectVec(copy->transform.localPosition, {40, 60, 0}, 0, "copy starts on the icon");

    w.Advance(0.1f);
    ExpectVec(copy->transform.localScale, {1.1f, 1.1f, 1}, 0.01f, "swells first");
    w.Advance(1.f);
    ExpectVec(copy->transform.localScale, {0.8f, 0.8f, 1}, 1e-3f, "then shrinks");
    // The copy rises 300 from where the icon stands, 60 to 360.
    ExpectVec(copy->transform.localPosition, {40, 360, 0}, 1e-2f, "floated up");
    const float alpha = copy->GetComponent<Image>()->color.a;
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 0.3f);
    // 1.55 s after the call in all; the copy was still there, faint but not invisible, at 1.1 s.
    w.Advance(0.45f);
    EXPECT_FALSE(copy);

    ExpectVec(icon->transform.localPosition, {40, 60, 0}, 0, "icon stays");
    ExpectVec(icon->transform.localScale, {1, 1, 1}, 0, "icon stays");
    EXPECT_EQ(icon->GetComponent<Image>()->color, Color::white());
}

// Unlike IdleClickButtonAnimV2 this moves and destroys the object it is called on, so neither a
// nor its components may be used once the animation is over.
TEST_F(WidgetsTest, ClickIconFloatsItselfAwayAndIsDestroyed) {
    UIAnimations* a = MakeAnim("iconTap");
    Ref<GameObject> g = a->gameObject();
    a->IdleClickButtonAnim();
    ExpectVec(g->transform.localScale, {1.35f, 1.35f, 1}, 0, "enlarged at once");
    w.Advance(0.85f);
    EXPECT_NEAR(g->transform.localPosition.y, 200.f, 1e-3f);
    EXPECT_NEAR(g->GetComponent<Image>()->color.a, 0.f, 1e-3f);
    w.Advance(0.4f);
    EXPECT_FALSE(g);
}

// --- the tween base -----------------------------------------------------------------------------

TEST_F(WidgetsTest, RealClockMoveRunsThroughAPauseWhileTheOtherFormsWait) {
    // The overload without an ease runs on the real clock, the one with an ease on scaled time.
    // With timeScale at 0 the first finishes its 0.3 s and the second has not moved at all.
    UIAnimations* real = MakeAnim("Real");
    UIAnimations* eased = MakeAnim("Eased");
    int realDone = 0, easedDone = 0;
    w.time.timeScale = 0;
    real->MoveUpdateToPos({100, 0, 0}, 0.3f, [&] { ++realDone; });
    eased->MoveUpdateToPos({100, 0, 0}, 0.3f, Ease::OutQuad, [&] { ++easedDone; });
    w.Advance(0.5f);
    EXPECT_EQ(real->gameObject()->transform.localPosition.x, 100.f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(eased->gameObject()->transform.localPosition.x, 0.f);
    EXPECT_EQ(easedDone, 0);
    w.time.timeScale = 1;
    w.Advance(0.5f);
    EXPECT_EQ(eased->gameObject()->transform.localPosition.x, 100.f);
    EXPECT_EQ(easedDone, 1);
}

// Half of the way from 960 to 1460 is 1210, and the tolerance of 10 is a little over one frame of
// travel (500 / 60). A move that had not been replaced would stand at 1460 by the time it is
// checked.
TEST_F(WidgetsTest, EachMoveReplacesTheRunningOneExceptMoveToPos) {
    UIAnimations* a = MakeAnim("Mover");
    Transform& t = a->gameObject()->transform;
    a->MoveUpdate({540, 1460, 0}, 1.f);  // a world move, up from the middle of the screen
    w.Advance(0.5f);
    a->ScaleUpdate({2, 2, 2});  // replaces the move: it stops half way
    w.Advance(1.f);
    EXPECT_NEAR(t.position().y, 1210.f, 10.f);
    ExpectVec(t.localScale, {2, 2, 2}, 1e-5f, "scaled");

    int done = 0;
    a->MoveToPos({0, 0, 0}, 0.2f, [&] { ++done; });
    a->MoveToPos({300, 0, 0}, 0.4f, [&] { ++done; });  // both run: the later one wins each frame
    w.Advance(0.5f);
    EXPECT_NEAR(t.localPosition.x, 300.f, 1e-3f);
    // The shorter move also reports its end, so it ran to completion beside the longer one and was
    // not cancelled by it.
    EXPECT_EQ(done, 2);
}

// The copy is made while the original is moving, so it may carry over what the original knows of
// its tween. Stopping the copy must leave that tween alone, and the original arrives at 400.
TEST_F(WidgetsTest, ACopiedWidgetNeverCancelsTheOriginalsTween) {
    UIAnimations* a = MakeAnim("Coin");
    a->MoveUpdateToPos({0, 400, 0}, 1.f, true, nullptr);
    w.Step(kFrame);
    UIAnimations* copy = Instantiate(a, canvas);
    ASSERT_NE(copy, nullptr);
    copy->StopMove();
    w.Advance(1.1f);
    EXPECT_NEAR(a->gameObject()->transform.localPosition.y, 400.f, 1e-3f);
}

// The call names no duration; the run has to be over within the 0.3 s waited here. The last value
// must be exactly 20, so a reader of the final step needs no rounding.
TEST_F(WidgetsTest, UpdateValueHandsEveryStepToTheCallbackAndEndsOnTheTarget) {
    UIAnimations* a = MakeAnim("Counter");
    std::vector<float> values;
    a->UpdateValue(10, 20, [&](float v) { values.push_back(v); });
    w.Advance(0.3f);
    ASSERT_GE(values.size(), 5u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 20.f);
    EXPECT_GE(values.front(), 10.f);
}

TEST_F(WidgetsTest, DetectCollisionAsksUnderTheObjectWithAZeroRayAsLongAsTheScreenIsHigh) {
    struct Needle : Behaviour<Needle, BehaviorController> {
        Component* hit = nullptr;
        // Overrides the hook through which DetectCollision reports, and keeps what it was given.
        void OnCollision(Component* c) override { hit = c; }
    };
    GameObject* g = MakeUi("Needle");
    g->transform.localPosition = {100, 200, 0};
    auto* n = g->AddComponent<Needle>();
    Image* section = MakeUi("Red")->GetComponent<Image>();

    // Depends on raycast2D being empty, which TearDown sees to after each test.
    n->DetectCollision();  // nothing to ask yet: nothing hit
    EXPECT_EQ(n->hit, nullptr);

    // Starting values that no correct call would pass, so the zero direction below has to come
    // from DetectCollision itself.
    Vector2 origin{-1, -1}, dir{-1, -1};
    float length = 0;
    BehaviorController::raycast2D = [&](Vector2 o, Vector2 d, float len) -> Component* {
        origin = o, dir = d, length = len;
        return section;
    };
    n->DetectCollision();
    // The ray starts at the world position, here (640, 1160), and not at the local (100, 200).
    EXPECT_EQ(origin, g->transform.position().xy());
    EXPECT_EQ(dir, Vector2::zero());
    EXPECT_EQ(length, w.screenHeight);
    EXPECT_EQ(n->hit, section);
}

}  // namespace
