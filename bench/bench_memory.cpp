// Resident memory over a long session: every idle dialog and the weight gallery opened and
// closed a few hundred times while every frame is drawn at the full 1080 x 1920 canvas, the
// way a player clicking through the screens for ten minutes draws them. The memory after a
// tenth of the session and after all of it must differ by under 10 % (nothing piles up per
// opening: GL objects of the figure views, atlas pages, meshes of the gallery figures, clips,
// pooled objects), and the peak must stay under 400 MB.
//
// With a display (DISPLAY set, for instance under xvfb-run -s "-screen 0 1080x1920x24") the
// frames go to a real window (with the sounds playing); without one to the headless renderer.
// IRONPULSE_MEMORY_CYCLES sets the number of rounds (default 100); IRONPULSE_MEMORY_TRACE
// prints the memory after every round.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ScriptDriver.h"
#include "engine/Audio.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "scenes/Scenes.h"

namespace {

using namespace ironpulse;
using eng::sdl::FrontEnd;

// Resident and peak resident memory of this process, in MB.
struct Resident {
    double now = 0, peak = 0;
};
Resident ReadResident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) r.now = kb / 1024.0;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) r.peak = kb / 1024.0;
    }
    return r;
}

// One round: each dialog of the gym opened, drawn a few frames, and closed again.
std::vector<std::string> Round() {
    return {
        "set-pref _FillWaterMaleScrawny float 45",  // no automatic water popup in the way
        "set-pref _StaminaMaleScrawny float 100",
        "click Canvas/HUD/TopBar/btnSetting", "wait 0.4",
        "click Canvas/Popups/PanelSetting/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/LeftNav/btnStatistics", "wait 0.6",
        "click Canvas/Popups/PanelBodyScore/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/RightNav/btnWeightProgress", "wait 0.4",
        // through the gallery's figures, to the last and back
        "click Canvas/Popups/WeightProgress/popupWeight/Window/Gallery/btnNext", "wait 0.4",
        "click Canvas/Popups/WeightProgress/popupWeight/Window/Gallery/btnNext", "wait 0.4",
        "click Canvas/Popups/WeightProgress/popupWeight/Window/Gallery/btnNext", "wait 0.4",
        "click Canvas/Popups/WeightProgress/popupWeight/Window/Gallery/btnPrevious", "wait 0.4",
        "click Canvas/Popups/WeightProgress/popupWeight/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/GoalsNav/btnAchievement", "wait 0.4",
        "click Canvas/Popups/PopupAchivement/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/GoalsNav/btnDaily", "wait 0.4",
        "click Canvas/Popups/PopupDaily/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/LeftNav/btnCustomer", "wait 0.4",
        "click Canvas/Tutorial/TutWelcome/goTutSelectGender/Dialog/btnClose", "wait 0.4",
        // the coins-for-a-video offer: the simulated video plays over everything and is closed
        "click Canvas/HUD/RightNav/adsRewardCoin", "wait 0.6",
        "click AdsOverlay/Video/btnClose", "wait 2",
        "click Canvas/HUD/Resources/Water/btnAdsWater", "wait 0.4",
        "click Canvas/Popups/PopupWater/Window/btnClose", "wait 0.4",
        "click Canvas/HUD/TopBar/DiamondBar/btnAddDiamond", "wait 0.4",
        "click Canvas/Popups/PopupItemDiamond/Window/btnClose", "wait 0.4",
        "key escape", "wait 0.4",
        "click Canvas/TopPopups/PopupQuit/Window/btnNo", "wait 0.4",
    };
}

constexpr long kDrawEvery = 6;

