// The whole loading flow on the manual clock (about 7.6 s of game time), from a
// fresh save store to the gym being shown: the headless driver's start-up cost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"

namespace {

void BM_LoadingFlowToGym(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "ironpulse-bench-loading";
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        ironpulse::AppSettings s;
        s.headless = true;
        s.dataDir = dir.string();
        state.ResumeTiming();

        ironpulse::Game game(s);
        game.world().log.SetEcho(false);
        frames = 0;
        while (game.world().scenes.GetActiveScene()->buildIndex != ironpulse::kSceneGym && frames < 60 * 30) {
            game.Step(1.f / 60);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadingFlowToGym)->Unit(benchmark::kMillisecond);

}  // namespace
