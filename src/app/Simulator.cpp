/*
 * Plays the gym game headless for a set number of hours under a simple player model and turns the
 * outcome into a text report, CSV files and an SVG plot. RunSimulate checks the options, reads the
 * optional configuration document and calls Simulate for the built-in tables, then again when
 * there is a document. Simulate builds a Game, lets a Player drive it in fixed steps and gathers
 * events and samples in a SimulationRun. The printing, CSV and plot code work from those runs,
 * after the game is gone. Player::Start has to succeed before Player::Play.
 */
#include "app/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include "app/ConfigCheck.h"
#include "app/Game.h"
#include "app/ScriptDriver.h"
#include "app/TextFile.h"
#include "data/EnumGame.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/ItemExercise.h"
#include "gym/NewExerciseDialog.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"
#include "ui/UIController.h"

namespace ironpulse {

namespace {

using Prefs = PlayerPrefsSave;
using TypeExercise = EnumGame::TypeExercise;

constexpr double kDecisionPeriod = 0.1;  // the player looks at the prices ten times a second
// Game seconds between the regular samples; Play adds one more at the very end of a run.
constexpr double kSamplePeriod = 10;

// Serves one configuration document, answering at once on the main thread of the world
// that asks.
class DocumentRemoteConfig : public IRemoteConfigService {
public:
    explicit DocumentRemoteConfig(std::shared_ptr<const RemoteDocument> doc) : doc_(std::move(doc)) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        eng::World::Get().mainThread.Post([done] { done(DependencyStatus::Available); });
    }
    void SetCollectionEnabled(bool, bool) override {}
    void FetchAsync(double, std::function<void(FetchOutcome)> done) override {
        eng::World::Get().mainThread.Post([done] { done(FetchOutcome::Completed); });
    }
    ConfigInfo Info() const override {
        return {LastFetchStatus::Success, FetchFailureReason::Invalid, {}, "the simulated fetch"};
    }
    void FetchAndActivateAsync() override {}
    // A key the document lacks reads as an empty string, not as an error.
    std::string GetString(const std::string& key) const override {
        const auto it = doc_->values.find(key);
        return it == doc_->values.end() ? std::string() : it->second;
    }

private:
    // Shared and read-only, so the document lives as long as a service that holds it.
    std::shared_ptr<const RemoteDocument> doc_;
};

// Keeps the game's console lines (echoed while the world is made) out of the report.
struct QuietConsole {
    std::ostringstream sink;
    // The initialisers swap the stream buffers and keep the old ones, so sink has to be declared
    // before them. The destructor puts the old buffers back before sink is destroyed; otherwise
    // std::cout and std::cerr would write into a dead buffer. The swap affects the whole process
    // while the object lives.
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
    ~QuietConsole() {
        std::cout.rdbuf(out);
        std::cerr.rdbuf(err);
    }
};

// Rounds to whole seconds and prints h:mm:ss: 3725.4 gives 1:02:05. Hours are not padded or
// wrapped at 24, so 100 hours gives 100:00:00. Callers that want h:mm cut the last three
// characters.
std::string Clock(double seconds) {
    const long s = std::lround(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// One purchase the player could make now.
struct Purchase {
    // Set for an upgrade as well: it is the exercise Buy selects before it presses the upgrade
    // button.
    ItemExercise* item = nullptr;
    std::optional<UpgradeKind> upgrade;  // none: buy the exercise itself
    double price = 0;
};

// Drives one Game and writes into one SimulationRun. It holds references to both and to the
// options, so they must outlive it. Purchases go through the game's own click handlers, and the
// player then reads the state back to learn whether they took effect.
class Player {
public:
    Player(Game& game, const SimulateOptions& options, SimulationRun& run)
        : game_(game), world_(game.world()), options_(options), run_(run) {}

    // Brings the game to the point where play can begin and finds the objects the player works
    // with. On false, error says which step failed and Play must not be called, because it uses
    // the managers, items and dialog checked here.
    bool Start(std::string& error) {
        // Loading screen, then the gym's first start: the game writes the starting balances.
        if (!StepUntilGym(30)) {
            error = "the gym was not shown within 30 s of game time";
            return false;
        }
        // The client chosen (the boy, as the client dialog leaves it) and the gym loaded again.
        Prefs::CharCurent(0);
        // Both values are stored before the scene is loaded again, so the gym starts up with them
        // in place.
        Prefs::FirtOpen(1);
        world_.scenes.LoadScene(kSceneGym);
        for (int i = 0; i < 30; ++i) game_.Step(ScriptDriver::kStep);  // the delayed start builds the HUD
        if (!GameManager::Instance || !UIController::Instance) {
            error = "the gym has no game manager or HUD";
            return false;
        }
        // Items without an exercise are left out, which is why Cheapest and Buy can use
        // item->exercise without a test.
        for (ItemExercise* item : world_.FindObjectsOfType<ItemExercise>(true))
            if (item->exercise) items_.emplace_back(item);
        // The sort must be stable: within a group the items keep the order they were found in, and
        // Cheapest takes the first locked one as the next to buy.
        std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
            return a->exercise->idGroup < b->exercise->idGroup;
        });
        const auto dialogs = world_.FindObjectsOfType<NewExerciseDialog>(true);
        if (items_.empty() || dialogs.empty()) {
            error = "the gym has no exercise list or no purchase dialog";
            return false;
        }
        dialog_ = dialogs.front();
        // The baseline for the earned column, read last so that start-up changes to the balance do
        // not count as earnings.
        startCoins_ = Coins();
        return true;
    }

    // Runs the clock from 0 to the end. In each round the sample comes first, then a tap, then the
    // purchases, then the game step, so a sample shows the state before the purchases made at the
    // same moment.
    void Play() {
        const double end = options_.hours * 3600.0;
        // Zero stands for no tapping and also avoids a division by zero. At 3 taps a second the
        // period is 0.333 s.
        const double tapPeriod = options_.tapsPerSecond > 0 ? 1.0 / options_.tapsPerSecond : 0;
        double nextTap = 0, nextDecision = 0, nextSample = 0;
        Observe(0);
        for (double t = 0; t <= end; t += ScriptDriver::kStep) {
            if (t >= nextSample) {
                Sample(t);
                nextSample += kSamplePeriod;
            }
            if (tapPeriod > 0 && t >= nextTap) {
                Tap();
                // The due time moves on by a whole period from the last due time, not from t, so
                // the steps' coarseness does not slow the average rate. At most one tap is made
                // per step.
                nextTap += tapPeriod;
            }
            if (t >= nextDecision) {
                Decide(t);
                nextDecision += kDecisionPeriod;
            }
            game_.Step(ScriptDriver::kStep);
        }
        // Closes the curve at the full length even when that is no multiple of the sample period:
        // 0.001 h gives samples at 0 and at 3.6 s.
        Sample(end);
    }

private:
    GameManager& gm() const { return *GameManager::Instance; }
    EnumGame::Gender gender() const { return gm().gender(); }
    double Coins() const { return Prefs::GetMoneyCurent(gender()); }

    // The limit counts game time, so a slow machine does not make it fail sooner.
    bool StepUntilGym(double limit) {
        for (double t = 0; t < limit; t += ScriptDriver::kStep) {
            game_.Step(ScriptDriver::kStep);
            const eng::Scene* active = world_.scenes.GetActiveScene();
            if (active && active->buildIndex == kSceneGym) return true;
        }
        return false;
    }

    // Aims at a point one unit above the player object's position, projected to the screen, and
    // queues press and release at the same spot ahead of the next step. Without a controller or
    // camera the tap is dropped, and Play does not make up for it.
    void Tap() {
        PlayerController* pc = PlayerController::Instance.get();
        eng::Camera* cam = eng::Camera::main();
        if (!pc || !cam) return;
        const eng::Vector3 p = cam->WorldToScreenPoint(pc->transform().position() + eng::Vector3{0, 1, 0});
        world_.input.QueuePointerDown({p.x, p.y});
        world_.input.QueuePointerUp({p.x, p.y});
    }

    // The highest unlocked group from 1 to 4, or 0 when none is unlocked.
    int OpenGroup() const {
        int open = 0;
        for (int g = 1; g <= 4; ++g)
            if (Prefs::CheckUnlockGroup(gender(), g)) open = g;
        return open;
    }

    // Looks through the open group in list order and returns the lowest-priced candidate, whether
    // or not the player can pay for it. The result is empty when the group's exercises are all
    // bought and the upgrades looked at have reached the group's top level.
    std::optional<Purchase> Cheapest() {
        const int group = OpenGroup();
        const int top = GameManager::GetTopLvGroup(group);
        std::optional<Purchase> best;
        const auto consider = [&](const Purchase& p) {
            // The strict comparison keeps the earlier candidate on a tie. With speed, weight and
            // the next exercise all at 50, speed is offered first, then weight, so speed stays.
            if (!best || p.price < best->price) best = p;
        };
        bool typeSeen[3] = {false, false, false};
        for (const auto& ref : items_) {
            ItemExercise* item = ref.get();
            if (!item || item->exercise->idGroup != group) continue;
            const Exercise& ex = *item->exercise;
            if (!Prefs::CheckUnlockEx(gender(), ex.idEx)) {
                consider({item, std::nullopt, ex._priceEx});
                break;  // the next exercise of the list; later ones wait for it
            }
            const int t = static_cast<int>(ex.typeExercise);
            // Upgrade levels belong to a type, not to one exercise, so the first owned exercise of
            // each type stands for it and later ones are skipped. Types outside 0 to 2 have no
            // slot in typeSeen and are passed over.
            if (t < 0 || t > 2 || typeSeen[t]) continue;
            typeSeen[t] = true;
            for (UpgradeKind kind : {UpgradeKind::Speed, UpgradeKind::Weight}) {
                const int lv = gm().GetUpgradeLevel(kind, ex.typeExercise);
                if (lv >= top) continue;
                const double price = kind == UpgradeKind::Speed ? gm().GetCostSpeed(ex.typeExercise, lv)
                                                                : gm().GetCostWeight(ex.typeExercise, lv);
                consider({item, kind, price});
            }
        }
        return best;
    }

    void Decide(double t) {
        KeepWater();
        // Several purchases in one look when the money allows; a purchase that changes
        // nothing (a rule refused it) ends the look.
        for (int i = 0; i < 8; ++i) {
            // Worked out afresh each time round, since a purchase can raise the next price, unlock
            // an exercise or open another group.
            const std::optional<Purchase> p = Cheapest();
            const double coins = Coins();
            // The player saves up for the cheapest purchase. The bound of 8 keeps one look finite;
            // what is still affordable waits for the next look, a tenth of a second later.
            if (!p || coins < p->price) break;
            if (!Buy(*p)) break;
            // Takes the real drop in the balance, not the quoted price. No game step runs in
            // between, so income cannot blur the difference.
            spent_ += coins - Coins();
            Observe(t);
        }
    }

    // The water drains while the gym is shown: the player buys it back up whenever it runs
    // low, as a player who wants to keep training would.
    void KeepWater() {
        UIController* ui = UIController::Instance.get();
        if (!ui) return;
        const float full = static_cast<float>(gm().timeFullWater);
        // Buys while the water is below half of full: with full at 100, it starts at 49 and stops
        // once it reads 50 or more. The counter bounds the loop at NumberPassWater + 1 purchases
        // per look.
        for (int i = 0; i <= gm().NumberPassWater && Prefs::_GetWater(gender()) < 0.5f * full; ++i) {
            const float before = Prefs::_GetWater(gender());
            ui->btnBuyWaterClick();
            if (Prefs::_GetWater(gender()) <= before) break;  // too few coins
        }
    }

    // Carries out one purchase through the user interface and returns whether the state shows it
    // happened. Decide ends its look on false, which keeps it from repeating a refused purchase.
    bool Buy(const Purchase& p) {
        Exercise& ex = *p.item->exercise;
        if (!p.upgrade) {
            p.item->OnClick();  // offers the purchase: the dialog opens on this item
            dialog_->UnlockNewEx();
            if (!Prefs::CheckUnlockEx(gender(), ex.idEx)) return false;
            // Milestones and the plot pick events apart by their wording: the "bought " and "group
            // " openings, the ") for " before the price and the ", " between the two group parts.
            // A change of text here or in Observe has to be matched there.
            Event(-1, "bought " + ex._nameExercise + " (" + Name(ex.typeExercise) + ", group " +
                          std::to_string(ex.idGroup) + ") for " + Util::Convert(p.price));
            return true;
        }
        // The upgrade buttons take no type, so an exercise of the wanted type has to be current
        // first. The click is skipped when this exercise is already current.
        if (!gm().exerciseCurrent || gm().exerciseCurrent->idEx != ex.idEx) p.item->OnClick();  // train it
        const int before = gm().GetUpgradeLevel(*p.upgrade, ex.typeExercise);
        UIController& ui = *UIController::Instance;
        if (*p.upgrade == UpgradeKind::Speed)
            ui.btnSpeedUpdate();
        else
            ui.btnWeightUpdate();
        // A change of open group counts as success too, in case the upgrade completes the group
        // and the level reads the same as before. lastGroup_ still holds the group from the latest
        // Observe.
        return gm().GetUpgradeLevel(*p.upgrade, ex.typeExercise) != before || OpenGroup() != lastGroup_;
    }

    void Event(double t, std::string what) { run_.events.push_back({t < 0 ? now_ : t, std::move(what)}); }

    // Milestones that follow from the state: groups opened, body stages.
    void Observe(double t) {
        now_ = t;
        const int group = OpenGroup();
        // Writes one event per group passed, so a jump from 1 to 3 gives two lines with the same
        // time.
        for (int g = lastGroup_ + 1; g <= group; ++g)
            Event(t, "group " + std::to_string(g - 1) + " complete, group " + std::to_string(g) + " open");
        // Does not go down, so a group is reported once even if OpenGroup were to read lower
        // later.
        lastGroup_ = std::max(lastGroup_, group);
        const int stage = Prefs::CurrentLevelMuscle();
        if (stage != lastStage_) {
            // The first look merely records the starting stage; lastStage_ is -1 until then, and
            // no event is written for it.
            if (lastStage_ >= 0) Event(t, "body stage " + std::to_string(stage));
            lastStage_ = stage;
        }
    }

    void Sample(double t) {
        Observe(t);
        GameManager& m = gm();
        // Brings lvArm, lvLeg and lvBody up to date before they are read below.
        m.CalculateLevel();
        // Turns the pay of one tick into a rate: 30 coins every 2 s gives 15. A period of zero or
        // less counts as one second, which avoids dividing by zero.
        const double period = m.timeAutoTakeMoney > 0 ? m.timeAutoTakeMoney : 1;
        run_.samples.push_back({t, Coins(), m.moneyPlaying / period, Coins() + spent_ - startCoins_,
                                Prefs::CurrentLevelMuscle(), m.lvArm, m.lvLeg, m.lvBody});
    }

    Game& game_;
    eng::World& world_;
    const SimulateOptions& options_;
    SimulationRun& run_;
    std::vector<eng::Ref<ItemExercise>> items_;
    NewExerciseDialog* dialog_ = nullptr;
    double startCoins_ = 0, spent_ = 0, now_ = 0;
    int lastGroup_ = 0, lastStage_ = -1;
};

}  // namespace

