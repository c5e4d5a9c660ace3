#pragma once
// The headless driver: runs a script of steps against a game on the manual clock.
// One step a line, '#' starts a comment:
//   wait SECONDS | scene INDEX | screenshot FILE.png | click PATH | tap PATH | key NAME |
//   type TEXT | expect-text PATH TEXT | expect-active PATH true|false |
//   expect-pref KEY VALUE | expect-log TEXT | dump |
//   set-pref KEY int|float|text VALUE | restart | clock +SECONDS|-SECONDS |
//   wait-meter SECTION (the fight's needle over red, orange, yellow, lightgreen or green) |
//   wait-active PATH (until the object is active, at most 30 s)
// PATH is object names from the scene root joined by '/'. TEXT and VALUE are the rest
// of the line as it stands. The first failed step stops the run.
//
// The game's wall clock is the driver's: it starts at the real time, moves with every
// frame the script runs (so `wait 30` is 30 s later on the clock too), keeps going across
// a `restart`, and `clock` moves it forward or back at once (a player away, a clock
// set back).
#include <functional>
#include <optional>
#include <iosfwd>
#include <string>

#include "engine/World.h"

namespace ironpulse {

class ScriptDriver {
public:
    static constexpr float kStep = 1.f / 60.f;

    // `screenshot` writes a PNG of the world's current frame; empty when pictures cannot be taken.
    using ScreenshotFn = std::function<bool(eng::World&, const std::string& path, std::string& error)>;

    // `restart` quits the running game and starts it again on the same data folder,
    // returning the new world; empty when the run cannot restart.
    using RestartFn = std::function<eng::World*()>;

    ScriptDriver(eng::World& world, ScreenshotFn screenshot, std::ostream& out, RestartFn restart = {});

    // What `wait-meter` watches: while the player's turn is open with the fight's tap meter
    // sweeping, the name of the section under its needle ("Red" .. "Green"); nothing otherwise.
    // The app installs it (the driver itself knows nothing of the fight).
    using MeterProbe = std::function<std::optional<std::string>()>;
    void SetMeterProbe(MeterProbe probe) { meterProbe_ = std::move(probe); }

    // Runs every line; returns 0 when the script ends, 1 at the first failure (reported
    // as "FILE:LINE: message" on the error stream), 2 when the file is refused unread
    // (missing, a folder, or larger than kMaxScriptBytes).
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& name = "script");

    // One frame on the manual clock; while a service owes the game an answer the clock
    // is held to real time, so a scripted run never times out a reply that is on its way.
    static void StepFrame(eng::World& world);

    // One step; false with a message on failure.
    bool RunLine(const std::string& line, std::string& error);

    // The object tree with active flags and label texts.
    static std::string Dump(eng::World& world);

private:
    // Gives `world` the driver's wall clock, at the time it shows now.
    void InstallClock(eng::World& world);
    bool Click(const std::string& path, bool world, std::string& error);
    // The screen point of a UI object's centre, or of a world object through the main camera.
    bool PointOf(const std::string& path, bool world, eng::Vector2& p, std::string& error);
    bool PressAt(eng::Vector2 p);
    bool Drag(const std::string& args, std::string& error);
    bool WaitMeter(const std::string& section, std::string& error);
    bool WaitActive(const std::string& path, std::string& error);
    MeterProbe meterProbe_;
    eng::World* world_;
    ScreenshotFn screenshot_;
    RestartFn restart_;
    eng::ManualClock* clock_ = nullptr;  // owned by the current world
    eng::DateTime clockUtc_;
    int64_t clockOffset_ = 0;
    std::ostream& out_;
};

}  // namespace ironpulse
