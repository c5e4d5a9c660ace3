/*
 * Gives arena crowd members an Animator holding five looping states of length 1, so a move can be
 * chosen by name.
 */
#include "scenes/FightCrowd.h"

#include "engine/Animator.h"

namespace ironpulse {

void AnimateCrowd(const art::Arena& arena) {
    for (const art::CrowdMember& m : arena.crowd) {
        auto* a = m.member->AddComponent<eng::Animator>();
        for (const char* s : {"idle", "clapping", "cheering", "clapping_win", "cheering_win"}) a->AddState(s, 1, true);
        a->defaultState = "idle";
    }
}

}  // namespace ironpulse