// Each call builds its own Game, so runs share no world. A failed start is reported through ok and
// error, and the run then has no samples.
SimulationRun Simulate(const SimulateOptions& options, std::shared_ptr<const RemoteDocument> document,
                       std::string label) {
    const auto started = std::chrono::steady_clock::now();
    SimulationRun run;
    run.label = std::move(label);
    AppSettings settings;
    settings.headless = true;
    settings.testConfig = !document;
    // The same fixed seed for every run, so that two runs differ by their tables and not by their
    // random numbers.
    settings.seed = 1;
    GameOverrides overrides;
    overrides.memoryStore = true;
    if (document) overrides.remoteConfig = std::make_shared<DocumentRemoteConfig>(document);
    {
        // The console is silenced just while the Game is constructed, since its log can be told to
        // stop echoing only once it exists. Echo is switched off before quiet is reset, which
        // leaves no gap for a line to slip through.
        std::optional<QuietConsole> quiet(std::in_place);
        Game game(settings, overrides);
        eng::World& w = game.world();
        w.log.SetEcho(false);
        w.log.SetKeepLines(4000);
        quiet.reset();

        Player player(game, options, run);
        std::string error;
        if (player.Start(error)) {
            player.Play();
            run.ok = true;
        } else {
            run.error = error;
        }
        // Picks out lines that begin with "Remote config", and those that begin with "Remote
        // table" and contain " rejected ". They are copied here because the log goes away with the
        // game at the end of this block.
        for (const eng::LogLine& line : w.log.Lines())
            if ((line.text.rfind("Remote table", 0) == 0 && line.text.find(" rejected ") != std::string::npos) ||
                line.text.rfind("Remote config", 0) == 0)
                run.tableNotes.push_back(line.text);
    }
    // Real time for the whole run, including building the game and tearing it down.
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return run;
}

