// Both preference stores keep one contract; the SQLite store must also keep it across
// a reopen, and hold up against damaged files, read-only folders, a full disk and a
// process killed right after a set.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using eng::IPreferenceStore;
using eng::MemoryPreferenceStore;
using eng::SqlitePreferenceStore;

namespace {

// A fresh folder per test, removed afterwards even when a test left it read-only.
class TempDir {
public:
    // mkdtemp replaces the six X characters in place and creates the folder under that unique
    // name, so the pattern must be a writable string and two tests running at once get separate
    // folders. A failure throws, so no test body runs without its folder.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ironpulse-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // Write permission has to come back on the folders before their entries can be deleted, so the
    // top folder is opened up first and its contents after it. Each step takes an error code
    // because a destructor must not throw.
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        // A range-for would call the throwing increment. With increment(ec) a failure turns the
        // iterator into the end iterator and the loop simply stops.
        for (auto it = fs::recursive_directory_iterator(path_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object's store
    // still has files open in it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Error lines reach stderr whether or not a world is running (the world's log echoes them).
class StderrCapture {
public:
    // The redirection works on the descriptor, not on a C++ stream, so text written through stdio,
    // std::cerr or plain write all lands in the temporary file. The flush comes first so that text
    // buffered before the capture still goes to the real stderr.
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    // Stop puts the real stderr back even when a test returned early and never called Lines. It
    // must run before the file is closed.
    ~StderrCapture() {
        Stop();
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Calling this ends the capture, so later errors go to the real stderr again. Callers destroy
    // their store first, so that a line logged while closing is counted too.
    std::vector<std::string> Lines() {
        Stop();
        std::vector<std::string> lines;
        // The duplicated descriptor shares one file offset with file_, which therefore stands at
        // the end of the captured text; without the rewind nothing would be read.
        std::rewind(file_);
        char buf[4096];
        std::string line;
        while (std::fgets(buf, sizeof buf, file_)) {
            line += buf;
            // fgets hands over at most 4095 characters at a time, so a longer log line arrives in
            // pieces. They are joined until the newline comes, and a last line without a newline
            // is added after the loop.
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                lines.push_back(line);
                line.clear();
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

private:
    // saved_ is -1 once stderr is restored, which makes a second call harmless: Lines and the
    // destructor both come here. The flush must precede dup2, or text still in the buffer would go
    // to the terminal instead of the file.
    void Stop() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// "Key" + std::to_string(i) trips a false -Wrestrict in g++ 12 at -O3.
std::string Numbered(std::string prefix, std::size_t n) {
    prefix += std::to_string(n);
    return prefix;
}

// A file that does not exist or cannot be opened gives an empty string, the same as an empty file;
// callers that must tell these apart check fs::exists themselves.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The C++ standard fixes the output of mt19937, so the same length and seed give the same bytes on
// each call. Tests rely on this to build the expected contents again instead of keeping them.
std::string Garbage(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// Files next to `file` that the store moved aside as damaged (not their -wal/-shm companions).
std::vector<fs::path> DamagedCopies(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test. For
        // prefs.db it accepts names starting with "prefs.db.damaged-" and leaves out the log and
        // index files that moved along with the database.
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// ---------------------------------------------------------------------------------------
// The shared contract, run on both stores.

struct MemoryBackend {
    // The folder is ignored; the parameter is there so that the fixture can build both backends
    // with the same expression.
    explicit MemoryBackend(const fs::path&) {}
    IPreferenceStore& store() { return store_; }
    void Reopen() {}  // a memory store has no file: "reopened" is the same store
    MemoryPreferenceStore store_;
};

// The store lives behind a pointer because Reopen has to destroy it and make another on the same
// path. A reference taken from store() is therefore dead after Reopen and must be fetched again.
struct SqliteBackend {
    // A nested path, so every test also covers the creation of missing folders.
    explicit SqliteBackend(const fs::path& dir) : file_((dir / "saves" / "profile" / "prefs.db").string()) {
        Reopen();
    }
    IPreferenceStore& store() { return *store_; }
    void Reopen() {
        // The old store is closed before the new one opens. Assigning directly would open the
        // second connection while the first was still alive, and the values could then come from a
        // file that was never closed.
        store_.reset();
        std::string notice;
        store_ = SqlitePreferenceStore::Open(file_, &notice);
        EXPECT_EQ(notice, "") << "a healthy file must open without a notice";
        EXPECT_TRUE(store_->IsPersistent());
    }
    std::string file_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// GoogleTest asks this for the suffix of each typed suite, so results read as Memory and Sqlite
// instead of the bare indexes 0 and 1.
struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

// Each contract test is compiled once per backend. A test writes through store(), then passes its
// expectations to ExpectLiveAndReopened, which runs them before and after the backend is reopened.
template <class Backend>
class PreferenceStoreContract : public ::testing::Test {
protected:
    IPreferenceStore& store() { return backend_.store(); }
    // Every expectation must hold on the live store and again on the store reopened from its file.
    void ExpectLiveAndReopened(const std::function<void(IPreferenceStore&)>& check) {
        {
            SCOPED_TRACE("live store");
            check(store());
        }
        // The check runs on both sides of this call, so it should only read: a write inside it
        // would change what the second pass sees. It receives the store as an argument because the
        // SQLite one is a new object by then.
        backend_.Reopen();
        {
            SCOPED_TRACE("reopened store");
            check(store());
        }
    }

    // Members are destroyed in reverse order, so declaring the folder before the backend closes
    // the database before its folder is deleted. The backend's initializer also needs the folder
    // to exist already.
    TempDir dir_;
    Backend backend_{dir_.path()};
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreContract, Backends, BackendNames);

TYPED_TEST(PreferenceStoreContract, UnwrittenKeysReadTheGivenDefault) {
    // The fixture is a template base here, so its members are found only through this->. One
    // written key gives HasKey a true case beside the false one.
    this->store().SetInt("Written", 1);
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        EXPECT_EQ(s.GetInt("MoneyCurentFemale", 7), 7);
        EXPECT_EQ(s.GetFloat("MoneyCurentFemale", 2.5f), 2.5f);
        EXPECT_EQ(s.GetString("MoneyCurentFemale", "none"), "none");
        EXPECT_FALSE(s.HasKey("MoneyCurentFemale"));
        EXPECT_TRUE(s.HasKey("Written"));
    });
}

TYPED_TEST(PreferenceStoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    this->store().SetInt("AnInt", 5);
    this->store().SetFloat("AFloat", 1.5f);
    this->store().SetString("AText", "12");
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        EXPECT_EQ(s.GetInt("AnInt", -1), 5);
        EXPECT_EQ(s.GetFloat("AnInt", -1.f), -1.f);
        EXPECT_EQ(s.GetString("AnInt", "d"), "d");
        EXPECT_EQ(s.GetFloat("AFloat", -1.f), 1.5f);
        EXPECT_EQ(s.GetInt("AFloat", -1), -1);
        EXPECT_EQ(s.GetString("AFloat", "d"), "d");
        EXPECT_EQ(s.GetString("AText", "d"), "12");
        EXPECT_EQ(s.GetInt("AText", -1), -1);  // a number in a text is still a text
        EXPECT_EQ(s.GetFloat("AText", -1.f), -1.f);
        // HasKey answers whether the key exists under whatever type, so it stays true for keys
        // whose reads with another type fell back to the default.
        EXPECT_TRUE(s.HasKey("AnInt") && s.HasKey("AFloat") && s.HasKey("AText"));
    });
}

TYPED_TEST(PreferenceStoreContract, ASetReplacesTheValueAndItsType) {
    this->store().SetInt("Level", 3);
    this->store().SetInt("Level", 4);
    this->store().SetInt("Mixed", 3);
    // The key changes from an int to a text. Afterwards the old int must not be readable any more:
    // GetInt gives the default -1, not 3.
    this->store().SetString("Mixed", "three");
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        EXPECT_EQ(s.GetInt("Level", 0), 4);
        EXPECT_EQ(s.GetString("Mixed", ""), "three");
        EXPECT_EQ(s.GetInt("Mixed", -1), -1);
    });
}

TYPED_TEST(PreferenceStoreContract, KeysAreCaseSensitive) {
    // Two keys that differ in case alone hold 1 and 2. A lookup that ignored case would let the
    // second set overwrite the first, and would also find the third spelling, which was never
    // written.
    this->store().SetInt("UnlockRoom0", 1);
    this->store().SetInt("unlockroom0", 2);
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        EXPECT_EQ(s.GetInt("UnlockRoom0", 0), 1);
        EXPECT_EQ(s.GetInt("unlockroom0", 0), 2);
        EXPECT_FALSE(s.HasKey("UNLOCKROOM0"));
    });
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    this->store().SetInt("Keep", 1);
    this->store().SetString("Drop", "x");
    this->store().DeleteKey("Drop");
    // Deleting a key that was never written must do nothing and must not disturb the other keys.
    this->store().DeleteKey("NeverWritten");
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("Drop"));
        EXPECT_EQ(s.GetString("Drop", "gone"), "gone");
        EXPECT_EQ(s.GetInt("Keep", 0), 1);
    });
}

