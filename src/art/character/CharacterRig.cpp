/*
 * Holds the shared bone hierarchy and each client's bind pose, and turns the two into a tree of
 * game objects. Every table here is indexed by the Bone enum, so hierarchy rows, rig positions and
 * the built skeleton line up by position alone. The rigs store absolute model-space positions, and
 * BuildSkeleton converts them to parent-relative offsets as it creates the objects. Each rig is
 * built on first request and then shared as a constant.
 */
#include "art/character/CharacterRig.h"

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

const std::array<BoneInfo, kBoneCount>& Bones() {
    // Rows must follow the order of the Bone enum, and a parent must come before its children
    // because BuildSkeleton looks it up among the bones already made. For example, LowerArm_R is
    // row 9 and its parent, 8, is UpperArm_R.
    static const std::array<BoneInfo, kBoneCount> bones{{
        {"Hips", -1}, {"Spine", 0}, {"Chest", 1}, {"Neck", 2}, {"Head", 3},
        {"UpperArm_L", 2}, {"LowerArm_L", 5}, {"Hand_L", 6},
        {"UpperArm_R", 2}, {"LowerArm_R", 8}, {"Hand_R", 9},
        {"UpperLeg_L", 0}, {"LowerLeg_L", 11}, {"Foot_L", 12},
        {"UpperLeg_R", 0}, {"LowerLeg_R", 14}, {"Foot_R", 15},
    }};
    return bones;
}

namespace {

// Left-side positions are given; the right side mirrors them.
void Mirror(CharacterRig& r) {
    // Spine, neck and head bones are left out because they sit on the x = 0 plane.
    const std::pair<Bone, Bone> pairs[] = {{Bone::UpperArm_L, Bone::UpperArm_R}, {Bone::LowerArm_L, Bone::LowerArm_R},
                                           {Bone::Hand_L, Bone::Hand_R},         {Bone::UpperLeg_L, Bone::UpperLeg_R},
                                           {Bone::LowerLeg_L, Bone::LowerLeg_R}, {Bone::Foot_L, Bone::Foot_R}};
    for (auto [l, rb] : pairs) {
        Vector3 p = r.At(l);
        r.head[static_cast<std::size_t>(BoneIndex(rb))] = {-p.x, p.y, p.z};
    }
}

void Set(CharacterRig& r, Bone b, Vector3 p) { r.head[static_cast<std::size_t>(BoneIndex(b))] = p; }

}  // namespace

const CharacterRig& BoyRig() {
    static const CharacterRig rig = [] {
        CharacterRig r;
        Set(r, Bone::Hips, {0, 0.86f, 0});
        Set(r, Bone::Spine, {0, 0.98f, 0});
        Set(r, Bone::Chest, {0, 1.14f, 0});
        Set(r, Bone::Neck, {0, 1.33f, 0});
        Set(r, Bone::Head, {0, 1.43f, 0});
        Set(r, Bone::UpperArm_L, {0.195f, 1.30f, 0});
        Set(r, Bone::LowerArm_L, {0.215f, 1.03f, 0});
        Set(r, Bone::Hand_L, {0.232f, 0.82f, 0});
        Set(r, Bone::UpperLeg_L, {0.09f, 0.85f, 0});
        Set(r, Bone::LowerLeg_L, {0.095f, 0.48f, 0});
        Set(r, Bone::Foot_L, {0.10f, 0.09f, 0.01f});
        // Must come after all the left-side positions are set; a limb set later would leave its
        // right twin at the origin.
        Mirror(r);
        r.skin = Color::Hex(0xE9AE80);
        r.skinShade = Color::Hex(0xC98A62);
        r.lips = Color::Hex(0x9E4A42);
        r.iris = Color::Hex(0x3A2618);
        r.brows = Color::Hex(0x3B2417);
        // The order differs per client: index 0 is "fat" here but "muscular" for the girl, so an
        // index means nothing without its rig.
        r.shapeOrder = {"fat", "slim", "muscular"};
        return r;
    }();
    return rig;
}

const CharacterRig& GirlRig() {
    static const CharacterRig rig = [] {
        CharacterRig r;
        r.girl = true;
        Set(r, Bone::Hips, {0, 0.83f, 0});
        Set(r, Bone::Spine, {0, 0.95f, 0});
        Set(r, Bone::Chest, {0, 1.09f, 0});
        Set(r, Bone::Neck, {0, 1.27f, 0});
        Set(r, Bone::Head, {0, 1.37f, 0});
        Set(r, Bone::UpperArm_L, {0.172f, 1.245f, 0});
        Set(r, Bone::LowerArm_L, {0.19f, 0.99f, 0});
        Set(r, Bone::Hand_L, {0.205f, 0.79f, 0});
        Set(r, Bone::UpperLeg_L, {0.088f, 0.82f, 0});
        Set(r, Bone::LowerLeg_L, {0.092f, 0.465f, 0});
        Set(r, Bone::Foot_L, {0.096f, 0.085f, 0.01f});
        Mirror(r);
        r.skin = Color::Hex(0xF6CDB0);
        r.skinShade = Color::Hex(0xE0A68A);
        r.lips = Color::Hex(0xE0526B);
        r.iris = Color::Hex(0x2B3A2A);
        r.brows = Color::Hex(0x5A3222);
        r.shapeOrder = {"muscular", "fat", "slim"};
        return r;
    }();
    return rig;
}

std::vector<eng::GameObject*> BuildSkeleton(eng::GameObject* root, const CharacterRig& rig) {
    std::vector<eng::GameObject*> out;
    const auto& bones = Bones();
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneInfo& b = bones[static_cast<std::size_t>(i)];
        eng::GameObject* parent = b.parent < 0 ? root : out[static_cast<std::size_t>(b.parent)];
        eng::GameObject* g = eng::GameObject::Create(b.name, parent);
        const Vector3 p = rig.head[static_cast<std::size_t>(i)];
        // Boy's LowerArm_L: (0.215, 1.03, 0) minus UpperArm_L (0.195, 1.30, 0) gives (0.02, -0.27,
        // 0). Plain subtraction is enough because no bone is given a rotation here.
        g->transform.localPosition = b.parent < 0 ? p : p - rig.head[static_cast<std::size_t>(b.parent)];
        out.push_back(g);
    }
    // Held props sit in the closed fist.
    for (auto [hand, name] : {std::pair{Bone::Hand_L, kPropAnchorLeft}, std::pair{Bone::Hand_R, kPropAnchorRight}}) {
        // Anchors are not added to the result, which keeps exactly one entry per skinned bone.
        eng::GameObject* a = eng::GameObject::Create(name, out[static_cast<std::size_t>(BoneIndex(hand))]);
        a->transform.localPosition = PropAnchorAt(hand == Bone::Hand_L);
        a->transform.localEulerAngles = kPropAnchorTurn;
    }
    return out;
}

}  // namespace ironpulse::art
