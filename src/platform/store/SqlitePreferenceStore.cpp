#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// Value kinds in the type column. Stored numbers, so keep them stable.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeText = 3;

// The value column has no declared type on purpose: without a column affinity SQLite keeps
// each value exactly as bound (INTEGER, REAL or TEXT) and never rewrites a REAL as an integer.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// A short wait rides out a second copy of the game touching the file, without stalling a frame for long.
constexpr int kBusyTimeoutMs = 250;

bool FitsInt(sqlite3_int64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// A row whose value is not of the kind its type column names can only come from an edited or
// damaged file: SQLite would turn "7abc" into 7 and "abc" into 0 without a word. Such a key is
// left out of the values read, so every reader gets its own default, and said once (the lines of
// the last load of a start are logged: the file is read first through a read-only look).
std::string Unreadable(sqlite3_stmt* st, const std::string& key, const char* kind) {
    std::string held;
    switch (sqlite3_column_type(st, 2)) {
        case SQLITE_INTEGER: held = "the integer " + std::to_string(sqlite3_column_int64(st, 2)); break;
        case SQLITE_FLOAT: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.9g", sqlite3_column_double(st, 2));
            held = std::string("the real number ") + buf;
            break;
        }
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_column_text(st, 2);
            std::string text(t ? reinterpret_cast<const char*>(t) : "", t ? sqlite3_column_bytes(st, 2) : 0);
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            held = "the text \"" + text + "\"";
            break;
        }
        case SQLITE_NULL: held = "no value"; break;
        default: held = std::to_string(sqlite3_column_bytes(st, 2)) + " bytes of binary data"; break;
    }
    return "Saved \"" + key + "\" should hold " + kind + " but holds " + held +
           "; it reads as its default until it is set again";
}

std::string ErrorText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    return msg && *msg ? msg : sqlite3_errstr(rc);
}

// Escapes a path for a "file:" URI: everything but unreserved characters and '/'.
std::string FileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

enum class Failure { None, Damaged, ReadOnly, CannotOpen, DiskFull, Locked, Io, Other };

Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Failure::Damaged;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return Failure::ReadOnly;
        case SQLITE_CANTOPEN: return Failure::CannotOpen;
        case SQLITE_FULL: return Failure::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Locked;
        case SQLITE_IOERR: return Failure::Io;
        default: return Failure::Other;
    }
}

// SQLite reports a disk that ran out of room in the middle of growing its shared-memory
// index as a plain I/O error; the free space tells the two apart.
bool NoRoomLeftFor(const std::string& file) {
    std::error_code ec;
    const fs::space_info space = fs::space(fs::absolute(fs::path(file)).parent_path(), ec);
    return !ec && space.available < 64 * 1024;
}

std::string Describe(Failure kind, const std::string& detail) {
    switch (kind) {
        case Failure::ReadOnly: return "the file or its folder is read-only: " + detail;
        case Failure::CannotOpen: return "the file or its folder is read-only or out of reach: " + detail;
        case Failure::DiskFull: return "the disk is full";
        case Failure::Locked: return "another program keeps the file locked";
        case Failure::Io: return "disk read/write error: " + detail;
        default: return detail;
    }
}

struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
    bool ok() const { return failure == Failure::None; }
};

Attempt Failed(int rc, sqlite3* db) {
    Failure kind = Classify(rc);
    if (kind == Failure::Io && db) {
        const char* file = sqlite3_db_filename(db, "main");
        if (file && *file && NoRoomLeftFor(file)) kind = Failure::DiskFull;
    }
    return {kind, Describe(kind, ErrorText(db, rc))};
}

}  // namespace