TYPED_TEST(PreferenceStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (int i = 0; i < 20; ++i) this->store().SetInt(Numbered("Key", i), i);
    this->store().DeleteAll();
    // A set right after DeleteAll shows that the store itself is still there, not just that the
    // twenty keys are gone.
    this->store().SetFloat("After", 0.5f);
    this->ExpectLiveAndReopened([](IPreferenceStore& s) {
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(s.HasKey(Numbered("Key", i))) << i;
        EXPECT_EQ(s.GetFloat("After", 0.f), 0.5f);
    });
}

TYPED_TEST(PreferenceStoreContract, IntsAndFloatsRoundTripExactly) {
    // The two limits are -2147483648 and 2147483647, the whole range of a 32-bit int, so a
    // conversion that narrows or loses the sign shows at once.
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()};
    // Widening a float to a double and narrowing it back is exact, so a REAL column can hold all
    // of these. The list covers signed zero, fractions with no exact binary form, the smallest
    // subnormal, both ends of the range and both infinities.
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       0.1f,
                                       1.f / 3.f,
                                       -123456.789f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < ints.size(); ++i) this->store().SetInt(Numbered("i", i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) this->store().SetFloat(Numbered("f", i), floats[i]);
    // NaN is kept out of the list because only its being a NaN is checked, not its bits. SQLite
    // turns a NaN bound as a double into NULL, so this value needs care on its way to the file.
    this->store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->ExpectLiveAndReopened([&](IPreferenceStore& s) {
        // The default 42 is not among the written values, so a lost key cannot pass for a correct
        // read.
        for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s.GetInt(Numbered("i", i), 42), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float got = s.GetFloat(Numbered("f", i), 42.f);
            // Bit for bit: tells -0 from 0 and catches any detour through text or double rounding.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
                << "wrote " << floats[i] << ", read " << got;
        }
        EXPECT_TRUE(std::isnan(s.GetFloat("nan", 42.f)));
    });
}

TYPED_TEST(PreferenceStoreContract, AnyTextRoundTripsAsKeyAndAsValue) {
    // Each text is used both as a key and as its own value. The first accented literal is split
    // because a hex escape would otherwise swallow the following "b". The embedded NUL needs the
    // explicit length, 3 + 1 + 6 = 10, since a plain C string would end after "nul".
    const std::vector<std::string> texts = {
        "",
        "plain",
        "it's \"quoted\"'); DROP TABLE prefs; --",
        "?1 :name @x $y %s",
        "\xc3\x9c" "bung \xf0\x9f\x92\xaa \xe5\x81\xa5\xe8\xba\xab",  // UTF-8: accents, emoji, CJK
        std::string("nul\0inside", 10),
        "\xff\xfe not UTF-8 \x80",
        std::string(100000, 'x'),
    };
    for (const auto& t : texts) this->store().SetString(t, t);
    this->ExpectLiveAndReopened([&](IPreferenceStore& s) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(s.HasKey(texts[i])) << "case " << i;
            EXPECT_EQ(s.GetString(texts[i], "<default>"), texts[i]) << "case " << i;
        }
        EXPECT_FALSE(s.HasKey("nul")) << "a key must not be cut at an embedded NUL";
    });
}

// Batches: what one action writes is kept whole, or undone whole.

