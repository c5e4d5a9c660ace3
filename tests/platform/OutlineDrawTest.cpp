// Outlines as the renderer draws them: a figure far off (or small in a view) keeps an
// unbroken dark edge, never thinner than a pixel or so; a surface whose colours carry no
// outline width (where a figure's parts join) draws none.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/character/MeshBuilder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "platform/sdl/FrontEnd.h"
#include "support/DrawnPicture.h"

namespace {

using namespace eng;

MeshPtr Ball(float outline) {
    ironpulse::art::MeshBuilder b;
    b.AddEllipsoid({0, 0, 0}, {0.25f, 0.25f, 0.25f}, Color(0.95f, 0.95f, 0.95f, outline), ironpulse::art::Bone::Hips, {},
                   24, 16);
    return b.BuildRigid("Ball");
}

TEST(OutlineDraw, AFarBallKeepsItsEdgeAndAJoinDrawsNone) {
    World world;
    world.log.SetEcho(false);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x8090A0);
    GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 20, 0};
    // Both 30 m off, where the material's outline is a fifth of a pixel wide.
    Vector3 at[2] = {{-1.5f, 0, 30}, {1.5f, 0, 30}};
    for (int i = 0; i < 2; ++i) {
        auto* r = GameObject::Create("Ball")->AddComponent<MeshRenderer>();
        r->mesh = Ball(i == 0 ? 1.f : 0.f);
        r->material.outline = true;
        r->transform().localPosition = at[i];
    }
    const testing_support::DrawnPicture picture(world);
    if (!picture.drawn) GTEST_SKIP() << "no OpenGL: " << picture.why;
    const int w = picture.width, h = picture.height;
    auto brightness = [&](int x, int y) { return picture.Brightness(x, y); };
    const int background = brightness(2, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "outlined" : "a join");
        const Vector3 c = camera->WorldToScreenPoint(at[i]);
        const int cy = static_cast<int>(c.y / world.screenHeight * static_cast<float>(h));
        const int cx = static_cast<int>(c.x / world.screenWidth * static_cast<float>(w));
        // From outside towards the middle, in eight directions: the first pixel that is not the
        // background is the edge; how dark the edge is there.
        int darkestEdge = 255, lightestEdge = 0, edges = 0;
        for (int dir = 0; dir < 8; ++dir) {
            const int dx = dir == 0 || dir == 4 || dir == 5 ? 1 : dir == 1 || dir == 6 || dir == 7 ? -1 : 0;
            const int dy = dir == 2 || dir == 4 || dir == 6 ? 1 : dir == 3 || dir == 5 || dir == 7 ? -1 : 0;
            for (int k = 30; k > 0; --k) {
                const int x = cx - dx * k, y = cy - dy * k;
                if (std::abs(brightness(x, y) - background) <= 12) continue;
                const int b = std::min(brightness(x, y), brightness(x + dx, y + dy));
                darkestEdge = std::min(darkestEdge, b);
                lightestEdge = std::max(lightestEdge, b);
                ++edges;
                break;
            }
        }
        ASSERT_EQ(edges, 8) << "the ball is drawn";
        if (i == 0)
            EXPECT_LT(lightestEdge, 90) << "dark all round";
        else
            EXPECT_GT(lightestEdge, 110) << "no dark edge";
    }
}

}  // namespace