bool WriteSimulationCsv(const SimulationRun& run, const std::string& path, std::string& error) {
    std::ofstream out(path);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    out << "seconds,coins,income_per_second,earned,body_stage,level_arm,level_leg,level_body\n";
    char buf[256];
    for (const SimulationSample& s : run.samples) {
        // Income is cut to four significant digits and may appear in exponent form: 1234567
        // becomes 1.235e+06.
        std::snprintf(buf, sizeof buf, "%.0f,%.2f,%.4g,%.2f,%d,%d,%d,%d\n", s.seconds, s.coins, s.incomePerSecond,
                      s.earned, s.bodyStage, s.lvArm, s.lvLeg, s.lvBody);
        out << buf;
    }
    // Buffered rows may fail only when they reach the disk, so the stream is flushed before it is
    // tested.
    out.flush();
    if (!out) {
        error = path + ": writing failed";
        return false;
    }
    return true;
}

namespace {

// A small SVG plot: two panels (coins, income per second) on log scales over time.
class Plot {
public:
    // The lower bound keeps X from dividing by zero when no run has any length.
    Plot(double hours) : hours_(std::max(hours, 1e-3)) {}

    std::string Svg(const std::vector<const SimulationRun*>& runs) const {
        std::ostringstream svg;
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
            << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
            << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        const char* colours[] = {"#2a6fdb", "#e0662b"};
        Panel(svg, runs, 0, "Coins earned in all (thick) and the balance (thin)",
              [](const SimulationSample& x) { return x.earned; }, colours,
              [](const SimulationSample& x) { return x.coins; });
        Panel(svg, runs, 1, "Income of one work tick (paid every second while idle, and at each counted tap)",
              [](const SimulationSample& x) { return x.incomePerSecond; }, colours);
        // The legend cuts a label to 40 characters before escaping it, so an entity such as &amp;
        // cannot be split. Runs after the first are dashed here and in the curves, which tells
        // them apart without colour.
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const double y = 20 + 17.0 * static_cast<double>(r), x = kWidth - kRight - 300;
            svg << "<line x1=\"" << x << "\" y1=\"" << y - 4 << "\" x2=\"" << x + 24 << "\" y2=\"" << y - 4
                << "\" stroke=\"" << colours[r % 2] << "\" stroke-width=\"2.5\"" << (r ? " stroke-dasharray=\"6 3\"" : "")
                << "/><text x=\"" << x + 30 << "\" y=\"" << y << "\" font-size=\"13\">" << Escape(runs[r]->label.substr(0, 40))
                << "</text>\n";
        }
        svg << "</svg>\n";
        return svg.str();
    }

private:
    static constexpr double kWidth = 960, kHeight = 640, kLeft = 80, kRight = 30;
    static constexpr double kTop = 60, kPanel = 240, kGap = 50;

