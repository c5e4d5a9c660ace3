// The shadow map's box round its casters: every caster inside the map with room to spare,
// the ground where their shadows land inside both the map's depth range and the receiving
// rect, and nothing fitted when there is nothing to cast or the light does not come down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Where the light carries a point down to the ground.
Vector3 Shadow(Vector3 p, Vector3 l, float ground) { return p + l * ((p.y - ground) / -l.y); }

bool InRect(const gl::ShadowVolume& v, Vector3 g) {
    const Vector3 d = g - v.receiverCorner;
    const float a = Vector3::Dot(d, v.receiverAlong) / Vector3::Dot(v.receiverAlong, v.receiverAlong);
    const float c = Vector3::Dot(d, v.receiverAcross) / Vector3::Dot(v.receiverAcross, v.receiverAcross);
    return a >= -1e-4f && a <= 1 + 1e-4f && c >= -1e-4f && c <= 1 + 1e-4f && std::fabs(d.y) < 1e-4f;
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
            // The caster's whole shadow (its edge points carried down) in the rect; the ground point
            // under its centre deeper than the caster.
            for (Vector3 edge : {Vector3{c.radius, 0, 0}, Vector3{-c.radius, 0, 0}, Vector3{0, c.radius, 0},
                                 Vector3{0, -c.radius, 0}, Vector3{0, 0, c.radius}, Vector3{0, 0, -c.radius}})
                EXPECT_TRUE(InRect(v, Shadow(c.centre + edge, l, ground))) << "a shadow runs off the rect";
            const Vector3 g = Shadow(c.centre, l, ground);
            const Vector3 q = Project(v.lightViewProjection, g), at = Project(v.lightViewProjection, c.centre);
            EXPECT_LT(std::fabs(q.z), 1.f);
            EXPECT_GT(q.z, at.z) << "the ground would shade the caster instead";
            EXPECT_NEAR(q.x, at.x, 1e-3f) << "the shadow is not where the light carries the caster";
            EXPECT_NEAR(q.y, at.y, 1e-3f);
        }
        // No larger than the upright square spots round the same shadows (what it used to shade).
        float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
        for (const CasterBounds& c : casters)
            for (float sx : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f}) {
                    const Vector3 g = Shadow(c.centre, l, ground) + Vector3{sx, 0, sz} * (c.radius / -l.y);
                    x0 = std::min(x0, g.x), x1 = std::max(x1, g.x), z0 = std::min(z0, g.z), z1 = std::max(z1, g.z);
                }
        EXPECT_LE(v.receiverAlong.magnitude() * v.receiverAcross.magnitude(), (x1 - x0) * (z1 - z0) * 1.001f);
    }
    // A standing figure under a slanted light: the rect laid along the light is much smaller.
    {
        const std::vector<CasterBounds> figure = {{{0, 0.3f, 0}, 0.2f}, {{0, 0.9f, 0}, 0.25f}, {{0, 1.5f, 0}, 0.2f}};
        const Vector3 l = Vector3{0.6f, -1, 0.6f}.normalized();
        const gl::ShadowVolume v = FitShadowVolume(figure, l, 0, 1024);
        ASSERT_TRUE(v.valid);
        float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
        for (const Vector3& g : {v.receiverCorner, v.receiverCorner + v.receiverAlong, v.receiverCorner + v.receiverAcross,
                                 v.receiverCorner + v.receiverAlong + v.receiverAcross})
            x0 = std::min(x0, g.x), x1 = std::max(x1, g.x), z0 = std::min(z0, g.z), z1 = std::max(z1, g.z);
        EXPECT_LT(v.receiverAlong.magnitude() * v.receiverAcross.magnitude(), 0.7f * (x1 - x0) * (z1 - z0));
        for (const CasterBounds& c : figure) EXPECT_TRUE(InRect(v, Shadow(c.centre + Vector3{0, c.radius, 0}, l, 0)));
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

namespace {

// Adds a sphere of `rings` x `segments` quads at `centre`, led by `bone`.
void AddSphere(Mesh& m, int rings, int segments, float radius, Vector3 centre, std::uint8_t bone) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
            const float b = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)};
            m.positions.push_back(centre + n * radius);
            m.normals.push_back(n);
            m.boneIndices.push_back({bone, static_cast<std::uint8_t>(bone + 1), 0, 0});
            m.boneWeights.push_back({0.7f, 0.3f, 0, 0});
        }
    const auto at = [&](int r, int s) { return base + static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
}

