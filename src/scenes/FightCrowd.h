#pragma once
// The stand's crowd as both fight scenes show it.
#include "art/fight/FightArena.h"

namespace ironpulse {

// Gives every member of the arena's crowd an animator with the crowd's moves, idling until
// the fight picks another.
void AnimateCrowd(const art::Arena& arena);

}  // namespace ironpulse