TYPED_TEST(PreferenceStoreContract, ABatchIsReadAtOnceAndKeptWholeWhenItEnds) {
    // Coins goes from 1200 to 1190 inside the batch, while Level and Flag are new. All three must
    // be visible at once inside the batch and still be there after it ends and after a reopen.
    IPreferenceStore& s = this->store();
    s.SetString("Coins", "1200");
    {
        eng::PreferenceBatch batch(s);
        s.SetString("Coins", "1190");
        s.SetInt("Level", 1);
        {
            eng::PreferenceBatch inner(s);  // joins the outer batch
            s.SetInt("Flag", 1);
        }
        // The inner batch has already ended here, so this change shows that the outer one is still
        // open and accepts more. The key was never written, so the delete has nothing to remove.
        s.DeleteKey("Temp");
        EXPECT_EQ(s.GetString("Coins", ""), "1190") << "reads inside a batch see its own sets";
        EXPECT_EQ(s.GetInt("Flag", 0), 1);
    }
    this->ExpectLiveAndReopened([](IPreferenceStore& st) {
        EXPECT_EQ(st.GetString("Coins", ""), "1190");
        EXPECT_EQ(st.GetInt("Level", 0), 1);
        EXPECT_EQ(st.GetInt("Flag", 0), 1);
    });
}

TYPED_TEST(PreferenceStoreContract, ARolledBackBatchLeavesEveryKeyAsItWas) {
    IPreferenceStore& s = this->store();
    s.SetString("Coins", "1200");
    s.SetInt("Level", 4);
    s.SetInt("Gone", 9);
    // A type local to this test means that EXPECT_THROW cannot be satisfied by an exception from
    // the store itself.
    struct Thrown {};
    auto purchaseThatThrows = [&] {
        eng::PreferenceBatch batch(s);
        s.SetString("Coins", "1000");
        s.SetString("Coins", "900");  // twice: the undo must reach the value before both
        s.SetFloat("Level", 5.f);      // another type under the same key
        s.SetInt("New", 1);
        s.DeleteKey("Gone");
        // The exception leaves the batch's scope with no call to Rollback, so the batch has to
        // undo its changes during unwinding. Coins went 1200, 1000, 900 and must be 1200 again,
        // Level must be the int 4, Gone must be back with 9, and New must not exist.
        throw Thrown{};
    };
    EXPECT_THROW(purchaseThatThrows(), Thrown);
    {
        eng::PreferenceBatch batch(s);
        s.DeleteAll();
        s.SetInt("Other", 1);
        // Here the undo is asked for by hand and covers a DeleteAll, so all the removed keys must
        // return. The batch's destructor runs afterwards and must not keep or undo anything more.
        batch.Rollback();
    }
    this->ExpectLiveAndReopened([](IPreferenceStore& st) {
        EXPECT_EQ(st.GetString("Coins", ""), "1200");
        EXPECT_EQ(st.GetInt("Level", 0), 4);
        EXPECT_EQ(st.GetInt("Gone", 0), 9);
        EXPECT_FALSE(st.HasKey("New"));
        EXPECT_FALSE(st.HasKey("Other"));
    });
}

TYPED_TEST(PreferenceStoreContract, RollingBackAnInnerBatchUndoesOnlyItsOwnSets) {
    IPreferenceStore& s = this->store();
    {
        // Outer is 1 in the outer batch and 2 in the inner one. Rolling back the inner batch must
        // return it to 1, the value at the inner batch's start, and not remove it as if the whole
        // action had been undone.
        eng::PreferenceBatch outer(s);
        s.SetInt("Outer", 1);
        {
            eng::PreferenceBatch inner(s);
            s.SetInt("Outer", 2);
            s.SetInt("Inner", 1);
            inner.Rollback();
        }
        EXPECT_EQ(s.GetInt("Outer", 0), 1);
        // A set after the inner rollback still belongs to the outer batch and is kept when that
        // one ends.
        s.SetInt("After", 1);
    }
    this->ExpectLiveAndReopened([](IPreferenceStore& st) {
        EXPECT_EQ(st.GetInt("Outer", 0), 1);
        EXPECT_EQ(st.GetInt("After", 0), 1);
        EXPECT_FALSE(st.HasKey("Inner"));
    });
}

// ---------------------------------------------------------------------------------------
// The SQLite file itself.

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Each call opens the same file through a new store object. Callers that need a real reopen
    // have to destroy the previous store first.
    std::unique_ptr<SqlitePreferenceStore> Open(std::string* notice = nullptr) {
        return SqlitePreferenceStore::Open(file_.string(), notice);
    }
    TempDir dir_;
    // The initializer uses dir_, which is declared above it and so is already built. The order of
    // these two members matters.
    fs::path file_ = dir_.path() / "prefs.db";
};

TEST_F(SqlitePreferenceStoreTest, EverySetIsCommittedAsOneTypedRowPerKey) {
    auto store = Open();
    store->SetInt("Coins", 1);
    store->SetInt("Coins", 2);
    store->SetFloat("Speed", 1.1f);
    store->SetString("Name", "Ann");

    // A second connection sees every set at once: nothing waits in a transaction or a buffer.
    sqlite3* db = nullptr;
    // The store is still open, so its rows may be in the write-ahead log rather than the main
    // file. A second SQLite connection reads both and sees just what has been committed.
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    double speed = 0;
    sqlite3_stmt* st = nullptr;
    // typeof gives the storage class SQLite really used for the value, which the value's text
    // would not show. The sort makes the row order fixed, so the rows can be compared as one list.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows.push_back(key + ":" + reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (key == "Speed") speed = sqlite3_column_double(st, 2);
    }
    sqlite3_finalize(st);
    // WAL mode is recorded in the database file, so this second connection reports the mode the
    // store chose without having set it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const std::string journal = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);

    EXPECT_EQ(rows, (std::vector<std::string>{"Coins:integer", "Name:text", "Speed:real"}));
    // 1.1f widened to a double is about 1.10000002384, not 1.1. Equality with the widened value
    // shows that the float's exact value was stored, not a decimal rounding of it.
    EXPECT_EQ(speed, static_cast<double>(1.1f));
    EXPECT_EQ(journal, "wal");
}

// Runs `body` in a forked child that is meant to die inside it (by SIGKILL); the status it
// ended with. A body that returns ends the child with exit status 3.
int StatusOfChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        body();
        // _exit skips destructors and exit handlers. Otherwise the child's copy of the test would
        // go on running and its copy of the fixture would delete the folder the parent still uses.
        _exit(3);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child ? status : -1;
}
// The value -1 is StatusOfChild's mark for a failed fork or wait, not a wait status, so it is
// ruled out before the macros take the status apart.
bool KilledBySigkill(int status) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

