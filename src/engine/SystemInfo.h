#pragma once
// What the device has to offer, measured by the platform at start (0: not known).
namespace eng {

struct SystemInfo {
    int systemMemorySize = 0;    // megabytes of main memory
    int graphicsMemorySize = 0;  // megabytes of memory the GPU draws from
};

}  // namespace eng
