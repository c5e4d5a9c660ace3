// Alike rigid pieces merged into fewer draws: which pieces share a batch, when a batch is
// made again (only when its pieces change), what its vertices are, and that a room drawn
// merged looks as it does drawn piece by piece, decorations shown and hidden included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/character/CharacterModel.h"
#include "art/character/CharacterRig.h"
#include "art/character/OutfitLook.h"
#include "art/room/Rooms.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "platform/gl/MeshBatcher.h"
#include "platform/sdl/FrontEnd.h"

namespace {

using namespace eng;
using eng::gl::BatchedDraw;
using eng::gl::MeshBatch;
using eng::gl::MeshBatcher;

MeshPtr Tri(float size) {
    Mesh m;
    m.positions = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
    m.normals.assign(3, {0, 0, -1});
    m.colors.assign(3, Color(1, 0.5f, 0, 0.25f));
    m.indices = {0, 1, 2};
    return Mesh::Finish(std::move(m));
}

// A frame of hand-made items: each a renderer (its address), a mesh and a place.
struct Pieces {
    std::vector<Material> materials;
    std::vector<MeshPtr> meshes;
    gl::MeshFrame frame;
    explicit Pieces(std::size_t n) : materials(n), meshes(n) {
        for (std::size_t i = 0; i < n; ++i) meshes[i] = Tri(1.f + static_cast<float>(i));
    }
    // Puts pieces `which` into the frame at their places (x moved by `shift[i]`).
    gl::MeshFrame& Frame(const std::vector<std::size_t>& which, const std::vector<float>& shift = {}) {
        frame.count = 0;
        for (std::size_t i : which) {
            if (frame.count == frame.items.size()) frame.items.emplace_back();
            gl::MeshItem& item = frame.items[frame.count++];
            item.mesh = meshes[i];
            item.material = &materials[i];
            item.instance = 1000 + i;
            item.palette = -1;
            item.model = Matrix4::TRS({static_cast<float>(i) + (i < shift.size() ? shift[i] : 0.f), 0, 5}, {}, {1, 1, 1});
        }
        return frame;
    }
};

// How many members each entry of a list draws (1: a piece on its own).
std::vector<std::size_t> Shape(const std::vector<BatchedDraw>& list) {
    std::vector<std::size_t> out;
    for (const BatchedDraw& d : list) out.push_back(d.batch ? d.batch->members.size() : 1);
    return out;
}

TEST(MeshBatcherTest, AlikePiecesShareABatchThatIsMadeAgainOnlyWhenTheyChange) {
    Pieces p(5);
    p.materials[2].rimStrength = 0.6f;  // looks different: drawn apart
    p.materials[3].transparent = true;  // blended later, never merged
    MeshBatcher b;
    std::uint64_t frame = 0;
    b.Group(p.Frame({0, 1, 2, 3, 4}), ++frame);
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{3, 1})) << "0, 1 and 4 merged where 0 was; 2 alone";
    EXPECT_EQ(b.surfaces()[1].item, &p.frame.items[2]);
    EXPECT_EQ(Shape(b.casters()), (std::vector<std::size_t>{4})) << "the casters merge whatever their materials";
    MeshBatch* room = b.surfaces()[0].batch;
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->rebuilt);
    EXPECT_EQ(room->triangles(), 3u);

    // The same pieces where they were: nothing is made again.
    room->rebuilt = false;
    b.Group(p.Frame({0, 1, 2, 3, 4}), ++frame);
    EXPECT_EQ(b.surfaces()[0].batch, room);
    EXPECT_FALSE(room->rebuilt);
    EXPECT_EQ(room->builds, 1u);

    // One piece hidden, then shown again: made again each time, without it and with it.
    b.Group(p.Frame({0, 2, 3, 4}), ++frame);
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(b.surfaces()[0].batch->triangles(), 2u);
    b.Group(p.Frame({0, 1, 2, 3, 4}), ++frame);
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(b.surfaces()[0].batch->triangles(), 3u);

    // A piece that casts no shadow still shares the surfaces' batch, and leaves the casters'.
    p.materials[1].castShadows = false;
    b.Group(p.Frame({0, 1, 2, 3, 4}), ++frame);
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(Shape(b.casters()), (std::vector<std::size_t>{3}));

    // Merging switched off: every opaque piece on its own.
    MeshBatcher::merging = false;
    b.Group(p.Frame({0, 1, 2, 3, 4}), ++frame);
    MeshBatcher::merging = true;
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{1, 1, 1, 1}));
    EXPECT_EQ(Shape(b.casters()), (std::vector<std::size_t>{1, 1, 1}));
}