    // Maps time onto the 850 units between the margins: halfway through the run gives 80 + 425 =
    // 505.
    double X(double seconds) const { return kLeft + (kWidth - kLeft - kRight) * seconds / (hours_ * 3600.0); }

    // For text between tags, where quotes need no escape. Going character by character keeps the &
    // of an inserted entity from being escaped again.
    static std::string Escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else out += c;
        }
        return out;
    }

    using Value = double (*)(const SimulationSample&);

    // Draws frame, grid, group markers and curves for one panel. Panel 0 spans y 60 to 300 and
    // panel 1 spans 350 to 590, which leaves room below for the time labels. When second is given,
    // both curves share one scale.
    void Panel(std::ostringstream& svg, const std::vector<const SimulationRun*>& runs, int index, const char* title,
               Value value, const char* const* colours, Value second = nullptr) const {
        const double top = kTop + index * (kPanel + kGap), bottom = top + kPanel;
        double lo = std::numeric_limits<double>::max(), hi = 0;
        for (const SimulationRun* run : runs)
            for (const SimulationSample& x : run->samples)
                for (Value v : {value, second})
                    if (v && v(x) > 0) {
                        lo = std::min(lo, v(x));
                        hi = std::max(hi, v(x));
                    }
        // With nothing positive to show, the axis falls back to one decade, 1 to 10.
        if (hi <= 0) lo = 1, hi = 10;
        // Widens the range to whole powers of ten: 120 to 45000 gives d0 = 2 and d1 = 5. At least
        // one decade is kept, because a flat curve at exactly 1000 would otherwise give d0 = d1
        // and a division by zero in Y.
        const int d0 = static_cast<int>(std::floor(std::log10(lo))), d1 = std::max(d0 + 1, static_cast<int>(std::ceil(std::log10(hi))));
        const auto Y = [&](double v) {
            // Values under the lowest decade, zero included, are raised to it and sit on the
            // bottom edge. With decades 2 to 5, 1000 lies a third of the way up, 80 units above
            // the bottom.
            const double k = (std::log10(std::max(v, std::pow(10.0, d0))) - d0) / (d1 - d0);
            return bottom - k * kPanel;
        };
        svg << "<text x=\"" << kLeft << "\" y=\"" << top - 10 << "\" font-size=\"15\" font-weight=\"bold\">" << title
            << "</text>\n";
        svg << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << kWidth - kLeft - kRight << "\" height=\""
            << kPanel << "\" fill=\"#f7f7f9\" stroke=\"#b0b0b8\"/>\n";
        for (int d = d0; d <= d1; ++d) {
            const double y = Y(std::pow(10.0, d));
            svg << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << y
                << "\" stroke=\"#dddde3\"/><text x=\"" << kLeft - 8 << "\" y=\"" << y + 4
                << "\" font-size=\"12\" text-anchor=\"end\">" << Util::Convert(std::pow(10.0, d)) << "</text>\n";
        }
        const double hours = hours_;
        // Grid spacing in seconds, chosen to keep the number of lines small: 5 or 10 minutes for
        // short runs, an hour up to 8 hours, then whole hours, so 24 hours gives a line every 3.
        const double step = hours <= 0.5 ? 300 : hours <= 2 ? 600 : hours <= 8 ? 3600 : 3600 * std::ceil(hours / 8);
        // The extra second lets the last line appear at the right edge despite rounding in hours.
        for (double t = 0; t <= hours * 3600 + 1; t += step) {
            const double x = X(t);
            svg << "<line x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x << "\" y2=\"" << bottom
                << "\" stroke=\"#e6e6ea\"/>";
            if (index == 1)
                svg << "<text x=\"" << x << "\" y=\"" << bottom + 18 << "\" font-size=\"12\" text-anchor=\"middle\">"
                    << Clock(t).substr(0, Clock(t).size() - 3) << "</text>";
            svg << "\n";
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const char* colour = colours[r % 2];
            for (const SimulationEvent& e : runs[r]->events)
                if (e.what.rfind("group ", 0) == 0)
                    svg << "<line x1=\"" << X(e.seconds) << "\" y1=\"" << top << "\" x2=\"" << X(e.seconds) << "\" y2=\""
                        << bottom << "\" stroke=\"" << colour << "\" stroke-opacity=\"0.5\" stroke-dasharray=\"2 3\"/>\n";
            // The thin curve goes first so that the thick one lies on top of it.
            for (Value v : {second, value}) {
                if (!v) continue;
                // The thin variant's text closes the stroke-width quote itself and opens
                // stroke-opacity; the quote written after it closes whichever attribute is open.
                svg << "<path fill=\"none\" stroke=\"" << colour << "\" stroke-width=\""
                    << (v == value ? "2.5" : "1\" stroke-opacity=\"0.45") << "\""
                    << (r ? " stroke-dasharray=\"6 3\"" : "") << " d=\"";
                char sep = 'M';
                for (const SimulationSample& x : runs[r]->samples) {
                    svg << sep << X(x.seconds) << ',' << Y(v(x)) << ' ';
                    sep = 'L';
                }
                svg << "\"/>\n";
            }
        }
        if (index == 1)
            svg << "<text x=\"" << (kLeft + kWidth - kRight) / 2 << "\" y=\"" << bottom + 38
                << "\" font-size=\"13\" text-anchor=\"middle\">time played (h:mm); dotted lines: a group completed</text>\n";
    }

    double hours_;
};

