// The shadow map's box round its casters: every caster inside the map with room to spare,
// the ground where their shadows land inside both the map's depth range and the receiving
// rect, and nothing fitted when there is nothing to cast or the light does not come down.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/ShadowMap.h"

using namespace eng;
using eng::gl::CasterBounds;
using eng::gl::FitShadowVolume;

namespace {

Vector3 Project(const Matrix4& m, Vector3 p) {
    const float* a = m.m;
    const float w = a[3] * p.x + a[7] * p.y + a[11] * p.z + a[15];
    return Vector3{a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
                   a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]} /
           w;
}

TEST(ShadowVolumeTest, CastersAndTheGroundTheirShadowsReachFitInsideTheMap) {
    // A standing figure's bones and a rope running off to a post 2.4 m away, on the ground at 0.1.
    const std::vector<CasterBounds> casters = {
        {{0, 0.2f, 0}, 0.15f}, {{0, 1.0f, 0}, 0.3f}, {{0.1f, 1.7f, 0}, 0.25f}, {{0, 0.3f, 2.4f}, 0.1f}};
    const float ground = 0.1f;
    for (Vector3 light : {Vector3{0.3f, -1, 0.4f}, Vector3{0, -1, 0}, Vector3{-0.8f, -0.5f, -0.1f}, Vector3{0, -0.3f, 1}}) {
        SCOPED_TRACE(testing::Message() << "light " << light.x << "," << light.y << "," << light.z);
        const gl::ShadowVolume v = FitShadowVolume(casters, light, ground, 1024);
        ASSERT_TRUE(v.valid);
        EXPECT_GT(v.texelWorld, 0);
        EXPECT_LT(v.texelWorld, 4.f / 1024) << "the map is fitted round the casters, not the room";
        const Vector3 l = light.normalized();
        for (const CasterBounds& c : casters) {
            for (Vector3 edge : {Vector3{c.radius, 0, 0}, Vector3{-c.radius, 0, 0}, Vector3{0, c.radius, 0},
                                 Vector3{0, -c.radius, 0}, Vector3{0, 0, c.radius}, Vector3{0, 0, -c.radius}}) {
                const Vector3 p = Project(v.lightViewProjection, c.centre + edge);
                EXPECT_LT(std::fabs(p.x), 1.f);
                EXPECT_LT(std::fabs(p.y), 1.f);
                EXPECT_LT(std::fabs(p.z), 1.f);
            }
            // The ground point in the caster's shadow: in the rect, and deeper than the caster.
            const Vector3 g = c.centre + l * ((c.centre.y - ground) / -l.y);
            EXPECT_GE(g.x, v.receiverMin.x);
            EXPECT_LE(g.x, v.receiverMax.x);
            EXPECT_GE(g.z, v.receiverMin.z);
            EXPECT_LE(g.z, v.receiverMax.z);
            const Vector3 q = Project(v.lightViewProjection, g), at = Project(v.lightViewProjection, c.centre);
            EXPECT_LT(std::fabs(q.z), 1.f);
            EXPECT_GT(q.z, at.z) << "the ground would shade the caster instead";
            EXPECT_NEAR(q.x, at.x, 1e-3f) << "the shadow is not where the light carries the caster";
            EXPECT_NEAR(q.y, at.y, 1e-3f);
        }
    }
}

TEST(ShadowVolumeTest, NothingIsFittedWithoutCastersOrALightComingDown) {
    const std::vector<CasterBounds> one = {{{0, 1, 0}, 0.5f}};
    EXPECT_FALSE(FitShadowVolume({}, {0, -1, 0}, 0, 1024).valid);
    EXPECT_FALSE(FitShadowVolume(one, {0, 1, 0}, 0, 1024).valid);
    EXPECT_FALSE(FitShadowVolume(one, {1, 0, 0}, 0, 1024).valid);
    EXPECT_FALSE(FitShadowVolume(one, {0, 0, 0}, 0, 1024).valid);
    EXPECT_TRUE(FitShadowVolume(one, {1, -1, 0}, 0, 1024).valid);
}

}  // namespace
