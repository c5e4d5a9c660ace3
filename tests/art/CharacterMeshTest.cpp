// The clients' meshes made in code: sound skinned meshes on one small skeleton, closed
// smooth bodies, blend shapes that shape the body the way the stages expect, and every
// outfit piece of the catalogues outside the body at any mix of the shapes.
#include <gtest/gtest.h>

#include <map>

#include "art/character/CharacterModel.h"
#include "art/character/Subdivision.h"
#include "data/EnumGame.h"
#include "manage/ItemDatabase.h"

namespace {

using namespace ironpulse;
using namespace ironpulse::art;
using eng::Vector3;

// Two rounds take the 6 quads to 24 and then 96, and the 8 vertices to 26 and then 98, since each
// round adds a vertex for each edge and each face.
TEST(Subdivision, CubeStaysClosedWithRowsThatSumToOne) {
    // A unit cube as six quads.
    QuadCage cube{8, {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}}};
    std::vector<Vector3> p;
    // The bits of i are the x, y and z of the corner, so corner 5 sits at (1, 0, 1). The quad
    // table above counts on this numbering.
    for (int i = 0; i < 8; ++i) p.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
    const Subdivided s = CatmullClark(cube, 2);
    EXPECT_EQ(s.cage.quads.size(), 96u);
    EXPECT_EQ(s.cage.vertexCount, 98);  // V - E + F = 2 for a closed surface: 98 - 192 + 96
    std::map<std::pair<int, int>, int> edges;
    // Ordering the two ends drops the direction, so both quads at an edge count on the same key. A
    // count of 1 would be a hole, 3 a fin.
    for (const auto& q : s.cage.quads)
        for (int k = 0; k < 4; ++k) ++edges[std::minmax(q[static_cast<std::size_t>(k)], q[static_cast<std::size_t>((k + 1) % 4)])];
    for (const auto& [e, count] : edges) EXPECT_EQ(count, 2);
    // Weights that sum to one make each new vertex an average of cage vertices, so moving the cage
    // moves the surface by the same amount.
    for (const auto& row : s.stencil.rows) {
        float sum = 0;
        for (const auto& [v, w] : row) sum += w;
        EXPECT_NEAR(sum, 1, 1e-5f);
    }
    // The smooth surface shrinks inside the cage but keeps its centre.
    for (const Vector3& v : s.stencil.Apply(p)) {
        EXPECT_GT(v.x, 0.f);
        EXPECT_LT(v.x, 1.f);
        // A cage corner is about 0.87 from the centre, well past the 0.52 allowed here, so a
        // corner left unsmoothed would fail.
        EXPECT_NEAR(Vector3::Distance(v, {0.5f, 0.5f, 0.5f}), 0.4f, 0.12f);
    }
    // Parents must name the six quads of the first cage even after two rounds, not the 24 quads of
    // the round between.
    for (int parent : s.parentQuad) EXPECT_LT(parent, 6);
}

// The parameter picks the client: true for the girl, false for the boy. Both run the same tests
// against the same limits.
class Client : public ::testing::TestWithParam<bool> {
protected:
    const CharacterModel& model() const { return ModelFor(GetParam()); }
    EnumGame::Gender gender() const { return GetParam() ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny; }
};

TEST_P(Client, BodyIsASoundSkinnedMeshOnASmallSkeleton) {
    const eng::Mesh& body = *model().body();
    EXPECT_EQ(body.Validate(), "");
    EXPECT_LE(static_cast<int>(body.bindposes.size()), eng::Mesh::kMaxBones);
    EXPECT_EQ(body.boneNames.size(), body.bindposes.size());
    for (const auto& w : body.boneWeights) EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1, 1e-5f);
    // Big enough to read, small enough for a phone.
    EXPECT_GT(body.triangleCount(), 8000);
    EXPECT_LT(body.triangleCount(), 30000);
    EXPECT_NEAR(body.bounds.min.y, 0, 0.02f);  // standing on the floor
    EXPECT_GT(body.bounds.max.y, 1.6f);
    ASSERT_EQ(body.blendShapes.size(), 4u);  // the body table's three, then the hands' grip
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body.blendShapes[static_cast<std::size_t>(i)].name, model().rig().shapeOrder[static_cast<std::size_t>(i)]);
    EXPECT_EQ(body.blendShapes[3].name, kGripShape);
}

