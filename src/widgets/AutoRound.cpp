/*
 * With the defaults a full turn about y takes 12 seconds; clearing isRound freezes the current
 * angle.
 */
#include "widgets/AutoRound.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace ironpulse {

void AutoRound::Update() {
    if (!isRound) return;
    transform().localEulerAngles = transform().localEulerAngles + velocity * (speed * eng::Time::deltaTime());
}

}  // namespace ironpulse
