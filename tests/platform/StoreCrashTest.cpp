// The real game is killed (SIGKILL) right after each of its store writes in turn, through a
// scripted session, until the session runs to its end. Every store the kills leave behind
// must pass SQLite's integrity check and be whole: no coins taken without what they bought,
// no level, exercise or group without its price or its reason, no room, decoration or accessory
// without its diamonds nor diamonds without what they bought, no half-written first start,
// client choice, daily claim or achievement level. Both are checked on each survivor and on
// what changed since the survivor of the write before, which is one write or one whole batch.
// A reward is saved with what it uses up: the day's money with the day, a milestone's coins
// with the milestone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"

// POSIX leaves the declaration of environ to the program. Start copies the parent's environment
// from it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kGenders[] = {"MaleScrawny", "Female", "MaleFat"};
const char* const kTypes[] = {"Arm", "Leg", "Body"};

// One saved row as the file holds it.
struct Row {
    int type = 0;  // the store's kind column: 1 int, 2 float, 3 text
    std::string text;
    // Compares kind and text together, so a value rewritten under another kind counts as changed
    // even when its text stays the same.
    bool operator==(const Row&) const = default;
};
using Rows = std::map<std::string, Row>;

// Read-only mode keeps the reading from creating or altering a store. When the file can't be
// opened or has no prefs table, the map comes back empty, which is also how a base directory with
// no store yet is represented.
Rows ReadRows(const fs::path& file) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                // A NULL value comes back as a null pointer, from which a std::string must not be
                // built, so it is kept as empty text. SQLite's text pointers last only until the
                // next step or finalize, hence the copies.
                const unsigned char* v = sqlite3_column_text(st, 2);
                rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {
                    sqlite3_column_int(st, 1), v ? reinterpret_cast<const char*>(v) : ""};
            }
        // Must come before the close, because sqlite3_close refuses a connection that still has
        // statements. Finalizing null after a failed prepare does nothing.
        sqlite3_finalize(st);
    }
    // Outside the success branch because sqlite3_open_v2 usually hands out a handle even when it
    // fails.
    sqlite3_close(db);
    return rows;
}

// Parses the saved text whatever its kind column says: "12.5" gives 12.5, and text that doesn't
// start with a number gives 0. Only a missing row gives nullopt.
std::optional<double> Number(const Rows& rows, const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end()) return std::nullopt;
    return std::strtod(it->second.text.c_str(), nullptr);
}

double NumberOr0(const Rows& rows, const std::string& key) { return Number(rows, key).value_or(0); }

// What one kill point added to the one before.
class Change {
public:
    Change(const Rows& before, const Rows& after) : before_(before), after_(after) {}
    bool Touches(const std::string& key) const {
        auto b = before_.find(key), a = after_.find(key);
        if ((b == before_.end()) != (a == after_.end())) return true;
        return b != before_.end() && !(b->second == a->second);
    }
    const Rows& before() const { return before_; }
    const Rows& after() const { return after_; }
    bool Created(const std::string& key) const { return !before_.contains(key) && after_.contains(key); }
    bool Rose(const std::string& key) const { return NumberOr0(after_, key) > NumberOr0(before_, key); }
    bool Fell(const std::string& key) const {
        return before_.contains(key) && after_.contains(key) && NumberOr0(after_, key) < NumberOr0(before_, key);
    }
    bool BecameOne(const std::string& key) const { return Touches(key) && NumberOr0(after_, key) == 1; }
    std::string Describe() const {
        std::ostringstream out;
        for (const auto& [key, row] : after_)
            if (Touches(key)) out << "  " << key << ": " << Text(before_, key) << " -> " << row.text << "\n";
        for (const auto& [key, row] : before_)
            if (!after_.contains(key)) out << "  " << key << ": " << row.text << " -> (gone)\n";
        return out.str();
    }

private:
    static std::string Text(const Rows& rows, const std::string& key) {
        auto it = rows.find(key);
        return it == rows.end() ? "(none)" : it->second.text;
    }
    // References, not copies: both row maps must outlive the Change and stay unmodified while it
    // is used.
    const Rows& before_;
    const Rows& after_;
};

