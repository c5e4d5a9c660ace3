#pragma once
// The skeleton both clients share (17 skinned bones, props hang from two hand anchors)
// and each client's proportions: where the bones sit in the bind pose. Characters face
// -z (towards the default camera); their left hand is at +x... seen from the front it
// is on the viewer's right.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace ironpulse::art {

enum class Bone : uint8_t {
    Hips, Spine, Chest, Neck, Head,
    UpperArm_L, LowerArm_L, Hand_L, UpperArm_R, LowerArm_R, Hand_R,
    UpperLeg_L, LowerLeg_L, Foot_L, UpperLeg_R, LowerLeg_R, Foot_R,
};
inline constexpr int kBoneCount = 17;
inline constexpr int BoneIndex(Bone b) { return static_cast<int>(b); }

struct BoneInfo {
    const char* name;
    int parent;  // -1: the root
};
const std::array<BoneInfo, kBoneCount>& Bones();

// Non-skinned children of the hands that held props are parented to.
inline constexpr const char* kPropAnchorLeft = "Prop_L";
inline constexpr const char* kPropAnchorRight = "Prop_R";
// Where the anchors sit on their hand bone: on the axis of the closed fist, just past the
// palm and on the palm's side (a hanging hand's palm faces the thigh). An anchor's x runs
// along that axis (front to back while the arm hangs), so a handle along a held prop's x
// runs through the fist; its y points back up the forearm.
// The closed fist: its axis (what a held handle runs along) lies this far past the wrist along
// the forearm and this far out on the palm's side.
inline constexpr float kFistDrop = 0.088f, kFistPalm = 0.032f;
inline constexpr eng::Vector3 PropAnchorAt(bool left) { return {left ? -kFistPalm : kFistPalm, -kFistDrop, 0}; }
inline constexpr eng::Vector3 kPropAnchorTurn{0, 90, 0};

// Bind-pose bone positions in model space (feet on y = 0) and the looks of one client.
struct CharacterRig {
    bool girl = false;
    std::array<eng::Vector3, kBoneCount> head{};
    eng::Color skin, skinShade, lips, iris, brows;
    // Names of the body's blend shapes in the order the body-stage table indexes them.
    std::array<std::string, 3> shapeOrder;
    eng::Vector3 At(Bone b) const { return head[static_cast<std::size_t>(BoneIndex(b))]; }
};

const CharacterRig& BoyRig();
const CharacterRig& GirlRig();

// Creates the bone objects under `root` in the bind pose; returns them in palette order.
std::vector<eng::GameObject*> BuildSkeleton(eng::GameObject* root, const CharacterRig& rig);

}  // namespace ironpulse::art
