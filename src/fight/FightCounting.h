#pragma once
// The opening banner of a match: "FIGHT!" sweeps in once the count-down is over and its
// timeline calls SoundFight as it lands and StartFight as it leaves.
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace ironpulse {

class FightCounting : public eng::Behaviour<FightCounting>, public eng::AnimationEventReceiver {
public:
    void SoundFight();
    void StartFight();
    void OnAnimationEvent(const eng::AnimationEvent& e) override;
};

// A UI timeline: after `delay` (game time) it scales its object in, holds, and scales it out,
// telling the object's animation-event receivers of its events at their times (seconds
// after the delay).
class FightBanner : public eng::Behaviour<FightBanner> {
public:
    float delay = 3;
    float length = 1.4f;
    std::vector<eng::AnimationEvent> events{{"SoundFight", 0.25f}, {"StartFight", 1.2f}};

    void OnEnable() override;

private:
    eng::Routine CoPlay();
};

}  // namespace ironpulse
