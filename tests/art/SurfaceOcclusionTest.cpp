// How open the surface is: nothing closes in a ball; an inside corner darkens towards its
// crease and stays open on the far side of it; on both clients the hollow under the arm is
// darker than the chest's front, and the muscular shape deepens the creases of the stomach
// and the chest as it blends in.
#include "art/character/SurfaceOcclusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/character/CharacterModel.h"
#include "art/character/MeshBuilder.h"

namespace {

using namespace ironpulse::art;
using eng::Vector3;

TEST(SurfaceOcclusion, ABallIsOpenAndAnInsideCornerDarkensTowardsItsCrease) {
    MeshBuilder ball;
    ball.AddEllipsoid({0, 0, 0}, {0.2f, 0.2f, 0.2f}, eng::Color::white(), Bone::Hips, {}, 24, 16);
    const eng::MeshPtr b = ball.BuildRigid("Ball");
    for (float open : SurfaceOcclusion(b->positions, b->normals, b->indices)) EXPECT_GT(open, 0.97f);

    // A floor and a wall meeting along z, each a grid 1 cm apart, both faces open to the
    // inside of the corner; and the floor's far edge, out of the wall's reach.
    std::vector<Vector3> p, n;
    std::vector<uint32_t> tris;
    constexpr int kSide = 31;
    for (int plate = 0; plate < 2; ++plate) {
        const auto first = static_cast<uint32_t>(p.size());
        for (int i = 0; i < kSide; ++i)
            for (int k = 0; k < kSide; ++k) {
                const float a = 0.01f * static_cast<float>(i), z = 0.01f * static_cast<float>(k);
                p.push_back(plate == 0 ? Vector3{a, 0, z} : Vector3{0, a, z});
                n.push_back(plate == 0 ? Vector3{0, 1, 0} : Vector3{1, 0, 0});
            }
        for (int i = 0; i + 1 < kSide; ++i)
            for (int k = 0; k + 1 < kSide; ++k) {
                const uint32_t v = first + static_cast<uint32_t>(i * kSide + k);
                for (uint32_t t : {v, v + 1, v + kSide, v + 1, v + kSide + 1, v + kSide}) tris.push_back(t);
            }
    }
    const std::vector<float> open = SurfaceOcclusion(p, n, tris);
    auto floorAt = [&](int i) { return open[static_cast<std::size_t>(i * kSide + kSide / 2)]; };
    EXPECT_LT(floorAt(1), floorAt(5) - 0.05f) << "the crease is darker than a few centimetres out";
    EXPECT_LT(floorAt(5), floorAt(kSide - 1)) << "and that darker than the far edge";
    EXPECT_GT(floorAt(kSide - 1), 0.97f) << "the wall shades only what it is near";
    EXPECT_GT(floorAt(1), 0.5f) << "a crease darkens, it does not black out";
}

TEST(SurfaceOcclusion, TheArmpitsAreDarkAndTheMuscularShapeDeepensTheCreases) {
    for (bool girl : {false, true}) {
        SCOPED_TRACE(girl ? "girl" : "boy");
        const CharacterModel& model = ModelFor(girl);
        const eng::Mesh& body = *model.body();
        ASSERT_EQ(body.occlusion.size(), body.positions.size());
        const int muscular = body.BlendShapeIndex("muscular");
        ASSERT_GE(muscular, 0);
        std::vector<float> weights(body.blendShapes.size(), 0.f), open[2];
        std::vector<Vector3> p[2], n;
        for (int k = 0; k < 2; ++k) {
            weights[static_cast<std::size_t>(muscular)] = k ? 100.f : 0.f;
            body.Blend(weights, p[k], n, &open[k]);
        }
        auto nearest = [&](Vector3 at) {
            std::size_t best = 0;
            for (std::size_t v = 0; v < p[0].size(); ++v)
                if (Vector3::Distance(p[0][v], at) < Vector3::Distance(p[0][best], at)) best = v;
            return best;
        };
        const Vector3 shoulder = model.rig().At(Bone::UpperArm_L), chest = model.rig().At(Bone::Chest);
        // Where the hanging arm lies against the body's side.
        const std::size_t armpit = nearest({shoulder.x * 0.72f, shoulder.y - 0.3f, 0});
        const std::size_t front = nearest({0, chest.y + 0.05f, -0.3f});
        EXPECT_LT(open[0][armpit], open[0][front] - 0.1f) << "under the arm";
        // The stomach and chest's front: its darkest tenth darker with the muscles' grooves.
        auto darkest = [&](int k) {
            std::vector<float> front;
            for (std::size_t v = 0; v < p[k].size(); ++v) {
                const Vector3 q = p[k][v];
                if (std::fabs(q.x) < 0.09f && q.y > chest.y - 0.3f && q.y < chest.y + 0.12f && q.z < -0.05f) front.push_back(open[k][v]);
            }
            std::sort(front.begin(), front.end());
            return front.empty() ? 1.f : front[front.size() / 10];
        };
        EXPECT_LT(darkest(1), darkest(0) - 0.025f);
    }
}

}  // namespace
