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
// A plate held in both hands has a hand-hole at each side: the fists close round the rim bar
// outside it, this far from the plate's middle. The web between the faces stops short of the
// bar by the hole's depth there, over the hole's width.
inline constexpr float kPlateGripHalf = 0.14f, kPlateRimBarR = 0.014f;
inline constexpr float kPlateWebHalf = 0.01f, kPlateHoleDepth = 0.06f;
inline constexpr float kPlateHoleHalfAngle = 32 * eng::Mathf::Deg2Rad;  // the hole's width round the rim

// The shoulders sit this far below the top of the torso.
inline constexpr float kShoulderBelowChest = 0.035f;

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
    // Degrees each hand has turned about its forearm from the relaxed hand (palm to the thigh,
    // a held handle running front to back): + turns the palm to the front of a hanging arm
    // (a curl's underhand grip), - to its back.
    float palmTurn[2] = {0, 0};
    // A bar held in both hands: the direction it runs (the fists bend at the wrists to lie
    // along it), zero when the hands hold nothing of the kind; and, on a fixed bar, the side
    // of it the palm is on (zero: as the hand's turn has it).
    Vector3 fistAlong[2] = {}, fistPalm[2] = {};
};

// A fist on a bar: `up` back along the forearm (square to the bar), `right` towards the palm
// (the side of `palm` across the bar), `fwd` along the bar.
inline Frame FistFrame(Vector3 forearm, Vector3 bar, Vector3 palm) {
    bar = bar.normalized();
    const Vector3 down = (forearm - bar * Vector3::Dot(forearm, bar)).normalized();
    const Vector3 out = (palm - bar * Vector3::Dot(palm, bar) - down * Vector3::Dot(palm, down)).normalized();
    return {out, down * -1.f, Vector3::Cross(out, down * -1.f)};
}

// Side 0 is the figure's right (+x), side 1 its left.
inline constexpr float kSide[2] = {1.f, -1.f};

// Every animation name the figures know, "Running_Idle" included.
const std::vector<std::string>& KnownAnimations();
bool IsKnownAnimation(std::string_view name);

// The pose of `anim` at `normalizedTime` (loops every 1.0). Unknown names stand idle.
Skeleton PoseFor(std::string_view anim, float normalizedTime, const BodyDims& dims);

}  // namespace ironpulse::art
