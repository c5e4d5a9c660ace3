#pragma once
// Poses of the code-drawn figures: body proportions from the blend weights, and one
// looping pose function per exercise animation name. A pose is a set of joint
// positions in the figure's own space: feet on y = 0, facing +z, its right hand at +x.
#include <string>
#include <string_view>
#include <vector>

#include "art/character/ArtMath.h"

namespace ironpulse::art {

// Heights of the exercise furniture the poses lean on (figure space, metres).
inline constexpr float kBenchTop = 0.45f;
inline constexpr float kBoxTop = 0.42f;
inline constexpr float kStepTop = 0.22f;
inline constexpr float kPullBarHeight = 2.25f;
inline constexpr float kMatTop = 0.02f;

struct BodyDims {
    float height = 1.75f;
    bool female = false;
    float fat = 0;     // 0..1
    float muscle = 0;  // 0..1
    // Derived lengths and radii.
    float thigh = 0.44f, shin = 0.42f, ankleH = 0.07f, foot = 0.2f;
    float torso = 0.5f, neck = 0.09f, headR = 0.12f;
    float upperArm = 0.3f, forearm = 0.27f;
    float shoulderHalf = 0.19f, hipHalf = 0.1f;
    float chestR = 0.15f, bellyR = 0.13f, waistR = 0.12f, pelvisR = 0.12f;
    float upperArmR = 0.045f, forearmR = 0.038f, thighR = 0.07f, shinR = 0.05f, neckR = 0.05f;
    float handR = 0.045f, footR = 0.04f;

    static BodyDims Make(float height, bool female, float fat, float muscle);
    float legLength() const { return thigh + shin + ankleH; }
};

struct Skeleton {
    Vector3 pelvis, chest, neck, head;
    Vector3 shoulder[2], elbow[2], hand[2];
    Vector3 hip[2], knee[2], ankle[2], toe[2];
    Frame pelvisFrame, torsoFrame, headFrame;
    Frame handFrame[2];
};

// Side 0 is the figure's right (+x), side 1 its left.
inline constexpr float kSide[2] = {1.f, -1.f};

// Every animation name the figures know, "Running_Idle" included.
const std::vector<std::string>& KnownAnimations();
bool IsKnownAnimation(std::string_view name);

// The pose of `anim` at `normalizedTime` (loops every 1.0). Unknown names stand idle.
Skeleton PoseFor(std::string_view anim, float normalizedTime, const BodyDims& dims);

}  // namespace ironpulse::art
