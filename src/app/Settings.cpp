/*
 * Turns the command line and the environment into one filled settings struct, using CLI11. Each
 * option is bound to a field or to a local variable, so parsing writes the values straight in and
 * a field keeps its earlier value when its option is absent. What depends on several options, or
 * on whether one was given, is settled after the parse: the seed, the window size, the tool to run
 * and headless mode. The folder default and the size reader are separate functions that the parser
 * calls.
 */
#include "app/Settings.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "app/TextFile.h"

namespace ironpulse {

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset, otherwise the saves would go to
    // "/ironpulse" at the root of the file system.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/ironpulse";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/ironpulse";
    // With neither variable usable the folder is relative, so it depends on the directory the
    // program is started from.
    return "./ironpulse-data";
}

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0, used = 0;
    // %n stores how many characters were read and is not counted in sscanf's result, hence the 2.
    // Comparing it with the length refuses trailing text: "800x600px" reads both numbers but stops
    // at 7 of 9 characters.
    if (std::sscanf(text.c_str(), "%dx%d%n", &a, &b, &used) != 2 || used != static_cast<int>(text.size())) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    // The outputs are written only once both sides have passed, so a refused text leaves the
    // caller's values as they were.
    w = a;
    h = b;
    return true;
}

// No value means carry on. After a returned exit code the struct may be only partly filled, so the
// caller should not use it.
std::optional<int> ParseSettings(int argc, char** argv, AppSettings& s) {
    CLI::App app{"Ironpulse - an idle gym game with a fight mode.\n"
                 "Every option can also be set by the environment variable named after it."};
    app.add_flag("--headless", s.headless, "Run without a window on the manual clock (tests, automation)")
        ->envname("IRONPULSE_HEADLESS");
    app.add_option("--script", s.script,
                   "Headless driver script to run (implies --headless); read up to " + SizeText(kMaxScriptBytes) +
                       ", a folder or a larger file is refused with exit status 2")
        ->envname("IRONPULSE_SCRIPT");
    // Must come before the option is added: capture_default_str copies the value at that moment
    // into the help text. It also replaces whatever folder the caller had put in the struct.
    s.dataDir = DefaultDataDir();
    app.add_option("--data-dir", s.dataDir, "Folder for the save store (default: the XDG data folder)")
        ->envname("IRONPULSE_DATA_DIR")
        ->capture_default_str();
    app.add_option("--remote-config-url", s.remoteConfigUrl,
                   "http(s) address of the remote configuration document (default: none, built-in tables)")
        ->envname("IRONPULSE_REMOTE_CONFIG_URL");
    // Parsed into a plain number first, so that an explicit seed of 0 can be told apart from no
    // seed at all.
    uint32_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random source")->envname("IRONPULSE_SEED");
    app.add_option("--screenshot", s.screenshot,
                   "Headless run without a script: play until the gym is shown, write this PNG, exit")
        ->envname("IRONPULSE_SCREENSHOT");
    app.add_flag("--test-config", s.testConfig, "Skip the remote configuration service and use the built-in tables")
        ->envname("IRONPULSE_TEST_CONFIG");
    app.add_flag("--dev", s.dev,
                 "Development shortcuts: keys B, N, M start the water, auto-tap and double-money boosts, "
                 "Space a coin burst; time-scale buttons on the HUD")
        ->envname("IRONPULSE_DEV");
    std::string windowSize;
    app.add_option("--window-size", windowSize,
                   "Window size WxH in pixels; the canvas takes its shape (default: 1080x1920 headless, "
                   "a portrait window fitting the desktop otherwise)")
        ->envname("IRONPULSE_WINDOW_SIZE")
        ->check([](const std::string& v) {
            // CLI11 takes an empty string as valid and any other as the error message. The sizes
            // read here are thrown away.
            int w = 0, h = 0;
            return ParseWindowSize(v, w, h) ? std::string() : "expected WxH, each side 1 to 16384, not " + v;
        });
    app.add_option("--ads", s.ads, "Simulated ads: fill (every request), nofill (none), fail (every load fails)")
        ->envname("IRONPULSE_ADS")
        ->check(CLI::IsMember({"fill", "nofill", "fail"}))
        ->capture_default_str();
    app.add_option("--rewarded-ad-unit", s.rewardedAdUnit, "Ad unit identifier of the rewarded videos")
        ->envname("IRONPULSE_REWARDED_AD_UNIT")
        ->capture_default_str();
    app.add_option("--interstitial-ad-unit", s.interstitialAdUnit, "Ad unit identifier of the interstitials")
        ->envname("IRONPULSE_INTERSTITIAL_AD_UNIT")
        ->capture_default_str();
    // Unlike the ad units, this option does not capture its default, which would print the key in
    // the help.
    app.add_option("--attribution-key", s.attributionKey,
                                  "Key of the install-attribution account (default: the studio's; empty: none)")
                       ->envname("IRONPULSE_ATTRIBUTION_KEY");
    app.add_option("--country-lookup-url", s.countryLookupUrl,
                   "http(s) base address of the country lookup service, asked GET ADDRESS/json (default: none)")
        ->envname("IRONPULSE_COUNTRY_LOOKUP_URL");

    auto* check = app.add_subcommand(
        "check-config",
        "Check a remote configuration document (or one table) the way the game reads it: every problem by "
        "key, row and member with the range the game needs. Exit 0 when the game would use every table as "
        "given, 1 when it would fall back to a built-in table, 2 when the file cannot be read");
    check->add_option("FILE", s.configFile, "The document or table (JSON, up to 8 MiB)")->required();
    check->add_option("--table", s.configTable,
                      "The table of a one-table file (e.g. Data_Leg), when neither its file name nor its rows tell");
    auto* sim = app.add_subcommand(
        "simulate",
        "Play the gym headless under a tap-rate model (buy the cheapest useful upgrade or the next exercise "
        "whenever affordable) and report the time to each exercise, group and body stage and the coin curve; "
        "writes DIR/simulation.csv and DIR/simulation.svg");
    sim->add_option("--taps-per-second", s.simulate.tapsPerSecond, "Taps on the client per second (0 to 60)")
        ->capture_default_str();
    sim->add_option("--hours", s.simulate.hours, "Hours of play (above 0, up to 1000)")->capture_default_str();
    sim->add_option("--out", s.simulate.outDir, "Folder for the CSV and the plot")->capture_default_str();
    sim->add_option("--config", s.simulate.configFile,
                    "A remote configuration document to play side by side with the built-in tables");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for a real error.
        return app.exit(e);
    }
    if (*seedOpt) s.seed = seed;
    // The result can be ignored because the option's check has already accepted this text. Without
    // the option the size stays 0 x 0, which stands for the usual window.
    if (!windowSize.empty()) ParseWindowSize(windowSize, s.windowWidth, s.windowHeight);
    if (*check) s.tool = AppSettings::Tool::CheckConfig;
    // Should both subcommands be selected, this later line wins.
    if (*sim) s.tool = AppSettings::Tool::Simulate;
    // Done after parsing, so it holds wherever the option stands and also when its value came from
    // the environment.
    if (!s.script.empty() || !s.screenshot.empty()) s.headless = true;
    return std::nullopt;
}

}  // namespace ironpulse