double CoinsAt(const SimulationRun& run, double seconds) {
    // Samples are in time order, so the last one not after the asked time wins; with none, the
    // answer is 0. The small tolerance admits a sample whose summed-up time lands a hair past the
    // mark.
    double coins = 0;
    for (const SimulationSample& s : run.samples)
        if (s.seconds <= seconds + 1e-6) coins = s.coins;
    return coins;
}

// Milestones of a run, keyed so two runs line up: "bought Squat", "group 1 open", "body stage 2".
std::vector<std::pair<std::string, double>> Milestones(const SimulationRun& run) {
    std::vector<std::pair<std::string, double>> out;
    for (const SimulationEvent& e : run.events) {
        std::string key = e.what;
        // The price is dropped, since it may differ between tables: "bought X (T, group 1) for
        // 500" becomes "bought X (T, group 1)". Likewise "group 1 complete, group 2 open" becomes
        // "group 2 open". Body stages stay as they are.
        if (key.rfind("bought ", 0) == 0) key = key.substr(0, key.find(") for ") + 1);
        else if (key.rfind("group ", 0) == 0) key = key.substr(key.find(", ") + 2);
        out.emplace_back(key, e.seconds);
    }
    return out;
}

void PrintRun(const SimulationRun& run, std::ostream& out) {
    out << "\n" << run.label << "\n";
    for (const SimulationEvent& e : run.events) out << "  " << Clock(e.seconds) << "  " << e.what << "\n";
}

