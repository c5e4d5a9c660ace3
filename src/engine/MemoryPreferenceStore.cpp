#include "engine/MemoryPreferenceStore.h"

namespace eng {

static_assert(sizeof(int) == sizeof(std::int32_t), "saved integers are 32-bit");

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

void MemoryPreferenceStore::Set(const std::string& key, PreferenceValue value) {
    std::lock_guard<std::mutex> lock(mutex_);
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
    values_.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
}

std::optional<PreferenceValue> MemoryPreferenceStore::Find(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng
