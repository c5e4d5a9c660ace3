#pragma once
// Typed key/value preference store (the port) and the static PlayerPrefs facade
// the game calls. Keys are case-sensitive. A value read with another type than it
// was written with reads as the default. Every set is written through at once,
// unless it belongs to a batch.
#include <memory>
#include <string>

namespace eng {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Kept for callers that expect it; every set is already durable when it returns.
    virtual void Save() {}

    // A batch groups the sets of one action (a purchase: the coins and the level). Reads
    // see every set at once, but nothing of the batch reaches a file before the outermost
    // batch ends, and then all of it does in one transaction: a crash keeps the whole
    // action or none of it. Batches nest: an inner one joins the outer one, and ending it
    // with commit = false undoes only the sets made since its own BeginBatch. Prefer the
    // scoped PreferenceBatch over calling these by hand.
    virtual void BeginBatch() = 0;
    virtual void EndBatch(bool commit) = 0;
};

// One batch for the life of a scope. Leaving the scope normally (an early return
// included) commits; leaving it through an exception, or calling Rollback, undoes
// every set made inside it. Main thread only, like the rest of the game's saving.
class PreferenceBatch {
public:
    // A batch on the current world's store.
    PreferenceBatch();
    explicit PreferenceBatch(IPreferenceStore& store);
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    // Undoes the batch now; the end of the scope then has nothing left to do.
    void Rollback();

private:
    IPreferenceStore* store_;
    int exceptionsAtStart_;
};

// Reads and writes the current world's store.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace eng