TEST_F(SqlitePreferenceStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
    // The store is created inside the child, because a SQLite connection must not be carried
    // across a fork. SIGKILL ends the process but not the system's file cache, so this tests the
    // death of the process, not a loss of power.
    const int status = StatusOfChild([&] {
        auto store = Open();
        store->SetInt("Coins", 41);
        store->SetInt("Temp", 1);
        store->DeleteKey("Temp");
        store->SetFloat("Speed", 1.25f);
        store->SetInt("Coins", 42);
        kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
    });
    ASSERT_TRUE(KilledBySigkill(status)) << "status " << status;

    std::string notice;
    // The killed process left its values in the log, and this open has to recover them. That is
    // ordinary recovery, so it must give no notice, and Coins must be the later 42 rather than 41.
    auto store = Open(&notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("Coins", 0), 42);
    EXPECT_EQ(store->GetFloat("Speed", 0.f), 1.25f);
    EXPECT_FALSE(store->HasKey("Temp"));
}

// Reads the rows of the file through a connection of its own, as a second program would.
std::map<std::string, std::string> RowsInFile(const fs::path& file) {
    // If the file cannot be opened or has no prefs table, the map comes back empty instead of
    // failing the test here. Values are fetched as text, so the integer 1 appears as "1".
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a connection object even when opening fails, so it is closed on
    // both paths. Closing or finalizing a null pointer does nothing.
    sqlite3_close(db);
    return rows;
}

TEST_F(SqlitePreferenceStoreTest, ABatchReachesTheFileInOneTransactionWhenTheOutermostEnds) {
    auto store = Open();
    store->SetString("Coins", "1200");
    {
        eng::PreferenceBatch batch(*store);
        store->SetString("Coins", "1190");
        {
            eng::PreferenceBatch inner(*store);
            store->SetInt("Level", 1);
        }
        // The second connection still sees 1200 although the store itself already answers 1190.
        // Level is missing too, which shows that the end of the inner batch did not commit.
        EXPECT_EQ(RowsInFile(file_), (std::map<std::string, std::string>{{"Coins", "1200"}}))
            << "nothing of a batch is in the file before the outermost batch ends";
        // Inside an open batch the latest values exist in the store but not yet in the file, so
        // the store reports that it is not persistent until the outermost batch has ended.
        EXPECT_FALSE(store->IsPersistent());
    }
    EXPECT_EQ(RowsInFile(file_), (std::map<std::string, std::string>{{"Coins", "1190"}, {"Level", "1"}}));
    EXPECT_TRUE(store->IsPersistent());
}

// The process is killed (SIGKILL, nothing closed) at a given point of a purchase.
struct KillCase {
    const char* name;
    bool killInsideBatch;
};

