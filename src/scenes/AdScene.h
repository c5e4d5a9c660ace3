#pragma once
// The ad managers and the screen of the simulated ad service: objects that live for the
// whole run, made by the first scene that needs them.
#include "scenes/Scenes.h"

namespace ironpulse {

class SimulatedAdPlayer;

// The full-screen video of the simulated ads: "AdsOverlay/Video" with "btnClose".
SimulatedAdPlayer* BuildAdOverlay();

// The interstitial and rewarded-video managers over the context's ads service, unless
// they exist already.
void EnsureAdManagers(const GameContext& context);

}  // namespace ironpulse
