// The physics components over Bullet: bodies land on what is under them, joints hold, rays
// name the collider of a body they hit and see only the layers asked for.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "engine/World.h"
#include "platform/physics/BulletPhysics.h"

namespace {

using namespace eng;

struct BulletWorld : ::testing::Test {
    World w;
    void SetUp() override { w.physics().SetPort(MakeBulletPhysics()); }

    GameObject* Floor() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform.localPosition = {0, -0.5f, 0};
        floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
        return floor;
    }
};

TEST_F(BulletWorld, ABoxLandsOnTheFloorAndAKinematicOneHoldsUntilLetGo) {
    Floor();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform.localPosition = {0, 3, 0};
    crate->transform.localEulerAngles = {0, 30, 0};
    crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    crate->AddComponent<Rigidbody>()->mass = 5;
    GameObject* held = GameObject::Create("Held");
    held->transform.localPosition = {3, 2, 0};
    held->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* heldBody = held->AddComponent<Rigidbody>();
    heldBody->isKinematic = true;

    w.Advance(3);
    EXPECT_NEAR(crate->transform.position().y, 0.25f, 0.03f);
    EXPECT_NEAR(crate->transform.position().x, 0, 0.01f);
    EXPECT_NEAR(crate->transform.localEulerAngles.y, 30, 0.5f);
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(held->transform.position().y, 2, 1e-6f);

    // Moved and let go in one frame: it falls from where it was put last, not from the last step's place.
    held->transform.localPosition = {3, 2.5f, 0};
    heldBody->isKinematic = false;
    heldBody->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    w.physics().StepOnce();
    EXPECT_NEAR(held->transform.position().y, 2.5f, 0.01f);
    w.Advance(0.3f);
    EXPECT_LT(held->transform.position().y, 2.2f);
    EXPECT_GT(held->transform.position().x, 3.4f);
    w.Advance(3);
    EXPECT_NEAR(held->transform.position().y, 0.2f, 0.03f);
}

// Two colliders on one body, each on the body's layer, and a second object on another.
TEST_F(BulletWorld, RaysNameTheColliderOfACompoundBodyAndKeepToTheirLayers) {
    GameObject* dumbbell = GameObject::Create("Dumbbell");
    dumbbell->layer = 9;
    dumbbell->transform.localPosition = {0, 1, 0};
    auto* left = dumbbell->AddComponent<SphereCollider>();
    left->center = {-1, 0, 0};
    left->radius = 0.3f;
    auto* right = dumbbell->AddComponent<BoxCollider>();
    right->center = {1, 0, 0};
    right->size = {0.6f, 0.6f, 0.6f};
    dumbbell->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* other = GameObject::Create("Other");
    other->layer = 2;
    other->transform.localPosition = {1, 1, -2};
    auto* otherBox = other->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 1, -5}, {0, 0, 1}, hit, 100, 1 << 9));
    EXPECT_EQ(hit.collider, left);
    EXPECT_NEAR(hit.distance, 4.7f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    ASSERT_TRUE(Physics::Raycast({1, 1, -5}, {0, 0, 1}, hit, 100, 1 << 9));
    EXPECT_EQ(hit.collider, right);
    EXPECT_NEAR(hit.point.z, -0.3f, 0.01f);
    ASSERT_TRUE(Physics::Raycast({1, 1, -5}, {0, 0, 1}, hit, 100, (1 << 9) | (1 << 2)));
    EXPECT_EQ(hit.collider, otherBox);
    EXPECT_FALSE(Physics::Raycast({1, 1, -5}, {0, 0, 1}, hit, 100, 1 << 4));
    EXPECT_FALSE(Physics::Raycast({1, 1, -5}, {0, 0, 1}, hit, 2, 1 << 9));
}

// A chain of two links hanging from a hinge on the world and a cone-twist between them,
// swung by an impulse: its links stay joined, and the same swing comes out the same twice.
TEST_F(BulletWorld, JointsHoldAChainTogetherAndTheSameRunGivesTheSameResult) {
    auto swing = [](World& w) {
        GameObject* top = GameObject::Create("Top");
        top->transform.localPosition = {0, 3, 0};
        GameObject* bottom = GameObject::Create("Bottom", top);
        bottom->transform.localPosition = {0, -1, 0};
        for (GameObject* g : {top, bottom}) {
            auto* c = g->AddComponent<CapsuleCollider>();
            c->center = {0, -0.5f, 0};
            c->radius = 0.1f;
            c->height = 0.8f;
            g->AddComponent<Rigidbody>()->mass = 2;
        }
        auto* hinge = top->AddComponent<HingeJoint>();
        hinge->axis = {0, 0, 1};
        auto* cone = bottom->AddComponent<CharacterJoint>();
        cone->connectedBody = top->GetComponent<Rigidbody>();
        cone->axis = {0, -1, 0};
        cone->swingAxis = {1, 0, 0};
        bottom->GetComponent<Rigidbody>()->AddForce({6, 0, 0}, ForceMode::Impulse);
        float worstGap = 0;
        for (int i = 0; i < 120; ++i) {
            w.Step(1.f / 60.f);
            worstGap = std::max(worstGap, Vector3::Distance(top->transform.position(), {0, 3, 0}));
            worstGap = std::max(worstGap, std::abs(Vector3::Distance(top->transform.TransformPoint({0, -1, 0}),
                                                                     bottom->transform.position())));
        }
        return std::pair{bottom->transform.TransformPoint({0, -1, 0}), worstGap};
    };
    const auto [tip, gap] = swing(w);
    EXPECT_LT(gap, 0.05f);
    EXPECT_GT(std::abs(tip.x), 0.2f);      // it swung
    EXPECT_NEAR(tip.z, 0, 0.05f);          // in the hinge's plane
    World again;
    again.physics().SetPort(MakeBulletPhysics());
    const auto [tip2, gap2] = swing(again);
    EXPECT_EQ(tip2, tip);
    EXPECT_EQ(gap2, gap);
}

// A bar hanging from a hinge on the world whose limits allow turning one way only (right-
// handed about the axis): pushed that way it swings up to its limit, pushed back it stays.
TEST_F(BulletWorld, HingeLimitsTurnTheWayTheirSignsSay) {
    struct Case {
        float push;  // along x, at the bar's lower end
        float minX, maxX;
    } cases[] = {{4, 0.6f, 1.05f}, {-4, -0.15f, 0.05f}};  // a hard push overshoots a limit a little
    for (const Case& c : cases) {
        World w2;
        w2.physics().SetPort(MakeBulletPhysics());
        GameObject* bar = GameObject::Create("Bar");
        bar->transform.localPosition = {0, 3, 0};
        auto* cap = bar->AddComponent<CapsuleCollider>();
        cap->center = {0, -0.5f, 0};
        cap->radius = 0.05f;
        cap->height = 1;
        auto* rb = bar->AddComponent<Rigidbody>();
        auto* hinge = bar->AddComponent<HingeJoint>();
        hinge->axis = {0, 0, 1};
        hinge->useLimits = true;
        hinge->limits = {0, 90};
        rb->AddForce({c.push, 0, 0}, ForceMode::VelocityChange);
        float widest = c.push > 0 ? -1.f : 1.f;
        for (int i = 0; i < 90; ++i) {
            w2.Step(1.f / 60.f);
            const float x = bar->transform.TransformPoint({0, -1, 0}).x;
            widest = c.push > 0 ? std::max(widest, x) : std::min(widest, x);
        }
        EXPECT_GE(widest, c.minX) << c.push;
        EXPECT_LE(widest, c.maxX) << c.push;
    }
}

}  // namespace
