#pragma once
// The fighters' clips on the clients' skeleton: the guard, every blow (Punch1-3, Kick1-3,
// Headbutt, Special1-4), the two hit reactions, the taunts, the celebration and the
// result poses. A blow's "HitOpponent <blow>" event marks its impact; the big ones also
// call for their attack and catch effects.
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace ironpulse::art {

struct FightClipInfo {
    std::string name;
    float length;  // seconds at speed 1
    bool loop;
};

// Every fight clip of a client, made once.
const std::vector<eng::ClipPtr>& FightClipsFor(bool girl);
// Names, lengths and looping of the fight clips (the same for both clients).
const std::vector<FightClipInfo>& FightClipInfos();

inline constexpr const char* kFightIdle = "Fight_Idle";

}  // namespace ironpulse::art
