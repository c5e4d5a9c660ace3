#include "app/Game.h"

#include <filesystem>
#include <iostream>

#include "art/icons/GameIcons.h"
#include "engine/Log.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "engine/Physics.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/sdl/DeviceMemory.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "services/Analytics.h"
#include "services/AnalyticsAttribution.h"
#include "scenes/AdScene.h"
#include "services/NoRemoteConfig.h"
#include "services/SimulatedAdService.h"

namespace ironpulse {

using eng::Debug;

Game::Game(const AppSettings& settings, const GameOverrides& overrides) {
    if (settings.seed) {
        world_.random.Seed(*settings.seed);
        world_.effectsRandom.Seed(*settings.seed);
    }
    // The canvas is fixed before any scene is laid out: the HUD anchors to its edges once.
    const eng::CanvasSize canvas = eng::CanvasForWindow(settings.windowWidth, settings.windowHeight);
    world_.screenWidth = canvas.width;
    world_.screenHeight = canvas.height;
    world_.physics().SetPort(eng::MakeBulletPhysics());

    if (!overrides.memoryStore) {
        std::string path = settings.dataDir + "/prefs.db";
        std::string notice;
        auto store = eng::SqlitePreferenceStore::Open(path, &notice);
        if (store) {
            world_.SetPrefs(std::move(store));
        } else {
            Debug::LogError("Save store " + path + " cannot be opened (" + notice +
                            "); progress of this run is kept in memory only");
        }
        // Analytics go to a JSON-lines file next to the save.
        auto analytics = std::make_shared<JsonLinesAnalytics>(settings.dataDir + "/analytics.jsonl");
#ifdef __EMSCRIPTEN__
        // The page's console shows them as they happen (a tab's files are out of a player's sight).
        analytics->EchoLines([](const std::string& line) { std::cout << "analytics " << line << std::endl; });
#endif
        Analytics::SetSink(std::move(analytics));
    } else {
        Analytics::SetSink(nullptr);
    }

    if (overrides.remoteConfig)
        context_.remoteConfig = overrides.remoteConfig;
    else if (!settings.remoteConfigUrl.empty())
        context_.remoteConfig = std::make_shared<HttpRemoteConfig>(settings.remoteConfigUrl, world_.mainThread);
    else
        context_.remoteConfig = std::make_shared<NoRemoteConfig>(world_.mainThread);
    context_.testConfig = settings.testConfig;
    context_.devControls = settings.dev;

    // No ad network on the desktop: the simulated one plays its videos in the window.
    context_.ads = std::make_shared<SimulatedAdService>(
        ParseSimulatedAdFill(settings.ads).value_or(SimulatedAdFill::Fill), [] { return BuildAdOverlay(); });
    context_.adUnits = {settings.rewardedAdUnit, settings.rewardedAdUnitIos, settings.interstitialAdUnit,
                        settings.interstitialAdUnitIos};

    context_.attribution = AnalyticsAttribution::Provider();
    context_.attributionKey = settings.attributionKey;
    context_.countryLookupUrl = settings.countryLookupUrl;
    if (!settings.countryLookupUrl.empty()) context_.http = std::make_shared<CurlHttpClient>(world_.mainThread);
    world_.systemInfo = eng::sdl::QuerySystemInfo();

    art::AddGameIcons(world_.pictures);
    RegisterScenes(world_.scenes, context_);
    world_.scenes.LoadScene(kSceneLoading);
    world_.Step(0);  // the loading scene is live from the first frame
}

Game::~Game() {
    world_.SendApplicationQuit();
    Analytics::SetSink(nullptr);
}

}  // namespace ironpulse
