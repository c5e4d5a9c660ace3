/*
 * Binds each scene index to its builder. Every lambda holds its own copy of the context, so a
 * later load does not need the caller's object to still exist.
 */
#include "scenes/Scenes.h"

namespace ironpulse {

void RegisterScenes(eng::SceneManager& scenes, const GameContext& context) {
    scenes.Register(kSceneLoading, "Loading", [context](eng::Scene& s) { BuildLoadingScene(s, context); });
    scenes.Register(kSceneGym, "Gym", [context](eng::Scene& s) { BuildGymScene(s, context); });
    scenes.Register(kSceneFight, "Fight", [context](eng::Scene& s) { BuildFightScene(s, context); });
    scenes.Register(kSceneDuel, "SlapDuel", [context](eng::Scene& s) { BuildDuelScene(s, context); });
}

}  // namespace ironpulse