// Joins the parts without a separator, so "LockGroup", "Female" and "2" give "LockGroupFemale2".
std::string Key(const char* prefix, const char* a, const std::string& b = "") { return prefix + std::string(a) + b; }

bool AnyLevelRose(const Change& c, const char* g) {
    for (const char* t : kTypes)
        if (c.Rose(Key("LevelSpeedExcercise", g, t)) || c.Rose(Key("LevelWeightExcercise", g, t))) return true;
    return false;
}

// Needs a rise in all six levels, speed and weight for each of the three types, whereas
// AnyLevelRose is content with one.
bool AllLevelsRose(const Change& c, const char* g) {
    for (const char* t : kTypes)
        if (!c.Rose(Key("LevelSpeedExcercise", g, t)) || !c.Rose(Key("LevelWeightExcercise", g, t))) return false;
    return true;
}

// Gives 17 keys: two shared ones and five for each of the three genders. Both checks compare their
// counts with the size of this list, so a key added here is covered by both.
std::vector<std::string> FirstStartKeys() {
    std::vector<std::string> keys = {"UnlockRoom0", "DayGame"};
    for (const char* g : kGenders)
        for (const char* prefix : {"MoneyCurent", "DiamondCurent", "_FillWater", "_Stamina", "_DayGame"})
            keys.push_back(Key(prefix, g));
    return keys;
}

// Problems of one survivor on its own.
std::vector<std::string> WholeOnItsOwn(const Rows& s) {
    std::vector<std::string> problems;
    int firstStart = 0;
    for (const std::string& key : FirstStartKeys()) firstStart += s.contains(key);
    // Either none or all 17 keys may exist. A survivor with 9 of them was cut in the middle of the
    // first start.
    if (firstStart != 0 && firstStart != static_cast<int>(FirstStartKeys().size()))
        problems.push_back("only part of the first-start balances is saved");
    if (NumberOr0(s, "FirtOpen") >= 1 && NumberOr0(s, "isShowTutorial") != 1)
        problems.push_back("a client is chosen but the tutorial flag of the choice is missing");
    for (const char* g : kGenders) {
        for (int k = 1; k <= 4; ++k) {
            // Group k asks for at least 20 * k in both levels of every type: with group 2 open, a
            // speed level of 39 is a problem and 40 is not. The report is made per type, so one
            // group can appear up to three times.
            if (NumberOr0(s, Key("LockGroup", g, std::to_string(k))) != 1) continue;
            for (const char* t : kTypes)
                if (NumberOr0(s, Key("LevelSpeedExcercise", g, t)) < 20 * k ||
                    NumberOr0(s, Key("LevelWeightExcercise", g, t)) < 20 * k)
                    problems.push_back(Key("LockGroup", g, std::to_string(k)) + " is open below its levels");
        }
        bool anyType = false;
        // One unlocked type of this gender is enough for any of its exercises. The check doesn't
        // tie an exercise number to a particular type.
        for (const char* t : kTypes) anyType = anyType || NumberOr0(s, Key("UnlockType", g, t)) == 1;
        for (int n = 1; n < 30; ++n)
            if (NumberOr0(s, Key("LockEx", g, std::to_string(n))) == 1 && !anyType)
                problems.push_back(Key("LockEx", g, std::to_string(n)) + " is bought without its type");
    }
    return problems;
}