// GoogleTest uses this to print the parameter. Without it the struct would be shown as raw bytes,
// including a pointer that can differ between runs.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class SqliteKilledBatchTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SqliteKilledBatchTest, KeepsAllOfTheBatchOrNoneOfIt) {
    // The temporary store is destroyed at the end of this statement, so 1200 is saved and no
    // connection is open when the child is forked.
    Open()->SetString("Coins", "1200");
    const int status = StatusOfChild([&] {
        auto store = Open();
        {
            eng::PreferenceBatch batch(*store);
            store->SetString("Coins", "1190");
            store->SetInt("Level", 1);
            // The two kill points lie on either side of the batch's end: this one with both sets
            // made but nothing committed, the later one just after the closing brace, when the
            // commit must already be done.
            if (GetParam().killInsideBatch) kill(getpid(), SIGKILL);
        }
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(KilledBySigkill(status)) << "status " << status;

    // This runs before the store is opened again, so it judges the file as the kill left it. Open
    // could already have recovered it or moved it aside.
    EXPECT_EQ(SqlitePreferenceStore::CheckIntegrity(file_.string()), "ok");
    auto store = Open();
    // The two permitted results are 1200 without Level and 1190 with Level 1. A mixture, such as
    // 1190 without Level, would mean the batch was split.
    if (GetParam().killInsideBatch) {
        EXPECT_EQ(store->GetString("Coins", ""), "1200");
        EXPECT_FALSE(store->HasKey("Level"));
    } else {
        EXPECT_EQ(store->GetString("Coins", ""), "1190");
        EXPECT_EQ(store->GetInt("Level", 0), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kill, SqliteKilledBatchTest,
                         ::testing::Values(KillCase{"InsideTheBatch", true}, KillCase{"RightAfterIt", false}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, TheWriteHookKillsTheProcessRightAfterTheCountedWrite) {
    const int status = StatusOfChild([&] {
        auto store = Open();
        // The count is set in the child, so the parent's process is not affected. It starts after
        // Open, and sets inside a batch count as they are made, not when the batch commits.
        SqlitePreferenceStore::KillAfterWrites(3);
        store->SetInt("First", 1);
        {
            eng::PreferenceBatch batch(*store);
            store->SetInt("Second", 2);
            store->SetInt("Third", 3);  // the third write: killed with the batch still open
            // This is reached only if the hook did not fire. The body would then return, the child
            // would exit with status 3, and the assertion on SIGKILL would fail.
            store->SetInt("Fourth", 4);
        }
    });
    ASSERT_TRUE(KilledBySigkill(status)) << "status " << status;
    // First was committed on its own as write 1. Second and Third were writes 2 and 3 in a batch
    // that never ended, so neither may be in the file.
    EXPECT_EQ(RowsInFile(file_), (std::map<std::string, std::string>{{"First", "1"}}));
}

// The game sets many values every second that mostly stay as they were (a full bar topped
// up): such a set must cost no transaction and must not count as a write of the kill hook,
// while the same number under another type is a change.
TEST_F(SqlitePreferenceStoreTest, ASetThatLeavesTheValueAsItWasReachesNoFileAndIsNoWrite) {
    const int status = StatusOfChild([&] {
        auto store = Open();
        store->SetInt("Coins", 5);
        store->SetFloat("Stamina", 100.f);
        store->SetString("Name", "Ann");
        const fs::path log = file_.string() + "-wal";
        // The size is taken after the first three sets, which themselves add to the log, and while
        // the store is open, since a clean close normally removes the log.
        const auto logSize = fs::file_size(log);
        // The hook is armed before the repeated sets. If those counted as writes, the second of
        // them would end the process, and Coins would still be an int and Name still "Ann" in the
        // checks below.
        SqlitePreferenceStore::KillAfterWrites(2);
        store->SetInt("Coins", 5);
        store->SetFloat("Stamina", 100.f);
        store->SetString("Name", "Ann");
        {
            eng::PreferenceBatch batch(*store);  // a whole action that changes nothing
            store->SetInt("Coins", 5);
            store->SetFloat("Stamina", 100.f);
        }
        // Each commit that changes a page adds at least one frame to the log, so an unchanged size
        // means that no such commit took place. Exit status 4 sets this failure apart from a body
        // that simply returned, which gives 3.
        if (fs::file_size(log) != logSize) _exit(4);
        store->SetFloat("Coins", 5.f);     // write 1: the same number, now a float
        store->SetString("Name", "Bob");   // write 2: killed right after it
    });
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << "a set of the same value reached the file";
    ASSERT_TRUE(KilledBySigkill(status)) << "status " << status;
    auto store = Open();
    EXPECT_EQ(store->GetFloat("Coins", 0.f), 5.f);
    EXPECT_EQ(store->GetInt("Coins", 0), 0) << "the float replaced the int";
    EXPECT_EQ(store->GetString("Name", ""), "Bob");
    EXPECT_EQ(store->GetFloat("Stamina", 0.f), 100.f);
}

// SQLite itself would read "7abc" in an integer row as 7 and "abc" in a real one as 0. A value
// of another kind than its row says is an edit: each such key is named once and reads as the
// caller's default, whoever reads it and with whatever type.
TEST_F(SqlitePreferenceStoreTest, AValueOfAnotherKindThanItsRowSaysIsNamedOnceAndReadsAsTheDefault) {
    {
        auto store = Open();
        // All the rows are first made as ints through the store, so that the UPDATE below finds
        // them. It then rewrites both the type and the value, so the original type does not
        // matter.
        for (const char* key : {"IntText", "IntWord", "IntReal", "IntHuge", "IntNull", "FloatText", "FloatInt",
                                "TextInt", "TextBlob"})
            store->SetInt(key, 1);
        store->SetInt("Level", 12);
        store->SetFloat("Water", 40.5f);
        store->SetString("Name", "Ann");
    }
    // type is the number written to the row's type column: 1 for an integer, 2 for a real number,
    // 3 for a text. value is an SQL literal put into the statement as it stands, so quotes, NULL
    // and x'00ff' decide the storage class. says is the part of the log line expected for that
    // row.
    struct Row { const char* key; int type; const char* value; const char* says; };
    const Row rows[] = {
        {"IntText", 1, "'7abc'", R"("IntText" should hold an integer but holds the text "7abc")"},
        {"IntWord", 1, "'abc'", R"("IntWord" should hold an integer but holds the text "abc")"},
        {"IntReal", 1, "2.5", R"("IntReal" should hold an integer but holds the real number 2.5)"},
        {"IntHuge", 1, "9999999999", R"("IntHuge" should hold an integer but holds the integer 9999999999)"},
        {"IntNull", 1, "NULL", R"("IntNull" should hold an integer but holds no value)"},
        {"FloatText", 2, "'abc'", R"("FloatText" should hold a real number but holds the text "abc")"},
        {"FloatInt", 2, "7", R"("FloatInt" should hold a real number but holds the integer 7)"},
        {"TextInt", 3, "42", R"("TextInt" should hold a text but holds the integer 42)"},
        {"TextBlob", 3, "x'00ff'", R"("TextBlob" should hold a text but holds 2 bytes of binary data)"},
    };
    // The store above is closed by now. The rows are changed through a plain SQLite connection, as
    // an outside editor would do it, and the store sees them only when it opens the file again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    for (const Row& r : rows) {
        const std::string sql = "UPDATE prefs SET type = " + std::to_string(r.type) + ", value = " + r.value +
                                " WHERE key = '" + r.key + "'";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    sqlite3_close(db);

    std::vector<std::string> lines;
    {
        StderrCapture capture;
        auto store = Open();
        // Two passes over nine keys with four calls each make 72 reads, yet nine log lines are
        // expected. A warning repeated for each read, type or pass would break the count below.
        for (int pass = 0; pass < 2; ++pass)
            for (const Row& r : rows) {
                EXPECT_EQ(store->GetInt(r.key, -1), -1) << r.key;
                EXPECT_EQ(store->GetFloat(r.key, -1.f), -1.f) << r.key;
                EXPECT_EQ(store->GetString(r.key, "default"), "default") << r.key;
                EXPECT_FALSE(store->HasKey(r.key)) << r.key;
            }
        // The sound rows beside them read as saved.
        EXPECT_EQ(store->GetInt("Level", 0), 12);
        EXPECT_EQ(store->GetFloat("Water", 0.f), 40.5f);
        EXPECT_EQ(store->GetString("Name", ""), "Ann");
        // A set writes type and value together, so the row agrees with itself again. This adds no
        // log line, and the last line of the test checks that the value also reached the file.
        store->SetInt("IntText", 5);  // setting the key again mends it
        EXPECT_EQ(store->GetInt("IntText", -1), 5);
        store.reset();
        lines = capture.Lines();
    }
    // This must be an assertion that stops the test: the loop below uses the number of lines to
    // index rows, so the two sizes have to agree.
    ASSERT_EQ(lines.size(), std::size(rows)) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool found = false;
        // Each expected text may be in any of the lines, so the store is free to report the rows
        // in whatever order it meets them.
        for (const std::string& line : lines) found = found || line.find(rows[i].says) != std::string::npos;
        EXPECT_TRUE(found) << rows[i].says << "\n" << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(Open()->GetInt("IntText", -1), 5);
}

// damage receives the path of a database that does not exist yet and must leave a damaged file
// there, with a log beside it if the case needs one.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SqliteDamagedFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteDamagedFileTest, IsMovedAsideWithOneLogLineAndAFreshStoreTakesOver) {
    GetParam().damage(file_);
    // The bytes are read before the store opens the file, so they can be compared with the copy
    // that was moved aside.
    const std::string damagedBytes = ReadBytes(file_);
    const bool hadLog = fs::exists(file_.string() + "-wal");
    const std::string damagedLog = hadLog ? ReadBytes(file_.string() + "-wal") : "";

    std::string notice;
    std::vector<std::string> lines;
    {
        StderrCapture capture;
        auto store = Open(&notice);
        store->SetInt("Fresh", 1);
        EXPECT_EQ(store->GetInt("Fresh", 0), 1);
        // Old0 is a key that WriteHealthyStore saves. Finding it here would mean that the damaged
        // file was still in use instead of a fresh one.
        EXPECT_FALSE(store->HasKey("Old0"));
        EXPECT_TRUE(store->IsPersistent());
        store.reset();
        lines = capture.Lines();
    }

    const std::vector<fs::path> copies = DamagedCopies(file_);
    // The checks below use copies[0], so the test must stop here if there is no copy.
    ASSERT_EQ(copies.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure message,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(ReadBytes(copies[0]) == damagedBytes) << "the damaged file must be kept exactly as it was";
    if (hadLog) {
        EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == damagedLog) << "and its log with it";
    }

    ASSERT_EQ(lines.size(), 1u) << "exactly one log line";
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    // The caller gets the same text that was logged, so what it shows to the user and what stands
    // in the log cannot differ.
    EXPECT_EQ(notice, lines[0]);

    std::string again;
    // The replacement must be an ordinary healthy store. Opening it again gives no notice and
    // still finds the value saved after the damage.
    auto reopened = Open(&again);
    EXPECT_EQ(again, "");
    EXPECT_EQ(reopened->GetInt("Fresh", 0), 1);
}

// Writes a real store of some size and closes it, so that damage can hit its pages.
void WriteHealthyStore(const fs::path& file) {
    auto store = SqlitePreferenceStore::Open(file.string());
    // 300 values of 200 characters are 60,000 bytes, about 15 pages of 4096, well above the three
    // pages that the damage case asks for.
    for (int i = 0; i < 300; ++i) store->SetString(Numbered("Old", i), std::string(200, 'a'));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SqliteDamagedFileTest,
    ::testing::Values(DamageCase{"GarbageBytes",
                                 [](const fs::path& file) {
                                     // The file and its log are both garbage, with different
                                     // seeds, so neither the main file nor the log offers anything
                                     // to recover and each copy can be told from the other.
                                     WriteBytes(file, Garbage(8192, 1));
                                     WriteBytes(file.string() + "-wal", Garbage(5000, 2));
                                 }},
                      DamageCase{"DamagedPagesBehindAGoodHeader",
                                 [](const fs::path& file) {
                                     WriteHealthyStore(file);
                                     std::string bytes = ReadBytes(file);
                                     ASSERT_GT(bytes.size(), 3u * 4096u);
                                     // The first 4096 bytes stay, and with them the 100-byte
                                     // SQLite header at the start of the file. The rest is
                                     // replaced by junk of the same length, so the size still fits
                                     // the header and the damage shows only when later pages are
                                     // read.
                                     const std::string junk = Garbage(bytes.size() - 4096, 3);
                                     bytes.replace(4096, junk.size(), junk);
                                     WriteBytes(file, bytes);
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, DamageTwiceKeepsBothDamagedCopies) {
    // The second round overwrites the healthy file left by the first. Both rounds can fall within
    // the same second, so the name of a damaged copy must not depend on a coarse clock alone.
    for (unsigned round = 0; round < 2; ++round) {
        WriteBytes(file_, Garbage(4096, 10 + round));
        // Locals are destroyed in reverse order, so the store closes while stderr is still
        // captured and the expected damage lines stay out of the test output.
        StderrCapture quiet;
        auto store = Open();
        store->SetInt("Round", static_cast<int>(round));
    }
    const std::vector<fs::path> copies = DamagedCopies(file_);
    ASSERT_EQ(copies.size(), 2u) << "the second damaged file must not replace the first";
    std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
    // A directory listing has no fixed order, so both sides are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {Garbage(4096, 10), Garbage(4096, 11)};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected) << "each damaged copy keeps its own bytes";
}

// ---------------------------------------------------------------------------------------
// Read-only folders and files, and a full disk. These run in a child process: root ignores
// file permissions, so for root the folder is made read-only (or small) with a mount in a
// private mount namespace that only the child sees.

constexpr int kChildSkipped = 77;

// Checks made in the child, reported to the parent through a pipe.
class ChildChecks {
public:
    // A GoogleTest failure recorded in a forked child stays in the child's own memory and the
    // parent never sees it. Failures are therefore collected as text and sent through this
    // descriptor.
    explicit ChildChecks(int fd) : fd_(fd) {}
    // A failed check is noted and the body goes on, so one report can name several failures. A
    // body that cannot go on has to return or call Skip.
    void Expect(bool ok, const std::string& what) {
        if (!ok) failures_ += what + "\n";
    }
    // The report is sent before the exit status says whether there were failures. _exit keeps the
    // child from running the fixture's destructor, which would delete the folder the parent still
    // needs.
    [[noreturn]] void Finish() {
        Send(failures_);
        _exit(failures_.empty() ? 0 : 1);
    }
    [[noreturn]] void Skip(const std::string& why) {
        Send(why);
        _exit(kChildSkipped);
    }

private:
    void Send(const std::string& text) {
        // write may take only part of the text, so the loop continues from what was accepted. If
        // it fails, the report is cut short but the exit status still reaches the parent.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(fd_, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    int fd_;
    std::string failures_;
};

// Runs `body` in a forked child and turns its report into this test's result.
void RunInChild(const std::function<void(ChildChecks&)>& body) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        ChildChecks checks(fds[1]);
        body(checks);
        checks.Finish();
    }
    // The parent has to give up its own write end. While any write end is open, read waits for
    // more data instead of returning 0, and the loop below would never finish.
    close(fds[1]);
    std::string report;
    char buf[512];
    // The pipe is emptied before waitpid. In the other order, a report larger than the pipe's
    // buffer would block the child in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died, status " << status << "\n" << report;
    // GTEST_SKIP marks the test as skipped but returns only from this function. A caller with more
    // checks after RunInChild has to look at IsSkipped itself.
    if (WEXITSTATUS(status) == kChildSkipped) GTEST_SKIP() << report;
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
}

// The file must already exist, since nothing here creates it. The id maps under /proc must be
// written with a single write call, so a partial write counts as a failure and is not continued.
bool WriteFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Gives this (single-threaded, forked) process mounts of its own. Without CAP_SYS_ADMIN a new
// user namespace, where we are root over our own files, still allows it.
bool EnterPrivateMounts(std::string& why) {
    // The ids are read before unshare. In a new user namespace without a map they would come back
    // as the overflow id, and the maps below would be wrong.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why = std::string("cannot create a mount namespace: ") + std::strerror(errno);
            return false;
        }
        // Linux accepts an unprivileged gid_map only after setgroups has been denied. The result
        // is not checked here, because a refusal that matters makes the gid_map write below fail,
        // and that is reported.
        WriteFile("/proc/self/setgroups", "deny");
        // The line "0 1000 1" maps one id: 0 inside the namespace stands for 1000 outside. The
        // process is then root inside while its files still belong to the same user outside.
        if (!WriteFile("/proc/self/uid_map", std::string("0 ") + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", std::string("0 ") + std::to_string(gid) + " 1")) {
            why = std::string("cannot map ids in a user namespace: ") + std::strerror(errno);
            return false;
        }
    }
    // A new mount namespace starts as a copy whose mounts may still be shared with the parent's.
    // Without this step, a mount made in the child could spread to the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("cannot make mounts private: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool CanCreateIn(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    // O_EXCL makes the call fail if the probe already exists, so success means that a new file was
    // really created. It is removed at once, so the store's folder is as it was before.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool CanWrite(const fs::path& file) {
    // Opening for writing without O_TRUNC tests the permission and leaves the contents alone.
    const int fd = open(file.c_str(), O_WRONLY);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

bool MakeReadOnly(const fs::path& target, std::string& why) {
    // For an ordinary user removing the write bits is enough. A folder keeps its execute bit,
    // giving mode 0500, because without it the files inside could not be reached at all; a file
    // gets 0400.
    if (geteuid() != 0) {
        std::error_code ec;
        fs::permissions(target,
                        fs::is_directory(target) ? fs::perms::owner_read | fs::perms::owner_exec
                                                 : fs::perms::owner_read,
                        ec);
        if (ec) why = "chmod failed: " + ec.message();
        return !ec;
    }
    if (!EnterPrivateMounts(why)) return false;
    // It takes two calls because the kernel ignores MS_RDONLY when a bind mount is first made. The
    // target is bound onto itself, which works for a folder and for a single file, and is then
    // remounted read-only.
    if (mount(target.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        why = std::string("cannot bind-mount read-only: ") + std::strerror(errno);
        return false;
    }
    return true;
}

struct ReadOnlyCase {
    const char* name;
    // With the whole folder read-only, SQLite cannot create its log and index files either. With
    // just the file read-only, the folder around it still accepts new files.
    bool wholeFolder;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class SqliteReadOnlyTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SqliteReadOnlyTest, KeepsTheSavedValuesAndRunsOnMemoryWithOneLogLine) {
    Open()->SetInt("Coins", 5);
    const fs::path target = GetParam().wholeFolder ? dir_.path() : file_;

    RunInChild([&](ChildChecks& check) {
        std::string why;
        if (!MakeReadOnly(target, why)) check.Skip("no way to make the store read-only here: " + why);
        // The result is tested rather than assumed, since a process with extra privileges or an
        // unusual file system can ignore the change. The test is then skipped instead of failing
        // for the wrong reason.
        if (GetParam().wholeFolder ? CanCreateIn(dir_.path()) : CanWrite(file_))
            check.Skip("the store stayed writable after making it read-only");
        std::string notice;
        StderrCapture capture;
        auto store = Open(&notice);
        check.Expect(store->GetInt("Coins", 0) == 5, "the saved value must still be read");
        store->SetInt("Coins", 9);
        // Together with the set before and the delete after it, seven changes cannot be saved, and
        // still the log may hold one line only.
        for (int i = 0; i < 5; ++i) store->SetString(Numbered("Later", i), "x");
        store->DeleteKey("Later0");
        check.Expect(store->GetInt("Coins", 0) == 9, "the set value must be served from memory");
        check.Expect(store->GetString("Later1", "") == "x" && !store->HasKey("Later0"), "memory values");
        check.Expect(!store->IsPersistent(), "the store must know it is not saving");
        store.reset();
        const std::vector<std::string> lines = capture.Lines();
        check.Expect(lines.size() == 1, std::string("expected one log line, got ") + std::to_string(lines.size()));
        if (!lines.empty()) {
            check.Expect(lines[0].find(file_.string()) != std::string::npos, "the line names the file: " + lines[0]);
            check.Expect(lines[0].find("read-only") != std::string::npos, "the line says why: " + lines[0]);
            check.Expect(notice == lines[0], "the notice is the logged line");
        }
    });
    // A skip inside RunInChild returns only from that function, so the rest of this test has to be
    // left out here.
    if (IsSkipped()) return;
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);  // a chmod outlives the child

    // The child's changes never reached the file, which is untouched and not taken for damaged.
    std::string notice;
    // The parent opens the file after the child has ended. Coins must be the saved 5 and not the 9
    // that the child held in memory.
    auto store = Open(&notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetInt("Coins", 0), 5);
    EXPECT_FALSE(store->HasKey("Later1"));
    EXPECT_TRUE(DamagedCopies(file_).empty());
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, SqliteReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"Folder", true}, ReadOnlyCase{"File", false}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SqlitePreferenceStoreTest, ChangesMadeWhileTheDiskIsFullAreSavedOnceThereIsRoomAgain) {
    const fs::path disk = dir_.path() / "disk";
    fs::create_directories(disk);
    RunInChild([&](ChildChecks& check) {
        std::string why;
        if (!EnterPrivateMounts(why)) check.Skip("no way to mount a small disk here: " + why);
        // A small tmpfs gives a real "no space left" error after little writing and without
        // touching the machine's own disk. It is mounted in the child's namespace, so it
        // disappears with the child.
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0)
            check.Skip(std::string("cannot mount a small tmpfs: ") + std::strerror(errno));
        const std::string file = (disk / "prefs.db").string();
        const fs::path filler = disk / "filler";

        StderrCapture capture;
        auto store = SqlitePreferenceStore::Open(file);
        // These two values are saved while there is room, so the changes below have an existing
        // database, one row to replace and one row to delete.
        store->SetInt("Coins", 1);
        store->SetString("Gone", "soon");
        {
            std::FILE* f = std::fopen(filler.c_str(), "wb");
            const std::string block(4096, 'f');
            // Flushing after each block brings the error out at the block that no longer fits.
            // Without it, stdio could hold the data back and the loop would go on past the point
            // where the disk was full.
            while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
            }
            if (f) std::fclose(f);
        }
        // Coins is changed twice while nothing can be saved, and one change is a delete. What is
        // held back must therefore keep the last value, 3, and must also remember that Gone has to
        // be removed.
        store->SetInt("Coins", 2);
        store->SetString("UnlockRoom1", std::string(3000, 'y'));
        store->DeleteKey("Gone");
        store->SetInt("Coins", 3);
        check.Expect(store->GetInt("Coins", 0) == 3, "memory keeps the last value while the disk is full");
        check.Expect(!store->IsPersistent(), "the store must know it is not saving");

        fs::remove(filler);
        // Freeing the space does not by itself save anything in this test; the next set is the
        // occasion. It must bring the earlier changes with it, after which the store is persistent
        // again.
        store->SetInt("Other", 4);
        check.Expect(store->IsPersistent(), "the next set must write everything held back");
        store.reset();

        const std::vector<std::string> lines = capture.Lines();
        // Four changes failed to reach the disk, but the cause is one and is logged once.
        check.Expect(lines.size() == 1, std::string("expected one log line, got ") + std::to_string(lines.size()));
        if (!lines.empty()) check.Expect(lines[0].find("disk is full") != std::string::npos, "why: " + lines[0]);

        std::string notice;
        // Only a new store shows what is in the file, since the old one would answer from memory
        // even for values it had failed to save.
        auto reopened = SqlitePreferenceStore::Open(file, &notice);
        check.Expect(notice.empty(), "clean reopen: " + notice);
        check.Expect(reopened->GetInt("Coins", 0) == 3, "Coins saved after the disk had room again");
        check.Expect(reopened->GetString("UnlockRoom1", "") == std::string(3000, 'y'), "UnlockRoom1 saved");
        check.Expect(!reopened->HasKey("Gone"), "the delete reached the file");
        check.Expect(reopened->GetInt("Other", 0) == 4, "Other saved");
    });
}

// How the last run left the store before the disk filled up.
struct FullAtStartCase {
    const char* name;
    bool killed;  // killed: the values wait in the log with its shared-memory index gone; else closed cleanly
};

void PrintTo(const FullAtStartCase& c, std::ostream* os) { *os << c.name; }

class SqliteFullAtStartTest : public SqlitePreferenceStoreTest,
                              public ::testing::WithParamInterface<FullAtStartCase> {};

TEST_P(SqliteFullAtStartTest, ReadsTheSavedValuesOpensReadOnlyAndSaysSoInOneLine) {
    const fs::path disk = dir_.path() / "disk";
    fs::create_directories(disk);
    RunInChild([&](ChildChecks& check) {
        std::string why;
        if (!EnterPrivateMounts(why)) check.Skip("no way to mount a small disk here: " + why);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0)
            check.Skip(std::string("cannot mount a small tmpfs: ") + std::strerror(errno));
        const fs::path file = disk / "prefs.db";

        // The writer is a process of its own, so it can be killed while the child that runs the
        // checks lives on. It works on the small disk because it inherits the child's mounts.
        const pid_t writer = fork();
        if (writer == 0) {
            auto store = SqlitePreferenceStore::Open(file.string());
            store->SetInt("FirtOpen", 2);
            store->SetString("MoneyCurentMaleScrawny", "777");
            // The kill leaves the values in the log. The clean path below closes the store
            // instead, which moves them into the main file and removes the log.
            if (GetParam().killed) kill(getpid(), SIGKILL);
            store.reset();
            _exit(0);
        }
        int status = 0;
        // The writer has to be gone before its files are touched, or the removal and the filling
        // below would race with its last writes.
        waitpid(writer, &status, 0);
        // A later start would find no shared-memory index (the machine restarted, say).
        fs::remove(file.string() + "-shm");
        {
            std::FILE* f = std::fopen((disk / "filler").c_str(), "wb");
            const std::string block(4096, 'f');
            // The filler also takes the room freed by removing the index file, so the store cannot
            // simply create that file again when it opens.
            while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
            }
            if (f) std::fclose(f);
        }
        const std::string before = ReadBytes(file);
        const std::string logBefore = fs::exists(file.string() + "-wal") ? ReadBytes(file.string() + "-wal") : "";
        // This guards the setup: a log must exist after the kill and must not exist after a clean
        // close. Otherwise both cases could quietly test the same situation.
        check.Expect(GetParam().killed == !logBefore.empty(), "the case sets up the log as it says");

        StderrCapture capture;
        std::string notice;
        auto store = SqlitePreferenceStore::Open(file.string(), &notice);
        // With the default of 0, a store that gave up and started empty would look like a first
        // run. Reading 2 shows that the saved rows were found although the disk is full.
        check.Expect(store->GetInt("FirtOpen", 0) == 2, "the saved progress is read, not a first start");
        check.Expect(store->GetString("MoneyCurentMaleScrawny", "") == "777", "the saved coins are read");
        check.Expect(!store->IsPersistent(), "the store knows it is not saving");
        store->SetInt("FirtOpen", 3);
        check.Expect(store->GetInt("FirtOpen", 0) == 3, "the game goes on in memory");
        store.reset();
        const std::vector<std::string> lines = capture.Lines();
        check.Expect(lines.size() == 1, std::string("expected one log line, got ") + std::to_string(lines.size()));
        if (!lines.empty()) {
            check.Expect(lines[0].find("disk is full") != std::string::npos, "the line says why: " + lines[0]);
            check.Expect(lines[0].find("read-only") != std::string::npos, "and how it goes on: " + lines[0]);
            check.Expect(notice == lines[0], "the notice is the logged line");
        }
        // The comparison is made after the store is closed, so a change made while closing, such
        // as moving the log into the main file, would be noticed as well.
        check.Expect(ReadBytes(file) == before, "the file is left as it was");
        if (!logBefore.empty()) check.Expect(ReadBytes(file.string() + "-wal") == logBefore, "and its log too");
        check.Expect(DamagedCopies(file).empty(), "a full disk is not damage");
    });
}

INSTANTIATE_TEST_SUITE_P(FullDisk, SqliteFullAtStartTest,
                         ::testing::Values(FullAtStartCase{"AfterACleanClose", false},
                                           FullAtStartCase{"AfterAKill", true}),
                         [](const ::testing::TestParamInfo<FullAtStartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
