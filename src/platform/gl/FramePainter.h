#pragma once
// Turns one frame of a world into the renderer's passes, on the CPU and without GL: the
// painted world (the draw list of shapes, projected through the main camera and
// tessellated into canvas triangles), the 3D world (meshes, palettes, light) and the UI pass (every canvas in sorting order,
// as atlas-textured triangles). The window, the headless target and screenshots share it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FigureView.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "platform/gl/FrameData.h"
#include "platform/gl/MeshCollector.h"
#include "platform/gl/SpriteLibrary.h"
#include "platform/gl/TextRenderer.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/gl/UiMesh.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace eng::gl {

class FramePainter {
public:
    // `warned` collects the unknown sprite names and other one-time warnings already reported.
    FramePainter(TextureAtlas& atlas, FontLibrary& fonts, std::unordered_set<std::string>& warned);

    // Paints the world into `out` for a target that shows the canvas at `pixelScale` target pixels
    // per canvas unit (used to snap edges to whole pixels and to pick sprite and font sizes).
    void Paint(World& world, float pixelScale, FrameData& out);

private:
    void PaintWorld(World& world, FrameData& out);
    void PaintCanvases(World& world);
    // `clip`: the canvas rect the masks above leave visible, nullptr when none does.
    void PaintTree(GameObject* g, float alpha, const Rect* clip);
    // Triangles from here on are drawn clipped to `clip` (nullptr: unclipped).
    void UseClip(const Rect* clip);
    void CloseSegment();
    void OpenSegment(UiSegment next);
    void PaintFigure(const FigureView& view, const RectTransform& rt, const Rect* clip, float alpha);
    // A cached view: its picture from the atlas, drawn again first when it is missing or old.
    // False when the atlas has no room for it (the view then draws live).
    bool PaintCachedFigure(const FigureView& view, const RectTransform& rt, const Camera& cam, const Rect& rect,
                           const Rect* clip, float alpha);
    void PaintImage(const Image& img, const RectTransform& rt, float alpha, float shade);
    void PaintText(const Text& t, const RectTransform& rt, float groupAlpha, bool caret);
    void PaintBar(const Image& img, Vector3 c[4], float w, float h, Color tint);
    // Maps a rect-space mesh onto the quad c[0..3] (bottom left, top left, top right, bottom right).
    void Submit(const AtlasRegion* texture, const UiMesh& mesh, const Vector3 c[4], Color tint);
    // An axis-aligned image at canvas position (x, y) of its bottom-left corner, one texel a pixel.
    void Blit(const AtlasRegion& texture, float x, float y, Color tint);
    void Fill(float x, float y, float w, float h, Color color);

    TextureAtlas& atlas_;
    FontLibrary& fonts_;
    std::unordered_set<std::string>& warned_;
    SpriteLibrary sprites_;
    TextCache texts_;

    DrawBatch* ui_ = nullptr;
    FrameData* frame_ = nullptr;
    Rect canvasRect_;
    float scale_ = 1;
    const PictureLibrary* pictures_ = nullptr;  // the world's, while painting
    float time_ = 0;
    const Text* caretText_ = nullptr;

    MeshCollector meshes_;
    // The version of the figure each cached picture in the atlas shows, by its atlas key.
    std::unordered_map<std::string, std::uint64_t> pictureVersions_;
    DrawList list_;
    DrawMesh worldMesh_;
    UiMesh mesh_, scratch_;
    std::vector<int> opaque_;
    std::vector<Graphic*> graphics_;  // of the object being painted (children reuse it after)
};

}  // namespace eng::gl
