// Tween engine costs: one frame over many running tweens, and heap allocations per
// tween start once the pool is warm (global operator new is counted here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"

namespace {
std::size_t g_allocs = 0;
bool g_counting = false;
}  // namespace

// Out of line, or g++ pairs the inlined malloc/free with new/delete expressions and warns.
[[gnu::noinline]] void* operator new(std::size_t n) {
    if (g_counting) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    if (g_counting) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

struct Thing : Object {};

// Reports the heap allocations per tween start of `startOne` (which starts `starts` tweens)
// once 2000 calls have warmed the pool, the free list and the active list.
template <class Start>
void CountStartAllocations(benchmark::State& state, Start&& startOne, std::size_t starts = 1) {
    for (int i = 0; i < 2000; ++i) startOne();
    std::size_t started = 0;
    g_allocs = 0;
    for (auto _ : state) {
        g_counting = true;
        startOne();
        g_counting = false;
        started += starts;
    }
    state.counters["allocs_per_start"] = static_cast<double>(g_allocs) / static_cast<double>(started);
}

// One frame over 10,000 endless tweens. Arg 0: floats, 1: Vector3s, 2: Vector3s each
// guarded by a life token and with an OnUpdate callback (the shortcut case, worst).
void BM_TickRunningTweens(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    TweenEngine engine;
    engine.Reserve(kTweens);
    std::vector<float> floats(kTweens, 0.f);
    std::vector<Vector3> vectors(kTweens);
    auto owner = std::make_unique<Thing>();
    int updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        const float duration = 0.5f + 0.0001f * static_cast<float>(i);
        if (kind == 0) {
            float* v = &floats[i];
            engine.To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, duration).SetLoops(-1, LoopType::Yoyo);
        } else {
            Vector3* v = &vectors[i];
            Tween t = engine.To([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3{1, 2, 3}, duration)
                          .SetLoops(-1, LoopType::Yoyo);
            if (kind == 2) t.SetLink(owner->life()).SetTarget(v).OnUpdate([&updates] { ++updates; });
        }
    }
    engine.Tick(kFrame, kFrame);
    for (auto _ : state) {
        engine.Tick(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vectors.data());
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Seconds per tween (shown with an SI prefix, e.g. 5n = 5 ns).
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickRunningTweens)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Heap allocations per start on a warm pool: start a tween with options and
// callbacks, let one frame run, kill it (its slot comes back).
void BM_StartAllocations(benchmark::State& state) {
    TweenEngine engine;
    engine.Reserve(1024);
    float v = 0;
    int completes = 0;
    auto owner = std::make_unique<Thing>();
    auto startOne = [&] {
        Tween t = engine.To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.3f)
                      .SetEase(Ease::OutCubic)
                      .SetDelay(0.01f)
                      .SetLink(owner->life())
                      .OnComplete([&completes, p = &v] { completes += *p > 0.5f; });
        engine.Tick(kFrame, kFrame);
        t.Kill();
    };
    CountStartAllocations(state, startOne);
    benchmark::DoNotOptimize(completes);
}
BENCHMARK(BM_StartAllocations);

// Control for the counter: a capture too big for the inline buffer goes to the heap,
// so this one must report exactly 1.
void BM_StartAllocationsBigCapture(benchmark::State& state) {
    TweenEngine engine;
    engine.Reserve(1024);
    float v = 0;
    struct Big {
        float pad[16];
    } big{};
    auto startOne = [&] {
        Tween t = engine.To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.3f)
                      .OnComplete([big, p = &v] { *p += big.pad[0]; });
        engine.Tick(kFrame, kFrame);
        t.Kill();
    };
    CountStartAllocations(state, startOne);
}
BENCHMARK(BM_StartAllocationsBigCapture);

// The same for a small sequence (scale up, scale down, a joined fade, a callback).
void BM_SequenceStartAllocations(benchmark::State& state) {
    TweenEngine engine;
    engine.Reserve(1024);
    float scale = 1, alpha = 1;
    int arrived = 0;
    auto startOne = [&] {
        Sequence s = engine.CreateSequence();
        s.Append(engine.To([&] { return scale; }, [&](float x) { scale = x; }, 1.1f, 0.05f).SetEase(Ease::InCubic))
            .Append(engine.To([&] { return scale; }, [&](float x) { scale = x; }, 1.f, 0.2f))
            .Join(engine.To([&] { return alpha; }, [&](float x) { alpha = x; }, 0.f, 0.2f).SetDelay(0.8f))
            .AppendCallback([&arrived] { ++arrived; });
        engine.Tick(kFrame, kFrame);
        s.Kill();
    };
    CountStartAllocations(state, startOne);
    benchmark::DoNotOptimize(arrived);
}
BENCHMARK(BM_SequenceStartAllocations);

// A shortcut on a scene object (target + life link) through the world's engine.
void BM_ShortcutStartAllocations(benchmark::State& state) {
    World world;
    world.tweens().Reserve(1024);
    GameObject* coin = GameObject::Create("coin");
    auto startOne = [&] {
        DOLocalMove(&coin->transform, {0, 300, 0}, 1.f).SetEase(Ease::InCubic);
        DOScale(&coin->transform, 1.1f, 0.05f);
        world.tweens().Tick(kFrame, kFrame);
        DOKill(&coin->transform);
    };
    CountStartAllocations(state, startOne, 2);
}
BENCHMARK(BM_ShortcutStartAllocations);

}  // namespace
