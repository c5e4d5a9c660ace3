/*
 * Tests the tween system from its parts up to its use on scene objects: easing curves, the
 * small-buffer callable, single tweens, sequences, shake, punch and jump, and the DO shortcuts.
 * The engine tests move time by hand through Tick, which takes a game-time step and a real-time
 * step, and most use linear easing so that values can be worked out on paper. Tweens read and
 * write test locals through getter and setter lambdas, so those locals must exist whenever a tick
 * can reach them. A Tween is a handle holding a slot index and a generation, not the tween itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"

namespace eng {
namespace {

// --- easing ---------------------------------------------------------------------------------

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (int i = 0; i < kEaseCount; ++i) {
        // Relies on the curves being numbered from 0 without gaps up to kEaseCount, so that a
        // newly added curve is covered without touching this test.
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseEvaluate(e, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(EaseEvaluate(e, 1.f), 1.f, 1e-6f);
        // An overshooting frame can ask for a time outside 0 to 1, and the curve must then stay on
        // its end value.
        EXPECT_NEAR(EaseEvaluate(e, -3.f), 0.f, 1e-6f);
        EXPECT_NEAR(EaseEvaluate(e, 7.f), 1.f, 1e-6f);
        // Catches a curve whose root or power gives NaN or infinity between the ends, which the
        // end points would not show.
        EXPECT_TRUE(std::isfinite(EaseEvaluate(e, 0.37f)));
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked from the formulas: InOutCubic at 0.25 is 4 * 0.25 cubed = 0.0625, and InExpo at 0.5
    // is 2 to the power -5 = 0.03125. InBack goes below 0 and OutElastic above 1, so a result may
    // leave the range 0 to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, OutMirrorsInAndInOutMeetsAtTheMiddle) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},       {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},          {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(EaseName(f[0]));
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            // The Out curve is the In curve turned by half a circle: OutQuad at 0.25 is 1 - 0.75
            // squared = 0.4375.
            EXPECT_NEAR(EaseEvaluate(f[1], t), 1.f - EaseEvaluate(f[0], 1.f - t), 1e-4f) << "t=" << t;
            // An in-out curve is its own mirror image about the point (0.5, 0.5), which the check
            // after the loop pins down.
            EXPECT_NEAR(EaseEvaluate(f[2], t), 1.f - EaseEvaluate(f[2], 1.f - t), 1e-4f) << "t=" << t;
        }
        EXPECT_NEAR(EaseEvaluate(f[2], 0.5f), 0.5f, 1e-5f);
    }
}

// --- small-buffer callable ------------------------------------------------------------------

TEST(InplaceFunction, SmallAndBigCapturesCallMoveAndReleaseTheirState) {
    auto token = std::make_shared<int>(7);
    {
        auto small = [token] { return *token; };
        // A hundred bytes of padding push this closure past the 48-byte buffer, so the test covers
        // the path that stores the callable elsewhere as well as the inline one.
        std::array<char, 100> pad{};
        auto big = [token, pad] { return *token + pad[0]; };
        static_assert(InplaceFunction<int(), 48>::StoresInline<decltype(small)>);
        static_assert(!InplaceFunction<int(), 48>::StoresInline<decltype(big)>);

        InplaceFunction<int(), 48> a = small;
        InplaceFunction<int(), 48> b = big;
        EXPECT_EQ(token.use_count(), 5);  // token, two lambdas, two stored copies
        InplaceFunction<int(), 48> a2 = std::move(a);
        InplaceFunction<int(), 48> b2;
        // Move assignment here and move construction above are separate paths, and each must leave
        // its source empty.
        b2 = std::move(b);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(a2(), 7);
        EXPECT_EQ(b2(), 7);
        EXPECT_EQ(token.use_count(), 5);  // moved, not copied
        // Assigning null releases the captured state at once, without waiting for the wrapper's
        // destructor, so one count goes.
        b2 = nullptr;
        EXPECT_EQ(token.use_count(), 4);
    }
    // Both lambdas and the remaining stored copy are gone with the block. A higher count would be
    // a leak, for either way of storing.
    EXPECT_EQ(token.use_count(), 1);

    InplaceFunction<int(int)> counter = [n = 0](int step) mutable { return n += step; };
    counter(2);
    EXPECT_EQ(counter(3), 5);  // state lives across calls
    // An empty std::function must give an empty wrapper. Wrapped as an ordinary callable it would
    // look set and throw when called.
    std::function<void()> none;
    EXPECT_FALSE(InplaceFunction<void()>(none));
}

// --- engine ---------------------------------------------------------------------------------

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { engine.SetDefaultEase(Ease::Linear); }

    // The lambdas hold v by reference, so the float must outlive the tween or at least its last
    // tick. The returned handle lets a test chain its settings.
    Tween FloatTo(float& v, float end, float duration) {
        return engine.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    // Moves the game clock and the real clock together; tests that need them apart call
    // engine.Tick directly.
    void Tick(float dt) { engine.Tick(dt, dt); }

    TweenEngine engine;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnTheEndValue) {
    float v = 0;
    int starts = 0, completes = 0;
    Tween t = FloatTo(v, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Tick(0.25f);
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(starts, 0);
    v = 4;  // moved by something else while the tween waits
    Tick(0.5f);  // 0.25 s past the delay
    EXPECT_EQ(starts, 1);
    // The start is read when the delay ends, so it is the 4 set while waiting and not the original
    // 0: 4 + 6 * 0.25 = 5.5.
    EXPECT_NEAR(v, 4 + 6 * 0.25f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
    // Takes the tween to 1.05 s of its 1 s. The extra time must not carry the value past 10, hence
    // the exact comparison that follows.
    Tick(0.8f);
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine.ActiveCount(), 0);
    Tick(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
}

// Uses an engine of its own, because the fixture replaces the default ease. OutQuad gives 0.75 at
// half time where a linear tween would give 0.5.
TEST(TweenEngineDefaults, TweensWithoutAnEaseUseOutQuad) {
    TweenEngine engine;
    float v = 0;
    engine.To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    engine.Tick(0.5f, 0.5f);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    float game = 0, real = 0;
    FloatTo(game, 1, 1);
    // SetUpdate(true) puts the tween on the real-time step, the second argument of Tick.
    FloatTo(real, 1, 1).SetUpdate(true);
    for (int i = 0; i < 5; ++i) engine.Tick(0.f, 0.1f);
    EXPECT_EQ(game, 0.f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    engine.Tick(0.25f, 0.f);  // slow motion the other way round: only game time moves
    EXPECT_NEAR(game, 0.25f, 1e-4f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PlainFloatAndDelayedCallsFollowTheirClocks) {
    float got = -1;
    engine.Float(10, 20, 1, [&](float x) { got = x; });
    int gameCalls = 0, realCalls = 0;
    engine.DelayedCall(0.3f, [&] { ++gameCalls; });
    engine.DelayedCall(0.3f, [&] { ++realCalls; }).SetUpdate(true);
    for (int i = 0; i < 4; ++i) engine.Tick(0.f, 0.1f);  // paused game
    // 0.4 s of real time has passed and no game time, so only the call on the real clock was due,
    // and it must not repeat on the later ticks.
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    engine.Tick(0.5f, 0.f);
    EXPECT_NEAR(got, 15.f, 1e-4f);
    EXPECT_EQ(gameCalls, 1);
    engine.Tick(1.f, 1.f);
    EXPECT_EQ(got, 20.f);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float probe, atProbe, atEnd;
    };
    // 0 -> 1 over 1 s, two loops.
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.25f, 1.f},
        {LoopType::Yoyo, 1.25f, 0.75f, 0.f},
        {LoopType::Incremental, 1.25f, 1.25f, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int completes = 0;
        Tween t = FloatTo(v, 1, 1).SetLoops(2, c.type).OnComplete([&] { ++completes; });
        // One tick crosses the end of the first loop and has to carry the remaining 0.25 s into
        // the second. Restart then gives 0.25, Yoyo 1 - 0.25 = 0.75 and Incremental 1 + 0.25 =
        // 1.25.
        Tick(c.probe);
        EXPECT_NEAR(v, c.atProbe, 1e-4f);
        EXPECT_EQ(completes, 0);
        Tick(2.f - c.probe);
        // With two loops a Yoyo finishes where it began, at 0, and Incremental ends on 2, not on
        // the tween's own end value.
        EXPECT_NEAR(v, c.atEnd, 1e-5f);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompletesAtTheEndOfItsCurrentLoop) {
    float v = 0;
    int completes = 0;
    // A negative loop count means no last loop, so only Complete or Kill ends this tween.
    Tween t = FloatTo(v, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    for (int i = 0; i < 100; ++i) {
        Tick(0.1f);
        ASSERT_GE(v, -1e-4f);
        ASSERT_LE(v, 1 + 1e-4f);
    }
    Tick(0.25f);  // loop 10 (forward), a quarter in
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    EXPECT_TRUE(t.Complete());
    // Loops are counted from 0 and the even ones run forward, so the current loop ends on 1; in a
    // backward loop it would be 0.
    EXPECT_EQ(v, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetAndByHandle) {
    // Targets serve as identity only: the engine compares the address, so any object will do.
    int a = 0, b = 0;  // stand-ins for two scene objects
    float a1 = 0, a2 = 0, b1 = 0;
    int kills = 0, completes = 0;
    FloatTo(a1, 1, 1).SetTarget(&a).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    FloatTo(a2, 1, 1).SetTarget(&a).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Tween tb = FloatTo(b1, 1, 1).SetTarget(&b);
    Tick(0.5f);
    EXPECT_TRUE(engine.IsTweening(&a));
    // Returns how many tweens it killed, so a second call finds none and returns 0.
    EXPECT_EQ(engine.KillTarget(&a), 2);
    EXPECT_EQ(engine.KillTarget(&a), 0);
    EXPECT_FALSE(engine.IsTweening(&a));
    EXPECT_TRUE(engine.IsTweening(&b));
    EXPECT_EQ(kills, 2);
    // A kill leaves the value where it is and runs OnKill, but not OnComplete.
    EXPECT_EQ(completes, 0);
    Tick(0.25f);
    EXPECT_NEAR(a1, 0.5f, 1e-4f);  // killed tweens write nothing more
    EXPECT_NEAR(a2, 0.5f, 1e-4f);
    EXPECT_NEAR(b1, 0.75f, 1e-4f);
    // A null target matches nothing. Otherwise the call would sweep up tweens that were given no
    // target.
    EXPECT_EQ(engine.KillTarget(nullptr), 0);
    EXPECT_TRUE(engine.Kill(tb.Id()));
    EXPECT_FALSE(engine.Kill(tb.Id()));
    EXPECT_FALSE(engine.IsTweening(&b));
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingJumpsToTheEndAndFiresOnCompleteOnce) {
    // The same relative tween, completed in three ways while still in its delay:
    // it must read its start first, so the end is start + offset.
    const std::function<void(TweenEngine&, Tween&, const void*)> ways[] = {
        [](TweenEngine&, Tween& t, const void*) { t.Complete(); },
        [](TweenEngine& e, Tween& t, const void*) { e.Kill(t.Id(), true); },
        [](TweenEngine& e, Tween&, const void* target) { e.CompleteTarget(target); },
    };
    for (const auto& way : ways) {
        float v = 0;
        int target = 0, starts = 0, completes = 0, kills = 0;
        Tween t = FloatTo(v, 2, 1)
                      .SetRelative()
                      .SetDelay(1)
                      .SetTarget(&target)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        Tick(0.5f);
        // Changed during the delay, so the relative end must come from this value: 5 + 2 = 7.
        v = 5;
        way(engine, t, &target);
        EXPECT_EQ(v, 7.f);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
        // A tween that completes is killed as well, so OnKill also runs on normal completion, and
        // once only.
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.Complete());
        Tick(1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, FromAndRelative) {
    float v = 3;
    // From turns the tween round: it starts at 10 and runs back to the 3 that v held when this was
    // called.
    FloatTo(v, 10, 1).From();
    EXPECT_EQ(v, 10.f);  // shown at once, not after the first tick
    Tick(0.5f);
    EXPECT_NEAR(v, 6.5f, 1e-4f);
    Tick(0.5f);
    EXPECT_EQ(v, 3.f);

    float w = 3;
    FloatTo(w, 2, 1).SetRelative();
    Tick(1);
    EXPECT_EQ(w, 5.f);

    float u = 3;
    // SetRelative comes first, so the value that From writes at once is already the relative one.
    FloatTo(u, 2, 1).SetRelative().From();  // from 3 + 2 back to 3
    EXPECT_EQ(u, 5.f);
    Tick(1);
    EXPECT_EQ(u, 3.f);
}

TEST_F(TweenTest, PausedTweensKeepTheirPlace) {
    float v = 0;
    Tween t = FloatTo(v, 1, 1);
    Tick(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused is dropped and not made up later: after Play the tween goes on from 0.25.
    Tick(5);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    Tick(0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweensDuringATick) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    int dKills = 0, dCompletes = 0, eCompletes = 0;
    Tween tb;
    Tween tc;
    // Made first, so it is ticked before b, and its callback changes the set of tweens while the
    // engine is going through it.
    FloatTo(a, 1, 0.1f).OnComplete([&] {
        tc = FloatTo(c, 1, 1);  // starts counting on the next tick
        tb.Kill();              // b comes later in this tick: it must not move
    });
    tb = FloatTo(b, 1, 1);
    Tween td;
    // The callback takes td by reference and td is assigned in the same statement. That works
    // because OnUpdate runs during a tick, when td already holds the handle.
    td = FloatTo(d, 1, 1).OnUpdate([&] { td.Kill(); }).OnKill([&] { ++dKills; }).OnComplete([&] { ++dCompletes; });
    Tween te;
    te = FloatTo(e, 1, 1).OnUpdate([&] { te.Complete(); }).OnComplete([&] { ++eCompletes; });

    Tick(0.1f);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 0.f);
    EXPECT_EQ(c, 0.f);
    EXPECT_TRUE(tc.IsActive());
    // The update runs after the value is written, so d keeps this tick's 0.1 even though the tween
    // ends itself.
    EXPECT_NEAR(d, 0.1f, 1e-5f);
    EXPECT_EQ(dKills, 1);
    EXPECT_EQ(dCompletes, 0);
    EXPECT_EQ(e, 1.f);
    // Completing from inside its own update must not lead to a second completion when the tick
    // returns to this tween.
    EXPECT_EQ(eCompletes, 1);
    EXPECT_EQ(engine.ActiveCount(), 1);

    Tick(0.5f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0.f);
    EXPECT_EQ(dKills, 1);
    EXPECT_EQ(eCompletes, 1);
}

TEST_F(TweenTest, KillAllFromACallbackStopsEveryTweenSafely) {
    // Sized once and not grown afterwards: the setters hold references to the elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(50, 0.f);
    int kills = 0;
    for (float& v : values) FloatTo(v, 1, 1).OnKill([&] { ++kills; });
    float killer = 0;
    // Created last, so the fifty others have already written 0.5 in this tick when it kills them
    // all, itself included.
    FloatTo(killer, 1, 1).OnUpdate([&] { engine.KillAll(); });
    Tick(0.5f);
    EXPECT_EQ(kills, 50);
    EXPECT_EQ(engine.ActiveCount(), 0);
    Tick(0.5f);
    for (float v : values) EXPECT_NEAR(v, 0.5f, 1e-5f);
}

// The least an owner can be: an Object, whose life() gives the tween something to watch.
struct Thing : Object {};

TEST_F(TweenTest, DestroyedGuardStopsTheTweenBeforeItWrites) {
    auto thing = std::make_unique<Thing>();
    float v = 0;
    int writes = 0, completes = 0, kills = 0;
    Tween t = engine.To([&] { return v; }, [&](float x) { v = x, ++writes; }, 1.f, 1.f)
                  .SetLink(thing->life())
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Tick(0.5f);
    EXPECT_EQ(writes, 1);
    // Destroyed between two ticks, so the engine has to check the link before it calls the setter
    // again.
    thing.reset();
    Tick(0.1f);
    Tick(1);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);  // killed quietly: its callbacks may touch the dead object too
    EXPECT_EQ(kills, 0);

    // Inside a sequence, only the child of the dead object stops.
    auto other = std::make_unique<Thing>();
    float guarded = 0, free = 0;
    Sequence s = engine.CreateSequence();
    // Join starts the second tween together with the first, so the two run side by side and only
    // one of them has lost its object.
    s.Append(FloatTo(guarded, 1, 1).SetLink(other->life())).Join(FloatTo(free, 1, 1));
    other.reset();
    Tick(0.5f);
    Tick(0.6f);
    EXPECT_EQ(guarded, 0.f);
    EXPECT_EQ(free, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNothingOnceItsSlotIsReused) {
    float x = 0, y = 0;
    Tween old = FloatTo(x, 1, 1);
    const TweenId oldId = old.Id();
    old.Kill();
    // A tick with no time passes between the kill and the next tween; the asserts below need the
    // old slot to be free again by then.
    Tick(0);
    Tween fresh = FloatTo(y, 1, 1);
    ASSERT_EQ(fresh.Id().index, oldId.index);  // the slot came back
    ASSERT_NE(fresh.Id().generation, oldId.generation);

    // Every setter on the old handle must be ignored and still return something to chain on. If
    // one reached the new tween, y would not be 0.5 after half a second.
    old.SetEase(Ease::InQuad).SetLoops(3).SetDelay(5).Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.Complete());
    // The index still points at a live tween, so only the differing generation keeps this call
    // from killing the wrong one.
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(engine.Kill(oldId));
    Tween().SetEase(Ease::InQuad).Pause().Kill();  // an empty handle is harmless too

    Tick(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);  // linear, not paused, not delayed
    Tick(0.5f);
    EXPECT_FALSE(fresh.IsActive());  // one loop, not three
    EXPECT_EQ(x, 0.f);
}

// --- sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysItemsInOrderWithJoinInsertIntervalAndCallbacks) {
    float scale = 1, alpha = 1, other = 0;
    std::vector<std::string> log;
    // The timeline in seconds: scale 0 to 0.5, then 0.5 to 1.5; alpha joins at 0.5 and ends at 1;
    // other runs from 0.25 to 0.75; "arrived" falls at 1.5, and the interval puts "end" at 2.
    Sequence s = engine.CreateSequence();
    s.Append(FloatTo(scale, 2, 0.5f))
        .Append(FloatTo(scale, 1, 1))  // starts from 2, where the first one ended
        .Join(FloatTo(alpha, 0, 0.5f))
        .AppendCallback([&] { log.push_back("arrived"); })
        .Insert(0.25f, FloatTo(other, 1, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    EXPECT_EQ(engine.ActiveCount(), 1);  // the children are driven by the sequence only

    Tick(0.25f);
    EXPECT_NEAR(scale, 1.5f, 1e-4f);
    EXPECT_EQ(alpha, 1.f);
    EXPECT_EQ(other, 0.f);
    Tick(0.5f);  // 0.75
    // The second item is 0.25 s into its one second from 2 to 1, so 1.75; alpha is half-way
    // through its 0.5 s.
    EXPECT_NEAR(scale, 1.75f, 1e-4f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(other, 1.f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Tick(0.75f);  // 1.5
    EXPECT_EQ(scale, 1.f);
    EXPECT_EQ(alpha, 0.f);
    // A callback appended after a join waits for the longer of the two, so it fires at 1.5 and not
    // at 1, when alpha ends.
    EXPECT_EQ(log, std::vector<std::string>{"arrived"});
    Tick(0.5f);  // 2.0
    // The last callback and the end of the sequence fall on the same moment, and the items must
    // run before OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"arrived", "end", "done"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        float midValue;  // at 2.5 s of a 2 s sequence
        int midStarts;
        float endValue;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 2, 3.f},  // rewound to 0, then half-way through the first item again
        {LoopType::Yoyo, 2.f, 1, 0.f},      // coming back through the second item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int starts = 0, completes = 0;
        Sequence s = engine.CreateSequence();
        s.Append(FloatTo(v, 1, 1))
            .Append(FloatTo(v, 3, 1))
            .InsertCallback(0, [&] { ++starts; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completes; });
        Tick(1.5f);
        // Half-way through the second item, which read its start where the first one ended: from 1
        // to 3, so 2.
        EXPECT_NEAR(v, 2.f, 1e-4f);
        Tick(1.f);
        // The sequence is 0.5 s into its second loop. Restart is at 0.5 s of the timeline; Yoyo
        // runs backwards and is at 1.5 s, inside the second item again.
        EXPECT_NEAR(v, c.midValue, 1e-4f);
        EXPECT_EQ(starts, c.midStarts);
        Tick(1.5f);
        EXPECT_NEAR(v, c.endValue, 1e-5f);
        // Restart fires the callback at 0 when its second loop begins. Yoyo passes 0 again only
        // when it arrives back at the very end, so both reach two.
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, SequenceDelayClockAndKill) {
    float v = 0;
    int childKills = 0;
    Tween child = FloatTo(v, 1, 1).OnKill([&] { ++childKills; });
    Sequence s = engine.CreateSequence();
    // Delay and clock are set on the sequence and apply to what is inside it: of the 0.75 s of
    // real time 0.5 is delay, which leaves the child at 0.25.
    s.Append(child).SetDelay(0.5f).SetUpdate(true);
    engine.Tick(0.f, 0.75f);  // time scale 0, but it runs on real time
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    EXPECT_FALSE(child.Complete());  // a child answers to its sequence only
    EXPECT_TRUE(s.Kill());
    // Killing the sequence kills its children too, and their own OnKill runs.
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    engine.Tick(1.f, 1.f);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
}

TEST_F(TweenTest, SequenceRefusesTweensThatAlreadyRun) {
    float v = 0;
    Tween running = FloatTo(v, 1, 1);
    Tick(0.5f);
    Sequence s = engine.CreateSequence();
    s.Append(running);
    // A sequence placed inside itself would have no end, so this is refused too and the duration
    // stays 0.
    s.Append(s);
    EXPECT_EQ(s.Duration(), 0.f);
    Tick(0.25f);
    EXPECT_NEAR(v, 0.75f, 1e-4f);  // still on its own
    EXPECT_FALSE(s.IsActive());    // an empty sequence completes at once
}

// --- shake, punch, jump ---------------------------------------------------------------------

std::vector<Vector3> ShakePath(std::uint32_t seed) {
    TweenEngine engine;
    Vector3 p{1, 2, 3};
    engine.Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 1.f, Vector3{0.5f, 0.5f, 0.5f}, 10, 90.f, true, seed);
    std::vector<Vector3> path;
    for (int i = 0; i < 60; ++i) {
        engine.Tick(1.f / 60, 1.f / 60);
        path.push_back(p);
    }
    return path;
}

TEST(TweenShake, StaysWithinItsStrengthReturnsToItsStartAndRepeatsForASeed) {
    const std::vector<Vector3> path = ShakePath(42);
    float biggest = 0;
    for (const Vector3& p : path) {
        EXPECT_LE(std::fabs(p.x - 1), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 2), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.z - 3), 0.5f + 1e-4f);
        biggest = std::max(biggest, Vector3::Distance(p, {1, 2, 3}));
    }
    // Without a lower bound a shake that does not move at all would pass the limits above.
    EXPECT_GT(biggest, 0.2f);
    // Compared exactly: the last write must be the start itself, or repeated shakes would slowly
    // push an object away.
    EXPECT_EQ(path.back(), (Vector3{1, 2, 3}));
    EXPECT_EQ(ShakePath(42), path);
    EXPECT_NE(ShakePath(43), path);
}

TEST_F(TweenTest, PunchSwingsOutFirstAndSettlesBack) {
    for (float elasticity : {1.f, 0.f}) {
        SCOPED_TRACE(elasticity);
        float s = 1, highest = 1, lowest = 1, firstPeakAt = -1;
        engine.Punch([&] { return s; }, [&](float v) { s = v; }, 0.5f, 1.f, 10, elasticity);
        for (int i = 1; i <= 100; ++i) {
            Tick(0.01f);
            // Overwritten on every new high, so in the end it holds the time of the highest point.
            // The check below therefore also demands that later swings stay smaller than the
            // first.
            if (s > highest) highest = s, firstPeakAt = i * 0.01f;
            lowest = std::min(lowest, s);
        }
        Tick(0.01f);  // a hundred float steps of 0.01 fall just short of 1 s
        // The punch of 0.5 is added to the start of 1, so the first swing peaks at 1.5.
        EXPECT_NEAR(highest, 1.5f, 1e-3f);
        EXPECT_LT(firstPeakAt, 0.15f);
        if (elasticity > 0)
            EXPECT_LT(lowest, 0.8f);  // swings back past the start
        else
            EXPECT_GE(lowest, 1.f - 1e-4f);
        EXPECT_EQ(s, 1.f);
    }
}

TEST_F(TweenTest, JumpArcsAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        float probe;
        Vector3 expected;
    };
    const Case cases[] = {
        {1, 0.5f, {2, 2, 0}},   // top of the only arc
        {2, 0.25f, {1, 2, 0}},  // top of the first of two
        {2, 0.5f, {2, 0, 0}},   // touching down between them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        Vector3 p{};
        // The x goes steadily from 0 to 4 while y rises to 2 once per jump. Two jumps in one
        // second make arcs of half a second, with their tops at 0.25 and 0.75.
        engine.Jump([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{4, 0, 0}, 2.f, c.jumps, 1.f);
        Tick(c.probe);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        // Goes past the end on purpose: the landing must be exact whatever the last step was.
        Tick(1.f);
        EXPECT_EQ(p, (Vector3{4, 0, 0}));
    }
}

// --- shortcuts on scene objects -------------------------------------------------------------

TEST(TweenShortcuts, TargetKillGuardAndValues) {
    World world;
    TweenEngine& tweens = world.tweens();
    tweens.SetDefaultEase(Ease::Linear);
    GameObject* coin = GameObject::Create("coin");
    Transform* t = &coin->transform;

    DOLocalMove(t, {10, 0, 0}, 1);
    t->localEulerAngles = {0, 0, 350};
    DOLocalRotate(t, {0, 0, 10}, 1);  // the short way, through 360
    Image* image = coin->AddComponent<Image>();
    image->fillAmount = 0;
    // Asks for more than a full image, with a curve that overshoots as well, so the shortcut has
    // to limit what it writes to 1.
    DOFillAmount(image, 1.5f, 1).SetEase(Ease::OutBack);
    DOFade(image, 0, 1);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_NEAR(t->localPosition.x, 5, 1e-4f);
    // From 350 to 10 the short way is +20 degrees, so half-way is 360; the long way would pass
    // through 180.
    EXPECT_NEAR(t->localEulerAngles.z, 360, 1e-3f);
    EXPECT_LE(image->fillAmount, 1.f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(tweens.IsTweening(t));
    // The shortcuts use the component they animate as the target. This finds the move and the
    // rotation, but not the two tweens on the image of the same object.
    EXPECT_EQ(DOKill(t), 2);
    // With true the tweens jump to their ends before they go, which leaves the fill at its limit
    // and the alpha at 0.
    EXPECT_EQ(DOKill(image, true), 2);
    EXPECT_EQ(image->fillAmount, 1.f);
    EXPECT_EQ(image->color.a, 0.f);

    Tween scale = DOScale(t, 2, 1);
    Destroy(coin);
    world.Step(0.1f);  // destruction happens at the end of this frame
    // A second frame, so that the tweens are ticked at least once after the object is gone.
    world.Step(0.1f);
    EXPECT_FALSE(scale.IsActive());

    // A null target gives an inactive handle instead of a tween, so callers can go on chaining
    // settings on it.
    EXPECT_FALSE(DOMove(nullptr, {1, 1, 1}, 1).IsActive());
    // DOFade exists for both Image and Text, so the cast is needed to choose one.
    EXPECT_FALSE(DOFade(static_cast<Text*>(nullptr), 0, 1).IsActive());
}

}  // namespace
}  // namespace eng
