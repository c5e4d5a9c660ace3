#pragma once
// Measures the device's memory when it is created and switches the scene light's shadows off
// on a device below what soft shadows need.
#include "engine/Component.h"
#include "engine/Light.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class CheckDevice final : public eng::Behaviour<CheckDevice> {
public:
    int ramMem = 0;       // megabytes measured
    int graphicsMem = 0;  // megabytes measured
    int ramNeeded = 2048;
    int graphicsNeeded = 1024;
    eng::Ref<eng::Light> light;
    eng::Ref<eng::Text> txtevicesystemMem;  // optional readouts
    eng::Ref<eng::Text> txtgraphicsMem;

    void Awake() override;
    void CheckOptimizeDevice();
};

}  // namespace ironpulse
