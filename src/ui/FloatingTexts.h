#pragma once
// The texts that float over the HUD: the "+" coin labels flying to the counter and the
// short notices ("Not enough money" and the others). The game manager makes and moves
// them; this panel decides where they start, so quick payments fan out instead of
// piling up on one spot, and raises the HUD's notices at their anchor.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ironpulse {

class FloatingTexts : public eng::Behaviour<FloatingTexts> {
public:
    float laneSpacing = 70;  // each lane starts this much further right
    float laneDrop = 90;     // and this much lower (more than a label is tall)
    int lanes = 5;
    float laneTime = 0.6f;    // a label younger than this still covers the start

    // Local start (under the coin label's parent) of the next "+" label: the first lane
    // while the last label has moved on, the next lane while it is still near the start.
    eng::Vector3 NextMoneyLabelStart();
    // A notice at the game manager's text anchor.
    void ShowNotice(const std::string& text);

private:
    int lane_ = -1;
    float lastStart_ = -1e9f;
};

}  // namespace ironpulse
