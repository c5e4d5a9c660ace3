#pragma once
// Small helpers shared by the gym's scene tests.
#include "data/EnumGame.h"
#include "data/PlayerPrefsSave.h"

namespace ironpulse::testing_support {

inline constexpr float kFrame = 1.f / 60.f;

// Raises the saved speed and weight levels of one type to the given values the way the
// game does, one upgrade at a time.
inline void SetLevels(EnumGame::Gender g, EnumGame::TypeExercise t, int speed, int weight) {
    while (PlayerPrefsSave::GetLevelSpeedExcercise(g, t) < speed) PlayerPrefsSave::UpLevelSpeedExcercise(g, t);
    while (PlayerPrefsSave::GetLevelWeightExcercise(g, t) < weight) PlayerPrefsSave::UpLevelWeightExcercise(g, t);
}

}  // namespace ironpulse::testing_support
