/*
 * Reads the memory sizes at Awake, logs and optionally displays them, then picks the light's
 * shadow mode from them.
 */
#include "services/CheckDevice.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace ironpulse {

void CheckDevice::Awake() {
    const eng::SystemInfo& info = eng::World::Get().systemInfo;
    ramMem = info.systemMemorySize;
    eng::Debug::Log("devicesystemMem =" + std::to_string(ramMem));
    if (txtevicesystemMem) txtevicesystemMem->text = "devicesystemMem = " + std::to_string(ramMem);
    graphicsMem = info.graphicsMemorySize;
    eng::Debug::Log("graphicsMem =" + std::to_string(graphicsMem));
    if (txtgraphicsMem) txtgraphicsMem->text = "graphicsMem = " + std::to_string(graphicsMem);
    // Must follow both measurements, because it compares the stored fields.
    CheckOptimizeDevice();
}

void CheckDevice::CheckOptimizeDevice() {
    if (!light) return;
    // Either shortage is enough: 4096 and 512 give no shadows, while exactly 2048 and 1024 keep
    // them soft.
    const bool weak = ramMem < ramNeeded || graphicsMem < graphicsNeeded;
    light->shadows = weak ? eng::LightShadows::None : eng::LightShadows::Soft;
}

}  // namespace ironpulse
