// The clients' faces: a small mesh of its own whose "blink" shuts the eyes and whose
// "effort" narrows them, pulls the brows down and bares clenched teeth; the expression
// that strains at each repetition of an exercise and blinks now and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/character/CharacterModel.h"
#include "art/character/FaceExpression.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"

namespace {

using namespace ironpulse::art;
using eng::Color;
using eng::Vector3;

struct Extent {
    float lo = 1e9f, hi = -1e9f, front = 1e9f;
    float height() const { return hi - lo; }
};

// Where the vertices of one colour lie with only `shape` at `weight`.
Extent Of(const eng::Mesh& m, Color color, const char* shape, float weight, float minX = -1, float maxX = 1) {
    std::vector<float> w(m.blendShapes.size(), 0.f);
    if (shape) w[static_cast<std::size_t>(m.BlendShapeIndex(shape))] = weight;
    std::vector<Vector3> p, n;
    m.Blend(w, p, n);
    Extent e;
    for (std::size_t v = 0; v < p.size(); ++v)
        if (m.colors[v] == color && p[v].x >= minX && p[v].x <= maxX) {
            e.lo = std::min(e.lo, p[v].y);
            e.hi = std::max(e.hi, p[v].y);
            e.front = std::min(e.front, p[v].z);
        }
    return e;
}

TEST(Faces, BlinkShutsTheEyesAndEffortStrains) {
    for (bool girl : {false, true}) {
        SCOPED_TRACE(girl ? "girl" : "boy");
        const CharacterModel& m = ModelFor(girl);
        const eng::Mesh& face = *m.face();
        EXPECT_EQ(face.Validate(), "");
        ASSERT_EQ(face.BlendShapeIndex("effort"), 3);
        ASSERT_EQ(face.BlendShapeIndex("blink"), 4);
        // Moving the face never touches the much larger body mesh.
        EXPECT_LT(m.body()->BlendShapeIndex("blink"), 0);
        EXPECT_LT(m.body()->BlendShapeIndex("effort"), 0);
        EXPECT_LT(face.positions.size() * 4, m.body()->positions.size());

        const Color white = Color::Hex(0xFBFBFB), teeth = Color::Hex(0xFFFDF5);
        const Extent open = Of(face, white, nullptr, 0), shut = Of(face, white, "blink", 100),
                     squint = Of(face, white, "effort", 100);
        EXPECT_LT(shut.height(), open.height() * 0.25f);
        EXPECT_LT(squint.height(), open.height() * 0.8f);
        EXPECT_GT(squint.height(), shut.height());
        // Teeth: tucked away inside the head at rest, in front of the lips' line on an effort.
        const Extent lips = Of(face, m.rig().lips, nullptr, 0);
        EXPECT_GT(Of(face, teeth, nullptr, 0).front, lips.front + 0.01f);
        EXPECT_LT(Of(face, teeth, "effort", 100).front, lips.front + 0.006f);
        EXPECT_GT(Of(face, teeth, "effort", 100).height(), 0.01f);
        // The brows' inner ends come down.
        const float inner = 0.05f;
        EXPECT_LT(Of(face, m.rig().brows, "effort", 100, 0.f, inner).lo, Of(face, m.rig().brows, nullptr, 0, 0.f, inner).lo - 0.01f);
    }
}

TEST(Faces, EffortPeaksAtEachRepAndOnlyInExercises) {
    struct Case {
        const char* state;
        float time, effort;
    };
    for (const Case& c : std::vector<Case>{{"Bicep_Curl", 0.5f, 100}, {"Bicep_Curl", 3.5f, 100}, {"Bicep_Curl", 0.1f, 0},
                                           {"Bicep_Curl", 0.9f, 0}, {"Squad", 0.375f, 50}, {"Running_Idle", 0.5f, 0},
                                           {"idle", 0.5f, 0}, {"choose", 0.5f, 0}})
        EXPECT_NEAR(FaceExpression::EffortAt(c.state, c.time), c.effort, 0.5f) << c.state << " " << c.time;
    EXPECT_EQ(FaceExpression::BlinkAt(-0.01f), 0);
    EXPECT_GT(FaceExpression::BlinkAt(0.06f), 99);
    EXPECT_EQ(FaceExpression::BlinkAt(FaceExpression::kBlinkLength), 0);
}

TEST(Faces, TheExpressionFollowsTheBodyTheClipAndBlinksNowAndThen) {
    eng::World world;
    world.log.SetEcho(false);
    eng::GameObject* client = eng::GameObject::Create("Client");
    auto* anim = client->AddComponent<eng::Animator>();
    anim->AddState("Bicep_Curl", 1.f);
    anim->defaultState = "Bicep_Curl";
    auto* body = eng::GameObject::Create("Body", client)->AddComponent<eng::SkinnedMeshRenderer>();
    body->SetMesh(BoyModel().body());
    auto* face = eng::GameObject::Create("Face", client)->AddComponent<eng::SkinnedMeshRenderer>();
    face->SetMesh(BoyModel().face());
    auto* expression = client->AddComponent<FaceExpression>();
    expression->body = body;
    expression->face = face;
    expression->anim = anim;
    body->SetBlendShapeWeight("fat", 70);
    anim->Play("Bicep_Curl", -1, 0.45f);
    world.Advance(1.f / 60.f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight("fat"), 70);
    EXPECT_NEAR(face->GetBlendShapeWeight("effort"), FaceExpression::EffortAt("Bicep_Curl", anim->normalizedTime()), 1e-3f);
    EXPECT_GT(face->GetBlendShapeWeight("effort"), 50);
    // A frozen exercise (out of water) does not strain.
    anim->speed = 0;
    world.Advance(1.f / 60.f);
    EXPECT_EQ(face->GetBlendShapeWeight("effort"), 0);
    // Over ten seconds the eyes shut a few times, and are open most of the time.
    int shutFrames = 0, blinks = 0;
    bool wasShut = false;
    for (int f = 0; f < 600; ++f) {
        world.Advance(1.f / 60.f);
        const bool isShut = face->GetBlendShapeWeight("blink") > 50;
        shutFrames += isShut;
        blinks += isShut && !wasShut;
        wasShut = isShut;
    }
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 6);
    EXPECT_LT(shutFrames, 60);
}

}  // namespace