float LeadOf(const Mesh& m, std::uint32_t v) { return m.boneIndices[v][0]; }

}  // namespace

// The shadow map's coarse copy of a figure: far fewer triangles, none without area, every
// original vertex stood in for by a kept one within a cell on the same bone (no holes wider
// than a cell), and no triangle joining two bones' skins where they touch (an arm resting on
// the body would grow a web as it moves away); a cell of 0 keeps every triangle.
TEST(CoarseCasterTest, FewerTrianglesCloseToTheOriginalOnTheSameBones) {
    Mesh two;
    AddSphere(two, 48, 96, 0.3f, {0, 0, 0}, 1);
    AddSphere(two, 24, 48, 0.15f, {0.46f, 0, 0}, 3);  // a centimetre off the first
    const MeshPtr sphere = Mesh::Finish(std::move(two));
    const float cell = 0.03f;
    const std::vector<std::uint32_t> coarse = gl::CoarseCasterIndices(*sphere, cell);
    ASSERT_EQ(coarse.size() % 3, 0u);
    EXPECT_LT(coarse.size() * 2, sphere->indices.size()) << "not half of the triangles";
    EXPECT_GT(coarse.size(), 3u * 300) << "too coarse to keep the round shapes";
    std::vector<bool> kept(sphere->positions.size(), false);
    for (std::size_t t = 0; t < coarse.size(); t += 3) {
        const Vector3 a = sphere->positions[coarse[t]], b = sphere->positions[coarse[t + 1]], c = sphere->positions[coarse[t + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).magnitude(), 0.f) << "a triangle with no area at " << t;
        EXPECT_TRUE(LeadOf(*sphere, coarse[t]) == LeadOf(*sphere, coarse[t + 1]) &&
                    LeadOf(*sphere, coarse[t]) == LeadOf(*sphere, coarse[t + 2]))
            << "a triangle joins two bones' skins at " << t;
        for (int k = 0; k < 3; ++k) kept[coarse[t + static_cast<std::size_t>(k)]] = true;
    }
    for (std::uint32_t v = 0; v < sphere->positions.size(); ++v) {
        float nearest = 1e9f;
        for (std::uint32_t k = 0; k < kept.size(); ++k)
            if (kept[k] && LeadOf(*sphere, k) == LeadOf(*sphere, v))
                nearest = std::min(nearest, Vector3::Distance(sphere->positions[k], sphere->positions[v]));
        ASSERT_LE(nearest, cell * 1.75f) << "vertex " << v << " has no kept vertex near it on its bone";
    }
    // Outward faces stay outward: the coarse shells wind as the spheres do.
    float outward = 0;
    for (std::size_t t = 0; t < coarse.size(); t += 3) {
        const Vector3 a = sphere->positions[coarse[t]], b = sphere->positions[coarse[t + 1]], c = sphere->positions[coarse[t + 2]];
        const Vector3 centre = LeadOf(*sphere, coarse[t]) == 1 ? Vector3{} : Vector3{0.46f, 0, 0};
        outward += Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3 - centre) > 0 ? 1.f : -1.f;
    }
    const float share = outward / static_cast<float>(coarse.size() / 3);
    const float want = Vector3::Dot(Vector3::Cross(sphere->positions[sphere->indices[1]] - sphere->positions[sphere->indices[0]],
                                                   sphere->positions[sphere->indices[2]] - sphere->positions[sphere->indices[0]]),
                                    sphere->positions[sphere->indices[0]]) > 0 ? 1.f : -1.f;
    EXPECT_GT(share * want, 0.9f) << "the coarse shell turned inside out in places";

    EXPECT_EQ(gl::CoarseCasterIndices(*sphere, 0), sphere->indices);
}
