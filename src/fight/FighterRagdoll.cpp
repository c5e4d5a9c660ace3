/*
 * Builds a ragdoll on a fighter's skeleton and lets it fall on a knock-out. Build finds the bones,
 * then adds bodies, colliders and joints in that order, since each joint needs the body it hangs
 * from. The bodies stay kinematic, following the animated bones, until KnockOut stops the
 * animators and frees them with a push. AddRingColliders supplies the floor and ropes they land
 * on.
 */
#include "fight/FighterRagdoll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace ironpulse {

using art::Bone;
using eng::Vector3;

namespace {

// Searches depth first from the object itself, so the first match wins if a name occurs twice;
// null when there is none.
eng::GameObject* FindBone(eng::GameObject* g, const char* name) {
    if (g->name == name) return g;
    for (auto& ch : g->children())
        if (eng::GameObject* f = FindBone(ch.get(), name)) return f;
    return nullptr;
}

const char* NameOf(Bone b) { return art::Bones()[static_cast<std::size_t>(art::BoneIndex(b))].name; }

// The axis a limb runs along in its bone's space (its bones start unturned in the bind pose).
int MainAxis(Vector3 d) {
    // An offset of (0.02, -0.28, 0) gives 1, the y axis. The sign does not matter, and on a tie x
    // goes before y and y before z.
    const float ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z);
    return ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
}

struct Part {
    Bone bone;
    float mass;  // kg
};
// 70 kg over the eleven bodies.
constexpr Part kParts[] = {
    {Bone::Hips, 10},      {Bone::Chest, 18},     {Bone::Head, 5},       {Bone::UpperArm_L, 2.5f},
    {Bone::LowerArm_L, 2}, {Bone::UpperArm_R, 2.5f}, {Bone::LowerArm_R, 2}, {Bone::UpperLeg_L, 9},
    {Bone::LowerLeg_L, 5}, {Bone::UpperLeg_R, 9},  {Bone::LowerLeg_R, 5},
};

void AddLimb(eng::GameObject* g, Vector3 to, float radius) {
    auto* c = g->AddComponent<eng::CapsuleCollider>();
    c->center = to * 0.5f;
    c->radius = radius;
    c->height = to.magnitude() + radius;
    c->direction = MainAxis(to);
}

// The anchor and axis are in the space of `g`, and the limits are degrees; the twist is allowed
// equally both ways.
eng::CharacterJoint* Ball(eng::GameObject* g, eng::Rigidbody* to, Vector3 anchor, Vector3 axis, float twist,
                          float swing1, float swing2) {
    auto* j = g->AddComponent<eng::CharacterJoint>();
    j->connectedBody = to;
    j->anchor = anchor;
    j->axis = axis.normalized();
    j->swingAxis = {1, 0, 0};
    j->lowTwistLimit = -twist;
    j->highTwistLimit = twist;
    j->swing1Limit = swing1;
    j->swing2Limit = swing2;
    return j;
}

// Elbows bend the hand forwards (-z), knees the foot backwards: turns about +x.
void Hinge(eng::GameObject* g, eng::Rigidbody* to, float min, float max) {
    auto* j = g->AddComponent<eng::HingeJoint>();
    j->connectedBody = to;
    j->axis = {1, 0, 0};
    j->useLimits = true;
    j->limits = {min, max};
}

}  // namespace

constexpr std::array<Bone, FighterRagdoll::kBodyCount> FighterRagdoll::kBodyBones;

void FighterRagdoll::Awake() { Build(); }

