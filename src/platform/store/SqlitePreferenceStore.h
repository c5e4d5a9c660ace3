#pragma once
// Preference store kept in an SQLite file, one row per key. Every set is committed
// before it returns, so it survives the process being killed right after; the sets of
// a batch are committed together in one transaction when the outermost batch ends.
// Reads are served from an in-memory copy loaded at open. When the file cannot be
// written (read-only, disk full) the game keeps running on the in-memory values, the
// failure is logged once, and the changes are written as soon as the file takes
// writes again. A file that cannot be written at open is still read.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <unordered_set>

#include "engine/MemoryPreferenceStore.h"

namespace eng {

struct SqliteConnection;  // the open file and its prepared statements

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // Never returns null. Creates the parent folders. A damaged file (not a database,
    // corrupt, unreadable) is moved aside next to itself as "<file>.damaged-YYYYMMDD-HHMMSS"
    // and a fresh store is started; a file that cannot be written leaves a store that
    // works in memory. Either way one error line is logged; `notice`, when given,
    // receives that line (empty when the file opened cleanly).
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* notice = nullptr);

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Sets are already durable; this only retries writes that failed earlier.
    void Save() override;
    void BeginBatch() override;
    void EndBatch(bool commit) override;

    // Test hook for crash tests: the process kills itself (SIGKILL, as `kill -9` would)
    // right after the count-th write from now on has been handled. A write is a set that
    // changes a value, a delete, or the commit of an outermost batch that changed one (a set
    // that leaves the value as it was reaches no file and is not counted); the count runs on
    // across every store the process opens after this call (a restart of the game opens a
    // new one). 0 turns it off.
    static void KillAfterWrites(long count);
    // Called after every write as counted above, once it has been handled (the browser build
    // copies the file on to the browser's storage then). Null turns it off.
    static void SetWriteObserver(void (*observer)());

    // "ok", or what SQLite's full integrity check finds wrong with the file at `path`,
    // read as it stands (its log included) without changing it.
    static std::string CheckIntegrity(const std::string& path);

    const std::string& Path() const { return path_; }
    // True while every change so far has reached the file.
    bool IsPersistent() const;

private:
    explicit SqlitePreferenceStore(std::string path);
    std::string Start();
    std::vector<std::string> unreadable_;  // rows of another kind than they say, found by the last load
    std::string StartFresh(const std::string& reason);
    void Put(const std::string& key, PreferenceValue value);
    void Persist(const std::string& key);
    bool Flush();
    int WriteRow(const std::string& key);
    void ReportWriteFailure(int rc);
    void CountWrite();

    std::string path_;
    MemoryPreferenceStore cache_;
    std::unique_ptr<SqliteConnection> conn_;  // null when this session runs on memory only
    mutable std::mutex writeMutex_;           // keeps the cache and the file in the same order
    // Keys whose last change has not reached the file yet, and a pending delete-all
    // that must go first: retried on every later write so a passing failure loses nothing.
    std::unordered_set<std::string> pending_;
    bool pendingClear_ = false;
    // What was pending when the outermost batch began: a rollback returns to it.
    std::unordered_set<std::string> pendingBeforeBatch_;
    bool pendingClearBeforeBatch_ = false;
    std::set<int> reported_;  // failure kinds already logged this session
};

}  // namespace eng
