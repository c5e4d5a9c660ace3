#pragma once
// The fight's arena as meshes: a dark hall floor, the ring (apron, canvas, corner posts and
// three ropes a side), the stand behind it, and the stand crowd: 24 spectators merged into
// one skinned mesh whose arms are bones, so a whole crowd clapping and cheering is one draw.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse::art {

inline constexpr int kCrowdSize = 24;
inline constexpr float kRingHalf = 2.2f;    // the ropes run at +-kRingHalf in x and z
inline constexpr float kCanvasTop = 0.55f;  // height of the ring's floor

struct CrowdMember {
    eng::GameObject* member = nullptr;  // carries the member's place; its animator goes here
    eng::GameObject* armL = nullptr;    // shoulder bones
    eng::GameObject* armR = nullptr;
};

struct Arena {
    eng::GameObject* root = nullptr;
    std::array<CrowdMember, kCrowdSize> crowd{};
};

// Builds the arena under `parent`, the ring's centre at the origin.
Arena BuildFightArena(eng::GameObject* parent);

// A fan's sign on a pole in the front row: three boards of which the crowd's controller
// shows one (children 0-2), and the pole (the last child). SignMotion waves it by the
// state of the object's animator.
eng::GameObject* BuildCrowdSign(eng::GameObject* parent, const std::string& name, eng::Vector3 at);

class SignMotion : public eng::Behaviour<SignMotion> {
public:
    void LateUpdate() override;
};

// Moves the crowd's arms from each member's animator: idle sway, "clapping", "cheering",
// and their "_win" forms, bigger and faster.
class CrowdMotion : public eng::Behaviour<CrowdMotion> {
public:
    struct Member {
        eng::Ref<eng::GameObject> member, armL, armR;
        float phase = 0;
    };
    std::vector<Member> members;
    void LateUpdate() override;
};

}  // namespace ironpulse::art
