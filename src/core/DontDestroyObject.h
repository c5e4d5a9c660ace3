#pragma once
#include "engine/Component.h"

namespace ironpulse {

// Keeps its object across scene loads once its scene has started; every copy is kept.
class DontDestroyObject : public eng::Behaviour<DontDestroyObject> {
public:
    void Start() override;
};

}  // namespace ironpulse
