/*
 * Turns linear progress into eased progress and gives curves printable names, with no state kept
 * between calls. EaseEvaluate settles both ends before its switch, so the formulas see only a t
 * strictly between 0 and 1. The power and bounce families share small helpers, and the In and
 * InOut bounce forms are mirrored or half-scaled copies of the Out form. EaseName reads a table
 * that has to follow the order of the enum.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same steepness, each with t shifted to its own lowest point and lifted
// by a constant. For t = 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.045, giving 0.0156 +
// 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plain repeated multiplication, meant for n of 1 or more; a smaller n also returns t.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float In(int n, float t) { return Pow(t, n); }
float Out(int n, float t) { return 1.f - Pow(1.f - t, n); }
// The factor 2^(n-1) makes both halves meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625 and t = 0.75 gives 1 - 0.125 * 0.5 = 0.9375.
float InOut(int n, float t) {
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) * 0.5f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    // Needed for an exact end: InExpo and OutExpo, for example, miss 0 or 1 by 2^-10 in their
    // formulas.
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) * 0.5f;
        case Ease::InQuad: return In(2, t);
        case Ease::OutQuad: return Out(2, t);
        case Ease::InOutQuad: return InOut(2, t);
        case Ease::InCubic: return In(3, t);
        case Ease::OutCubic: return Out(3, t);
        case Ease::InOutCubic: return InOut(3, t);
        case Ease::InQuart: return In(4, t);
        case Ease::OutQuart: return Out(4, t);
        case Ease::InOutQuart: return InOut(4, t);
        case Ease::InQuint: return In(5, t);
        case Ease::OutQuint: return Out(5, t);
        case Ease::InOutQuint: return InOut(5, t);
        case Ease::InExpo: return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f : (2.f - std::exp2(-20.f * t + 10.f)) * 0.5f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) * 0.5f;
        case Ease::InElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.f * kPi / 3.f;
            return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.f * kPi / 4.5f;
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) * 0.5f
                            : std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) * 0.5f + 1.f;
        }
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.f * t;
            return t < 0.5f ? u * u * ((kBackInOut + 1.f) * u - kBackInOut) * 0.5f
                            : ((u - 2.f) * (u - 2.f) * ((kBackInOut + 1.f) * (u - 2.f) + kBackInOut) + 2.f) * 0.5f;
        }
        // The Out curve turned about its middle: t = 0.5 gives 1 - 0.7656 = 0.2344.
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's number, so a curve added to Ease needs its name at the same position
    // here; a missing last entry would be a null pointer.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace eng
