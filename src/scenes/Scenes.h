#pragma once
// Scene content for build indexes 0 (loading), 1 (gym), 2 (fight) and 3 (slap duel).
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "services/AdsService.h"
#include "services/AttributionService.h"
#include "services/HttpClient.h"
#include "services/RemoteConfigService.h"

namespace ironpulse {

inline constexpr int kSceneLoading = 0;
inline constexpr int kSceneGym = 1;
inline constexpr int kSceneFight = 2;
inline constexpr int kSceneDuel = 3;  // the slap duel: pays nothing, saves nothing

// What the scenes need from the app: the services chosen at start-up and scene settings.
struct GameContext {
    std::shared_ptr<IRemoteConfigService> remoteConfig;
    bool testConfig = false;  // skip the service, built-in tables at once
    bool devControls = false; // development shortcuts: boost keys, coin burst, time-scale buttons
    std::shared_ptr<IAdsService> ads;  // null: no ad ever loads
    struct AdUnits {
        std::string rewardedAndroid, rewardedIos, interstitialAndroid, interstitialIos;
    } adUnits;
    AttributionProvider attribution;  // null: no attribution service
    std::string attributionKey;       // the account's key (a setting); empty: none
    std::shared_ptr<IHttpClient> http;  // null: no lookups over the network
    std::string countryLookupUrl;       // empty: no country lookup
};

void RegisterScenes(eng::SceneManager& scenes, const GameContext& context);

void BuildLoadingScene(eng::Scene& scene, const GameContext& context);
void BuildGymScene(eng::Scene& scene, const GameContext& context);
void BuildFightScene(eng::Scene& scene, const GameContext& context);
void BuildDuelScene(eng::Scene& scene, const GameContext& context);

}  // namespace ironpulse
