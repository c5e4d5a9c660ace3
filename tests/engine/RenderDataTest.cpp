// Render data the renderer reads: meshes (weights, blend shapes, checks), skinned
// renderers (palette from the hierarchy, weights by name, stitched pieces following
// the body, clones) and the camera's projection agreeing with its screen mapping.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"

namespace {

using namespace eng;

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Three vertices up a vertical two-bone chain: the foot on bone 0, the middle shared,
// the top on bone 1 (bone 1 sits at y = 1 in the bind pose).
Mesh TwoBoneStrip() {
    Mesh m;
    m.name = "strip";
    m.positions = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    m.indices = {0, 1, 2};
    m.boneIndices = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    m.boneWeights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}};
    m.bindposes = {Matrix4::Identity(), Matrix4::TRS({0, 1, 0}, {}, {1, 1, 1}).Inverse()};
    m.boneNames = {"Hips", "Spine"};
    m.blendShapes = {{"fat", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {}},
                     {"muscular", {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}, {}}};
    return m;
}

struct WeightCase {
    Mesh::BoneWeights in;
    Mesh::BoneWeights out;
};

TEST(MeshData, FinishNormalisesBoneWeights) {
    const WeightCase cases[] = {
        {{2, 2, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {{0.2f, 0.2f, 0.2f, 0.2f}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {{0, 0, 0, 0}, {1, 0, 0, 0}},       // nothing: wholly the first listed bone
        {{-1, 3, 0, 0}, {0, 1, 0, 0}},      // a negative weight counts as none
    };
    for (const WeightCase& c : cases) {
        Mesh m = TwoBoneStrip();
        m.boneWeights[1] = c.in;
        MeshPtr done = Mesh::Finish(std::move(m));
        float sum = 0;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(done->boneWeights[1][k], c.out[k], 1e-6f) << k;
            sum += done->boneWeights[1][k];
        }
        EXPECT_NEAR(sum, 1, 1e-6f);
    }
}

TEST(MeshData, FinishGivesEachMeshItsOwnIdBoundsAndNormals) {
    MeshPtr a = Mesh::Finish(TwoBoneStrip()), b = Mesh::Finish(TwoBoneStrip());
    EXPECT_NE(a->id(), 0u);
    EXPECT_NE(a->id(), b->id());
    ExpectNear(a->bounds.min, {0, 0, 0}, 1e-6f);
    ExpectNear(a->bounds.max, {0, 2, 0}, 1e-6f);
    ASSERT_EQ(a->normals.size(), 3u);  // made from the triangle when none were given
    EXPECT_NEAR(a->normals[0].magnitude(), 1, 1e-5f);
}

TEST(MeshData, BlendAddsEachShapeAtItsWeight) {
    MeshPtr m = Mesh::Finish(TwoBoneStrip());
    std::vector<Vector3> p, n;
    const float weights[] = {50, 100};
    m->Blend(weights, p, n);
    ExpectNear(p[0], {0.5f, 0, 2}, 1e-6f);
    ExpectNear(p[2], {0.5f, 2, 0}, 1e-6f);
    const float none[] = {0};  // fewer weights than shapes: the rest count as 0
    m->Blend(none, p, n);
    ExpectNear(p[0], {0, 0, 0}, 1e-6f);
    // How open the surface is blends by the same weights, where a shape changes it.
    Mesh closing = TwoBoneStrip();
    closing.occlusion = {1, 0.9f, 1};
    closing.blendShapes[1].deltaOcclusion = {-0.4f, -0.2f, 0};
    MeshPtr c = Mesh::Finish(std::move(closing));
    std::vector<float> open;
    c->Blend(weights, p, n, &open);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_NEAR(open[0], 0.6f, 1e-6f);
    EXPECT_NEAR(open[1], 0.7f, 1e-6f);
    EXPECT_NEAR(open[2], 1.f, 1e-6f);
    m->Blend(weights, p, n, &open);
    EXPECT_TRUE(open.empty()) << "a mesh without occlusion blends none";
    EXPECT_EQ(m->BlendShapeIndex("muscular"), 1);
    EXPECT_EQ(m->BlendShapeIndex("slim"), -1);
}

TEST(MeshData, ValidateNamesWhatDoesNotAgree) {
    struct Fault {
        const char* what;
        void (*spoil)(Mesh&);
    };
    const Fault faults[] = {
        {"index past the vertices", [](Mesh& m) { m.indices[2] = 7; }},
        {"bone index past the palette", [](Mesh& m) { m.boneIndices[0][0] = 5; }},
        {"shape of another size", [](Mesh& m) { m.blendShapes[0].deltaPositions.pop_back(); }},
        {"too many bones", [](Mesh& m) {
             m.bindposes.assign(65, Matrix4::Identity());
             m.boneNames.assign(65, "b");
         }},
        {"weights without indices", [](Mesh& m) { m.boneIndices.clear(); }},
        {"occlusion of another size", [](Mesh& m) { m.occlusion = {1, 1}; }},
        {"a shape's occlusion on a mesh without", [](Mesh& m) { m.blendShapes[0].deltaOcclusion = {0, 0, 0}; }},
    };
    Mesh good = TwoBoneStrip();
    good.RecalculateNormals();
    EXPECT_EQ(good.Validate(), "");
    for (const Fault& f : faults) {
        Mesh m = TwoBoneStrip();
        m.RecalculateNormals();
        f.spoil(m);
        EXPECT_NE(m.Validate(), "") << f.what;
    }
}

struct Rig {
    GameObject* character;
    GameObject* hips;
    GameObject* spine;
    SkinnedMeshRenderer* body;
};

Rig MakeRig() {
    Rig r;
    r.character = GameObject::Create("Character");
    r.hips = GameObject::Create("Hips", r.character);
    r.spine = GameObject::Create("Spine", r.hips);
    r.spine->transform.localPosition = {0, 1, 0};
    GameObject* skin = GameObject::Create("Body", r.character);
    r.body = skin->AddComponent<SkinnedMeshRenderer>();
    r.body->SetMesh(Mesh::Finish(TwoBoneStrip()));
    EXPECT_TRUE(r.body->BindBones(r.character));
    return r;
}

TEST(SkinnedMesh, PaletteFollowsTheHierarchy) {
    World w;
    Rig r = MakeRig();
    std::vector<Vector3> p;
    r.body->BakeMesh(p);
    ExpectNear(p[2], {0, 2, 0}, 1e-5f, "rest pose is the mesh as authored");

    r.character->transform.localPosition = {3, 0, 0};
    r.spine->transform.localEulerAngles = {0, 0, 90};  // bend the upper bone to the left
    r.body->BakeMesh(p);
    ExpectNear(p[0], {3, 0, 0}, 1e-5f, "foot on the lower bone");
    ExpectNear(p[2], {2, 1, 0}, 1e-5f, "top turns with the upper bone");
    ExpectNear(p[1], {3, 1, 0}, 1e-5f, "shared vertex at the joint stays");

    // A bone that is gone leaves its vertices at the rest pose where the renderer is.
    Destroy(r.spine);
    w.Step(1.f / 60);
    r.body->BakeMesh(p);
    ExpectNear(p[2], {3, 2, 0}, 1e-5f);
}

TEST(SkinnedMesh, BindBonesReportsAMissingBone) {
    World w;
    Rig r = MakeRig();
    GameObject* other = GameObject::Create("Other");
    GameObject::Create("Hips", other);
    EXPECT_FALSE(r.body->BindBones(other));
    ASSERT_EQ(r.body->bones.size(), 2u);
    EXPECT_TRUE(r.body->bones[0]);
    EXPECT_FALSE(r.body->bones[1]);
}

TEST(SkinnedMesh, WeightsByIndexAndNameAndAPieceFollowsItsBody) {
    World w;
    Rig r = MakeRig();
    EXPECT_TRUE(r.body->SetBlendShapeWeight(0, 70));
    EXPECT_TRUE(r.body->SetBlendShapeWeight("muscular", 20));
    EXPECT_FALSE(r.body->SetBlendShapeWeight(3, 50));
    EXPECT_FALSE(r.body->SetBlendShapeWeight("slim", 50));
    EXPECT_FLOAT_EQ(r.body->GetBlendShapeWeight("fat"), 70);
    EXPECT_FLOAT_EQ(r.body->GetBlendShapeWeight(1), 20);

    // The piece lists its shapes in another order and has one the body lacks.
    Mesh shirt = TwoBoneStrip();
    std::swap(shirt.blendShapes[0], shirt.blendShapes[1]);
    shirt.blendShapes.push_back({"slim", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}});
    auto* piece = GameObject::Create("Shirt", r.character)->AddComponent<SkinnedMeshRenderer>();
    piece->SetMesh(Mesh::Finish(std::move(shirt)));
    piece->SetBlendShapeWeight("slim", 40);  // its own weights no longer count once it follows
    piece->blendSource = r.body;
    const std::span<const float> now = piece->blendWeights();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_FLOAT_EQ(now[0], 20);
    EXPECT_FLOAT_EQ(now[1], 70);
    EXPECT_FLOAT_EQ(now[2], 0);

    // A new mesh keeps the weights of the shapes it shares by name.
    Mesh next = TwoBoneStrip();
    next.blendShapes.erase(next.blendShapes.begin());
    r.body->SetMesh(Mesh::Finish(std::move(next)));
    ASSERT_EQ(r.body->blendShapeCount(), 1);
    EXPECT_FLOAT_EQ(r.body->GetBlendShapeWeight(0), 20);
}

TEST(SkinnedMesh, ACloneDrivesItsOwnSkeleton) {
    World w;
    Rig r = MakeRig();
    auto* piece = GameObject::Create("Shirt", r.character)->AddComponent<SkinnedMeshRenderer>();
    piece->SetMesh(r.body->mesh());
    piece->BindBones(r.character);
    piece->blendSource = r.body;

    GameObject* copy = Instantiate(r.character);
    GameObject* copySpine = copy->Find("Hips/Spine");
    auto* copyBody = copy->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    auto* copyPiece = copy->Find("Shirt")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(copyBody->mesh(), r.body->mesh());  // the mesh data is shared, not copied
    EXPECT_TRUE(copyBody->bones[1] == copySpine);
    EXPECT_TRUE(copyBody->rootBone == copy->Find("Hips"));
    EXPECT_TRUE(copyPiece->blendSource == copyBody);

    copyBody->SetBlendShapeWeight("fat", 100);
    EXPECT_FLOAT_EQ(piece->blendWeights()[0], 0);
    EXPECT_FLOAT_EQ(copyPiece->blendWeights()[0], 100);
}

TEST(CameraProjection, MatrixAgreesWithTheScreenMapping) {
    World w;
    GameObject* g = GameObject::Create("Cam");
    g->transform.localPosition = {0.3f, 1.4f, -4};
    g->transform.localEulerAngles = {12, 20, 0};
    auto* cam = g->AddComponent<Camera>();
    cam->fieldOfView = 40;
    const Matrix4 proj = cam->projectionMatrix(), view = cam->worldToCameraMatrix();
    for (Vector3 p : {Vector3{0, 1, 0}, Vector3{-0.8f, 0.1f, 1.5f}, Vector3{1, 2.2f, -1}}) {
        const Vector3 cs = view.MultiplyPoint(p);
        const float clip[4] = {proj.m[0] * cs.x + proj.m[4] * cs.y + proj.m[8] * cs.z + proj.m[12],
                               proj.m[1] * cs.x + proj.m[5] * cs.y + proj.m[9] * cs.z + proj.m[13],
                               proj.m[2] * cs.x + proj.m[6] * cs.y + proj.m[10] * cs.z + proj.m[14],
                               proj.m[3] * cs.x + proj.m[7] * cs.y + proj.m[11] * cs.z + proj.m[15]};
        const Vector3 screen = cam->WorldToScreenPoint(p);
        EXPECT_NEAR((clip[0] / clip[3] * 0.5f + 0.5f) * w.screenWidth, screen.x, 0.01f);
        EXPECT_NEAR((clip[1] / clip[3] * 0.5f + 0.5f) * w.screenHeight, screen.y, 0.01f);
        EXPECT_GT(clip[2] / clip[3], -1);
        EXPECT_LT(clip[2] / clip[3], 1);
        // and the ray through that pixel passes through the point
        const Ray ray = cam->ScreenPointToRay(screen.xy());
        ExpectNear(ray.GetPoint(Vector3::Distance(ray.origin, p)), p, 1e-3f);
    }
    // The near and far planes land on the ends of the depth range.
    const float n = cam->nearClipPlane, f = cam->farClipPlane;
    EXPECT_NEAR((proj.m[10] * n + proj.m[14]) / n, -1, 1e-4f);
    EXPECT_NEAR((proj.m[10] * f + proj.m[14]) / f, 1, 1e-3f);
}

}  // namespace
