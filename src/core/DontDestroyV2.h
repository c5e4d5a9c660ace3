#pragma once
#include "engine/Component.h"

namespace ironpulse {

// Keeps its object across scene loads from creation on; every copy is kept.
class DontDestroyV2 : public eng::Behaviour<DontDestroyV2> {
public:
    void Awake() override;
};

}  // namespace ironpulse