struct SqliteConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(rollback);
        sqlite3_close_v2(db);  // the last connection to close folds the log back into the file
    }

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Runs a prepared statement that returns no rows.
    static int Run(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Runs a statement and returns the text of its first row ("" when it has none).
    int QueryText(const char* sql, std::string& out) {
        out.clear();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return rc;
    }

    int LoadInto(MemoryPreferenceStore& cache, std::vector<std::string>& unreadable) {
        unreadable.clear();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* k = sqlite3_column_text(st, 0);
            std::string key(k ? reinterpret_cast<const char*>(k) : "",
                            k ? static_cast<std::size_t>(sqlite3_column_bytes(st, 0)) : 0);
            const int kind = sqlite3_column_int(st, 1);
            const int held = sqlite3_column_type(st, 2);
            switch (kind) {
                case kTypeInt:
                    if (held != SQLITE_INTEGER || !FitsInt(sqlite3_column_int64(st, 2))) {
                        unreadable.push_back(Unreadable(st, key, "an integer"));
                        break;
                    }
                    cache.Set(key, std::int32_t{sqlite3_column_int(st, 2)});
                    break;
                case kTypeFloat:
                    // SQLite keeps a NaN as NULL; the type column still says it was a float.
                    if (held != SQLITE_FLOAT && held != SQLITE_NULL) {
                        unreadable.push_back(Unreadable(st, key, "a real number"));
                        break;
                    }
                    cache.Set(key, held == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(sqlite3_column_double(st, 2)));
                    break;
                case kTypeText: {
                    if (held != SQLITE_TEXT) {
                        unreadable.push_back(Unreadable(st, key, "a text"));
                        break;
                    }
                    const unsigned char* t = sqlite3_column_text(st, 2);
                    cache.Set(key, std::string(t ? reinterpret_cast<const char*>(t) : "",
                                               t ? static_cast<std::size_t>(sqlite3_column_bytes(st, 2)) : 0));
                    break;
                }
                default:
                    break;  // a kind this build does not know: leave the row as it is
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(st);
        return rc;
    }
};

namespace {

Attempt QuickCheck(SqliteConnection& c) {
    std::string verdict;
    if (int rc = c.QueryText("PRAGMA quick_check", verdict); rc != SQLITE_OK) return Failed(rc, c.db);
    if (verdict == "ok") return {};
    // The report can run over many lines; the first real problem says enough.
    std::string first;
    for (std::size_t at = 0; at < verdict.size() && first.empty();) {
        std::size_t eol = verdict.find('\n', at);
        if (eol == std::string::npos) eol = verdict.size();
        std::string line = verdict.substr(at, eol - at);
        if (line.rfind("***", 0) != 0) first = line;
        at = eol + 1;
    }
    return {Failure::Damaged, "integrity check failed: " + (first.empty() ? verdict : first)};
}

Attempt LoadFailed(int rc, sqlite3* db) {
    // Our own query failing on plain SQL grounds means the file holds some other table layout.
    if ((rc & 0xff) == SQLITE_ERROR) return {Failure::Damaged, "unexpected table layout: " + ErrorText(db, rc)};
    return Failed(rc, db);
}

// Opens the file for reading and writing and loads every row into the cache.
Attempt OpenWritable(const std::string& path, MemoryPreferenceStore& cache, std::unique_ptr<SqliteConnection>& out,
                     std::vector<std::string>& unreadable) {
    out.reset();
    cache.DeleteAll();
    auto c = std::make_unique<SqliteConnection>();
    int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Failed(rc, c->db);
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    // WAL with synchronous=NORMAL: a commit is one append to the log, which the OS keeps
    // when the process dies (not on power loss), at a fraction of the cost of a full sync.
    // A new file gets small pages: a commit appends one page to the log, and a page of 1 KiB
    // holds many rows of this table. A file already made keeps its own page size.
    if ((rc = c->Exec("PRAGMA page_size=1024")) != SQLITE_OK) return Failed(rc, c->db);
    std::string mode;
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory and what lasts is its copy in IndexedDB, written
    // after every commit in one storage transaction of whole files. A commit runs to its end
    // before the page can do anything else, so a closed tab never leaves a half-written file:
    // the copy holds the last write or the one before. A journal on that file would only be
    // copied along (WAL's log and its shared-memory index, or a rollback journal made and
    // removed at every commit), so the journal stays in memory, where it still undoes a failed
    // transaction, and nothing is synced to a disk that is not there.
    if ((rc = c->QueryText("PRAGMA journal_mode=MEMORY", mode)) != SQLITE_OK) return Failed(rc, c->db);
    if ((rc = c->Exec("PRAGMA synchronous=OFF")) != SQLITE_OK) return Failed(rc, c->db);
#else
    if ((rc = c->QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Failed(rc, c->db);
    if ((rc = c->Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Failed(rc, c->db);
#endif
    if (Attempt a = QuickCheck(*c); !a.ok()) return a;
    if ((rc = c->Exec(kCreateTable)) != SQLITE_OK) return LoadFailed(rc, c->db);
    if ((rc = c->LoadInto(cache, unreadable)) != SQLITE_OK) return LoadFailed(rc, c->db);
    // A file we may read but not write opens anyway, read-only.
    if (sqlite3_db_readonly(c->db, "main") == 1)
        return {Failure::ReadOnly, Describe(Failure::ReadOnly, sqlite3_errstr(SQLITE_READONLY))};
    if ((rc = sqlite3_prepare_v3(c->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &c->upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c->db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &c->remove, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c->db, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &c->removeAll, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c->db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &c->begin, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c->db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &c->commit, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(c->db, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &c->rollback, nullptr)) !=
            SQLITE_OK)
        return LoadFailed(rc, c->db);
    out = std::move(c);
    return {};
}

// The ways of reading a file without changing it, tried in this order.
enum class ReadWay {
    Shared,        // an ordinary read-only connection
    PrivateIndex,  // keeps the log's index in its own memory: reads a WAL file when the shared-memory
                   // index cannot be created or grown (a full disk, a folder that takes no new files)
    Immutable,     // the main file alone, for a file that cannot even be opened for writing
};

int OpenReader(SqliteConnection& c, const std::string& path, ReadWay way) {
    if (way == ReadWay::PrivateIndex) {
        // Opened for writing only so that it may take the exclusive lock that keeps the index private;
        // it runs no statement that writes and never folds the log into the file on close.
        int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_extended_result_codes(c.db, 1);
        if ((rc = sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr)) != SQLITE_OK) return rc;
        if ((rc = c.Exec("PRAGMA query_only=1")) != SQLITE_OK) return rc;
        return c.Exec("PRAGMA locking_mode=EXCLUSIVE");
    }
    const char* query = way == ReadWay::Shared ? "mode=ro" : "mode=ro&immutable=1";
    int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &c.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) sqlite3_extended_result_codes(c.db, 1);
    return rc;
}

// Loads what the file holds without ever changing it: a reading connection neither folds the
// log into the file nor deletes it on close.
Attempt LoadReadOnly(const std::string& path, MemoryPreferenceStore& cache, std::vector<std::string>& unreadable) {
    Attempt last;
    for (ReadWay way : {ReadWay::Shared, ReadWay::PrivateIndex, ReadWay::Immutable}) {
        cache.DeleteAll();
        SqliteConnection c;
        int rc = OpenReader(c, path, way);
        if (rc != SQLITE_OK) {
            last = Failed(rc, c.db);
        } else if (last = QuickCheck(c); last.ok()) {
            std::string table;
            rc = c.QueryText("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", table);
            if (rc == SQLITE_OK && !table.empty()) rc = c.LoadInto(cache, unreadable);
            if (rc == SQLITE_OK) return {};
            last = LoadFailed(rc, c.db);
        }
        // Damage, or another program holding the file, is not cured by reading it another way.
        if (last.failure == Failure::Damaged || last.failure == Failure::Locked) break;
    }
    cache.DeleteAll();
    return last;
}

// Renames the file and its log and shared-memory companions to a free "<file>.damaged-<stamp>"
// name. The companions must go with it: a log left behind would be replayed into the new file.
bool MoveAside(const std::string& file, std::string& aside, std::string& error) {
    const std::string base = file + ".damaged-" + LocalStamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = file + suffix;
        if (*suffix && !Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error = "renaming \"" + from + "\" failed: " + ec.message();
            return false;
        }
    }
    return true;
}

// The crash-test countdown of KillAfterWrites: writes left before the kill, 0 when off.
std::atomic<long> writesBeforeKill{0};
std::atomic<void (*)()> writeObserver{nullptr};

constexpr const char* kMemoryOnly = "changes are kept in memory only until the game closes.";

// A log entry is one line, whatever SQLite or the file name put into it.
std::string LogOneLine(std::string line) {
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    Debug::LogError(line);
    return line;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, std::string* notice) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    std::string line = store->Start();
    for (const std::string& unreadable : store->unreadable_) Debug::LogError(unreadable);
    store->unreadable_.clear();
    if (notice) *notice = std::move(line);
    return store;
}

std::string SqlitePreferenceStore::Start() {
    const fs::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows in the open

    // Look at an existing file through a read-only connection first: a writing connection
    // would fold its log into a damaged file, or delete the log, when it closes.
    Attempt probe;
    if (Exists(file)) {
        probe = LoadReadOnly(path_, cache_, unreadable_);
        // A file that is there but cannot even be read is no better than a damaged one.
        if (probe.failure == Failure::CannotOpen) probe = {Failure::Damaged, "it cannot be read: " + probe.reason};
        if (probe.failure == Failure::Damaged) return StartFresh(probe.reason);
    }

    Attempt a = OpenWritable(path_, cache_, conn_, unreadable_);
    if (a.ok()) return {};
    conn_.reset();
    // Only when the file changed since the probe (or could not be probed) does this find damage.
    if (a.failure == Failure::Damaged) return StartFresh(a.reason);
    reported_.insert(static_cast<int>(a.failure));
    std::string line = "Preferences file \"" + path_ + "\" cannot be written (" + a.reason + "); ";
    if (!Exists(file)) return LogOneLine(line + kMemoryOnly);
    // Keep what the file holds, for reading: the saved progress is shown, not a first start.
    if (probe.ok()) probe = LoadReadOnly(path_, cache_, unreadable_);
    if (!probe.ok()) return LogOneLine(line + "the saved values cannot be read either (" + probe.reason + "); " + kMemoryOnly);
    return LogOneLine(line + "opened it read-only, " + kMemoryOnly);
}

std::string SqlitePreferenceStore::StartFresh(const std::string& reason) {
    cache_.DeleteAll();
    unreadable_.clear();
    std::string line = "Preferences file \"" + path_ + "\" is damaged (" + reason + ")";
    std::string aside, moveError;
    if (!MoveAside(path_, aside, moveError))
        return LogOneLine(line + " and could not be moved aside (" + moveError + "); " + kMemoryOnly);
    line += "; moved it to \"" + aside + "\" and started with fresh preferences.";
    if (Attempt fresh = OpenWritable(path_, cache_, conn_, unreadable_); !fresh.ok()) {
        conn_.reset();
        cache_.DeleteAll();
        reported_.insert(static_cast<int>(fresh.failure));
        line += " The new file cannot be written either (" + fresh.reason + "); " + kMemoryOnly;
    }
    return LogOneLine(line);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (cache_.BatchDepth() > 0) {  // an action still under way when the store closes never happened
        pending_ = pendingBeforeBatch_;
        pendingClear_ = pendingClearBeforeBatch_;
    }
    Flush();  // a last chance for changes a passing failure held back
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) { return cache_.GetInt(key, defaultValue); }

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    return cache_.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return cache_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) { return cache_.HasKey(key); }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Put(key, std::int32_t{value}); }

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Put(key, value); }

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void SqlitePreferenceStore::Put(const std::string& key, PreferenceValue value) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    // The game sets many values every second that often stay as they are (a full bar topped
    // up): such a set leaves the file as it is, so it costs no transaction and is no write.
    if (cache_.Holds(key, value)) return;
    cache_.Set(key, std::move(value));
    Persist(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    cache_.DeleteKey(key);
    Persist(key);
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (cache_.BatchDepth() > 0) {
        // Inside a batch every row goes one by one, so that rolling back part of it stays exact.
        const std::vector<std::string> keys = cache_.Keys();
        cache_.DeleteAll();
        if (conn_) pending_.insert(keys.begin(), keys.end());
    } else {
        cache_.DeleteAll();
        if (conn_) {
            pending_.clear();  // the clear covers them
            pendingClear_ = true;
            Flush();
        }
    }
    CountWrite();
}

