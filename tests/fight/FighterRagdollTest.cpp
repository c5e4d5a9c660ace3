// The knock-out ragdoll on Bullet: eleven bodies on the skeleton following the animation,
// then a fall that ends lying on the ring's floor inside the ropes, the same every time,
// and the same in slow motion.
#include <gtest/gtest.h>

#include <cmath>

#include "art/character/CharacterRig.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "fight/FighterRagdoll.h"
#include "platform/physics/BulletPhysics.h"

namespace {

using namespace ironpulse;
using art::Bone;
using eng::GameObject;
using eng::Vector3;

constexpr float kRingHalf = 2.5f;

struct Ring {
    eng::World w;
    GameObject* fighter = nullptr;
    FighterRagdoll* ragdoll = nullptr;
    std::vector<GameObject*> bones;

    explicit Ring(Vector3 at = {}, bool girl = false) {
        w.physics().SetPort(eng::MakeBulletPhysics());
        AddRingColliders(GameObject::Create("Ring"), kRingHalf);
        fighter = GameObject::Create("Fighter");
        fighter->transform.localPosition = at;
        bones = art::BuildSkeleton(fighter, girl ? art::GirlRig() : art::BoyRig());
        ragdoll = fighter->AddComponent<FighterRagdoll>();
    }
    GameObject* bone(Bone b) const { return bones[static_cast<std::size_t>(art::BoneIndex(b))]; }
    Vector3 at(Bone b) const { return bone(b)->transform.position(); }
};

TEST(FighterRagdoll, ElevenKinematicBodiesOfSeventyKilosJointedOnTheSkeleton) {
    Ring r;
    ASSERT_TRUE(r.ragdoll->built());
    ASSERT_EQ(r.ragdoll->bodies().size(), 11u);
    float mass = 0;
    for (const auto& b : r.ragdoll->bodies()) {
        EXPECT_TRUE(b->isKinematic) << b->gameObject()->name;
        mass += b->mass;
    }
    EXPECT_FLOAT_EQ(mass, FighterRagdoll::kTotalMass);
    for (Bone rides : {Bone::Spine, Bone::Neck, Bone::Hand_L, Bone::Hand_R, Bone::Foot_L, Bone::Foot_R}) {
        EXPECT_EQ(r.ragdoll->BodyOn(rides), nullptr) << art::BoneIndex(rides);
        EXPECT_EQ(r.bone(rides)->GetComponent<eng::Rigidbody>(), nullptr);
    }
    // Cone-twist at spine, neck, shoulders, hips; hinges at elbows and knees, each to its parent's body.
    struct J {
        Bone bone, to;
        bool hinge;
    } joints[] = {{Bone::Chest, Bone::Hips, false},        {Bone::Head, Bone::Chest, false},
                  {Bone::UpperArm_L, Bone::Chest, false},  {Bone::UpperArm_R, Bone::Chest, false},
                  {Bone::UpperLeg_L, Bone::Hips, false},   {Bone::UpperLeg_R, Bone::Hips, false},
                  {Bone::LowerArm_L, Bone::UpperArm_L, true}, {Bone::LowerArm_R, Bone::UpperArm_R, true},
                  {Bone::LowerLeg_L, Bone::UpperLeg_L, true}, {Bone::LowerLeg_R, Bone::UpperLeg_R, true}};
    for (const J& j : joints) {
        eng::Joint* joint = j.hinge ? static_cast<eng::Joint*>(r.bone(j.bone)->GetComponent<eng::HingeJoint>())
                                    : r.bone(j.bone)->GetComponent<eng::CharacterJoint>();
        ASSERT_NE(joint, nullptr) << art::BoneIndex(j.bone);
        EXPECT_EQ(joint->connectedBody.get(), r.ragdoll->BodyOn(j.to)) << art::BoneIndex(j.bone);
    }
    EXPECT_EQ(r.ragdoll->BodyOn(Bone::Hips)->gameObject()->GetComponent<eng::Joint>(), nullptr);
    EXPECT_TRUE(r.ragdoll->Build());  // again: nothing added
    EXPECT_EQ(r.fighter->GetComponentsInChildren<eng::Rigidbody>().size(), 11u);

    eng::World other;
    GameObject* bare = GameObject::Create("NoSkeleton");
    GameObject::Create("Hips", bare);
    auto* lone = bare->AddComponent<FighterRagdoll>();
    EXPECT_FALSE(lone->built());
    EXPECT_TRUE(bare->GetComponentsInChildren<eng::Rigidbody>().empty());
}

// The arm raised sideways by the animation: a ray from above meets the forearm where it
// is drawn now, not where it hung, and the bodies do not fall while the animation holds them.
TEST(FighterRagdoll, KinematicBodiesFollowTheAnimatedBones) {
    Ring r;
    const Vector3 hung = r.at(Bone::LowerArm_L) + Vector3{0, -0.1f, 0};
    for (int i = 1; i <= 30; ++i) {
        r.bone(Bone::UpperArm_L)->transform.localEulerAngles = {0, 0, 3.f * static_cast<float>(i)};
        r.w.Step(1.f / 60.f);
    }
    const Vector3 forearm = r.bone(Bone::LowerArm_L)->transform.TransformPoint({0, -0.1f, 0});
    ASSERT_GT(forearm.y, hung.y + 0.15f);  // it really moved
    eng::RaycastHit hit;
    const int fighters = 1 << r.ragdoll->layer;
    ASSERT_TRUE(eng::Physics::Raycast(forearm + Vector3{0, 1, 0}, {0, -1, 0}, hit, 2, fighters));
    EXPECT_EQ(hit.collider->gameObject(), r.bone(Bone::LowerArm_L));
    EXPECT_FALSE(eng::Physics::Raycast(hung + Vector3{0.05f, 0, -1}, {0, 0, 1}, hit, 2, fighters));
    EXPECT_NEAR(r.at(Bone::Head).y, art::BoyRig().At(Bone::Head).y, 1e-5f);
}

struct Fall {
    Vector3 head, pelvis, footL, start;
    float worstStretch = 0;  // the largest change of a joined pair's distance during the fall
};

Fall KnockedOut(float z, float timeScale, Vector3 at = {}) {
    Ring r(at);
    r.w.time.timeScale = timeScale;
    while (r.w.physics().stepCount() < 1) r.w.Step(1.f / 60.f);  // the bodies made and posed once
    Fall f;
    f.start = r.at(Bone::Hips);
    r.ragdoll->KnockOut(z);
    const std::pair<Bone, Bone> pairs[] = {{Bone::Hips, Bone::Chest}, {Bone::Chest, Bone::Head},
                                           {Bone::Chest, Bone::UpperArm_L}, {Bone::UpperArm_R, Bone::LowerArm_R},
                                           {Bone::UpperLeg_L, Bone::LowerLeg_L}, {Bone::LowerLeg_R, Bone::Foot_R}};
    float rest[std::size(pairs)];
    for (std::size_t i = 0; i < std::size(pairs); ++i) rest[i] = Vector3::Distance(r.at(pairs[i].first), r.at(pairs[i].second));
    while (r.w.physics().stepCount() < 1 + 4 * 60) {
        r.w.Step(1.f / 60.f);
        for (std::size_t k = 0; k < std::size(pairs); ++k)
            f.worstStretch = std::max(
                f.worstStretch, std::abs(Vector3::Distance(r.at(pairs[k].first), r.at(pairs[k].second)) - rest[k]));
    }
    f.head = r.at(Bone::Head);
    f.pelvis = r.at(Bone::Hips);
    f.footL = r.at(Bone::Foot_L);
    return f;
}

TEST(FighterRagdoll, AKnockedOutFighterLiesOnTheFloorInsideTheRopes) {
    for (float z : {1.f, -1.f}) {
        for (Vector3 at : {Vector3{}, Vector3{0, 0, 1.2f * z}}) {
            const Fall f = KnockedOut(z, 1, at);
            SCOPED_TRACE(testing::Message() << "z " << z << " from " << at.z);
            EXPECT_LT(f.head.y, 0.35f);
            EXPECT_GT(f.head.y, 0.f);
            EXPECT_LT(f.pelvis.y, 0.3f);
            EXPECT_GT(f.pelvis.y, 0.f);
            EXPECT_LT(f.footL.y, 0.4f);
            EXPECT_LT(std::abs(f.pelvis.x), kRingHalf);
            EXPECT_LT(std::abs(f.pelvis.z), kRingHalf);
            EXPECT_GT((f.pelvis.z - f.start.z) * z, 0.2f);  // thrown the way it was hit
            EXPECT_LT(f.worstStretch, 0.06f);                // the joints held
        }
    }
}

TEST(FighterRagdoll, TheSameFallTwiceAndInSlowMotion) {
    const Fall once = KnockedOut(1, 1), twice = KnockedOut(1, 1);
    EXPECT_EQ(once.head, twice.head);
    EXPECT_EQ(once.pelvis, twice.pelvis);
    // Game time at half speed: the same steps, twice the frames.
    const Fall slow = KnockedOut(1, 0.5f);
    for (auto [a, b] : {std::pair{once.head, slow.head}, std::pair{once.pelvis, slow.pelvis}}) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
}

}  // namespace
