// Cost of one frame of routines: 1,000 running loops, half waiting on game-time
// timers of different lengths, half stepping every frame, as the gym's idle income,
// stamina refill and effect routines do. Goal: under 100 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;
constexpr int kRoutines = 1000;

long long g_resumes = 0;  // keeps the loop bodies from being optimised away

Routine TimerLoop(float period) {
    while (true) {
        co_await WaitForSeconds(period);
        ++g_resumes;
    }
}

Routine FrameLoop() {
    while (true) {
        co_await NextFrame{};
        ++g_resumes;
    }
}

class Host : public Behaviour<Host> {};

// Owned by components in a world, advanced by World::Step (the real frame path).
void BM_WorldStep_1000Routines(benchmark::State& state) {
    World w;
    w.log.SetEcho(false);
    constexpr int kHosts = 100;
    for (int i = 0; i < kHosts; ++i) {
        Host* h = GameObject::Create("Host")->AddComponent<Host>();
        for (int k = 0; k < kRoutines / kHosts; ++k) {
            if (k % 2 == 0) h->StartCoroutine(TimerLoop(0.05f + 0.01f * static_cast<float>((i + k) % 50)));
            else h->StartCoroutine(FrameLoop());
        }
    }
    w.Advance(1.f);  // phases spread out
    if (w.routines.Count() != kRoutines) state.SkipWithError("routines did not start");
    long long before = g_resumes;
    for (auto _ : state) w.Step(kFrame);
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(g_resumes - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldStep_1000Routines)->Unit(benchmark::kMicrosecond);

// The scheduler alone, without the rest of the frame.
void BM_SchedulerTick_1000Routines(benchmark::State& state) {
    RoutineScheduler s;
    double t = 0;
    for (int k = 0; k < kRoutines; ++k) {
        if (k % 2 == 0) s.Start(nullptr, TimerLoop(0.05f + 0.01f * static_cast<float>(k % 50)));
        else s.Start(nullptr, FrameLoop());
    }
    for (int i = 0; i < 60; ++i) {
        t += kFrame;
        s.Tick(t, t);
    }
    long long before = g_resumes;
    for (auto _ : state) {
        t += kFrame;
        s.Tick(t, t);
    }
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(g_resumes - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SchedulerTick_1000Routines)->Unit(benchmark::kMicrosecond);

// Starting and stopping: a routine begun and stopped per call (button effects, popups).
void BM_StartStop(benchmark::State& state) {
    World w;
    Host* h = GameObject::Create("Host")->AddComponent<Host>();
    for (auto _ : state) {
        RoutineHandle r = h->StartCoroutine(TimerLoop(1.f));
        h->StopCoroutine(r);
    }
    w.Step(kFrame);  // frees what was stopped
}
BENCHMARK(BM_StartStop)->Unit(benchmark::kNanosecond);

}  // namespace