// Problems of what changed between two survivors.
std::vector<std::string> WholeChange(const Change& c) {
    std::vector<std::string> problems;
    for (const char* g : kGenders) {
        const std::string money = Key("MoneyCurent", g);
        bool exerciseBought = false;
        for (int n = 1; n < 30; ++n) {
            const std::string ex = Key("LockEx", g, std::to_string(n));
            if (!c.BecameOne(ex)) continue;
            exerciseBought = true;
            if (!c.Fell(money)) problems.push_back(ex + " bought without its price");
            if (!c.after().contains("DateTimeUnlock")) problems.push_back(ex + " bought without its purchase time");
        }
        const bool levelRose = AnyLevelRose(c, g);
        if (c.Fell(money) && !levelRose && !exerciseBought) problems.push_back(money + " taken for nothing");
        bool groupCompleted = false;
        for (int k = 1; k <= 4; ++k) {
            if (!c.BecameOne(Key("LockGroup", g, std::to_string(k)))) continue;
            groupCompleted = true;
            if (!AllLevelsRose(c, g)) problems.push_back("group " + std::to_string(k) + " opened without its levels");
        }
        if (levelRose && !c.Fell(money) && !groupCompleted) problems.push_back("a level rose without its price");
        // A fight won: the ladder's step and the prize are one save (each client climbs the
        // ladder of its CharCurent value; the third gender never fights).
        const std::string client(g);
        if (client != "MaleFat") {
            const std::string ladder = std::string("CurrentOpponentID") + (client == "Female" ? "1" : "0");
            if ((c.Rose(ladder) || (c.BecameOne("IsWinAllOpponent") && NumberOr0(c.after(), "CharCurent") == (client == "Female"))) &&
                !c.Rose(money))
                problems.push_back(ladder + " moved on without its prize");
        }
        // A reward and what it uses up are one batch: the day with its money, a milestone with its coins.
        if (c.Rose(Key("_DayGame", g)) && !c.Rose(money)) problems.push_back("the day was used up without its money");
        if (c.Rose(Key("_DayGame", g)) && NumberOr0(c.after(), Key("_TimeDayGame", g)) != 0)
            problems.push_back("the day number rose without the day starting again");
    }
    const auto pending = [&](const Rows& rows) { return Number(rows, "WeightRewardPending").value_or(-1); };
    const bool collected = pending(c.before()) >= 0 && pending(c.after()) < 0;
    if (collected && !c.Rose("MoneyCurentMaleScrawny") && !c.Rose("MoneyCurentFemale"))
        problems.push_back("a milestone was collected without its coins");
    // Diamonds buy rooms, decorations, accessories, water and stamina: never one without the other.
    std::vector<std::string> bought;
    for (int r = 0; r < 5; ++r) {
        if (r > 0 && c.BecameOne(Key("UnlockRoom", std::to_string(r).c_str()))) bought.push_back("room " + std::to_string(r));
        for (int d = 0; d < 6; ++d)
            if (c.BecameOne("UnlockDeco" + std::to_string(r) + std::to_string(d)))
                bought.push_back("decoration " + std::to_string(d) + " of room " + std::to_string(r));
    }
    for (const char* g : kGenders)
        for (int a = 0; a < 6; ++a)
            if (c.BecameOne(Key("UnlockAcc", g, std::to_string(a)))) bought.push_back(Key("accessory ", g, std::to_string(a)));
    bool diamondsFell = false;
    for (const char* g : kGenders) {
        if (!c.Fell(Key("DiamondCurent", g))) continue;
        diamondsFell = true;
        if (bought.empty() && !c.Rose(Key("_FillWater", g)) && !c.Rose(Key("_Stamina", g)))
            problems.push_back(Key("DiamondCurent", g) + " taken for nothing");
    }
    for (const std::string& item : bought)
        if (!diamondsFell) problems.push_back(item + " owned without its price");
    if (bought.size() > 1) problems.push_back("two purchases saved as one");
    for (const char* flag : {"isTutUpgradeSpeed", "isTutUpgradeWeight"})
        if (c.BecameOne(flag) && !AnyLevelRose(c, "MaleScrawny") && !AnyLevelRose(c, "Female"))
            problems.push_back(std::string(flag) + " done without its upgrade");
    int created = 0;
    for (const std::string& key : FirstStartKeys()) created += c.Created(key);
    if (created != 0 && created != static_cast<int>(FirstStartKeys().size()))
        problems.push_back("the first-start balances were saved in parts");
    // A daily claim: the calendar's keys and its reward together (slot 1 pays coins, slot 2 water
    // and diamonds); an achievement level: its diamonds with it.
    const bool claimed = c.Rose("TotalDayClaimed");
    if (claimed != c.Touches("dailyDay") || claimed != c.Touches("DailyClaimedDays"))
        problems.push_back("a daily claim was saved in parts");
    if (claimed && !(NumberOr0(c.after(), "IsClaimDailyReward") == 1 && c.Touches("day")))
        problems.push_back("a daily claim was saved without its date");
    const std::string boy = "MaleScrawny";
    if (claimed && !c.Rose("MoneyCurent" + boy) && !c.Rose("DiamondCurent" + boy))
        problems.push_back("a daily claim was saved without its reward");
    const bool levelUp = c.Rose("LevelAchi1") || c.BecameOne("CompliteMission1");
    if (levelUp && !c.Rose("DiamondCurent" + boy)) problems.push_back("an achievement level rose without its diamonds");
    if (c.Touches("FirtOpen") && NumberOr0(c.after(), "FirtOpen") == 1 &&
        !(c.BecameOne("isShowTutorial") && c.Touches("CharCurent") && c.Touches("CurrentPlayerNameFemale")))
        problems.push_back("the client choice was saved in parts");
    return problems;
}

