#pragma once
// Small helpers shared by the gym's scene tests.
#include "data/EnumGame.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/World.h"

namespace ironpulse::testing_support {

inline constexpr float kFrame = 1.f / 60.f;

// Raises the saved speed and weight levels of one type to the given values the way the
// game does, one upgrade at a time.
inline void SetLevels(EnumGame::Gender g, EnumGame::TypeExercise t, int speed, int weight) {
    while (PlayerPrefsSave::GetLevelSpeedExcercise(g, t) < speed) PlayerPrefsSave::UpLevelSpeedExcercise(g, t);
    while (PlayerPrefsSave::GetLevelWeightExcercise(g, t) < weight) PlayerPrefsSave::UpLevelWeightExcercise(g, t);
}

// The data holder with every built-in table loaded, as the loading scene leaves it.
inline RemoteFirebase* LoadBuiltinTables(eng::World& w) {
    auto* data = eng::GameObject::Create("RemoteFirebase")->AddComponent<RemoteFirebase>();
    data->_isTestConfig = true;
    data->SetBuiltinTextsFromAssets();
    w.Step(kFrame);  // its start loads every table
    return data;
}

}  // namespace ironpulse::testing_support