bool FighterRagdoll::Build() {
    // Both Awake and KnockOut call this, so a second call must not add the parts again.
    if (built()) return true;
    std::array<eng::GameObject*, art::kBoneCount> bone{};
    for (int i = 0; i < art::kBoneCount; ++i) {
        bone[static_cast<std::size_t>(i)] = FindBone(gameObject(), art::Bones()[static_cast<std::size_t>(i)].name);
        // All bones are looked up before anything is added, so a skeleton lacking one is left
        // untouched and the build can be tried again.
        if (!bone[static_cast<std::size_t>(i)]) return false;
    }
    auto at = [&](Bone b) { return bone[static_cast<std::size_t>(art::BoneIndex(b))]; };
    // Where the next bone starts, in this bone's space.
    auto tail = [&](Bone child) { return at(child)->transform.localPosition; };

    std::array<eng::Rigidbody*, art::kBoneCount> body{};
    for (const Part& p : kParts) {
        eng::GameObject* g = at(p.bone);
        g->layer = layer;
        auto* rb = g->GetComponent<eng::Rigidbody>();
        // A body already on the bone is reused, as an object holds only one Rigidbody.
        if (!rb) rb = g->AddComponent<eng::Rigidbody>();
        rb->mass = p.mass;
        // Kinematic bodies ignore forces and gravity, so the animation keeps control of the bones
        // until KnockOut.
        rb->isKinematic = true;
        rb->drag = 0.05f;
        rb->angularDrag = 0.85f;
        body[static_cast<std::size_t>(art::BoneIndex(p.bone))] = rb;
        bodies_.emplace_back(rb);
    }
    auto rbOf = [&](Bone b) { return body[static_cast<std::size_t>(art::BoneIndex(b))]; };

    // Pelvis: from a little below the hip joints up to the spine.
    {
        const Vector3 spine = tail(Bone::Spine);
        const float halfWidth = std::abs(tail(Bone::UpperLeg_L).x) + 0.07f;
        auto* box = at(Bone::Hips)->AddComponent<eng::BoxCollider>();
        // Spans -0.08 up to the spine: with the spine at 0.1 the centre is 0.01 and the height
        // 0.18.
        box->center = {0, (spine.y - 0.08f) * 0.5f, 0};
        box->size = {2 * halfWidth, spine.y + 0.08f, 0.2f};
    }
    // Chest: from above the spine bone to the neck, a little narrower than the shoulders.
    {
        // With the neck at 0.2 the box goes from -0.12 to 0.22: height 0.34, centre 0.05.
        const float top = tail(Bone::Neck).y + 0.02f, bottom = -0.12f;
        auto* box = at(Bone::Chest)->AddComponent<eng::BoxCollider>();
        box->center = {0, (top + bottom) * 0.5f, 0};
        // The shoulders are twice this offset apart, so a factor of 1.5 makes the box three
        // quarters of their distance.
        box->size = {1.5f * std::abs(tail(Bone::UpperArm_L).x), top - bottom, 0.2f};
    }
    {
        auto* head = at(Bone::Head)->AddComponent<eng::SphereCollider>();
        head->center = {0, 0.1f, 0};
        head->radius = 0.11f;
    }
    for (auto [upper, lower, hand] : {std::tuple{Bone::UpperArm_L, Bone::LowerArm_L, Bone::Hand_L},
                                      std::tuple{Bone::UpperArm_R, Bone::LowerArm_R, Bone::Hand_R}}) {
        AddLimb(at(upper), tail(lower), 0.05f);
        const Vector3 wrist = tail(hand);
        // The hand has no body of its own, so the forearm's capsule is drawn out 0.08 beyond the
        // wrist to cover it.
        AddLimb(at(lower), wrist + wrist.normalized() * 0.08f, 0.045f);  // the hand rides on the forearm
    }
    for (auto [thigh, shin, foot] : {std::tuple{Bone::UpperLeg_L, Bone::LowerLeg_L, Bone::Foot_L},
                                     std::tuple{Bone::UpperLeg_R, Bone::LowerLeg_R, Bone::Foot_R}}) {
        AddLimb(at(thigh), tail(shin), 0.075f);
        const Vector3 ankle = tail(foot);
        AddLimb(at(shin), ankle, 0.055f);
        // Sits on the shin's object, so the foot moves rigidly with the shin and needs no ankle
        // joint.
        auto* sole = at(shin)->AddComponent<eng::BoxCollider>();  // the foot, toes to the front (-z)
        sole->center = ankle + Vector3{0, -0.045f, -0.05f};
        sole->size = {0.1f, 0.07f, 0.24f};
    }

    // Joints at the bones' own heads (the spine and neck joints where those bones start).
    Ball(at(Bone::Chest), rbOf(Bone::Hips), -tail(Bone::Chest), {0, 1, 0}, 15, 30, 20);
    // A bone's offset negated is its parent's origin seen from the bone, which puts this joint at
    // the neck. That holds because the bones start unturned.
    Ball(at(Bone::Head), rbOf(Bone::Chest), -tail(Bone::Head), {0, 1, 0}, 30, 40, 25);
    for (auto [upper, lower] : {std::pair{Bone::UpperArm_L, Bone::LowerArm_L}, std::pair{Bone::UpperArm_R, Bone::LowerArm_R}}) {
        // The empty anchor puts the joint at the shoulder, and the twist axis runs along the arm
        // towards the elbow.
        Ball(at(upper), rbOf(Bone::Chest), {}, tail(lower), 40, 70, 70);
        Hinge(at(lower), rbOf(upper), 0, 140);
    }
    for (auto [thigh, shin] : {std::pair{Bone::UpperLeg_L, Bone::LowerLeg_L}, std::pair{Bone::UpperLeg_R, Bone::LowerLeg_R}}) {
        Ball(at(thigh), rbOf(Bone::Hips), {}, tail(shin), 20, 60, 30);
        // The knee's range mirrors the elbow's 0 to 140, so each bends one way only and stops when
        // straight.
        Hinge(at(shin), rbOf(thigh), -140, 0);
    }
    return true;
}