TEST_P(Client, BodySurfaceIsClosedAndWoundOutwards) {
    const eng::Mesh& body = *model().body();
    // Every directed edge appears once and its reverse once: closed, consistently wound.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    // Neighbours wound the same way run their shared edge in opposite directions: triangles 0, 1,
    // 2 and 2, 1, 3 give 1-2 and 2-1. Edges are matched by index, so a vertex split along a seam
    // would show as open.
    for (std::size_t t = 0; t < body.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++directed[{body.indices[t + static_cast<std::size_t>(k)], body.indices[t + static_cast<std::size_t>((k + 1) % 3)]}];
    int open = 0, doubled = 0;
    for (const auto& [e, count] : directed) {
        if (count > 1) ++doubled;
        if (!directed.count({e.second, e.first})) ++open;
    }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(doubled, 0);
    // Outwards: the normals of the top of the head and the soles point up and down.
    int up = 0, down = 0;
    // A closed, consistent surface could still be inside out, so the normals decide. A y above 0.5
    // means within 60 degrees of straight up, and one such vertex at each end is enough.
    for (std::size_t v = 0; v < body.positions.size(); ++v) {
        if (body.positions[v].y > body.bounds.max.y - 0.01f) up += body.normals[v].y > 0.5f;
        if (body.positions[v].y < body.bounds.min.y + 0.005f) down += body.normals[v].y < -0.5f;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

// The ankle sinks into the top of the foot instead of ending above it: no gap between shin
// and foot, seen from anywhere.
TEST_P(Client, EachLegMeetsItsFoot) {
    const eng::Mesh& body = *model().body();
    const Vector3 ankle = model().rig().At(Bone::Foot_L);
    auto weightOf = [&](std::size_t v, Bone bone) {
        float w = 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (body.boneIndices[v][k] == BoneIndex(bone)) w += body.boneWeights[v][k];
        return w;
    };
    float legBottom = 1, footTop = 0;
    for (std::size_t v = 0; v < body.positions.size(); ++v) {
        const Vector3 p = body.positions[v];
        if (std::hypot(p.x - ankle.x, p.z - ankle.z) > 0.03f) continue;
        if (weightOf(v, Bone::LowerLeg_L) > 0.05f) legBottom = std::min(legBottom, p.y);
        if (weightOf(v, Bone::Foot_L) > 0.99f) footTop = std::max(footTop, p.y);
    }
    EXPECT_LT(legBottom, footTop - 0.005f);
}

// Half widths and depth of the body in a slice, under the given shape weights.
struct Slice {
    float width = 0, front = 0;
};
// Only vertices moved mostly by `bone` when one is given.
Slice Measure(const eng::Mesh& m, const std::vector<float>& weights, float y0, float y1, float maxX = 0.5f, int bone = -1) {
    std::vector<Vector3> p, n;
    m.Blend(weights, p, n);
    Slice s;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (const Vector3 v = p[i]; v.y > y0 && v.y < y1 && std::fabs(v.x) < maxX &&
                                    (bone < 0 || (m.boneIndices[i][0] == bone && m.boneWeights[i][0] > 0.5f))) {
            s.width = std::max(s.width, std::fabs(v.x));
            s.front = std::max(s.front, -v.z);
        }
    return s;
}

TEST_P(Client, ShapesMakeTheBellyRoundAndTheShouldersBroad) {
    const eng::Mesh& body = *model().body();
    const CharacterRig& rig = model().rig();
    auto weightsOf = [&](const char* shape, float w) {
        std::vector<float> ws(3, 0.f);
        ws[static_cast<std::size_t>(body.BlendShapeIndex(shape))] = w;
        return ws;
    };
    const float hips = rig.At(Bone::Hips).y, chest = rig.At(Bone::Chest).y, neck = rig.At(Bone::Neck).y;
    const float belly0 = hips + 0.05f, belly1 = chest - 0.02f;
    const Slice base = Measure(body, {0, 0, 0}, belly0, belly1);
    EXPECT_GT(Measure(body, weightsOf("fat", 100), belly0, belly1).front, base.front * 1.3f);
    EXPECT_LT(Measure(body, weightsOf("slim", 100), belly0, belly1).front, base.front * 0.95f);
    const float sh0 = chest + 0.05f, sh1 = neck;
    // The girl's fit shoulders are toned, a little broader; the boy's clearly so.
    EXPECT_GT(Measure(body, weightsOf("muscular", 100), sh0, sh1).width,
              Measure(body, {0, 0, 0}, sh0, sh1).width * (GetParam() ? 1.04f : 1.1f));
}

// The weights of body stages by meaning (fat, slim, muscular), as the gym sets them.
std::vector<float> StageWeights(const eng::Mesh& body, bool girl, int stage) {
    const float boyFat[5] = {100, 70, 50, 30, 0}, boyMuscle[5] = {0, 20, 50, 70, 100};
    const float girlFat[5] = {100, 70, 30, 0, 0}, girlMuscle[5] = {0, 0, 0, 0, 100};
    std::vector<float> w(3, 0.f);
    const auto s = static_cast<std::size_t>(stage);
    w[static_cast<std::size_t>(body.BlendShapeIndex("fat"))] = girl ? girlFat[s] : boyFat[s];
    w[static_cast<std::size_t>(body.BlendShapeIndex("muscular"))] = girl ? girlMuscle[s] : boyMuscle[s];
    return w;
}

// Front-to-back and side-to-side size of the upper arm, the chest and the hips.
TEST_P(Client, TheFitBodyHasMuscleWhereTheStartingOneIsSoft) {
    const bool girl = GetParam();
    const eng::Mesh& body = *model().body();
    const CharacterRig& rig = model().rig();
    const Vector3 shoulder = rig.At(Bone::UpperArm_L), elbow = rig.At(Bone::LowerArm_L);
    const float hips = rig.At(Bone::Hips).y, neck = rig.At(Bone::Neck).y;
    auto armGirth = [&](int stage) {
        std::vector<Vector3> p, n;
        body.Blend(StageWeights(body, girl, stage), p, n);
        const float y = (shoulder.y + elbow.y) / 2;
        float lo = 1, hi = -1;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::fabs(p[i].y - y) < 0.02f && body.boneIndices[i][0] == BoneIndex(Bone::UpperArm_L) && body.boneWeights[i][0] > 0.5f)
                lo = std::min(lo, p[i].z), hi = std::max(hi, p[i].z);
        return hi - lo;
    };
    const float chestY0 = hips + (neck - hips) * 0.7f, chestY1 = hips + (neck - hips) * 0.8f;
    auto chest = [&](int stage) { return Measure(body, StageWeights(body, girl, stage), chestY0, chestY1, 0.1f).front; };
    if (!girl) {
        EXPECT_GT(armGirth(4), armGirth(2) * 1.12f);
        EXPECT_GT(chest(4), chest(2) + 0.012f);
    } else {
        EXPECT_GT(armGirth(4), armGirth(3) * 1.03f);  // toned, not bulky
        EXPECT_LT(armGirth(4), armGirth(3) * 1.25f);
    }
    // Her fit hips are narrower than where she started and than the plain body; never wider
    // than the boy's starting ones.
    const float h0 = hips - 0.02f, h1 = hips + 0.05f;
    auto hipWidth = [&](const CharacterModel& m, bool g, int stage) {
        return Measure(*m.body(), StageWeights(*m.body(), g, stage), h0, h1, 0.5f, BoneIndex(Bone::Hips)).width;
    };
    if (girl) {
        EXPECT_LT(hipWidth(model(), true, 4), hipWidth(model(), true, 3) - 0.005f);
        EXPECT_LT(hipWidth(model(), true, 4), hipWidth(model(), true, 0) * 0.85f);
        EXPECT_LT(hipWidth(model(), true, 4), hipWidth(BoyModel(), false, 0));
    }
}

// Down the front of one abdominal column: the fit body rises and falls over the plates, the
// starting one is smooth.
TEST_P(Client, FitBellyShowsPlatesAndTheStartingOneIsSmooth) {
    const bool girl = GetParam();
    const eng::Mesh& body = *model().body();
    const CharacterRig& rig = model().rig();
    const float hips = rig.At(Bone::Hips).y, span = rig.At(Bone::Neck).y - hips;
    auto profile = [&](int stage) {
        std::vector<Vector3> p, n;
        body.Blend(StageWeights(body, girl, stage), p, n);
        std::vector<float> front;
        for (float t = 0.16f; t <= 0.56f; t += 0.02f) {
            float z = 1;
            for (const Vector3& v : p)
                if (std::fabs(v.x - 0.035f) < 0.008f && std::fabs(v.y - (hips + span * t)) < 0.006f) z = std::min(z, v.z);
            front.push_back(-z);
        }
        return front;
    };
    // Depth of the hollows: how far each point lies behind the line through its neighbours two steps away.
    auto deepest = [](const std::vector<float>& f) {
        float worst = 0;
        for (std::size_t i = 2; i + 2 < f.size(); ++i) worst = std::max(worst, (f[i - 2] + f[i + 2]) / 2 - f[i]);
        return worst;
    };
    const float fit = deepest(profile(4)), soft = deepest(profile(0));
    EXPECT_GT(fit, girl ? 0.002f : 0.003f);
    EXPECT_LT(soft, girl ? fit * 0.75f : fit / 2);
}

// A hard colour edge is made of copies of one vertex; they must keep one normal under every
// shape, or the shading shows a seam and the outline hull cracks along it.
TEST_P(Client, ColourEdgesOfPiecesAreNotSeams) {
    int edges = 0;
    for (const OutfitPiece& piece : ItemDatabase::PiecesOf(gender())) {
        const auto look = LookOfPiece(piece.path);
        ASSERT_TRUE(look);
        const PieceMesh& pm = model().Piece(*look);
        const eng::Mesh& m = *pm.mesh;
        for (const std::vector<float>& w : {std::vector<float>{0, 0, 0}, std::vector<float>{100, 0, 100}}) {
            std::vector<Vector3> p, n;
            m.Blend(w, p, n);
            std::map<std::tuple<float, float, float>, std::size_t> first;
            for (std::size_t v = 0; v < p.size(); ++v) {
                if (pm.bodyVertex[v] < 0) continue;  // rigid bits (buttons, watch faces) keep crisp edges
                const auto [it, fresh] = first.emplace(std::tuple{p[v].x, p[v].y, p[v].z}, v);
                if (fresh) continue;
                if (m.colors[v].r != m.colors[it->second].r || m.colors[v].g != m.colors[it->second].g) ++edges;
                EXPECT_GT(Vector3::Dot(n[v], n[it->second]), 0.999f) << piece.path;
            }
        }
    }
    EXPECT_GT(edges, 100);  // the stripes, cuffs and waistbands are there to be checked
}

// A colour's alpha is the outline's width there: none where an arm runs into the shoulder
// (no dark line across the join), full along the arm, and a sleeve over it agrees.
TEST_P(Client, JoinsDrawNoOutlineAndClothesAgreeWithTheBody) {
    const eng::Mesh& body = *model().body();
    const CharacterRig& rig = model().rig();
    const Vector3 shoulder = rig.At(Bone::UpperArm_L), elbow = rig.At(Bone::LowerArm_L);
    int join = 0, arm = 0;
    for (std::size_t v = 0; v < body.positions.size(); ++v) {
        if (body.boneIndices[v][0] != BoneIndex(Bone::UpperArm_L) || body.boneWeights[v][0] < 0.99f) continue;
        const float y = body.positions[v].y;
        if (y > shoulder.y) {
            EXPECT_LT(body.colors[v].a, 0.1f);
            ++join;
        } else if (std::fabs(y - (shoulder.y + elbow.y) / 2) < 0.03f) {
            EXPECT_EQ(body.colors[v].a, 1.f);
            ++arm;
        }
    }
    EXPECT_GT(join, 10);
    EXPECT_GT(arm, 10);
    for (const OutfitPiece& piece : ItemDatabase::PiecesOf(gender())) {
        const PieceMesh& pm = model().Piece(*LookOfPiece(piece.path));
        for (std::size_t v = 0; v < pm.bodyVertex.size(); ++v) {
            if (pm.bodyVertex[v] < 0) continue;
            ASSERT_NEAR(pm.mesh->colors[v].a, body.colors[static_cast<std::size_t>(pm.bodyVertex[v])].a, 1e-4f) << piece.path;
        }
    }
}

TEST_P(Client, EveryCataloguePieceHasAMeshOutsideTheBodyAtEveryMix) {
    const CharacterModel& m = model();
    const eng::Mesh& body = *m.body();
    int shells = 0;
    for (const OutfitPiece& piece : ItemDatabase::PiecesOf(gender())) {
        const auto look = LookOfPiece(piece.path);
        ASSERT_TRUE(look) << piece.path;
        const PieceMesh& pm = m.Piece(*look);
        ASSERT_TRUE(pm.mesh) << piece.path;
        EXPECT_EQ(pm.mesh->Validate(), "") << piece.path;
        EXPECT_GT(pm.mesh->triangleCount(), 0) << piece.path;
        EXPECT_EQ(pm.mesh->bindposes.size(), body.bindposes.size());
        // The loop below reads bodyVertex with the index of a piece vertex, so the two lists must
        // have the same length.
        ASSERT_EQ(pm.bodyVertex.size(), pm.mesh->positions.size());
        // The same shape order lets one weight vector drive the piece and the body together.
        for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(pm.mesh->blendShapes[s].name, body.blendShapes[s].name);
        // Three values for each of three shapes give 27 mixes, including all shapes at full weight
        // at once.
        for (float a : {0.f, 50.f, 100.f})
            for (float b : {0.f, 50.f, 100.f})
                for (float c : {0.f, 50.f, 100.f}) {
                    const std::vector<float> w{a, b, c};
                    std::vector<Vector3> bp, bn, pp, pn;
                    body.Blend(w, bp, bn);
                    pm.mesh->Blend(w, pp, pn);
                    float worst = 1;
                    for (std::size_t v = 0; v < pp.size(); ++v) {
                        const int under = pm.bodyVertex[v];
                        // A negative entry means the vertex has no body vertex to be measured
                        // against.
                        if (under < 0) continue;
                        const auto u = static_cast<std::size_t>(under);
                        // This is the distance from the body vertex along its normal: 0.005 means
                        // 0.005 outside, a negative value means inside. Both meshes are blended
                        // with the same weights first.
                        worst = std::min(worst, Vector3::Dot(pp[v] - bp[u], bn[u]));
                    }
                    EXPECT_GT(worst, 0.002f) << piece.path << " at " << a << "/" << b << "/" << c;
                }
        shells += std::count_if(pm.bodyVertex.begin(), pm.bodyVertex.end(), [](int v) { return v >= 0; }) > 0;
    }
    // Counts the pieces with at least one linked vertex. Without this, the distance check could
    // pass simply because nothing was linked.
    EXPECT_GT(shells, 20);
}

TEST_P(Client, PiecesAreMadeOnceAndShared) {
    const auto look = LookOfPiece(GetParam() ? "Girl/Hair/Hair_01" : "BoyFat/Hair/Hair_01");
    ASSERT_TRUE(look);
    // Compares the mesh pointers, so an equal mesh built a second time would fail.
    EXPECT_EQ(model().Piece(*look).mesh, model().Piece(*look).mesh);
    EXPECT_FALSE(LookOfPiece("Girl/Nothing/Here"));
}

INSTANTIATE_TEST_SUITE_P(BoyAndGirl, Client, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Girl" : "Boy"; });

}  // namespace
