#pragma once

namespace ironpulse {
// Parses the command line and runs the game (window, headless, or a driver script).
int RunApp(int argc, char** argv);
}
