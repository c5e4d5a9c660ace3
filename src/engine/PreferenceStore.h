#pragma once
// Typed key/value preference store (the port) and the static PlayerPrefs facade
// the game calls. Keys are case-sensitive. A value read with another type than it
// was written with reads as the default. Every set is written through at once.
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
