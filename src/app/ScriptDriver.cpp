/*
 * Plays a text script against a running world, one step a line. RunFile loads the text, RunText
 * walks its lines and stops at the first that fails, and RunLine picks the step by its first word.
 * Input and waiting steps advance the game through StepFrame, while the expect steps only read the
 * state. A failing step returns false with the reason in `error`, which RunText prints with the
 * script's name and line number. The world owns the clock that clock_ points to, so InstallClock
 * has to run again for each world that a restart brings.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cctype>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/TextFile.h"
#include "engine/Camera.h"
#include "engine/UI.h"

namespace ironpulse {

using namespace eng;

namespace {
// The carriage return counts as blank because getline leaves it on lines that end in CR LF;
// without this, the last word of such a line would not match.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits "verb rest" at the first space; rest keeps its inner spaces.
void SplitFirst(const std::string& s, std::string& head, std::string& rest) {
    // With no space, sp is npos and substr(0, npos) takes the whole text as head. Only one space
    // is consumed: "wait  2" with two spaces leaves " 2" in rest.
    auto sp = s.find(' ');
    head = s.substr(0, sp);
    rest = sp == std::string::npos ? std::string() : s.substr(sp + 1);
}

// A stored float as the shortest text that reads back to the same float ("100", "0.25").
std::string FloatText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the text's length comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole of `s` as a finite number.
bool ParseNumber(const std::string& s, double& out) {
    // strtod on an empty text would give 0 with `end` on the terminator, which the check below
    // would accept as a number.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Trailing characters leave `end` before the terminator, so "12x" fails; "inf" and "nan" do
    // parse and are turned down by isfinite.
    return *end == '\0' && std::isfinite(out);
}

// Text wins when an object has both components. An object with neither reads as an empty label,
// not as an error.
std::string LabelOf(GameObject* g) {
    if (auto* t = g->GetComponent<Text>()) return t->text;
    if (auto* f = g->GetComponent<InputField>()) return f->text;
    return {};
}

void DumpTree(GameObject* g, int depth, std::ostringstream& os) {
    // The sign shows the object's own flag: a "+" below a "-" parent is still inactive in the
    // hierarchy, which is what expect-active tests.
    os << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (g->activeSelf() ? "+ " : "- ") << g->name;
    if (auto* t = g->GetComponent<Text>()) os << "  \"" << t->text << "\"";
    os << '\n';
    for (auto& c : g->children()) DumpTree(c.get(), depth + 1, os);
}
}  // namespace

ScriptDriver::ScriptDriver(World& world, ScreenshotFn screenshot, std::ostream& out, RestartFn restart)
    : world_(&world), screenshot_(std::move(screenshot)), restart_(std::move(restart)), out_(out) {
    // The real clock is read once, for the starting time and zone offset. From then on the time
    // moves only with frames and `clock` steps.
    SystemClock real;
    clockUtc_ = real.UtcNow();
    clockOffset_ = real.UtcOffsetSeconds(clockUtc_);
    InstallClock(world);
}

void ScriptDriver::InstallClock(World& world) {
    auto clock = std::make_unique<ManualClock>(clockUtc_, clockOffset_);
    // The raw pointer is taken before the move hands ownership to the world, so it is valid only
    // as long as that world keeps this clock.
    clock_ = clock.get();
    world.SetClock(std::move(clock));
}

// Returns 2 when the script cannot be read, 1 when a step fails and 0 when all pass, so a caller
// can tell a missing script from a failed one.
int ScriptDriver::RunFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, kMaxScriptBytes, text, error)) {
        std::cerr << error << " (the script is not run)\n";
        return 2;
    }
    return RunText(text, path);
}

int ScriptDriver::RunText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error is the line an editor
        // shows.
        ++number;
        std::string error;
        if (!RunLine(line, error)) {
            std::cerr << name << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    out_ << name << ": " << number << " lines, all steps passed\n";
    return 0;
}

void ScriptDriver::StepFrame(World& world) {
    // A driver's run keeps its wall clock in step with the frames.
    if (auto* manual = dynamic_cast<ManualClock*>(&world.clock())) manual->Advance(kStep);
    world.Step(kStep);
    // Frames otherwise run back to back with no real time between them. While an answer is
    // awaited, each frame also lasts its real length, or a wait of many game seconds could be over
    // before the answer had time to arrive.
    if (world.mainThread.Awaited() > 0) {
#ifdef __EMSCRIPTEN__
        // The page answers a fetch only between its own tasks: the run steps out to it.
        emscripten_sleep(static_cast<unsigned>(kStep * 1000.f));
#else
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(kStep * 1e6f)));
#endif
    }
}

// Press and release get a frame each, so the game sees the pointer held for one step. The result
// is true whatever lies under the point; a script checks the effect with a later step.
bool ScriptDriver::PressAt(Vector2 p) {
    world_->input.QueuePointerDown(p);
    StepFrame(*world_);
    world_->input.QueuePointerUp(p);
    StepFrame(*world_);
    return true;
}

bool ScriptDriver::Drag(const std::string& args, std::string& error) {
    std::istringstream in(args);
    float x = 0, y = 0, dx = 0, dy = 0;
    std::string extra;
    // Four numbers and nothing after them mean the X Y DX DY form. Any other text falls through to
    // the path form, which overwrites whatever was read into x and y here.
    if (!(in >> x >> y >> dx >> dy) || (in >> extra)) {
        // PATH DX DY: from the centre of an object; the numbers are the last two words, so a
        // path may hold spaces.
        const auto b = args.find_last_of(' ');
        // For "GroupDecor 0 120 -40", b is the space before "-40" and a the one before "120",
        // leaving the path "GroupDecor 0". The test for b == 0 keeps b - 1 from wrapping round to
        // a search of the whole text.
        const auto a = b == std::string::npos || b == 0 ? std::string::npos : args.find_last_of(' ', b - 1);
        double ddx = 0, ddy = 0;
        if (a == std::string::npos || !ParseNumber(args.substr(a + 1, b - a - 1), ddx) ||
            !ParseNumber(args.substr(b + 1), ddy)) {
            error = "drag needs PATH DX DY or X Y DX DY (screen pixels), got '" + args + "'";
            return false;
        }
        const std::string path = Trim(args.substr(0, a));
        GameObject* g = world_->FindByPath(path);
        Vector2 from;
        // An object without a rect transform is located through the camera. A missing object
        // passes false here, and PointOf then reports it.
        if (!PointOf(path, g && !g->GetComponent<RectTransform>(), from, error)) return false;
        x = from.x;
        y = from.y;
        dx = static_cast<float>(ddx);
        dy = static_cast<float>(ddy);
    }
    // A held press that moves a little every frame for half a second, as a finger does.
    constexpr int kMoves = 30;
    world_->input.QueuePointerDown({x, y});
    StepFrame(*world_);
    // Counting from 1 makes the last t exactly 1, so the pointer reaches its end before the
    // release there. With DX 90, each move adds 3 pixels.
    for (int i = 1; i <= kMoves; ++i) {
        const float t = static_cast<float>(i) / kMoves;
        world_->input.QueuePointerMove({x + dx * t, y + dy * t});
        StepFrame(*world_);
    }
    world_->input.QueuePointerUp({x + dx, y + dy});
    StepFrame(*world_);
    return true;
}

bool ScriptDriver::Click(const std::string& path, bool onWorld, std::string& error) {
    Vector2 at;
    return PointOf(path, onWorld, at, error) && PressAt(at);
}

// Turns an object into the screen point that clicks, taps and drags press. Inactive objects are
// refused, but nothing here checks whether another object covers the point.
bool ScriptDriver::PointOf(const std::string& path, bool onWorld, Vector2& p, std::string& error) {
    GameObject* g = world_->FindByPath(path);
    if (!g) {
        error = "no object at '" + path + "'";
        return false;
    }
    if (!g->activeInHierarchy()) {
        error = "'" + path + "' is not active";
        return false;
    }
    if (onWorld) {
        Camera* cam = Camera::main();
        if (!cam) {
            error = "no main camera to tap '" + path + "' through";
            return false;
        }
        Vector3 s = cam->WorldToScreenPoint(g->transform.position());
        // A point behind the camera can still yield an x and y, so the depth has to be tested
        // before they are used.
        if (s.z <= 0) {
            error = "'" + path + "' is behind the camera";
            return false;
        }
        p = {s.x, s.y};
    } else if (!EventSystem::ScreenCenter(g, p)) {
        error = "'" + path + "' is not a UI object (no rect transform); use tap for world objects";
        return false;
    }
    return true;
}

// Frames run until the player's turn is open and the fight's tap meter shows its needle
// over the section, so that the next tap lands there: the needle sweeps as it does for a
// player. What the meter shows comes from the probe the game installs.
bool ScriptDriver::WaitMeter(const std::string& name, std::string& error) {
    static const char* const kSections[] = {"red", "orange", "yellow", "lightgreen", "green"};
    std::string want;
    for (char c : name) want += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The name is checked before any frame runs, so a misspelt section fails at once and does not
    // use up the whole wait.
    if (std::find(std::begin(kSections), std::end(kSections), want) == std::end(kSections)) {
        error = "wait-meter needs a section (red, orange, yellow, lightgreen, green), got '" + name + "'";
        return false;
    }
    if (!meterProbe_) {
        error = "wait-meter: this run has no fight meter to watch";
        return false;
    }
    constexpr double kMostSeconds = 15;
    // Kept for the error text: it tells a turn that never opened from a needle that moved but
    // missed the section.
    std::string seen = "the turn never opened";
    for (long i = 0; i < std::lround(kMostSeconds / kStep); ++i) {
        // The meter is read before the frame runs, so a needle already over the section returns
        // with no further frame and the next step acts on that same state.
        if (const std::optional<std::string> now = meterProbe_()) {
            std::string lower;
            for (char c : *now) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == want) return true;
            seen = "last over " + *now;
        }
        StepFrame(*world_);
    }
    error = "the meter's needle did not come over " + want + " within " +
            std::to_string(static_cast<int>(kMostSeconds)) + " s (" + seen + ")";
    return false;
}

// Frames run until the object at PATH is active in the hierarchy (a popup that opens after a
// sequence of its own, an ad's close button), at most kMostSeconds of game time.
bool ScriptDriver::WaitActive(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "wait-active needs a path";
        return false;
    }
    constexpr double kMostSeconds = 30;
    for (long i = 0; i < std::lround(kMostSeconds / kStep); ++i) {
        // The path is looked up anew each frame, since the object may be created, or replaced,
        // during the wait.
        if (const GameObject* g = world_->FindByPath(path); g && g->activeInHierarchy()) return true;
        StepFrame(*world_);
    }
    error = "'" + path + "' did not become active within " + std::to_string(static_cast<int>(kMostSeconds)) + " s";
    return false;
}

bool ScriptDriver::RunLine(const std::string& raw, std::string& error) {
    // The whole line is trimmed first, so no step can receive trailing spaces, not even `type` or
    // `expect-text`.
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    std::string verb, rest;
    SplitFirst(line, verb, rest);

    if (verb == "wait") {
        char* end = nullptr;
        double s = std::strtod(rest.c_str(), &end);
        // Written as !(s >= 0) so that "nan" is refused along with negative numbers; the upper
        // limit also stops "inf" before it reaches lround.
        if (rest.empty() || *end != '\0' || !(s >= 0) || s > 1e6) {
            error = "wait needs a number of seconds, got '" + rest + "'";
            return false;
        }
        // Rounded to whole frames: a wait shorter than half a step runs none.
        long frames = std::lround(s / kStep);
        for (long i = 0; i < frames; ++i) StepFrame(*world_);
        return true;
    }
    if (verb == "scene") {
        Scene* a = world_->scenes.GetActiveScene();
        int got = a ? a->buildIndex : -1;
        // Compared as text, so "03" does not match scene 3. With no active scene the number is -1,
        // which a script can expect as well.
        if (std::to_string(got) != Trim(rest)) {
            error = "expected scene " + rest + ", the active scene is " + std::to_string(got) +
                    (a ? " (" + a->name + ")" : "");
            return false;
        }
        return true;
    }
    if (verb == "screenshot") {
        if (rest.empty()) {
            error = "screenshot needs a file name";
            return false;
        }
        if (!screenshot_) {
            error = "screenshots are not available in this run";
            return false;
        }
        std::string e;
        if (!screenshot_(*world_, rest, e)) {
            error = "screenshot " + rest + " failed: " + e;
            return false;
        }
        return true;
    }
    if (verb == "wait-meter") return WaitMeter(Trim(rest), error);
    if (verb == "wait-active") return WaitActive(Trim(rest), error);
    // click finds a UI object by its rect transform, tap a world object through the main camera;
    // both then press the same way.
    if (verb == "click") return Click(Trim(rest), false, error);
    if (verb == "tap") return Click(Trim(rest), true, error);
    if (verb == "drag") return Drag(Trim(rest), error);
    if (verb == "key") {
        KeyCode k = KeyCodeFromName(Trim(rest));
        if (k == KeyCode::None) {
            error = "unknown key '" + rest + "' (escape, space, return, backspace, a-z, 0-9, arrows)";
            return false;
        }
        // As with a pointer press, key down and key up go into separate frames, so the key is held
        // for one step.
        world_->input.QueueKey(k, true);
        StepFrame(*world_);
        world_->input.QueueKey(k, false);
        StepFrame(*world_);
        return true;
    }
    if (verb == "type") {
        world_->input.QueueText(rest);
        StepFrame(*world_);
        return true;
    }
    if (verb == "expect-text") {
        std::string path, text;
        // The path ends at the first space, so here the expected text may hold spaces but the path
        // may not.
        SplitFirst(rest, path, text);
        GameObject* g = world_->FindByPath(path);
        if (!g) {
            error = "no object at '" + path + "'";
            return false;
        }
        std::string got = LabelOf(g);
        if (got != text) {
            error = "expected text '" + text + "' at '" + path + "', found '" + got + "'";
            return false;
        }
        return true;
    }
    if (verb == "expect-active") {
        // The flag is the last word: a path may hold spaces ("GroupDecor 0").
        const std::string line = Trim(rest);
        // "GroupDecor 0 true" splits into the path "GroupDecor 0" and the flag "true". A single
        // word leaves the flag empty, which the next check reports.
        const std::size_t cut = line.find_last_of(' ');
        const std::string path = cut == std::string::npos ? line : Trim(line.substr(0, cut));
        const std::string flag = cut == std::string::npos ? "" : line.substr(cut + 1);
        if (flag != "true" && flag != "false") {
            error = "expect-active needs true or false, got '" + flag + "'";
            return false;
        }
        GameObject* g = world_->FindByPath(path);
        if (!g) {
            error = "no object at '" + path + "'";
            return false;
        }
        bool want = flag == "true";
        if (g->activeInHierarchy() != want) {
            error = "expected '" + path + "' to be " + (want ? "active" : "inactive");
            return false;
        }
        return true;
    }
    if (verb == "expect-pref") {
        std::string key, value;
        SplitFirst(rest, key, value);
        IPreferenceStore& p = world_->prefs();
        if (!p.HasKey(key)) {
            error = "expected saved key '" + key + "' = '" + value + "', it is not saved";
            return false;
        }
        // Values read with another type come back as the default: probe each type.
        // Text compares as stored; numbers by value, so "100", "100.0" and "1e2" all match 100.
        const std::string none = "\x01none";
        // Getting the marker back means that the key, known to exist, does not hold text.
        std::string got = p.GetString(key, none);
        bool same = got == value;
        if (got == none) {
            // A stored int comes back the same under both defaults. Any other type returns each
            // default in turn, so the two differ and the value is read as a float.
            int i1 = p.GetInt(key, std::numeric_limits<int>::min()), i2 = p.GetInt(key, std::numeric_limits<int>::max());
            double want = 0;
            const bool number = ParseNumber(value, want);
            if (i1 == i2) {
                got = std::to_string(i1);
                // A double holds every 32-bit int exactly, so "100.5" cannot pass for 100.
                same = number && want == static_cast<double>(i1);
            } else {
                const float f = p.GetFloat(key, 0.f);
                got = FloatText(f);
                // The expected number is narrowed to float first: "0.1" as a double differs from
                // the stored float 0.1 and would not match it.
                same = number && static_cast<float>(want) == f;
            }
        }
        if (!same) {
            error = "expected saved key '" + key + "' = '" + value + "', found '" + got + "'";
            return false;
        }
        return true;
    }
    if (verb == "expect-log") {
        if (!world_->log.Contains(rest)) {
            error = "the log does not contain '" + rest + "'";
            return false;
        }
        return true;
    }
    if (verb == "set-pref") {
        std::string key, kindAndValue, kind, value;
        SplitFirst(rest, key, kindAndValue);
        // The kind decides the type the value is saved under, and a read with another type gets
        // the default. Text may be empty, the numeric kinds may not.
        SplitFirst(kindAndValue, kind, value);
        IPreferenceStore& p = world_->prefs();
        char* end = nullptr;
        if (kind == "text") {
            p.SetString(key, value);
        } else if (kind == "int") {
            long v = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                error = "set-pref " + key + ": '" + value + "' is not a 32-bit whole number";
                return false;
            }
            p.SetInt(key, static_cast<int>(v));
        } else if (kind == "float") {
            float v = std::strtof(value.c_str(), &end);
            if (value.empty() || *end != '\0') {
                error = "set-pref " + key + ": '" + value + "' is not a number";
                return false;
            }
            p.SetFloat(key, v);
        } else {
            error = "set-pref needs KEY int|float|text VALUE, got '" + rest + "'";
            return false;
        }
        return true;
    }
    if (verb == "restart") {
        if (!restart_) {
            error = "this run cannot restart";
            return false;
        }
        // Read before the restart, which may end the old world and the clock it owns. The new
        // world's clock carries on from this time, including any shift made by `clock`.
        clockUtc_ = clock_->UtcNow();
        World* next = restart_();
        if (!next) {
            error = "this run cannot restart";
            return false;
        }
        world_ = next;
        InstallClock(*next);
        return true;
    }
    if (verb == "clock") {
        const std::string amount = Trim(rest);
        char* end = nullptr;
        const double s = std::strtod(amount.c_str(), &end);
        // The sign is required, which marks the amount as a shift and not a time of day: "+3600"
        // moves one hour on. No frame runs here, so the game first acts on the new time in a later
        // step.
        if (amount.empty() || (amount[0] != '+' && amount[0] != '-') || *end != '\0' || !std::isfinite(s) ||
            std::fabs(s) > 1e10) {
            error = "clock needs +SECONDS or -SECONDS, got '" + rest + "'";
            return false;
        }
        clock_->Advance(s);
        return true;
    }
    if (verb == "dump") {
        out_ << Dump(*world_);
        return true;
    }
    // An unknown word fails the run, so a misspelt check cannot pass unnoticed.
    error = "unknown step '" + verb + "'";
    return false;
}

// Lists the active scene, if there is one, and then the persistent objects, which belong to a
// scene of their own and would otherwise be left out.
std::string ScriptDriver::Dump(World& world) {
    std::ostringstream os;
    if (Scene* a = world.scenes.GetActiveScene()) {
        os << "scene " << a->buildIndex << " (" << a->name << ")\n";
        for (auto& r : a->roots()) DumpTree(r.get(), 1, os);
    }
    os << "persistent\n";
    for (auto& r : world.scenes.persistentScene().roots()) DumpTree(r.get(), 1, os);
    return os.str();
}

}  // namespace ironpulse
