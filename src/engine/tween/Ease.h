#pragma once
// Easing curves of the tween engine: Linear plus the usual In/Out/InOut families.
#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1] (t is clamped). Every curve maps 0 to 0 and 1 to 1;
// Elastic and Back overshoot in between, so callers must not clamp the result.
float EaseEvaluate(Ease ease, float t);

// "OutCubic" etc., for log lines.
const char* EaseName(Ease ease);

}  // namespace eng
