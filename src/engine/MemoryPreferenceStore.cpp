/*
 * Holds typed values in a map and, while a batch is open, journals what each change replaced. A
 * set or delete takes the lock, records the old value and then alters the map. Nested batches
 * share one journal, and each remembers how long it was at its start, which is where its rollback
 * stops.
 */
#include "engine/MemoryPreferenceStore.h"

#include <bit>

namespace eng {

static_assert(sizeof(int) == sizeof(std::int32_t), "saved integers are 32-bit");

// T must be one of the variant's own types, and no number is converted: after SetInt(key, 3),
// GetFloat(key, 0.5) gives 0.5.
template <class T>
T MemoryPreferenceStore::Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Written with another type: the reader gets its default, as if the key were absent.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) {
    return Get<std::int32_t>(key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

// Outside a batch nothing can be rolled back, so nothing is recorded. The old value is copied
// because the caller is about to overwrite or erase it; nullopt tells the rollback to erase the
// key.
void MemoryPreferenceStore::Remember(const std::string& key) {
    if (marks_.empty()) return;
    auto it = values_.find(key);
    journal_.push_back({key, it == values_.end() ? std::nullopt : std::optional<PreferenceValue>(it->second)});
}

void MemoryPreferenceStore::Set(const std::string& key, PreferenceValue value) {
    std::lock_guard<std::mutex> lock(mutex_);
    Remember(key);
    values_.insert_or_assign(key, std::move(value));
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { Set(key, std::int32_t{value}); }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool MemoryPreferenceStore::HasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    Remember(key);
    values_.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Each entry is journaled before the map is emptied, so a rollback can refill it.
    if (!marks_.empty())
        for (const auto& [key, value] : values_) journal_.push_back({key, value});
    values_.clear();
}

void MemoryPreferenceStore::BeginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    // If the outer batch has made two changes, an inner one gets mark 2, and its rollback undoes
    // entries from index 2 on, leaving the first two alone.
    marks_.push_back(journal_.size());
}

void MemoryPreferenceStore::EndBatch(bool commit) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (marks_.empty()) return;  // an end without a begin changes nothing
    const std::size_t mark = marks_.back();
    marks_.pop_back();
    if (!commit) {
        // Newest first, so a key changed twice ends up with the value it had before both.
        while (journal_.size() > mark) {
            // This refers into the journal, so the entry is popped only after its value has been
            // moved back.
            Undo& undo = journal_.back();
            if (undo.before)
                values_.insert_or_assign(undo.key, std::move(*undo.before));
            else
                values_.erase(undo.key);
            journal_.pop_back();
        }
    }
    // A committed inner batch leaves its entries in place, because the outer batch may still roll
    // back and must undo them too.
    if (marks_.empty()) journal_.clear();
}

int MemoryPreferenceStore::BatchDepth() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(marks_.size());
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::optional<PreferenceValue> MemoryPreferenceStore::Find(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Holds(const std::string& key, const PreferenceValue& value) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    // Matching the index first also means the std::get below cannot throw.
    if (it == values_.end() || it->second.index() != value.index()) return false;
    // Comparing with == would call 0.0 and -0.0 equal and a NaN different from itself; the bits
    // tell the zeros apart and match an identical NaN.
    if (const auto* f = std::get_if<float>(&value))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(it->second));
    return it->second == value;
}

}  // namespace eng