TEST(MeshBatcherTest, APieceThatMovesLeavesTheStillBatchAndMovingPiecesMergeAmongThemselves) {
    Pieces p(4);
    MeshBatcher b;
    std::uint64_t frame = 0;
    b.Group(p.Frame({0, 1, 2, 3}), ++frame);
    ASSERT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{4}));
    MeshBatch* still = b.surfaces()[0].batch;
    // 1 and 3 step aside once: the batch is made again with them where they are now.
    b.Group(p.Frame({0, 1, 2, 3}, {0, 0.1f, 0, 0.1f}), ++frame);
    ASSERT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{4}));
    EXPECT_EQ(still->builds, 2u);
    EXPECT_FLOAT_EQ(still->vertices[3].p[0], 1.1f);
    // They keep moving (a decoration dropping in, what a figure holds); 0 and 2 stay.
    for (int k = 2; k <= 4; ++k) {
        const float s = 0.1f * static_cast<float>(k);
        b.Group(p.Frame({0, 1, 2, 3}, {0, s, 0, s}), ++frame);
        ASSERT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{2, 2}));
        EXPECT_EQ(b.surfaces()[0].batch, still) << "the still pieces keep their batch";
        MeshBatch* moving = b.surfaces()[1].batch;
        EXPECT_FALSE(moving->still);
        EXPECT_TRUE(moving->rebuilt) << "moving pieces are merged where they are now";
        EXPECT_FLOAT_EQ(moving->vertices[0].p[0], 1 + s);
    }
    EXPECT_EQ(still->builds, 3u) << "made for four pieces, again after the step, then for the two that stayed";
    // Landed: apart while they settle (a rep's pause does not make the big batch again), then
    // back in one still batch.
    for (std::uint64_t k = 1; k < MeshBatcher::kSettleFrames; ++k) {
        b.Group(p.Frame({0, 1, 2, 3}, {0, 0.4f, 0, 0.4f}), ++frame);
        ASSERT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{2, 2})) << "frame " << k << " after landing";
    }
    EXPECT_EQ(still->builds, 3u);
    b.Group(p.Frame({0, 1, 2, 3}, {0, 0.4f, 0, 0.4f}), ++frame);
    EXPECT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{4}));
}

TEST(MeshBatcherTest, MergedVerticesAreThePiecesInTheWorld) {
    Pieces p(2);
    MeshBatcher b;
    gl::MeshFrame& f = p.Frame({0, 1});
    // The second piece turned a quarter about y and scaled: its normal turns with it, its
    // indices follow the first piece's vertices.
    f.items[1].model = Matrix4::TRS({2, 1, 5}, {0, 90, 0}, {2, 2, 2});
    b.Group(f, 1);
    ASSERT_EQ(Shape(b.surfaces()), (std::vector<std::size_t>{2}));
    const MeshBatch& m = *b.surfaces()[0].batch;
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    for (std::size_t i = 0; i < 6; ++i) {
        const gl::MeshItem& item = f.items[i / 3];
        const Vector3 want = item.model.MultiplyPoint(item.mesh->positions[i % 3]);
        EXPECT_NEAR(m.vertices[i].p[0], want.x, 1e-5f);
        EXPECT_NEAR(m.vertices[i].p[1], want.y, 1e-5f);
        EXPECT_NEAR(m.vertices[i].p[2], want.z, 1e-5f);
    }
    const Vector3 turned = f.items[1].model.MultiplyVector({0, 0, -1}).normalized();
    const Vector3 n{m.vertices[3].n[0], m.vertices[3].n[1], m.vertices[3].n[2]};
    EXPECT_NEAR(Vector3::Dot(n.normalized(), turned), 1.f, 1e-5f);
    EXPECT_EQ(m.attribs[0].color[1], 128);
    EXPECT_EQ(m.attribs[0].color[3], 64) << "the colour's alpha (the outline's width) is kept";
}

// Pictures of a decorated room from the gym's side, merged and piece by piece.
class MeshDrawMerged : public ::testing::Test {
protected:
    void SetUp() override {
        world_.log.SetEcho(false);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>()->backgroundColor = Color::Hex(0x101018);
        eye->transform.localPosition = {0.6f, 2.2f, -3.2f};
        eye->transform.localEulerAngles = {14, 0, 0};
        sdl::FrontEnd::Options o;
        o.headless = true;
        o.probeAudio = false;
        o.windowWidth = 270;
        o.windowHeight = 480;
        std::string error;
        fe_ = sdl::FrontEnd::Create(o, &error);
        if (!fe_) GTEST_SKIP() << "no OpenGL: " << error;
    }
    std::vector<std::uint8_t> Shot(bool merged) {
        MeshBatcher::merging = merged;
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 2; ++i) {  // the second frame: a batch is made on the first
            fe_->Render(world_);
            fe_->Finish();
        }
        MeshBatcher::merging = true;
        EXPECT_EQ(fe_->lastFrame().glError, 0u);
        EXPECT_TRUE(fe_->ReadBack(rgba));
        draws_ = fe_->lastFrame().drawCalls;
        return rgba;
    }
    // Pixels where the two pictures differ by more than a step of rounding.
    static std::size_t Differ(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            n += std::abs(a[i] - b[i]) > 6 || std::abs(a[i + 1] - b[i + 1]) > 6 || std::abs(a[i + 2] - b[i + 2]) > 6;
        return n;
    }
    World world_;
    std::unique_ptr<sdl::FrontEnd> fe_;
    std::size_t draws_ = 0;
};

