#pragma once
// The slap duel's clips: its blows, reactions and results made from the fight's own moves,
// each with the duel's events ("startHit", "lastHitSlowMotion <hit>", "hitEnemy <hit>",
// "doneHitting" on the blows; "ShowHitEffect <hit>", "doneStun" on the reactions).
#include <vector>

#include "art/character/FightClips.h"
#include "engine/AnimationClip.h"

namespace ironpulse::art {

const std::vector<eng::ClipPtr>& DuelClipsFor(bool girl);
const std::vector<FightClipInfo>& DuelClipInfos();

}  // namespace ironpulse::art