// Rows follow the first run's order, and milestones reached only by the second come after them.
// The column heads are fixed, so a must be the built-in run and b the document's.
void PrintSideBySide(const SimulationRun& a, const SimulationRun& b, std::ostream& out) {
    const auto ma = Milestones(a), mb = Milestones(b);
    std::vector<std::string> keys;
    for (const auto& [k, t] : ma) keys.push_back(k);
    for (const auto& [k, t] : mb)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    // Gives the time of the first match, or a dash when the run did not reach the milestone.
    const auto find = [](const std::vector<std::pair<std::string, double>>& m, const std::string& k) {
        for (const auto& [key, t] : m)
            if (key == k) return Clock(t);
        return std::string("-");
    };
    char buf[256];
    std::snprintf(buf, sizeof buf, "\n  %-46s %12s %12s\n", "", "built-in", "document");
    out << buf;
    for (const std::string& k : keys) {
        std::snprintf(buf, sizeof buf, "  %-46s %12s %12s\n", k.substr(0, 46).c_str(), find(ma, k).c_str(),
                      find(mb, k).c_str());
        out << buf;
    }
}

void PrintCoins(const std::vector<const SimulationRun*>& runs, double hours, std::ostream& out) {
    std::vector<double> marks;
    // Strictly below the run length, which is added itself afterwards, so no column appears twice:
    // one hour gives 0:15, 0:30 and 1:00.
    for (double m : {0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 24.0})
        if (m < hours) marks.push_back(m);
    marks.push_back(hours);
    char cell[64];
    std::snprintf(cell, sizeof cell, "\n  %-28s", "coins (balance) after");
    out << cell;
    for (double m : marks) {
        std::snprintf(cell, sizeof cell, " %8s", Clock(m * 3600).substr(0, Clock(m * 3600).size() - 3).c_str());
        out << cell;
    }
    out << "\n";
    for (const SimulationRun* run : runs) {
        std::snprintf(cell, sizeof cell, "  %-28s", run->label.substr(0, 28).c_str());
        out << cell;
        for (double m : marks) {
            std::snprintf(cell, sizeof cell, " %8s", Util::Convert(CoinsAt(*run, m * 3600)).c_str());
            out << cell;
        }
        out << "\n";
    }
}

}  // namespace

