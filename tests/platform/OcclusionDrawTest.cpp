// How open a skinned figure's surface is darkens it as drawn, and follows its blend shapes:
// a ball whose muscular shape closes it in is drawn darker at that shape's full weight than
// with none, and as bright as it is lit where nothing closes it in.
#include <gtest/gtest.h>

#include "art/character/CharacterRig.h"
#include "art/character/MeshBuilder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "support/DrawnPicture.h"

namespace {

using namespace eng;
namespace art = ironpulse::art;

// Skins the whole ball to the hips and gives every vertex an occlusion of 1; the "muscular" shape
// takes 0.5 away, so weight 0 leaves 1 and weight 100 leaves 0.5.
MeshPtr ClosingBall() {
    art::MeshBuilder b;
    b.AddEllipsoid({0, 0.9f, 0}, {0.25f, 0.25f, 0.25f}, Color(0.9f, 0.9f, 0.9f, 1), art::Bone::Hips, {}, 24, 16);
    Mesh m = *b.Build("Ball", art::BoyRig());
    m.occlusion.assign(m.positions.size(), 1.f);
    // If the rig's mesh had no shape of this name, both balls would come out alike and the
    // darkness check below would fail.
    for (BlendShape& s : m.blendShapes)
        if (s.name == "muscular") s.deltaOcclusion.assign(m.positions.size(), -0.5f);
    return Mesh::Finish(std::move(m));
}

TEST(OcclusionDraw, TheMuscularShapesOcclusionDarkensTheDrawnSkin) {
    World world;
    world.log.SetEcho(false);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform.localPosition = {0, 0.9f, -3};
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x202020);
    GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 20, 0};
    const MeshPtr ball = ClosingBall();
    // The centres are 1.2 apart and the radius is 0.25, so neither ball covers the other from the
    // camera at x = 0.
    const float x[2] = {-0.6f, 0.6f};
    for (int i = 0; i < 2; ++i) {
        GameObject* root = GameObject::Create("Figure");
        root->transform.localPosition = {x[i], 0, 0};
        art::BuildSkeleton(root, art::BoyRig());
        auto* r = GameObject::Create("Body", root)->AddComponent<SkinnedMeshRenderer>();
        r->SetMesh(ball);
        r->material.outline = false;
        // The skeleton has to be under the root before this, since the bones are looked up there.
        ASSERT_TRUE(r->BindBones(root));
        r->SetBlendShapeWeight("muscular", i == 0 ? 0.f : 100.f);
    }
    const testing_support::DrawnPicture picture(world);
    if (!picture.drawn) GTEST_SKIP() << "no OpenGL: " << picture.why;
    // Screen points are in the world's screen size, which may differ from the picture's, so each
    // is scaled: halfway across one is halfway across the other.
    auto brightness = [&](Vector3 at) {
        const Vector3 s = camera->WorldToScreenPoint(at);
        return static_cast<float>(picture.Brightness(static_cast<int>(s.x / world.screenWidth * static_cast<float>(picture.width)),
                                                     static_cast<int>(s.y / world.screenHeight * static_cast<float>(picture.height))));
    };
    const float open = brightness({x[0], 0.9f, 0}), shut = brightness({x[1], 0.9f, 0});
    // The background is 32 in each channel, so a ball that was missed cannot pass.
    EXPECT_GT(open, 60) << "the ball is drawn, lit";
    // With the open ball at 200, the closed one must fall between 60 and 140.
    EXPECT_LT(shut, open * 0.7f) << "the closed-in ball is drawn as bright as the open one";
    EXPECT_GT(shut, open * 0.3f) << "occlusion darkens, it does not black out";
}

}  // namespace