void SqlitePreferenceStore::BeginBatch() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (cache_.BatchDepth() == 0) {
        pendingBeforeBatch_ = pending_;
        pendingClearBeforeBatch_ = pendingClear_;
    }
    cache_.BeginBatch();
}

void SqlitePreferenceStore::EndBatch(bool commit) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (cache_.BatchDepth() == 0) return;
    cache_.EndBatch(commit);
    if (cache_.BatchDepth() > 0) return;  // an inner batch: the outer one writes
    if (commit) {
        // A batch whose sets all left their values as they were has nothing to commit.
        const bool changed = !pending_.empty() || pendingClear_;
        Flush();
        if (changed) CountWrite();
    } else {
        pending_ = pendingBeforeBatch_;
        pendingClear_ = pendingClearBeforeBatch_;
    }
    pendingBeforeBatch_.clear();
}

void SqlitePreferenceStore::KillAfterWrites(long count) { writesBeforeKill = count > 0 ? count : 0; }

void SqlitePreferenceStore::SetWriteObserver(void (*observer)()) { writeObserver = observer; }

void SqlitePreferenceStore::CountWrite() {
    if (auto* observer = writeObserver.load()) observer();
    if (writesBeforeKill > 0 && --writesBeforeKill == 0) std::raise(SIGKILL);
}

