// Colliders placed by their parents, on both simulations alike: boxes on an arc under a
// board that is turned, scaled and moved after the bodies were made (as a HUD lays out its
// rect transforms after the scene is built), found by rays through each box's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/World.h"
#include "platform/physics/BulletPhysics.h"

namespace {

using namespace eng;

struct Port {
    const char* name;
    std::function<std::unique_ptr<IPhysicsPort>()> make;
};

void PrintTo(const Port& p, std::ostream* os) { *os << p.name; }
std::string PortName(const ::testing::TestParamInfo<Port>& info) { return info.param.name; }

constexpr int kBoardLayer = 8;

// One box of the arc: where it sits on the arc (degrees, 0 straight up, positive to the
// left) and its size as the board's builder gives it, which may come out negative.
struct ArcBox {
    const char* tag;
    float angle;
    Vector3 size;
    bool kinematic = false;  // animated: a kinematic body rather than a static one
};

const ArcBox kArc[] = {
    {"Red", 69, {-40, 60, 20}},           // a width worked out from a span taken the wrong way round
    {"Orange", 48, {40, 60, 20}},
    {"Yellow", 29, {40, -60, 20}},
    {"LightGreen", 13.5f, {30, 60, 0}},   // a flat rect, no depth at all
    {"Green", 0, {30, 60, 20}},
    {"LightGreen", -13.5f, {30, 60, 20}, true},
    {"Yellow", -29, {40, 60, 20}},
    {"Orange", -48, {40, 60, -20}},
    {"Red", -69, {40, 60, 20}, true},
};

class ColliderPlacement : public ::testing::TestWithParam<Port> {
protected:
    void SetUp() override {
        w.physics().SetPort(GetParam().make());
        canvas = GameObject::Create("Canvas");
        meter = GameObject::Create("Meter", canvas);
        board = GameObject::Create("Board", meter);
        for (const ArcBox& a : kArc) {
            GameObject* g = GameObject::Create(a.tag, board);
            g->tag = a.tag;
            g->layer = kBoardLayer;
            const float rad = a.angle * Mathf::Deg2Rad;
            g->transform.localEulerAngles = {0, 0, a.angle};
            g->transform.localPosition = {-std::sin(rad) * kRadius, std::cos(rad) * kRadius, 0};
            auto* box = g->AddComponent<BoxCollider>();
            box->size = a.size;
            if (a.kinematic) g->AddComponent<Rigidbody>()->isKinematic = true;
            boxes.push_back(box);
        }
        // A wall on another layer across every ray: the mask must see through it.
        GameObject* wall = GameObject::Create("Wall", canvas);
        wall->layer = 3;
        wall->AddComponent<BoxCollider>()->size = {4000, 4000, 4000};
        w.Step(1.f / 60.f);  // the bodies are made where the board is built, at the origin
    }

    // Rays from outside each box, through its centre along its own down: every one finds its
    // own box first, its near face half the box's height from where the ray starts outside.
    void ExpectEachBoxFound(const char* when) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Transform& t = boxes[i]->gameObject()->transform;
            const Vector3 centre = t.position();
            const Vector3 up = t.TransformPoint({0, 1, 0}) - centre;  // one unit of the box's own height
            const float lift = 40;                                    // units of the box's height
            const std::string what = std::string(kArc[i].tag) + " at " + std::to_string(kArc[i].angle) + " degrees, " + when;
            RaycastHit hit;
            if (!Physics::Raycast(centre + up * lift, up * -1.f, hit, 1e6f, 1 << kBoardLayer)) {
                ADD_FAILURE() << "no hit: " << what;
                continue;
            }
            EXPECT_EQ(hit.collider, boxes[i]) << what;
            const float faceAt = (lift - std::abs(kArc[i].size.y) * 0.5f) * up.magnitude();
            // Bullet rounds its boxes' corners by a small margin of their own size.
            EXPECT_NEAR(hit.distance, faceAt, 0.02f * faceAt) << what;
        }
    }

    static constexpr float kRadius = 330;
    World w;
    GameObject* canvas = nullptr;
    GameObject* meter = nullptr;
    GameObject* board = nullptr;
    std::vector<BoxCollider*> boxes;
};

TEST_P(ColliderPlacement, BoxesUnderAMovedTurnedScaledBoardAreFoundWhereTheyShow) {
    ExpectEachBoxFound("where built");

    // The layout places the board after the bodies exist: scaled to the screen, turned, moved.
    canvas->transform.localScale = {0.5f, 0.5f, 0.5f};
    meter->transform.localPosition = {1080, 600, 0};
    meter->transform.localEulerAngles = {0, 0, 30};
    board->transform.localPosition = {0, 60, 0};
    ExpectEachBoxFound("placed after, before a step");
    w.Step(1.f / 60.f);
    ExpectEachBoxFound("placed after, a step later");

    // Grown, and each box stretched along its own axes: the shapes follow the new sizes.
    board->transform.localScale = {1.5f, 1.5f, 1.5f};
    for (BoxCollider* b : boxes) b->gameObject()->transform.localScale = {1.5f, 0.5f, 1};
    ExpectEachBoxFound("stretched");
    w.Step(1.f / 60.f);
    ExpectEachBoxFound("stretched, a step later");
}

// A box scaled down to nothing while a ray is cast past where it was, then back.
TEST_P(ColliderPlacement, AShrunkenBoxIsNoLongerInTheWay) {
    GameObject* green = boxes[4]->gameObject();
    const Vector3 from = green->transform.position() + Vector3{0, 200, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit, 1e6f, 1 << kBoardLayer));
    EXPECT_EQ(hit.collider, boxes[4]);
    // Shrunk to a tenth: the ray now passes beside it.
    green->transform.localScale = {0.1f, 0.1f, 0.1f};
    EXPECT_FALSE(Physics::Raycast(from + Vector3{10, 0, 0}, {0, -1, 0}, hit, 1e6f, 1 << kBoardLayer));
    green->transform.localScale = {1, 1, 1};
    ASSERT_TRUE(Physics::Raycast(from + Vector3{10, 0, 0}, {0, -1, 0}, hit, 1e6f, 1 << kBoardLayer));
    EXPECT_EQ(hit.collider, boxes[4]);
}

INSTANTIATE_TEST_SUITE_P(BothPorts, ColliderPlacement,
                         ::testing::Values(Port{"Null", [] { return MakeNullPhysics(); }},
                                           Port{"Bullet", [] { return MakeBulletPhysics(); }}),
                         PortName);

}  // namespace
