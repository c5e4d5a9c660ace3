#pragma once
#include "engine/SystemInfo.h"

namespace eng::sdl {
// Main memory from the system. The renderers this game runs on (software, integrated and the
// browser's) draw from main memory, so the graphics figure is the same size.
SystemInfo QuerySystemInfo();
}  // namespace eng::sdl
