#pragma once
#include "engine/Component.h"

namespace ironpulse {

// Keeps its object across scene loads. A reloaded scene brings a second copy: that copy removes
// its own object, so the first one stays.
class DontDestroy : public eng::Behaviour<DontDestroy> {
public:
    void Awake() override;
};

}  // namespace ironpulse
