/*
 * Reports SDL's system memory figure, in megabytes, as both main and graphics memory.
 */
#include "platform/sdl/DeviceMemory.h"

#include <SDL.h>

namespace eng::sdl {

SystemInfo QuerySystemInfo() {
    SystemInfo info;
    info.systemMemorySize = SDL_GetSystemRAM();
    info.graphicsMemorySize = info.systemMemorySize;
    return info;
}

}  // namespace eng::sdl
