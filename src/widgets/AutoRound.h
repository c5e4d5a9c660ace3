#pragma once
// Turns its object steadily: `velocity` x `speed` degrees a second about each axis.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ironpulse {

class AutoRound final : public eng::Behaviour<AutoRound> {
public:
    bool isRound = true;
    float speed = 30.f;
    eng::Vector3 velocity{0, -1, 0};

    void Update() override;
};
}  // namespace ironpulse
