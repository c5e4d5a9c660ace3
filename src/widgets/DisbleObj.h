#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace ironpulse {

// Hides its object again `timeDelay` seconds after each time it is shown.
class DisbleObj final : public eng::Behaviour<DisbleObj> {
public:
    float timeDelay = 2.f;

    void OnEnable() override;
    void DisableObj();

private:
    eng::Routine CoDisable();
};

}  // namespace ironpulse
