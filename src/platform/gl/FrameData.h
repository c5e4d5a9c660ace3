#pragma once
// What one frame draws, pass by pass, as the painter leaves it for the renderer.
#include <cstdint>
#include <vector>

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"
#include "platform/gl/DrawBatch.h"

namespace eng::gl {

// One mesh to draw: a rigid one at its model matrix, or a skinned one through a bone palette.
struct MeshItem {
    MeshPtr mesh;
    const Material* material = nullptr;  // the renderer component's, read within the frame
    Matrix4 model = Matrix4::Identity();  // rigid meshes (and skinned ones with no palette)
    int palette = -1;                     // slot in MeshFrame::palettes, -1: rigid
    std::uintptr_t instance = 0;          // the renderer component: whose blend-shape state this is
    std::vector<float> weights;           // blend-shape weights in effect (empty or all 0: the base shape)
    float distance = 0;                   // from the camera, for see-through materials
};

// A soft round shadow on the ground under a figure.
struct BlobShadow {
    Vector3 centre;
    float radius = 0.5f;
};

// A world particle: a round sprite facing the camera.
struct WorldParticle {
    Vector3 centre;
    float radius = 0.05f;  // world units
    Color color;
};

// The 3D world as one camera sees it this frame.
struct MeshFrame {
    bool visible = false;  // a camera looks and something is there to draw
    Matrix4 view = Matrix4::Identity(), projection = Matrix4::Identity();
    Vector3 eye;
    Vector3 lightDirection{0.3f, -1.f, 0.4f};
    Color lightColor = Color::white();
    float lightIntensity = 1;
    Color ambientSky = Color::Hex(0xB8C4E0), ambientGround = Color::Hex(0x6E5A4A);
    float shadowStrength = 0.45f;
    bool shadowMap = false;  // the light's shadows come from a depth map; blobs otherwise
    bool softShadows = true;  // the map's shadows with a filtered edge, or crisp
    std::vector<MeshItem> items;  // the first `count` are this frame's (the rest keep their storage)
    std::size_t count = 0;
    static constexpr int kPaletteBones = Mesh::kMaxBones;
    std::vector<Matrix4> palettes;  // kPaletteBones matrices a slot; figures sharing a skeleton share a slot
    std::vector<BlobShadow> blobs;
    std::vector<WorldParticle> particles;  // drawn after the meshes, hidden by them
    std::size_t triangles() const;
};

// A stretch of the UI pass drawn with one clip, or a figure view drawn in its place.
struct UiSegment {
    std::uint32_t firstIndex = 0, indexCount = 0;  // into FrameData::ui
    bool clipped = false;
    Rect clip;         // canvas units; what a mask lets show
    int figure = -1;   // >= 0: draws FrameData::figures[figure] instead of triangles
};

// What a figure view's camera sees, and where on the canvas it goes.
struct FigureFrame {
    Rect rect;  // the view's rect (the camera's picture fills it), canvas units
    Rect clip;  // the visible part of it: inside the canvas and every mask above the view
    MeshFrame meshes;
};

// A cached figure view's picture to draw again: what its camera sees, drawn into texels
// `box` (x, y, w, h: the picture with its one-texel border, which stays clear) of atlas
// page `page`, upright as the atlas keeps images.
struct FigureBake {
    int page = 0;
    int box[4] = {};
    MeshFrame meshes;
};

struct FrameData {
    Color background = Color::Hex(0x101018);  // the canvas colour (the camera's, when there is one)
    // The painted room and figures: first `worldOpaqueIndices` indices of opaque triangles,
    // nearest first, then the blended ones (soft edges, see-through shapes) in painter's order.
    // A vertex's place in the list is its depth: later vertices are nearer.
    DrawBatch world;
    std::size_t worldOpaqueIndices = 0;
    MeshFrame meshes;  // drawn over the painted world, then the world particles
    DrawBatch ui;                             // every canvas, tree order
    // Empty when the UI pass draws whole and unclipped (no mask, no figure view on screen);
    // otherwise the pass in order, segment by segment.
    std::vector<UiSegment> uiSegments;
    std::vector<FigureFrame> figures;
    // Cached figure pictures drawn this frame, before anything else (their first frame, or
    // their figure, size or atlas place changed); first `bakeCount` are this frame's.
    std::vector<FigureBake> bakes;
    std::size_t bakeCount = 0;
    std::size_t triangles() const {
        std::size_t n = world.triangleCount() + meshes.triangles() + ui.triangleCount();
        for (const FigureFrame& f : figures) n += f.meshes.triangles();
        for (std::size_t i = 0; i < bakeCount; ++i) n += bakes[i].meshes.triangles();
        return n;
    }
};

// Where the canvas lands in a target of tw x th pixels: centred, as large as fits.
struct CanvasFit {
    int x = 0, y = 0, w = 1, h = 1;  // pixels, from the bottom-left corner
    float scale = 1;                 // target pixels per canvas unit
    bool boxed = false;              // bars are left over on two sides
};
CanvasFit FitCanvas(float canvasW, float canvasH, int targetW, int targetH);

}  // namespace eng::gl