void SqlitePreferenceStore::Save() {
    std::lock_guard<std::mutex> lock(writeMutex_);
    Flush();
}

bool SqlitePreferenceStore::IsPersistent() const {
    std::lock_guard<std::mutex> lock(writeMutex_);
    return conn_ && pending_.empty() && !pendingClear_;
}

void SqlitePreferenceStore::Persist(const std::string& key) {
    if (conn_) {
        if (cache_.BatchDepth() > 0) {
            pending_.insert(key);  // written with the rest of the batch when it ends
        } else if (pending_.empty() && !pendingClear_) {
            // One statement is a transaction of its own.
            if (int rc = WriteRow(key); rc != SQLITE_OK) {
                pending_.insert(key);
                ReportWriteFailure(rc);
            }
        } else {
            pending_.insert(key);
            Flush();
        }
    }
    CountWrite();
}

// Writes everything pending in one transaction: all of it reaches the file, or none of it does
// and it stays pending for the next try.
bool SqlitePreferenceStore::Flush() {
    if (!conn_ || (pending_.empty() && !pendingClear_)) return true;
    int rc = SQLITE_OK;
    if (pending_.size() == 1 && !pendingClear_) {
        rc = WriteRow(*pending_.begin());  // one statement is a transaction of its own
    } else {
        rc = SqliteConnection::Run(conn_->begin);
        if (rc == SQLITE_OK && pendingClear_) rc = SqliteConnection::Run(conn_->removeAll);
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = WriteRow(*it);
        if (rc == SQLITE_OK) rc = SqliteConnection::Run(conn_->commit);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(conn_->db)) SqliteConnection::Run(conn_->rollback);
    }
    if (rc != SQLITE_OK) {
        ReportWriteFailure(rc);
        return false;
    }
    pending_.clear();
    pendingClear_ = false;
    return true;
}