struct Session {
    // Also becomes the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    const char* base;    // a script run first, without kills, to set up the saved state (or null)
    const char* script;  // the session that is killed at every write
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Session. Without it, failures would print the struct's raw bytes.
void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

// A finished run of the game: killed by its write hook, or its exit status.
struct GameRun {
    bool killed = false;
    // Stays -1 when there is no exit status, as after a signal.
    int exitCode = -1;
};

class StoreCrashTest : public ::testing::TestWithParam<Session> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ironpulse-crash-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is only known after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the tear-down.
        std::error_code ec;
        fs::remove_all(work_, ec);
    }

    static fs::path Script(const char* name) { return fs::path(IRONPULSE_CRASH_SCRIPTS) / name; }

    // The session for one run, its wall clock set back by the time since the set-up ended: every
    // run starts as soon after the set-up's exit as the first one did, however long the runs
    // before it took (a slow build running them past 30 s would otherwise be offered the
    // offline earnings, and its clicks would land on that popup).
    static fs::path SessionScript(const fs::path& dir, const char* name,
                                  std::chrono::steady_clock::time_point setUpEnded) {
        using std::chrono::seconds, std::chrono::steady_clock;
        const long away = std::chrono::duration_cast<seconds>(steady_clock::now() - setUpEnded).count();
        if (away < 1) return Script(name);
        std::ifstream in(Script(name));
        std::stringstream text;
        text << in.rdbuf();
        const fs::path out = dir / "session.ips";
        std::ofstream(out) << "clock -" << away << "\n" << text.str();
        return out;
    }

    // Starts the game on `dataDir` with `script`; killAfter 0 runs without the hook.
    static pid_t Start(const fs::path& dataDir, const fs::path& script, long killAfter) {
        std::vector<std::string> env;
        // Drops inherited IRONPULSE_ variables, so a setting in the developer's shell, such as a
        // leftover kill count, can't alter the runs. The hook's own variable is added afterwards.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("IRONPULSE_", 0) != 0) env.emplace_back(*e);
        env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("SDL_AUDIODRIVER=dummy");
        if (killAfter > 0) env.push_back("IRONPULSE_KILL_AFTER_WRITES=" + std::to_string(killAfter));
        // The seed is the same for every run because survivor n is compared with survivor n - 1,
        // which comes from another process. The comparison means something only if both made the
        // same writes in the same order.
        std::vector<std::string> args = {IRONPULSE_BINARY, "--headless",   "--test-config", "--seed",
                                         "7",              "--data-dir",   dataDir.string(), "--script",
                                         script.string()};
        // These pointers lead into the strings of args and env, so both vectors must be complete
        // first: growing them later could move the strings.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // posix_spawn returns its error instead of setting errno, and the pid is unspecified after
        // a failure, so it is reset to -1 for the caller to test.
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }

    static GameRun Wait(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return {};
        // Only SIGKILL counts as the hook's work. A run ended by another signal, such as a
        // segmentation fault, is reported as not killed with exit code -1, so it can't pass for a
        // clean end.
        if (WIFSIGNALED(status)) return GameRun{WTERMSIG(status) == SIGKILL, -1};
        return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    fs::path work_;
};