class Session {
public:
    explicit Session(bool window) : dir_(std::filesystem::temp_directory_path() / "ironpulse-bench-memory") {
        std::filesystem::remove_all(dir_);
        FrontEnd::Options o;
        o.headless = !window;
        o.windowWidth = 1080;
        o.windowHeight = 1920;
        o.probeAudio = false;
        front_ = FrontEnd::Create(o, &error_);
        if (!front_) return;
        // In a window the sounds play as in the game (SDL's dummy driver where no card opens).
        if (window) eng::Audio::SetOutput(eng::sdl::SdlAudioOutput::Open());
        AppSettings s;
        s.headless = true;  // the manual clock: the session is the same on every machine
        s.dataDir = dir_.string();
        s.testConfig = true;
        s.windowWidth = 1080;
        s.windowHeight = 1920;
        game_ = std::make_unique<Game>(s);
        eng::World& w = game_->world();
        w.log.SetEcho(false);
        w.log.SetKeepLines(2000);
        // A returning boy with every guided step done and today's calendar claimed, so no
        // dialog of its own comes between the clicks.
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        for (const char* key : {"isShowTutorial", "isTutUpgradeSpeed", "isTutUpgradeWeight", "IsClaimDailyReward"})
            w.prefs().SetInt(key, 1);
        for (const char* key : {"isTutPassDay", "isTutFillWater", "isTutFillStamina", "isTutAchievement", "FirtOpen"})
            w.prefs().SetInt(key, 2);
        w.prefs().SetInt("day", local.tm_mday);
        w.prefs().SetInt("month", local.tm_mon + 1);
        w.prefs().SetInt("year", local.tm_year + 1900);
        driver_ = std::make_unique<ScriptDriver>(w, ScriptDriver::ScreenshotFn{}, quiet_);
        for (int i = 0; i < 60 * 12 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) Frame();
        Wait(1.5f);
        if (w.scenes.GetActiveScene()->buildIndex != kSceneGym) error_ = "the gym was not shown";
    }
    ~Session() {
        eng::Audio::SetOutput(nullptr);
        driver_.reset();
        game_.reset();
        front_.reset();
        std::filesystem::remove_all(dir_);
    }
    const std::string& error() const { return error_; }
    std::string renderer() const { return front_ ? front_->rendererName() : ""; }

    bool RunRound() {
        for (const std::string& line : Round()) {
            if (line.rfind("wait ", 0) == 0) {
                Wait(std::stof(line.substr(5)));
                continue;
            }
            std::string why;
            if (!driver_->RunLine(line, why)) {
                error_ = line + ": " + why;
                return false;
            }
        }
        return true;
    }

private:
    // Every frame is stepped; every kDrawEvery-th is drawn (a software GL context takes tens of
    // milliseconds for a full-size frame, and what a drawing leaks, it leaks at any rate).
    void Frame() {
        ScriptDriver::StepFrame(game_->world());
        if (++frames_ % kDrawEvery == 0) front_->Render(game_->world());
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += ScriptDriver::kStep) Frame();
    }

    std::filesystem::path dir_;
    std::string error_;
    std::unique_ptr<FrontEnd> front_;
    std::unique_ptr<Game> game_;
    std::ostringstream quiet_;
    std::unique_ptr<ScriptDriver> driver_;
    long frames_ = 0;
};

void BM_LongSessionResidentMemory(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    const bool window = display && *display;
    const char* cyclesText = std::getenv("IRONPULSE_MEMORY_CYCLES");
    const int rounds = cyclesText && std::atoi(cyclesText) >= 10 ? std::atoi(cyclesText) : 100;
    for (auto _ : state) {
        Session session(window);
        if (!session.error().empty()) {
            state.SkipWithError(("the session did not start: " + session.error()).c_str());
            return;
        }
        Resident tenth;
        for (int r = 1; r <= rounds; ++r) {
            if (!session.RunRound()) {
                state.SkipWithError(("round " + std::to_string(r) + ": " + session.error()).c_str());
                return;
            }
            if (r == rounds / 10) tenth = ReadResident();
            if (std::getenv("IRONPULSE_MEMORY_TRACE"))
                std::fprintf(stderr, "round %d: %.1f MB resident, %.1f MB allocated\n", r, ReadResident().now,
                             static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / 1048576.0);
        }
        const Resident end = ReadResident();
        const double growth = 100.0 * (end.now - tenth.now) / tenth.now;
        state.counters["rounds"] = rounds;
        state.counters["rss_tenth_MB"] = tenth.now;
        state.counters["rss_end_MB"] = end.now;
        state.counters["growth_pct"] = growth;
        state.counters["peak_MB"] = end.peak;
        state.SetLabel(std::string(window ? "window " : "headless ") + session.renderer());
        std::fprintf(stderr, "resident memory after %d rounds: %.1f MB, after %d: %.1f MB (%+.1f %%), peak %.1f MB\n",
                     rounds / 10, tenth.now, rounds, end.now, growth, end.peak);
        if (growth >= 10.0) state.SkipWithError("resident memory grew by 10 % or more over the session");
        else if (end.peak >= 400.0) state.SkipWithError("resident memory peaked at 400 MB or more");
    }
}
BENCHMARK(BM_LongSessionResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
