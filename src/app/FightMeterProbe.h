#pragma once
#include "app/ScriptDriver.h"

namespace ironpulse {
// The driver's view of the fight's tap meter: the section under the needle while the player's
// turn is open (in a match or in the slap duel) and the needle sweeps.
ScriptDriver::MeterProbe FightMeterProbe();
}  // namespace ironpulse
