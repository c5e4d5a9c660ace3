// The clients' hands: a thumb and four fingers that close round a held bar's axis when
// gripping (never through the handle) and hang open otherwise; the grip that an
// exercise's props turn on, with gloves put away meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "art/character/CharacterModel.h"
#include "art/character/HandGrip.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"

namespace {

using namespace ironpulse::art;
using eng::Vector3;

struct Around {
    int degrees = 0;        // of the turn round the axis that the hand covers, in 10 degree steps
    float nearest = 1;      // closest any of its vertices comes to the axis
    float reach = 0;        // how far the hand reaches down from the wrist
};

// The left hand's vertices round the fist's axis (front to back through the prop anchor).
Around AroundTheAxis(const eng::Mesh& body, const CharacterRig& rig, float grip) {
    std::vector<float> w(body.blendShapes.size(), 0.f);
    w[static_cast<std::size_t>(body.BlendShapeIndex(kGripShape))] = grip;
    std::vector<Vector3> p, n;
    body.Blend(w, p, n);
    const Vector3 axis = rig.At(Bone::Hand_L) + PropAnchorAt(true);
    bool bins[36] = {};
    Around a;
    for (std::size_t v = 0; v < p.size(); ++v) {
        if (body.boneIndices[v][0] != BoneIndex(Bone::Hand_L) || body.boneWeights[v][0] < 0.99f) continue;
        a.reach = std::max(a.reach, rig.At(Bone::Hand_L).y - p[v].y);
        if (std::fabs(p[v].z - axis.z) > 0.025f) continue;  // the handle's stretch across the fist
        const float dy = p[v].y - axis.y, dx = p[v].x - axis.x, d = std::hypot(dy, dx);
        if (d > 0.045f) continue;
        a.nearest = std::min(a.nearest, d);
        const float deg = std::atan2(dy, dx) * eng::Mathf::Rad2Deg + 180;
        bins[std::min(35, static_cast<int>(deg / 10))] = true;
    }
    for (bool b : bins) a.degrees += b ? 10 : 0;
    return a;
}

TEST(Hands, FingersCloseRoundTheHeldBarAndHangOpenOtherwise) {
    for (bool girl : {false, true}) {
        const CharacterModel& m = ModelFor(girl);
        const eng::Mesh& body = *m.body();
        ASSERT_GE(body.BlendShapeIndex(kGripShape), 3) << "after the three body shapes";
        const Around closed = AroundTheAxis(body, m.rig(), 100), open = AroundTheAxis(body, m.rig(), 0);
        EXPECT_GE(closed.degrees, 250) << girl;
        EXPECT_GT(closed.nearest, 0.0155f) << "a dumbbell handle is 1.5 cm thick";
        // Open, the fingers hang on past where the fist ends.
        EXPECT_GT(open.reach, closed.reach + 0.012f) << girl;
    }
}

TEST(Hands, GripFollowsTheExerciseAndPutsGlovesAway) {
    eng::World world;
    world.log.SetEcho(false);
    eng::GameObject* avatar = eng::GameObject::Create("Client");
    auto* body = eng::GameObject::Create("Body", avatar)->AddComponent<eng::SkinnedMeshRenderer>();
    body->SetMesh(BoyModel().body());
    eng::GameObject* gloves = eng::GameObject::Create("gloves_0", avatar);
    eng::GameObject* shoes = eng::GameObject::Create("shoes_0", avatar);
    eng::GameObject* tools = eng::GameObject::Create("Tools", avatar);
    tools->SetActive(false);
    auto* grip = tools->AddComponent<HandGrip>();
    grip->body = body;
    grip->avatar = avatar;
    world.Advance(1.f / 60.f);
    EXPECT_EQ(body->GetBlendShapeWeight(kGripShape), 0);

    tools->SetActive(true);
    world.Advance(1.f / 60.f);
    EXPECT_EQ(body->GetBlendShapeWeight(kGripShape), 100);
    EXPECT_FALSE(gloves->activeSelf());
    EXPECT_TRUE(shoes->activeSelf());
    // Gloves put on while the hands hold something stay away too.
    eng::GameObject* later = eng::GameObject::Create("gloves_0", avatar);
    world.Advance(1.f / 60.f);
    EXPECT_FALSE(later->activeSelf());

    tools->SetActive(false);
    world.Advance(1.f / 60.f);
    EXPECT_EQ(body->GetBlendShapeWeight(kGripShape), 0);
    EXPECT_TRUE(later->activeSelf());
}

// A bar held in both hands runs through both fists however the arms move.
TEST(Hands, ABarInBothHandsRunsThroughBothFists) {
    eng::World world;
    world.log.SetEcho(false);
    eng::GameObject* right = eng::GameObject::Create("Prop_R");
    eng::GameObject* left = eng::GameObject::Create("Prop_L");
    eng::GameObject* bar = eng::GameObject::Create("Bar", right);
    bar->AddComponent<HeldInBothHands>()->otherHand = left;
    struct Case {
        Vector3 right, rightTurn, left;
    };
    for (const Case& c : std::vector<Case>{{{0.2f, 1.0f, 0}, {}, {-0.25f, 1.0f, 0}},
                                           {{0.2f, 1.1f, -0.1f}, {30, -40, 10}, {-0.3f, 0.9f, 0.05f}},
                                           {{0, 0.5f, 0.3f}, {0, 90, 0}, {0.1f, 0.6f, -0.2f}}}) {
        right->transform.localPosition = c.right;
        right->transform.localEulerAngles = c.rightTurn;
        left->transform.localPosition = c.left;
        world.Advance(1.f / 60.f);
        const Vector3 mid = (right->transform.position() + left->transform.position()) * 0.5f;
        EXPECT_LT(Vector3::Distance(bar->transform.position(), mid), 1e-4f);
        const Vector3 along = bar->transform.localToWorldMatrix().MultiplyVector({1, 0, 0}).normalized();
        const Vector3 across = (left->transform.position() - right->transform.position()).normalized();
        EXPECT_GT(Vector3::Dot(along, across), 0.9999f);
    }
}

}  // namespace
