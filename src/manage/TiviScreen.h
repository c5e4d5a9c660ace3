#pragma once
// The picture on a room's television, driven by the television's animator: while it plays
// "run" (music on) the screen glows and its programme changes colour with the beat; in
// "idle" (music off) the screen is dark.
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"

namespace ironpulse {

class TiviScreen : public eng::Behaviour<TiviScreen> {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::MeshRenderer> screen;
    std::vector<eng::Color> programme;  // the colours the screen runs through
    eng::Color offColor = eng::Color::Hex(0x1B1F2A);
    float beat = 0.45f;  // seconds per colour

    bool isRunning() const;
    void Update() override;
};

}  // namespace ironpulse
