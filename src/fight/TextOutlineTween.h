#pragma once
// A tween of a label's outline colour (the tween shortcuts cover its text colour only).
#include "engine/UI.h"
#include "engine/tween/TweenEngine.h"

namespace ironpulse {

eng::Tween DOOutlineColor(eng::Text* text, eng::Color end, float duration);

}  // namespace ironpulse