TEST_F(MeshDrawMerged, ARoomLooksTheSameMergedAndADecorationShownJoinsTheBatch) {
    const ironpulse::art::RoomArt room = ironpulse::art::BuildRoom(1, nullptr);
    GameObject* bench = ironpulse::art::AddDecor(room.root, "Bench", ironpulse::art::DecorKind::Bench, Color::Hex(0xD32F2F),
                                      Color::Hex(0x263238), {-1.2f, 0, 1.0f}, 90);
    GameObject* rack = ironpulse::art::AddDecor(room.root, "Rack", ironpulse::art::DecorKind::KettlebellRow, Color::Hex(0x37474F),
                                     Color::Hex(0xE53935), {0.6f, 0, 2.5f}, 0);
    bench->SetActive(false);
    const std::size_t pixels = 270 * 480;
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "bench shown" : "bench hidden");
        bench->SetActive(shown);
        const auto plain = Shot(false);
        const std::size_t plainDraws = draws_;
        const auto merged = Shot(true);
        const std::size_t mergedDraws = draws_;
        EXPECT_LT(draws_, plainDraws) << "the furniture and the decorations share a draw";
        EXPECT_LT(Differ(plain, merged), pixels / 500) << "the merged room looks different";
        if (!shown) {
            // Shown after a merged frame: the batch is made again with the bench in it.
            bench->SetActive(true);
            const auto withBench = Shot(true);
            EXPECT_GT(Differ(merged, withBench), pixels / 200) << "the bench did not show";
            EXPECT_EQ(draws_, mergedDraws) << "the bench joined the batch rather than adding a draw";
            bench->SetActive(false);
        }
    }
    EXPECT_TRUE(rack->activeSelf());
}

// The girl dressed (body, outfit, hair, shoes, legs on one palette) in front of the room: her
// pieces drawn as one look as they do piece by piece, outline and shadow included, and a
// blend-shape weight moved shows at once in the merged picture.
TEST_F(MeshDrawMerged, AFigureLooksTheSameMergedAndABlendShapeMovedShows) {
    ironpulse::art::BuildRoom(2, nullptr);
    const auto& model = ironpulse::art::ModelFor(true);
    GameObject* fig = GameObject::Create("Girl");
    fig->transform.localPosition = {0.6f, 0, 0.4f};
    fig->transform.localEulerAngles = {0, 180, 0};
    ironpulse::art::BuildSkeleton(fig, model.rig());
    auto* body = GameObject::Create("Body", fig)->AddComponent<SkinnedMeshRenderer>();
    body->SetMesh(model.body());
    body->BindBones(fig);
    body->material.outline = true;
    body->SetBlendShapeWeight("fat", 40);
    int pieces = 0;
    for (const char* piece : {"Outfit_Normal_01", "Hair_01", "giay", "Leg_Fit00_01"}) {
        auto look = ironpulse::art::LookOfPiece(std::string("Girl/") + piece);
        if (!look) continue;
        auto* p = GameObject::Create(piece, fig)->AddComponent<SkinnedMeshRenderer>();
        p->SetMesh(model.Piece(*look).mesh);
        p->BindBones(fig);
        p->blendSource = body;
        p->material = body->material;
        ++pieces;
    }
    ASSERT_GE(pieces, 2);
    const std::size_t pixels = 270 * 480;
    const auto plain = Shot(false);
    const std::size_t plainDraws = draws_;
    EXPECT_GT(fe_->lastFrame().shadowCasters, 0u) << "no shadow map drawn";
    const auto merged = Shot(true);
    const std::size_t mergedDraws = draws_;
    EXPECT_LE(draws_ + 3 * static_cast<std::size_t>(pieces), plainDraws) << "the pieces were not drawn as one";
    EXPECT_LT(Differ(plain, merged), pixels / 500) << "the merged figure looks different";

    // Grown once (a level bought): merged again at once, with the new shape.
    body->SetBlendShapeWeight("fat", 100);
    const auto fatter = Shot(true);
    EXPECT_EQ(draws_, mergedDraws) << "not merged again after the step";
    EXPECT_GT(Differ(merged, fatter), pixels / 500) << "the fatter body did not show";
    EXPECT_LT(Differ(Shot(false), fatter), pixels / 500) << "the merged fatter body looks different";
}

}  // namespace