TEST_P(StoreCrashTest, EverySurvivorOfAKillAtEachWriteIsWhole) {
    const Session& session = GetParam();
    const fs::path base = work_ / "base";
    fs::create_directories(base);
    if (session.base) {
        const GameRun setUp = Wait(Start(base, Script(session.base), 0));
        ASSERT_EQ(setUp.exitCode, 0) << "the set-up script " << session.base << " failed";
    }
    const auto setUpEnded = std::chrono::steady_clock::now();

    // Kill points 1, 2, ... run a few at a time, until a run gets through the whole session.
    // Every started game is waited for, whatever happens, so none outlives this test.
    constexpr long kParallel = 4;
    constexpr long kMostWrites = 2000;
    std::map<long, GameRun> runs;
    std::map<pid_t, long> running;
    long next = 1, finishedAt = 0;
    std::string failure;
    auto dirOf = [&](long n) { return work_ / ("kill-" + std::to_string(n)); };
    while (true) {
        while (failure.empty() && (finishedAt == 0 || next < finishedAt) && next < kMostWrites &&
               static_cast<long>(running.size()) < kParallel) {
            fs::copy(base, dirOf(next), fs::copy_options::recursive);
            const fs::path script =
                session.base ? SessionScript(dirOf(next), session.script, setUpEnded) : Script(session.script);
            const pid_t pid = Start(dirOf(next), script, next);
            if (pid <= 0) {
                failure = std::string("cannot start ") + IRONPULSE_BINARY;
                break;
            }
            running[pid] = next++;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const long n = it->second;
        running.erase(it);
        const GameRun run{WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
        runs[n] = run;
        if (run.killed) continue;
        if (run.exitCode != 0 && failure.empty())
            failure = "the session failed with the kill due after write " + std::to_string(n) +
                      " (run it again with IRONPULSE_KILL_AFTER_WRITES=" + std::to_string(n) + ")";
        if (finishedAt == 0 || n < finishedAt) finishedAt = n;
    }
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_NE(finishedAt, 0) << "the session did not end within " << kMostWrites << " writes";
    ASSERT_GT(finishedAt, 1) << "the session wrote nothing";

    Rows before = ReadRows(base / "prefs.db");
    for (long n = 1; n < finishedAt; ++n) {
        ASSERT_TRUE(runs[n].killed) << "run " << n << " was not killed by the hook";
        const fs::path file = dirOf(n) / "prefs.db";
        EXPECT_EQ(eng::SqlitePreferenceStore::CheckIntegrity(file.string()), "ok") << "killed after write " << n;
        const Rows after = ReadRows(file);
        const Change change(before, after);
        std::vector<std::string> problems = WholeOnItsOwn(after);
        for (std::string& p : WholeChange(change)) problems.push_back(std::move(p));
        for (const std::string& p : problems)
            ADD_FAILURE() << "killed after write " << n << ": " << p << "\nchanged since write " << n - 1 << ":\n"
                          << change.Describe();
        before = after;
    }
    std::cout << "[ crash    ] " << session.name << ": killed at each of " << finishedAt - 1 << " writes\n";
}

INSTANTIATE_TEST_SUITE_P(Sessions, StoreCrashTest,
                         ::testing::Values(Session{"FirstStart", nullptr, "first_start.ips"},
                                           Session{"Purchases", "purchases_base.ips", "purchases.ips"},
                                           Session{"Fight", "fight_base.ips", "fight.ips"},
                                           Session{"IdleRewards", "idle_rewards_base.ips", "idle_rewards.ips"},
                                           Session{"Claims", "claims_base.ips", "claims.ips"},
                                           Session{"Shop", "shop_base.ips", "shop.ips"}),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace
