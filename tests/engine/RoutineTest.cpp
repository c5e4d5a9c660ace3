// Routines: the waits resume on the frame the game expects, they belong to their
// component, and a broken or self-stopping routine never takes the frame down.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/LifecycleProbe.h"

namespace {

using namespace eng;
using enginetest::Journal;
using enginetest::Probe;

// Runs coroutine routines in a small world and checks the frame on which waits resume, what may
// stop a routine and what is left afterwards. A test starts a routine through a Probe component,
// drives time with Step for one frame or Advance for a span of seconds, then compares counters or
// journal lines with numbers worked out for 60 frames a second. Routines report through references
// to locals of the test, so those locals have to live as long as the routine can run. Checks on
// routines.Count() show whether a finished or stopped routine has also left the scheduler.
constexpr float kFrame = 1.f / 60.f;

std::string Frame() { return std::to_string(Time::frameCount()); }

// Loops without end, so it leaves the scheduler by being stopped. The count goes up after the
// wait, not before it: with a period of 0.1, a run of 0.25 seconds gives 2 ticks, and the third
// wait is still open.
Routine Ticker(int& ticks, float period, bool realtime) {
    while (true) {
        if (realtime) co_await WaitForSecondsRealtime(period);
        else co_await WaitForSeconds(period);
        ++ticks;
    }
}

// Counts the frames it lives through, beginning with the first one after its start. Started
// between frames and run for three, it gives 3.
Routine EveryFrame(int& runs) {
    while (true) {
        co_await NextFrame{};
        ++runs;
    }
}

struct RoutineTest : ::testing::Test {
    Journal j;  // outlives the world: teardown still writes to it
    World w;
    GameObject* go = GameObject::Create("Host");
    // Members are built in the order they are declared, and this initializer uses both go and the
    // address of j, so the two have to stay above it.
    Probe* host = go->AddComponent<Probe>(&j, "Host");
    void SetUp() override { w.log.SetEcho(false); }
};

struct ClockCase {
    const char* name;
    float timeScale;
    bool realtime;
    // Whole periods of one second that fit into 3.5 real seconds on the chosen clock: at scale 0.5
    // only 1.75 scaled seconds pass, which gives 1, while the realtime rows give 3 whatever the
    // scale.
    int ticksIn3_5s;
};

class RoutineClock : public RoutineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RoutineClock, WaitsFollowTheirClock) {
    const ClockCase& c = GetParam();
    int ticks = 0;
    host->StartCoroutine(Ticker(ticks, 1.f, c.realtime));
    // The routine has already run to its first wait inside StartCoroutine, so the scale changes
    // while that wait is open. The expected counts hold only if a wait follows the scale of the
    // frames that pass, not the scale it began under. At scale 2 the seventh tick falls due right
    // at the end of the run.
    Time::SetTimeScale(c.timeScale);
    w.Advance(3.5f);
    EXPECT_EQ(ticks, c.ticksIn3_5s);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutineClock,
                         ::testing::Values(ClockCase{"Scaled", 1, false, 3}, ClockCase{"ScaledHalf", 0.5f, false, 1},
                                           ClockCase{"ScaledDouble", 2, false, 7},
                                           ClockCase{"ScaledFrozen", 0, false, 0},
                                           ClockCase{"RealtimeFrozen", 0, true, 3},
                                           ClockCase{"RealtimeHalf", 0.5f, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started from Update, as game code does: every wait resumes on the exact frame.
TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    bool flag = false;
    host->onUpdate = [&](Probe& self) {
        // Update runs in every frame; without this guard each frame would start one more routine
        // and the journal would hold several interleaved sequences.
        if (Time::frameCount() != 1) return;
        // The journal and the flag come in as parameters, not captures. The closure is a temporary
        // that is gone after this statement, and a coroutine reads its captures through the
        // closure, while its parameters are kept in its own frame.
        self.StartCoroutine([](Journal& log, bool& f) -> Routine {
            log.push_back("start " + Frame());
            co_await NextFrame{};
            log.push_back("next " + Frame());
            co_await nullptr;
            log.push_back("null " + Frame());
            // Begins on frame 3, and half a second is 30 frames, hence the expected frame 33.
            co_await WaitForSeconds(0.5f);
            log.push_back("half second " + Frame());
            co_await WaitUntil([&f] { return f; });
            log.push_back("until " + Frame());
            co_await WaitWhile([&f] { return f; });
            log.push_back("while " + Frame());
        }(j, flag));
    };
    j.clear();
    for (int i = 0; i < 40; ++i) w.Step(kFrame);
    // Set between frames 40 and 41, so the predicate first sees it on frame 41. WaitWhile then
    // holds through frame 42, because the flag is still true there, and lets go on 43.
    flag = true;
    w.Step(kFrame);  // 41
    w.Step(kFrame);
    flag = false;
    w.Step(kFrame);  // 43
    Journal lines;
    // The probe writes its own callbacks into the same journal, in the form "30:Host.Update". The
    // routine's lines have no colon, which is what tells the two apart.
    for (auto& l : j)
        if (l.find(':') == std::string::npos) lines.push_back(l);
    EXPECT_EQ(lines, (Journal{"start 1", "next 2", "null 3", "half second 33", "until 41", "while 43"}));
    EXPECT_EQ(w.routines.Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](Journal& log, int& out) -> Routine {
        log.push_back("child begins " + Frame());
        co_await WaitForSeconds(0.1f);
        out = 42;
        log.push_back("child ends " + Frame());
    };
    // This one does capture, which works because the closure is a named local that outlives the
    // routine it makes.
    auto parent = [&child](Journal& log) -> Routine {
        log.push_back("parent begins " + Frame());
        int v = 0;
        // v lives in the parent's coroutine frame, which stays in place while the parent is
        // suspended, so the child can write through the reference. The child waits 0.1 seconds, or
        // 6 frames, and both last lines carry frame 6.
        co_await child(log, v);
        log.push_back("parent got " + std::to_string(v) + " " + Frame());
    };
    Journal lines;
    host->StartCoroutine(parent(lines));
    w.Advance(0.5f);
    // The parent goes on in the very frame its child ends.
    EXPECT_EQ(lines, (Journal{"parent begins 0", "child begins 0", "child ends 6", "parent got 42 6"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChildItWaitsFor) {
    int childTicks = 0;
    auto parent = [](int& ticks) -> Routine { co_await Ticker(ticks, 0.1f, false); };
    RoutineHandle h = host->StartCoroutine(parent(childTicks));
    w.Advance(0.25f);
    EXPECT_EQ(childTicks, 2);
    // The handle names the parent, yet the counter belongs to the child. Left running, the child
    // would tick several more times in the next half second; the count has to stay at 2, and
    // nothing may remain in the scheduler.
    host->StopCoroutine(h);
    w.Advance(0.5f);
    EXPECT_EQ(childTicks, 2);
    EXPECT_EQ(w.routines.Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutine) {
    int stopped = 0, kept = 0;
    RoutineHandle a = host->StartCoroutine(EveryFrame(stopped));
    RoutineHandle b = host->StartCoroutine(EveryFrame(kept));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    w.Advance(3 * kFrame);
    // StopCoroutine clears the handle it is given, so a copy is taken first. The copy still names
    // the stopped routine and allows asking about it and stopping it a second time.
    RoutineHandle copy = a;
    host->StopCoroutine(a);
    EXPECT_FALSE(a);  // the handle is cleared
    EXPECT_FALSE(w.routines.IsRunning(copy));
    host->StopCoroutine(copy);  // stopping twice is harmless
    w.Advance(3 * kFrame);
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(kept, 6);
    EXPECT_TRUE(w.routines.IsRunning(b));
}

// One way for an owner to go out of action. The act is a plain function pointer, so its lambdas
// cannot capture and get the host, its parent and the component as arguments.
struct OwnerCase {
    const char* name;
    void (*act)(GameObject* host, GameObject* parent, Component* c);
};

class RoutineOwner : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(RoutineOwner, RoutineStopsWithItsOwnerAndStaysStopped) {
    World w;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* g = GameObject::Create("Host", parent);
    Probe* p = g->AddComponent<Probe>();
    // Two of the cases destroy the component, after which the raw pointer p must not be used. The
    // Ref tells whether it still exists and guards the second half of the test.
    Ref<Probe> alive(p);
    int runs = 0;
    p->StartCoroutine(EveryFrame(runs));
    w.Advance(2 * kFrame);
    ASSERT_EQ(runs, 2);
    GetParam().act(g, parent, p);
    w.Advance(3 * kFrame);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(w.routines.Count(), 0u);
    // Coming back does not bring the routine back.
    if (alive) {
        // Any of the three may be what the case switched off, so all are switched back on. The
        // routine must stay gone even though its owner is fully active again.
        g->SetActive(true);
        parent->SetActive(true);
        p->SetEnabled(true);
        w.Advance(2 * kFrame);
        EXPECT_EQ(runs, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineOwner,
    ::testing::Values(OwnerCase{"ComponentDisabled", [](GameObject*, GameObject*, Component* c) { c->SetEnabled(false); }},
                      OwnerCase{"ObjectDeactivated", [](GameObject* g, GameObject*, Component*) { g->SetActive(false); }},
                      OwnerCase{"ParentDeactivated", [](GameObject*, GameObject* p, Component*) { p->SetActive(false); }},
                      OwnerCase{"ObjectDestroyed", [](GameObject* g, GameObject*, Component*) { Destroy(g); }},
                      OwnerCase{"ComponentDestroyed", [](GameObject*, GameObject*, Component* c) { Destroy(c); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A wait-until predicate often holds what it watches (a shared state). Whatever ends the
// wait, that capture is freed once, when the routine is done with it, and the routine never
// runs on past a wait it was stopped in, even when the predicate itself stopped it.
struct Watched {
    // Counts its own destruction in an int that must outlive it. Copying is deleted, so the count
    // speaks of one object: 0 would mean a leak and 2 a double free.
    explicit Watched(int* f) : freed(f) {}
    Watched(const Watched&) = delete;
    ~Watched() { ++*freed; }
    int* freed;
    bool ready = false;
};

// A predicate that owns a capture cannot be written inside the co_await (the compiler would
// free its capture twice); by name it can.
using OwningPredicate = decltype([s = std::shared_ptr<Watched>()] { return s != nullptr; });
// A plain type here stands for a temporary and a reference type for a named object, so the four
// lines refuse the first and accept the second, const or not. Predicates that capture just a
// reference, like those awaited earlier, are still accepted as temporaries.
static_assert(!std::is_constructible_v<WaitUntil, OwningPredicate>);
static_assert(!std::is_constructible_v<WaitWhile, OwningPredicate>);
static_assert(std::is_constructible_v<WaitUntil, OwningPredicate&>);
static_assert(std::is_constructible_v<WaitWhile, const OwningPredicate&>);

// At most one of the two functions is set in a case. With both null, the test itself makes the
// predicate true.
struct WaitStopCase {
    const char* name;
    // Ends the wait from outside, between two frames (nullptr: the predicate comes true).
    void (*fromOutside)(World& w, GameObject* g, Probe* p, RoutineHandle h);
    // Done by the predicate itself on its first call, which then answers true.
    void (*fromInside)(GameObject* g, Probe* p);
    // Whether the routine goes on past the wait, which decides if "resumed" and "ended" are
    // expected after "waits".
    bool resumes;
};

class RoutineWaitUntil : public ::testing::TestWithParam<WaitStopCase> {};

// The world sits in an inner block, while freed and log are declared outside it. The last two
// checks therefore run after teardown and would also catch a capture released late or twice by the
// world's own destruction.
TEST_P(RoutineWaitUntil, CapturedStateIsFreedOnceWhateverEndsTheWait) {
    const WaitStopCase& c = GetParam();
    int freed = 0;
    Journal log;
    {
        World w;
        w.log.SetEcho(false);
        GameObject* g = GameObject::Create("Host");
        Probe* p = g->AddComponent<Probe>();
        // Ends in the frame the predicate is first asked, ahead of it in the scheduler's table.
        p->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
        auto state = std::make_shared<Watched>(&freed);
        // The test gives its shared pointer away to the routine and keeps this weak one, so it can
        // watch the state without keeping it alive.
        std::weak_ptr<Watched> watch = state;
        RoutineHandle h = p->StartCoroutine([](std::shared_ptr<Watched> s, Journal& out, GameObject* self, Probe* owner,
                                               void (*act)(GameObject*, Probe*)) -> Routine {
            out.push_back("waits");
            // Copies s, so both the routine's parameter and this predicate own the state, and both
            // must be gone before watch expires. With an act set it answers true even after
            // stopping its own routine, so a true answer alone must not resume the wait.
            auto ready = [s, self, owner, act] {
                if (act) act(self, owner);
                return s->ready || act != nullptr;
            };
            co_await WaitUntil(ready);
            out.push_back("resumed");
            co_await NextFrame{};
            out.push_back("ended");
        }(std::move(state), log, g, p, c.fromInside));
        ASSERT_TRUE(h);
        if (!c.fromInside) {
            w.Advance(3 * kFrame);
            // Shows that the wait really holds the state before anything ends it, and makes the
            // lock() further down sure to give a pointer.
            ASSERT_FALSE(watch.expired());
            if (c.fromOutside) c.fromOutside(w, g, p, h);
            else watch.lock()->ready = true;
        }
        // Leaves enough frames for the wait to end and for the NextFrame behind it to pass, so a
        // routine that resumes can also finish.
        w.Advance(3 * kFrame);
        EXPECT_TRUE(watch.expired()) << "the routine still holds its predicate";
        EXPECT_EQ(w.routines.Count(), 0u);
    }
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(log, c.resumes ? (Journal{"waits", "resumed", "ended"}) : (Journal{"waits"}));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RoutineWaitUntil,
    ::testing::Values(
        WaitStopCase{"PredicateComesTrue", nullptr, nullptr, true},
        WaitStopCase{"StoppedByHandle", [](World& w, GameObject*, Probe*, RoutineHandle h) { w.routines.Stop(h); },
                     nullptr, false},
        WaitStopCase{"OwnerDisabled", [](World&, GameObject*, Probe* p, RoutineHandle) { p->SetEnabled(false); },
                     nullptr, false},
        WaitStopCase{"ObjectDestroyed", [](World&, GameObject* g, Probe*, RoutineHandle) { Destroy(g); }, nullptr,
                     false},
        WaitStopCase{"OwnerDestroyed", [](World&, GameObject*, Probe* p, RoutineHandle) { Destroy(p); }, nullptr,
                     false},
        WaitStopCase{"WorldTornDown", [](World& w, GameObject*, Probe*, RoutineHandle) { w.routines.Clear(); },
                     nullptr, false},
        WaitStopCase{"PredicateHidesItsObject", nullptr, [](GameObject* g, Probe*) { g->SetActive(false); }, false},
        WaitStopCase{"PredicateDestroysItsObject", nullptr, [](GameObject* g, Probe*) { Destroy(g); }, false},
        WaitStopCase{"PredicateStopsItsRoutines", nullptr, [](GameObject*, Probe* p) { p->StopAllCoroutines(); },
                     false},
        WaitStopCase{"PredicateStartsAndStopsRoutines", nullptr,
                     [](GameObject*, Probe* p) {
                         // Enough to fill the scheduler's table with stopped entries.
                         for (int i = 0; i < 100; ++i) {
                             // Started while the scheduler is in the middle of asking a predicate,
                             // so its table changes under that call. The waiting routine itself is
                             // not stopped and is expected to resume.
                             RoutineHandle r = p->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
                             p->StopCoroutine(r);
                         }
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatHidesOrDestroysItsOwnObjectStopsSafely) {
    for (bool destroy : {false, true}) {
        World local;
        local.log.SetEcho(false);
        GameObject* g = GameObject::Create("Self");
        Probe* p = g->AddComponent<Probe>();
        Journal log;
        p->StartCoroutine([](GameObject* self, Journal& out, bool destroyIt) -> Routine {
            co_await NextFrame{};
            out.push_back("before");
            if (destroyIt) Destroy(self);
            else self->SetActive(false);
            // Neither Destroy nor SetActive cuts the body short: control comes back here, and the
            // stop takes effect at the next co_await, so "never" is not written.
            out.push_back("after");  // runs on to the next wait, as it would on a device
            co_await NextFrame{};
            out.push_back("never");
        }(g, log, destroy));
        local.Advance(5 * kFrame);
        EXPECT_EQ(log, (Journal{"before", "after"})) << (destroy ? "destroy" : "deactivate");
        EXPECT_EQ(local.routines.Count(), 0u);
    }
}

TEST_F(RoutineTest, ExceptionEndsOnlyTheRoutineThatThrew) {
    int kept = 0;
    host->StartCoroutine([]() -> Routine {
        co_await WaitForSeconds(0.1f);
        throw std::runtime_error("bad reward row");
    }());
    host->StartCoroutine(EveryFrame(kept));
    j.clear();
    w.Advance(0.5f);
    EXPECT_EQ(w.log.Count("Routine stopped by an exception: bad reward row"), 1);
    // Half a second is 30 frames. The throw comes around frame 6, so a full count shows that the
    // other routine missed no frame, including the one with the exception.
    EXPECT_EQ(kept, 30);
    EXPECT_EQ(w.routines.Count(), 1u);
    EXPECT_EQ(j.back(), "30:Host.Update");  // the host kept updating
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    go->SetActive(false);
    int runs = 0;
    // The refusal shows as an empty handle and a log line, not an exception. Activating the object
    // later does not start the refused routine, so runs stays 0.
    RoutineHandle h = host->StartCoroutine(EveryFrame(runs));
    EXPECT_FALSE(h);
    EXPECT_TRUE(w.log.Contains("is inactive; the routine does not start"));
    go->SetActive(true);
    w.Advance(3 * kFrame);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w.routines.Count(), 0u);
}

}  // namespace