// Writes the cached state of one key: its value, or the removal of its row.
int SqlitePreferenceStore::WriteRow(const std::string& key) {
    const std::optional<PreferenceValue> value = cache_.Find(key);
    sqlite3_stmt* st = value ? conn_->upsert : conn_->remove;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            sqlite3_bind_int(st, 2, kTypeInt);
            sqlite3_bind_int(st, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(st, 2, kTypeFloat);
            if (std::isnan(*f))
                sqlite3_bind_null(st, 3);
            else
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_int(st, 2, kTypeText);
            sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);  // the bound texts are not ours to keep
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePreferenceStore::ReportWriteFailure(int rc) {
    Failure kind = Classify(rc);
    if (kind == Failure::Io && NoRoomLeftFor(path_)) kind = Failure::DiskFull;
    if (!reported_.insert(static_cast<int>(kind)).second) return;
    Debug::LogError("Could not save preferences to \"" + path_ + "\" (" + Describe(kind, sqlite3_errstr(rc)) +
                    "); changes are kept in memory and saved as soon as the file can be written again.");
}

std::string SqlitePreferenceStore::CheckIntegrity(const std::string& path) {
    for (ReadWay way : {ReadWay::Shared, ReadWay::PrivateIndex}) {
        SqliteConnection c;
        std::string verdict;
        int rc = OpenReader(c, path, way);
        if (rc == SQLITE_OK) rc = c.QueryText("PRAGMA integrity_check", verdict);
        if (rc == SQLITE_OK) return verdict;
        if (way == ReadWay::PrivateIndex) return "cannot be checked: " + ErrorText(c.db, rc);
    }
    return "cannot be checked";
}

}  // namespace eng
