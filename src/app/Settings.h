#pragma once
// Start-up settings: command line first, then IRONPULSE_* environment variables,
// then the embedded defaults (no network, no account, local save).
#include <cstdint>
#include <optional>
#include <string>

#include "services/TenjinManager.h"

#include "app/Simulator.h"

namespace ironpulse {

struct AppSettings {
    bool headless = false;
    std::string script;            // headless driver script
    std::string dataDir;           // saves live here
    std::string remoteConfigUrl;   // empty: no remote configuration service
    std::optional<uint32_t> seed;  // random seed
    std::string screenshot;        // headless run without a script: picture of the gym
    bool testConfig = false;       // built-in tables at once, no service
    bool dev = false;              // development shortcuts (keys B, N, M, Space, time-scale buttons)
    float maxGameSeconds = 120;    // headless --screenshot gives up after this much game time
    // Window size in pixels (0 x 0: the usual window; headless, the design canvas 1080 x 1920).
    // The canvas takes its shape from it.
    int windowWidth = 0, windowHeight = 0;
    std::string ads = "fill";      // simulated ads: fill (every request), nofill, fail (every load fails)
    // Ad unit identifiers; requests use the Android ones on every platform.
    std::string rewardedAdUnit = "ironpulse-rewarded-android";
    std::string rewardedAdUnitIos = "ironpulse-rewarded-ios";
    std::string interstitialAdUnit = "ironpulse-interstitial-android";
    std::string interstitialAdUnitIos = "ironpulse-interstitial-ios";
    // The install-attribution account's key (empty: no attribution); never printed or logged.
    std::string attributionKey = TenjinManager::kDefaultApiKey;
    std::string countryLookupUrl;    // base address of the country lookup (GET ADDRESS/json); empty: none

    // The studio's tuning tools, run instead of the game.
    enum class Tool { None, CheckConfig, Simulate };
    Tool tool = Tool::None;
    std::string configFile;        // check-config FILE
    std::string configTable;       // check-config --table NAME
    SimulateOptions simulate;      // simulate's options
};

// Default folder for saves: $XDG_DATA_HOME/ironpulse, else ~/.local/share/ironpulse.
std::string DefaultDataDir();

// Reads "WxH" (each side 1 to 16384) into w and h; false when the text is not such a size.
bool ParseWindowSize(const std::string& text, int& w, int& h);

// Parses argv; returns an exit code when the program should stop (help, bad option).
std::optional<int> ParseSettings(int argc, char** argv, AppSettings& out);

}  // namespace ironpulse
