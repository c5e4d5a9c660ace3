// The fight scene: one frame of its logic while the knocked-out fighter's ragdoll falls
// (Bullet included), one drawn fight frame at 1080 x 1920 on llvmpipe with 8 threads beside
// the drawn gym frame of the same run, and a whole scripted match headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DrawingFrontEnd.h"
#include "FrameTimes.h"
#include "app/FightMeterProbe.h"
#include "app/Game.h"
#include "app/ScriptDriver.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "fight/ClientFightingController.h"
#include "fight/OpponentFightingController.h"
#include "platform/sdl/FrontEnd.h"
#include "scenes/Scenes.h"

namespace {

using namespace ironpulse;

constexpr float kStep = 1.f / 60;

// The game at the gym with the boy at level 6 and the calendar claimed.
struct Run {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;

    explicit Run(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        AppSettings s;
        s.headless = true;
        s.dataDir = dir.string();
        s.testConfig = true;
        s.seed = 5;
        game = std::make_unique<Game>(s);
        eng::World& w = game->world();
        w.log.SetEcho(false);
        w.prefs().SetInt("FirtOpen", 2);
        w.prefs().SetInt("isShowTutorial", 1);
        w.prefs().SetInt("isTutUpgradeSpeed", 1);
        w.prefs().SetInt("isTutUpgradeWeight", 1);
        w.prefs().SetInt("TotalDayClaimed", 5);
        w.prefs().SetFloat("_FillWaterMaleScrawny", 45.f);
        w.prefs().SetInt("CurrentCharLevel", 6);
        for (int i = 0; i < 60 * 10 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game->Step(kStep);
        for (int i = 0; i < 60; ++i) game->Step(kStep);
    }
    ~Run() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    eng::World& world() { return game->world(); }
    // The fight scene, run until the player's first turn opens.
    void EnterFight() {
        world().scenes.LoadScene(kSceneFight);
        for (int i = 0; i < 60 * 8 && !(ClientFightingController::Instance && ClientFightingController::Instance->canAttack); ++i)
            game->Step(kStep);
    }
    // The opponent knocked out by one blow: its ragdoll starts to fall.
    void KnockOut() {
        ClientFightingController* p = ClientFightingController::Instance.get();
        OpponentFightingController* o = OpponentFightingController::Instance.get();
        if (!p || !o) return;
        p->canAttack = false;
        p->damage = o->healthPoint;
        p->HitOpponent(HitName::special1);
    }
};

// A frame of the fight while the ragdoll falls: every component, the tweens, the routines and
// the physics steps (the slow motion's 0.7 makes most frames step the world once). Each
// iteration knocks a fresh opponent out and times the 90 frames of its fall.
void BM_FightFrameRagdollFalling(benchmark::State& state) {
    Run run("ironpulse-bench-fight-logic");
    FrameTimes times;
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        run.EnterFight();
        run.KnockOut();
        state.ResumeTiming();
        for (int f = 0; f < 90; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            run.game->Step(kStep);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["max_us"] = us.back();
    }
}
BENCHMARK(BM_FightFrameRagdollFalling)->Unit(benchmark::kMillisecond)->Iterations(12);

// Building the fight scene and its first frame: the arena, both genders' fighters with their
// HUD portraits' figures, the crowd, the HUD and the popups.
void BM_FightSceneLoad(benchmark::State& state) {
    Run run("ironpulse-bench-fight-load");
    for (auto _ : state) {
        run.world().scenes.LoadScene(kSceneFight);
        run.game->Step(kStep);
    }
}
BENCHMARK(BM_FightSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// Drawn frames of one scene: logic between frames, not timed.
double DrawnMedian(Run& run, eng::sdl::FrontEnd& fe, int frames, eng::sdl::FrontEnd::Stats* stats) {
    fe.Render(run.world());
    fe.Finish();
    FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        run.game->Step(kStep);
        times.Time([&] {
            fe.Render(run.world());
            fe.Finish();
        });
    }
    if (stats) *stats = fe.lastFrame();
    return times.Median();
}

// A drawn fight frame in the player's turn (both fighters, the ring, the merged crowd, the
// HUD with the meter) against the drawn gym frame, both measured here, one after the other,
// in rounds so that the machine's load falls on both alike.
void BM_FightDrawnFrame(benchmark::State& state) {
    auto fe = DrawingFrontEnd(state);
    if (!fe) return;
    Run run("ironpulse-bench-fight-draw");
    double gym = 0, fight = 0;
    eng::sdl::FrontEnd::Stats gymStats{}, fightStats{};
    for (auto _ : state) {
        if (run.world().scenes.GetActiveScene()->buildIndex != kSceneGym) {
            run.world().scenes.LoadScene(kSceneGym);
            for (int i = 0; i < 60; ++i) run.game->Step(kStep);
        }
        gym += DrawnMedian(run, *fe, 40, &gymStats);
        run.EnterFight();
        fight += DrawnMedian(run, *fe, 40, &fightStats);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gym_median_ms"] = gym / n;
    state.counters["fight_median_ms"] = fight / n;
    state.counters["fight_over_gym"] = gym > 0 ? fight / gym : 0;
    state.counters["triangles"] = static_cast<double>(fightStats.triangles);
    state.counters["draw_calls"] = static_cast<double>(fightStats.drawCalls);
    state.counters["gym_triangles"] = static_cast<double>(gymStats.triangles);
    state.counters["gym_draw_calls"] = static_cast<double>(gymStats.drawCalls);
    state.SetLabel(fe->rendererName());
}
BENCHMARK(BM_FightDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(4);

// A whole match as the end-to-end script plays it, headless from the game's start to the
// gym after the win: loading, the popup, the intro, three blows, the knock-out, the result,
// the claim and the way back.
void BM_ScriptedMatch(benchmark::State& state) {
    std::ifstream in(std::string(IRONPULSE_SOURCE_DIR) + "/tests/e2e/fight_win.ips");
    std::stringstream text;
    text << in.rdbuf();
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = std::filesystem::temp_directory_path() / "ironpulse-bench-fight-match";
        std::filesystem::remove_all(dir);
        AppSettings s;
        s.headless = true;
        s.dataDir = dir.string();
        s.seed = 3;
        auto game = std::make_unique<Game>(s);
        game->world().log.SetEcho(false);
        std::ostringstream out;
        ScriptDriver driver(game->world(), {}, out);
        driver.SetMeterProbe(FightMeterProbe());  // the script waits on the meter as the app's driver does
        state.ResumeTiming();
        const int rc = driver.RunText(text.str(), "fight_win.ips");
        state.PauseTiming();
        game.reset();
        std::filesystem::remove_all(dir);
        if (rc != 0) {
            state.SkipWithError(("the match script failed: " + out.str()).c_str());
            break;  // a skipped run must not resume its timer
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScriptedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