bool WriteSimulationSvg(const std::vector<const SimulationRun*>& runs, const std::string& path, std::string& error) {
    double hours = 0;
    // The time axis fits the longest run; the last sample marks a run's end.
    for (const SimulationRun* run : runs)
        if (!run->samples.empty()) hours = std::max(hours, run->samples.back().seconds / 3600.0);
    std::ofstream out(path);
    out << Plot(hours).Svg(runs);
    out.flush();
    // One test covers a failed open and a failed write, because a stream that did not open ignores
    // what is sent to it and stays failed.
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

int RunSimulate(const SimulateOptions& options, std::ostream& out) {
    // Written as negated comparisons so that NaN is refused too. Zero taps is allowed and means
    // income without tapping.
    if (!(options.hours > 0) || options.hours > 1000 || !(options.tapsPerSecond >= 0) || options.tapsPerSecond > 60) {
        out << "simulate: --hours must be above 0 and at most 1000, --taps-per-second 0 to 60\n";
        return 2;
    }
    std::shared_ptr<RemoteDocument> document;
    if (!options.configFile.empty()) {
        std::string text, error;
        if (!ReadTextFile(options.configFile, kMaxConfigBytes, text, error)) {
            out << error << "\n";
            return 2;
        }
        document = std::make_shared<RemoteDocument>(ParseRemoteDocument(text));
        if (!document->ok) {
            out << options.configFile << ": " << document->error << "\n";
            return 2;
        }
    }
    std::error_code ec;
    // A folder that already exists is no error. This comes after the document has been read and
    // parsed, so a bad document leaves no new folder behind.
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        out << options.outDir << ": the folder cannot be made (" << ec.message() << ")\n";
        return 2;
    }

    char head[160];
    std::snprintf(head, sizeof head, "Simulating %g h of play at %g taps a second", options.hours, options.tapsPerSecond);
    out << head << (document ? ", built-in tables and " + options.configFile : std::string()) << "\n";
    std::vector<SimulationRun> runs;
    runs.push_back(Simulate(options, nullptr, "built-in tables"));
    if (document) runs.push_back(Simulate(options, document, options.configFile));

    int rc = 0;
    // Points into runs, which must not grow from here on, or the pointers would dangle.
    std::vector<const SimulationRun*> done;
    for (const SimulationRun& run : runs) {
        if (!run.ok) {
            out << run.label << ": the simulation failed: " << run.error << "\n";
            // A failed run does not stop the report of the other one; the status is remembered
            // until the end. A file that cannot be written returns 2 at once instead.
            rc = 1;
            continue;
        }
        done.push_back(&run);
        PrintRun(run, out);
        for (const std::string& note : run.tableNotes) out << "  (" << note << ")\n";
    }
    if (done.size() == 2) PrintSideBySide(*done[0], *done[1], out);
    if (!done.empty()) PrintCoins(done, options.hours, out);

    std::string error;
    const std::filesystem::path dir(options.outDir);
    for (std::size_t i = 0; i < done.size(); ++i) {
        const std::string csv = (dir / (i == 0 ? "simulation.csv" : "simulation-config.csv")).string();
        if (!WriteSimulationCsv(*done[i], csv, error)) {
            out << error << "\n";
            return 2;
        }
        out << "\nCSV: " << csv;
    }
    if (!done.empty()) {
        const std::string svg = (dir / "simulation.svg").string();
        if (!WriteSimulationSvg(done, svg, error)) {
            out << error << "\n";
            return 2;
        }
        out << "\nPlot: " << svg << "\n";
    }
    for (const SimulationRun* run : done) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: %g h of play simulated in %.2f s\n", run->label.c_str(), options.hours,
                      run->wallSeconds);
        out << buf;
    }
    return rc;
}

}  // namespace ironpulse
