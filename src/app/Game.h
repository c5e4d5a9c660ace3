#pragma once
// One running game: the world with its store, clock and services, and the scenes.
#include <memory>
#include <string>

#include "app/Settings.h"
#include "engine/World.h"
#include "scenes/Scenes.h"
#include "services/RemoteConfigService.h"

namespace ironpulse {

// What a tool puts in place of the settings' choices: the simulator keeps the save in
// memory, writes no analytics and serves a configuration document of its own.
struct GameOverrides {
    bool memoryStore = false;
    std::shared_ptr<IRemoteConfigService> remoteConfig;
};

class Game {
public:
    // Opens the save store in settings.dataDir (a damaged store is moved aside and a
    // fresh one started), chooses the services and loads the loading scene.
    explicit Game(const AppSettings& settings, const GameOverrides& overrides = {});
    ~Game();

    eng::World& world() { return world_; }
    // Runs one frame of `seconds` (clamped by the world).
    void Step(float seconds) { world_.Step(seconds); }

private:
    eng::World world_;
    GameContext context_;
};

}  // namespace ironpulse
