#include "app/App.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/ConfigCheck.h"
#include "app/FrameLoop.h"
#include "app/FightMeterProbe.h"
#include "app/Game.h"
#include "app/Simulator.h"
#include "app/ScriptDriver.h"
#include "app/TextFile.h"
#include "app/Settings.h"
#include "engine/Log.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "engine/Audio.h"
#include "services/SoundClips.h"
#ifdef __EMSCRIPTEN__
#include "app/PageProbe.h"
#include "platform/web/PageLoop.h"
#endif

namespace ironpulse {

namespace {

using Clock = std::chrono::steady_clock;

// Headless runs draw only for screenshots; without a GL context they go on without pictures.
std::unique_ptr<eng::sdl::FrontEnd> MakeHeadlessFrontEnd(std::string& error) {
    eng::sdl::FrontEnd::Options o;
    o.headless = true;
    auto fe = eng::sdl::FrontEnd::Create(o, &error);
    if (!fe) eng::Debug::LogError("Pictures are not available: " + error);
    return fe;
}

int RunHeadless(const AppSettings& s) {
    // The script is read before the game starts, so a refused one leaves the save untouched.
    std::string scriptText;
    if (!s.script.empty()) {
        std::string error;
        if (!ReadTextFile(s.script, kMaxScriptBytes, scriptText, error)) {
            std::cerr << error << " (the script is not run)\n";
            return 2;
        }
    }
    auto game = std::make_unique<Game>(s);
    eng::World& w = game->world();
    // The renderer starts with the first screenshot: a script that takes none never makes a context.
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd;
    std::string noPictures;
    ScriptDriver::ScreenshotFn shot = [&](eng::World& world, const std::string& path, std::string& error) {
        if (!frontEnd && noPictures.empty()) {
            frontEnd = MakeHeadlessFrontEnd(noPictures);
            if (!frontEnd && noPictures.empty()) noPictures = "the renderer did not start";
        }
        if (!frontEnd) {
            error = "no picture can be drawn in this run (" + noPictures + ")";
            return false;
        }
        return frontEnd->Screenshot(world, path, &error);
    };

    if (!s.script.empty()) {
        // A restart quits the game (its exit is saved as on a real quit) and starts it again.
        ScriptDriver::RestartFn restart = [&game, &s]() -> eng::World* {
            game.reset();
            game = std::make_unique<Game>(s);
            return &game->world();
        };
        ScriptDriver driver(w, shot, std::cout, restart);
        driver.SetMeterProbe(FightMeterProbe());
        return driver.RunText(scriptText, s.script);
    }

    // No script: play the loading flow until the gym is shown.
    const long maxFrames = static_cast<long>(s.maxGameSeconds / ScriptDriver::kStep);
    long frame = 0;
    for (; frame < maxFrames; ++frame) {
        eng::Scene* a = w.scenes.GetActiveScene();
        if (a && a->buildIndex == kSceneGym) break;
        ScriptDriver::StepFrame(w);
    }
    eng::Scene* a = w.scenes.GetActiveScene();
    if (!a || a->buildIndex != kSceneGym) {
        std::cerr << "The gym was not shown within " << s.maxGameSeconds << " s of game time\n";
        return 1;
    }
    for (int i = 0; i < 75; ++i) ScriptDriver::StepFrame(w);  // let the fade from black and the first tweens settle
    std::cout << "Gym shown after " << frame * ScriptDriver::kStep << " s of game time\n";
    if (!s.screenshot.empty()) {
        std::string error;
        if (!shot(w, s.screenshot, error)) {
            std::cerr << "Screenshot " << s.screenshot << " failed: " << error << "\n";
            return 1;
        }
        std::cout << "Screenshot written to " << s.screenshot << "\n";
    }
    return 0;
}

int RunWindow(const AppSettings& s) {
    auto started = Clock::now();
#ifndef __EMSCRIPTEN__
    // The clips are synthesised while the window opens, so the first frame does not wait for them.
    // (The page has no threads to spare: there they are made as they are first played.)
    std::thread warmClips([] {
        for (SoundClipId id : SoundClips::kAll) SoundClips::Get(id);
    });
    struct JoinOnExit {
        std::thread& t;
        ~JoinOnExit() { if (t.joinable()) t.join(); }
    } joinClips{warmClips};
#endif
    eng::sdl::FrontEnd::Options o;
    o.probeAudio = false;
    o.windowWidth = s.windowWidth;
    o.windowHeight = s.windowHeight;
    std::string error;
    auto frontEnd = eng::sdl::FrontEnd::Create(o, &error);
    if (!frontEnd) {
        std::cerr << "No window could be opened (" << error << "); running headless instead.\n";
        AppSettings h = s;
        h.headless = true;
        return RunHeadless(h);
    }
    auto loop = std::make_unique<FrameLoop>(std::move(frontEnd), s);
    eng::Debug::Log("First frame drawn " +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()) +
                    " ms after start");
#ifdef __EMSCRIPTEN__
    // The page calls the frame from its animation frames; main returns to it at once.
    SetProbedLoop(loop.get());
    web::RunInPage([loop = std::shared_ptr<FrameLoop>(std::move(loop))] {
        if (loop->RunFrame()) return true;
        SetProbedLoop(nullptr);
        return false;
    });
#else
    const auto frameBudget = std::chrono::microseconds(16667);
    for (;;) {
        const auto frameStart = Clock::now();
        if (!loop->RunFrame()) break;
        const auto spent = Clock::now() - frameStart;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
#endif
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    AppSettings s;
    if (auto code = ParseSettings(argc, argv, s)) return *code;
    // Crash tests: the game kills itself right after its N-th store write (README, "Saves and logs").
    if (const char* n = std::getenv("IRONPULSE_KILL_AFTER_WRITES"); n && *n)
        eng::SqlitePreferenceStore::KillAfterWrites(std::strtol(n, nullptr, 10));
    if (s.tool == AppSettings::Tool::CheckConfig) return CheckConfig(s.configFile, s.configTable, std::cout);
    if (s.tool == AppSettings::Tool::Simulate) return RunSimulate(s.simulate, std::cout);
    try {
        return s.headless ? RunHeadless(s) : RunWindow(s);
    } catch (const std::exception& e) {
        std::cerr << "Ironpulse stopped: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace ironpulse