// Null before a successful build and for bones without a body, such as the hands.
eng::Rigidbody* FighterRagdoll::BodyOn(Bone b) const {
    for (const auto& r : bodies_)
        if (r && r->gameObject()->name == NameOf(b)) return r.get();
    return nullptr;
}

void FighterRagdoll::KnockOut(float z) {
    if (!Build()) return;
    knockedOut_ = true;
    // The animators must stop before the bodies are freed, or they would keep writing poses over
    // the physics.
    for (eng::Animator* a : gameObject()->GetComponentsInChildren<eng::Animator>(true)) a->SetEnabled(false);
    // Every body gets the same impulse whatever its mass, so light limbs are flung hardest: the
    // upward 18 gives a 2 kg forearm 9 m/s but the 18 kg chest 1 m/s.
    const Vector3 impulse = Vector3{0, 2, z} * 9.f;
    for (const auto& r : bodies_) {
        if (!r) continue;
        r->isKinematic = false;
        r->AddForce(impulse, eng::ForceMode::Impulse);
    }
}

void AddRingColliders(eng::GameObject* ring, float halfWidth) {
    eng::GameObject* floor = eng::GameObject::Create("RingFloor", ring);
    // Half the 0.5 thickness below the ring's origin, so the top surface lies at y = 0. The floor
    // reaches 1 unit past the ropes on each side.
    floor->transform.localPosition = {0, -0.25f, 0};
    floor->AddComponent<eng::BoxCollider>()->size = {2 * halfWidth + 2, 0.5f, 2 * halfWidth + 2};
    // Ropes thick enough that a limb flung at them does not pass through between two steps.
    constexpr float kRopeHeights[] = {0.45f, 0.85f, 1.25f};
    constexpr float kThick = 0.12f;
    int n = 0;
    for (float h : kRopeHeights)
        for (int side = 0; side < 4; ++side) {
            eng::GameObject* rope = eng::GameObject::Create("Rope" + std::to_string(n++), ring);
            // Sides 0 and 1 run along x at z = +halfWidth and -halfWidth; sides 2 and 3 run along
            // z at x = +halfWidth and -halfWidth. Three heights make twelve ropes, Rope0 to
            // Rope11.
            const float s = side % 2 == 0 ? 1.f : -1.f;
            const bool alongX = side < 2;
            rope->transform.localPosition = alongX ? Vector3{0, h, s * halfWidth} : Vector3{s * halfWidth, h, 0};
            rope->AddComponent<eng::BoxCollider>()->size =
                alongX ? Vector3{2 * halfWidth, kThick, kThick} : Vector3{kThick, kThick, 2 * halfWidth};
        }
}

}  // namespace ironpulse
