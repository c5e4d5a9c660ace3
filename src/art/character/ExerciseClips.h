#pragma once
// The clients' animation clips on their skeleton: every exercise, "Squad_fat" and
// "Running_Idle", each a loop with a "Rep" event at the top of every repetition
// ("Step" twice a loop for the idle run). Baked once per client from the exercise poses.
#include <string_view>
#include <vector>

#include "art/character/CharacterRig.h"
#include "art/character/FigurePose.h"
#include "engine/AnimationClip.h"

namespace ironpulse::art {

const std::vector<eng::ClipPtr>& ClipsFor(bool girl);
// Loop length in seconds at speed 1.
float LoopLength(std::string_view anim);
// The body the exercise poses are worked out on for a client (the clips follow its joints).
BodyDims PoseDims(const CharacterRig& rig);

}  // namespace ironpulse::art
