#pragma once
// Small pieces both ad managers share.
#include <functional>
#include <string>

namespace ironpulse {

// Runs a caller's callback; what it throws is logged with `what` and goes no further,
// so a broken reward never keeps the close (or the next show) from happening.
void RunAdCallback(const std::function<void()>& fn, const char* what);

// A video or an interstitial covers the game: the back key belongs to it.
bool AdOnScreen();

// The floating notice of a missing video, through the gym's game manager when there is one.
void ShowNoVideoNotice();

}  // namespace ironpulse
