#pragma once
// Preference store that lives in memory only: the store of tests and tools, and
// the write-through cache of the persistent store.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/PreferenceStore.h"

namespace eng {

// One stored value; the alternative held is the type it was written with.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // A batch here only keeps what each set replaced, so that a rollback can put it back.
    void BeginBatch() override;
    void EndBatch(bool commit) override;
    // Batches open now (0 outside any).
    int BatchDepth() const;

    // Every key held, in no particular order.
    std::vector<std::string> Keys() const;
    // The value under key with the type it was written with, if any.
    std::optional<PreferenceValue> Find(const std::string& key) const;
    // The key holds exactly this value, with the same type (a float bit for bit).
    bool Holds(const std::string& key, const PreferenceValue& value) const;
    void Set(const std::string& key, PreferenceValue value);

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    // Called with the lock held, before `key` changes.
    void Remember(const std::string& key);

    // What a change inside a batch replaced: the old value, or none when the key was absent.
    struct Undo {
        std::string key;
        std::optional<PreferenceValue> before;
    };

    // Prefs are a main-thread affair, but a service thread reading one must not tear the map.
    mutable std::mutex mutex_;
    std::unordered_map<std::string, PreferenceValue> values_;
    std::vector<Undo> journal_;        // changes since the outermost batch began, oldest first
    std::vector<std::size_t> marks_;   // journal length at the start of each open batch
};

}  // namespace eng
