/*
 * Turns the current state of a World into one FrameData: an untextured vertex batch for the world,
 * a mesh list, and a UI batch cut into segments wherever the clip rectangle changes or a live
 * figure has to be drawn in between. Paint sets the scale, time, picture table and output pointers
 * that the other methods rely on, so they work only while it runs. Canvases are walked parent
 * first, carrying alpha and clip downwards. Each graphic builds a mesh in 0..1 coordinates of its
 * rectangle, and Submit maps that onto the real corners and the atlas. Nothing is sorted after
 * submission, so call order is paint order.
 */
#include "platform/gl/FramePainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/raster/SpriteShapes.h"

namespace eng::gl {

using raster::SpriteInfo;
using raster::SpriteShape;

namespace {

constexpr Color kNoCameraBackground = Color::Hex(0x101018);
// Both shades multiply only the red, green and blue of a button's images; alpha stays as it is, so
// a disabled button turns darker, not more transparent.
constexpr float kDisabledShade = 0.6f;
constexpr float kPressedShade = 0.85f;
// Bottom edge relative to the top: "gradient" backdrops, fill bars, pills and panels.
constexpr float kGradientShade = 0.55f;
constexpr float kBarShade = 0.72f;
constexpr float kPillShade = 0.88f;
constexpr float kPanelShade = 0.9f;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// Ignores z. It measures the sides of a rectangle from its corners, which still works when the
// rectangle is rotated and its bounds would be too large.
float Length2D(Vector3 a, Vector3 b) { return (a - b).xy().magnitude(); }

// Corners of the part [u0,u1] x [v0,v1] of the quad c.
void SubQuad(const Vector3 c[4], float u0, float v0, float u1, float v1, Vector3 out[4]) {
    // Corners run bottom-left, top-left, top-right, bottom-right, so c[3] - c[0] is the width edge
    // and c[1] - c[0] the height edge. c[2] is not read: the quad is taken to be a parallelogram.
    // On an upright quad from x = 0 to 200, u0 = 0.25 and u1 = 0.75 give x = 50 and 150. The input
    // is read while the output is written, so the two arrays must not be the same.
    const Vector3 ex = c[3] - c[0], ey = c[1] - c[0];
    out[0] = c[0] + ex * u0 + ey * v0;
    out[1] = c[0] + ex * u0 + ey * v1;
    out[2] = c[0] + ex * u1 + ey * v1;
    out[3] = c[0] + ex * u1 + ey * v0;
}

struct CanvasEntry {
    int order;
    std::size_t seq;
    GameObject* root;
};

// Walks depth first and skips inactive objects with their whole subtree. The test for a canvas
// further up does not look at enabled(), so a canvas below a disabled one counts as nested and is
// not collected.
void CollectCanvases(GameObject* g, std::vector<CanvasEntry>& out, std::size_t& seq) {
    if (!g->activeSelf()) return;
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) {
        bool nested = false;
        for (GameObject* p = g->parent(); p; p = p->parent())
            if (p->GetComponent<Canvas>()) { nested = true; break; }
        if (!nested) {
            out.push_back({c->sortingOrder, seq++, g});
            return;  // canvases inside are drawn with this one
        }
    }
    for (auto& ch : g->children()) CollectCanvases(ch.get(), out, seq);
}

}  // namespace

FramePainter::FramePainter(TextureAtlas& atlas, FontLibrary& fonts, std::unordered_set<std::string>& warned)
    : atlas_(atlas), fonts_(fonts), warned_(warned), sprites_(atlas), texts_(atlas, fonts) {}

void FramePainter::Paint(World& world, float pixelScale, FrameData& out) {
    // The scale is target pixels per canvas unit and is divided by in many places, so it is kept
    // above zero.
    scale_ = std::max(1e-3f, pixelScale);
    pictures_ = &world.pictures;
    time_ = static_cast<float>(world.time.unscaledTime);
    // Set again during the tree walk when a focused input field is met; without the reset a field
    // that lost focus would keep its caret.
    caretText_ = nullptr;
    atlas_.BeginFrame();
    out.world.Clear();
    out.ui.Clear();
    Camera* cam = Camera::main();
    out.background = cam ? cam->backgroundColor.WithAlpha(1) : kNoCameraBackground;
    if (cam) PaintWorld(world, out);  // no camera, no world: as on the device
    // Both sides are raised to at least 1, so a screen of zero size yields an aspect of 1 instead
    // of a division by zero.
    meshes_.Collect(world, std::max(1.f, world.screenWidth) / std::max(1.f, world.screenHeight), out.meshes);
    ui_ = &out.ui;
    frame_ = &out;
    canvasRect_ = {0, 0, world.screenWidth, world.screenHeight};
    out.figures.clear();
    // Last frame's figure pictures let go of their meshes (the storage stays for the next ones).
    for (std::size_t i = 0; i < out.bakeCount; ++i) {
        MeshFrame& m = out.bakes[i].meshes;
        for (std::size_t k = 0; k < m.count; ++k) m.items[k].mesh.reset();
        m.count = 0;
    }
    // The vector keeps its entries and bakeCount tells how many belong to this frame. Entries at
    // or beyond the count are leftovers waiting to be reused.
    out.bakeCount = 0;
    // One default, unclipped segment is open from the start, so UseClip, OpenSegment and
    // CloseSegment may call back() without checking for an empty list.
    out.uiSegments.assign(1, UiSegment{});
    PaintCanvases(world);
    // The last segment has no successor to close it, so its index count is filled in here. This
    // must come before the test below, which may drop the list altogether.
    CloseSegment();
    // Nothing clipped and no figure: the renderer draws the pass whole, in one go.
    if (out.figures.empty() && out.uiSegments.size() == 1 && !out.uiSegments[0].clipped) out.uiSegments.clear();
    // Both pointers refer to the caller's FrameData and must not outlive this call.
    ui_ = nullptr;
    frame_ = nullptr;
}

// ---------------------------------------------------------------- world

void FramePainter::PaintWorld(World& world, FrameData& out) {
    // Dereferenced below without a check: Paint calls this method only when a main camera exists.
    Camera* cam = Camera::main();
    list_.Clear();
    CollectWorldDrawables(world, list_);
    if (list_.empty()) return;
    worldMesh_.Clear();
    const float w = std::max(1.f, world.screenWidth), h = std::max(1.f, world.screenHeight);
    // The third argument is the size of one target pixel in screen units, for example 0.5 at a
    // scale of 2.
    list_.Build(ScreenProjection::From(*cam, w, h), 1.f / scale_, worldMesh_);
    if (worldMesh_.indices.empty()) return;
    BatchVertex* v = out.world.AddVertices(worldMesh_.vertices.size(), DrawBatch::kAnyPage);
    for (const DrawVertex& d : worldMesh_.vertices) {
        v->x = d.position.x;
        v->y = d.position.y;
        // Pointing every vertex at the atlas's white texel leaves just the vertex colour, so these
        // shapes need no texture and no particular page.
        v->u = atlas_.whiteU();
        v->v = atlas_.whiteV();
        Premultiply(d.color.r, d.color.g, d.color.b, d.color.a, *v);
        ++v;
    }
    // Blending is what a software rasteriser pays most for: opaque triangles go first, nearest
    // first and depth-tested, so hidden layers of the room cost little and nothing is blended
    // that need not be; soft edges and see-through shapes follow in painter's order.
    const std::vector<int>& idx = worldMesh_.indices;
    opaque_.clear();
    for (auto r = worldMesh_.runs.rbegin(); r != worldMesh_.runs.rend(); ++r) {
        if (r->blended) continue;
        // Triangles are taken last to first, but the three indices of each keep their order, so
        // the winding does not change. A run with firstIndex 6 and indexCount 6 yields the
        // triangles at 9 and then 6. The counter has to be signed: for a run starting at 0 it ends
        // at -3.
        for (int t = r->firstIndex + r->indexCount - 3; t >= r->firstIndex; t -= 3)
            opaque_.insert(opaque_.end(), {idx[static_cast<std::size_t>(t)], idx[static_cast<std::size_t>(t) + 1],
                                           idx[static_cast<std::size_t>(t) + 2]});
    }
    out.world.Indices(opaque_.data(), opaque_.size());
    // Marks where the opaque part of the index list ends. The blended runs are appended after it,
    // so the opaque indices must go in first.
    out.worldOpaqueIndices = opaque_.size();
    for (const DrawMesh::Run& r : worldMesh_.runs)
        if (r.blended) out.world.Indices(idx.data() + r.firstIndex, static_cast<std::size_t>(r.indexCount));
}

// ---------------------------------------------------------------- UI

void FramePainter::PaintCanvases(World& world) {
    std::vector<CanvasEntry> canvases;
    std::size_t seq = 0;
    if (Scene* a = world.scenes.GetActiveScene())
        for (auto& r : a->roots()) CollectCanvases(r.get(), canvases, seq);
    for (auto& r : world.scenes.persistentScene().roots()) CollectCanvases(r.get(), canvases, seq);
    // Only the sorting order is compared, and the stable sort keeps equal canvases as collected:
    // active scene first, persistent scene after it. On a tie the persistent canvas is therefore
    // painted later and lands on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) { return a.order < b.order; });
    for (const CanvasEntry& c : canvases) {
        if (!c.root->activeInHierarchy()) continue;
        // Alpha groups above the canvas count too, as they do for Graphic::EffectiveAlpha.
        float alpha = 1;
        // Starts at the parent because PaintTree multiplies in the group on the canvas object
        // itself; starting at the root would count that one twice.
        for (GameObject* p = c.root->parent(); p; p = p->parent())
            if (auto* g = p->GetComponent<CanvasGroup>()) alpha *= g->alpha;
        Rect above;
        // PaintTree learns only of masks it meets on its way down, so those above the canvas have
        // to be handed in as the starting clip.
        const bool masked = c.root->parent() && RectMask2D::ClipRectOf(c.root->parent(), above);
        PaintTree(c.root, alpha, masked ? &above : nullptr);
    }
}

// Paints the object's own graphics, then its children in order, so children cover their parent and
// later siblings cover earlier ones. Alpha is the product of the groups above, and clip is the
// intersection of the masks above, or null when there is none.
void FramePainter::PaintTree(GameObject* g, float alpha, const Rect* clip) {
    if (!g->activeSelf()) return;
    // One look at each component. The exact types come first: a HUD is made of them, and
    // comparing a type is much cheaper than a failed dynamic_cast.
    const RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    const Button* button = nullptr;
    const RectMask2D* mask = nullptr;
    // This list is a member shared by all levels of the recursion. It must be used up before the
    // children are visited, since each active child clears it.
    graphics_.clear();
    for (auto& comp : g->components()) {
        Component* c = comp.get();
        if (c->destroyPending()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(Image) || type == typeid(Text)) {
            graphics_.push_back(static_cast<Graphic*>(c));
        } else if (type == typeid(RectTransform)) {
            if (!rt) rt = static_cast<RectTransform*>(c);
        } else if (type == typeid(CanvasGroup)) {
            if (!group) group = static_cast<CanvasGroup*>(c);
        } else if (type == typeid(Button)) {
            if (!button) button = static_cast<Button*>(c);
        } else if (auto* gr = dynamic_cast<Graphic*>(c)) {
            graphics_.push_back(gr);
        } else if (auto* field = dynamic_cast<InputField*>(c)) {
            // The caret appears only on a text painted after its field has been visited, that is,
            // on the same object or later in the walk, such as a child.
            if (field->enabled() && field->isFocused()) caretText_ = field->textComponent.get();
        } else if (auto* r = dynamic_cast<RectTransform*>(c); r && !rt) {
            rt = r;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(c); cg && !group) {
            group = cg;
        } else if (auto* b = dynamic_cast<Button*>(c); b && !button) {
            button = b;
        } else if (RectMask2D* m = c->AsRectMask2D(); m && m->enabled()) {
            mask = m;
        }
    }
    if (group) alpha *= group->alpha;
    // Two nested groups of 0.04 multiply to 0.0016 and end the walk here. Input fields and figures
    // further down are then not looked at either.
    if (alpha <= 0.002f) return;  // an invisible group hides its whole subtree
    Rect masked;
    if (mask && rt) {
        // Nested masks can only narrow the clip: 0..300 inside 200..500 leaves 200..300. The
        // result lives in this call's stack frame, which is long enough because the children are
        // painted before it returns.
        masked = clip ? Rect::Intersect(*clip, rt->WorldRect()) : rt->WorldRect();
        if (masked.width <= 0 || masked.height <= 0) return;  // wholly clipped away
        clip = &masked;
    }
    if (rt) {
        float shade = 1;
        // The shade reaches only images on the button's own object. Children and texts keep their
        // colours, and a button that is not interactable looks disabled even while pressed.
        if (button) {
            if (!button->IsInteractable()) shade = kDisabledShade;
            else if (button->pressed) shade = kPressedShade;
        }
        // Under a mask, what lies wholly outside it is not painted at all.
        const bool shown = !clip || (!graphics_.empty() && rt->WorldRect().Overlaps(*clip));
        for (Graphic* gr : graphics_) {
            if (!gr->enabled() || !shown) continue;
            const float a = gr->color.a * alpha;
            if (auto* img = dynamic_cast<Image*>(gr)) {
                if (a <= 0.002f) continue;
                UseClip(clip);
                PaintImage(*img, *rt, a, shade);
            } else if (auto* txt = dynamic_cast<Text*>(gr)) {
                const bool caret = txt == caretText_;
                // A focused field's text goes through even when fully transparent, because
                // PaintText also draws the caret.
                if (a <= 0.002f && !caret) continue;
                UseClip(clip);
                // Gets the group alpha, not a, because PaintText multiplies in the text colour's
                // own alpha; passing a would apply it twice.
                PaintText(*txt, *rt, alpha, caret);
            } else if (auto* view = dynamic_cast<FigureView*>(gr)) {
                // No UseClip here: a live figure opens a segment of its own, and a cached one
                // calls UseClip once it is sure to be drawn.
                if (a > 0.002f) PaintFigure(*view, *rt, clip, a);
            }
        }
    }
    // Children are visited even if this rectangle lies outside the clip, since they may reach
    // beyond their parent and back into view.
    for (auto& ch : g->children()) PaintTree(ch.get(), alpha, clip);
}

void FramePainter::CloseSegment() {
    UiSegment& open = frame_->uiSegments.back();
    // The count is what was added since the segment opened: a start of 120 and a batch of 180
    // indices give 60. Figure segments own no UI indices and are left alone.
    if (open.figure < 0) open.indexCount = static_cast<std::uint32_t>(ui_->indices().size()) - open.firstIndex;
}

// Must be called before geometry is added, because indices belong to whichever segment is open.
// Neighbours with the same clip share one segment; after a figure a new one is always needed, even
// for an equal clip.
void FramePainter::UseClip(const Rect* clip) {
    std::vector<UiSegment>& segments = frame_->uiSegments;
    const UiSegment& open = segments.back();
    if (open.figure < 0 && (clip ? open.clipped && open.clip == *clip : !open.clipped)) return;
    UiSegment next;
    next.clipped = clip != nullptr;
    if (clip) next.clip = *clip;
    OpenSegment(next);
}

void FramePainter::OpenSegment(UiSegment next) {
    // Closing comes first because the test for an empty stretch below reads the index count it
    // fills in.
    CloseSegment();
    std::vector<UiSegment>& segments = frame_->uiSegments;
    next.firstIndex = static_cast<std::uint32_t>(ui_->indices().size());
    // An open stretch that drew nothing is taken over rather than left empty.
    if (segments.back().figure < 0 && segments.back().indexCount == 0) segments.back() = next;
    else segments.push_back(next);
}

void FramePainter::PaintFigure(const FigureView& view, const RectTransform& rt, const Rect* clip, float alpha) {
    const Camera* cam = view.camera.get();
    if (!cam || !cam->root || !cam->isActiveAndEnabled()) return;
    const Rect rect = rt.WorldRect();
    if (rect.width < 1 || rect.height < 1) return;
    const Rect visible = Rect::Intersect(Rect::Intersect(rect, canvasRect_), clip ? *clip : canvasRect_);
    if (visible.width <= 0 || visible.height <= 0) return;  // off screen or clipped away
    // A false result means no picture could be placed, and the figure is then drawn live by the
    // code below.
    if (view.cached && PaintCachedFigure(view, rt, *cam, rect, clip, alpha)) return;
    FigureFrame& f = frame_->figures.emplace_back();
    meshes_.CollectRooted(*cam, rect.width / rect.height, f.meshes);
    if (!f.meshes.visible) {
        frame_->figures.pop_back();
        return;
    }
    // The full rectangle is kept beside the visible part, so a figure that is half cut off keeps
    // its proportions and is not squeezed into what remains.
    f.rect = rect;
    f.clip = visible;
    UiSegment seg;
    seg.figure = static_cast<int>(frame_->figures.size() - 1);
    OpenSegment(seg);
}

bool FramePainter::PaintCachedFigure(const FigureView& view, const RectTransform& rt, const Camera& cam, const Rect& rect,
                                     const Rect* clip, float alpha) {
    // One texel a target pixel, edges where the upright quad's rounded edges fall: the
    // picture is the very pixels a live view would draw there.
    const float s = scale_;
    // Edges are rounded first and then subtracted, to match how Submit snaps corners. At scale 1,
    // edges at 0.4 and 10.6 become 0 and 11, so the picture is 11 wide, while rounding the width
    // of 10.2 would give 10 and stretch it.
    const int w = static_cast<int>(std::lround(rect.xMax() * s) - std::lround(rect.xMin() * s));
    const int h = static_cast<int>(std::lround(rect.yMax() * s) - std::lround(rect.yMin() * s));
    if (w < 1 || h < 1) return false;
    const std::string key = "figure:" + std::to_string(view.pictureId()) + ":" + std::to_string(w) + "x" + std::to_string(h);
    const AtlasRegion* region = atlas_.Find(key);
    auto known = pictureVersions_.find(key);
    // The key holds the id and pixel size but not the version, so a new version is drawn over the
    // old region while a new size gets its own. The version table can still know a key the atlas
    // no longer finds, hence both are tested.
    if (!region || known == pictureVersions_.end() || known->second != view.version) {
        if (!region) region = atlas_.Reserve(key, w, h);  // else drawn again in its place
        if (!region) {
            if (warned_.insert("figure-cache").second)
                Debug::LogError("No room in the UI atlas for a " + std::to_string(w) + "x" + std::to_string(h) +
                                " figure picture: drawn live");
            return false;
        }
        // The quad that shows this picture goes into the same frame's UI batch, so the queued bake
        // has to be rendered before that batch.
        if (frame_->bakes.size() <= frame_->bakeCount) frame_->bakes.emplace_back();
        FigureBake& bake = frame_->bakes[frame_->bakeCount++];
        bake.page = region->page;
        atlas_.BoxOf(*region, bake.box);
        meshes_.CollectRooted(cam, rect.width / rect.height, bake.meshes);
        pictureVersions_[key] = view.version;
    }
    Vector3 c[4];
    rt.GetWorldCorners(c);
    UseClip(clip);
    scratch_.Clear();
    AddQuad(scratch_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
    Submit(region, scratch_, c, {1, 1, 1, alpha});
    return true;
}

// Places a mesh given in 0..1 coordinates on the quad c and appends it to the UI batch. A null
// texture means flat colour, taken from the white texel.
void FramePainter::Submit(const AtlasRegion* texture, const UiMesh& mesh, const Vector3 c[4], Color tint) {
    if (mesh.empty()) return;
    const Vector3 ex = c[3] - c[0], ey = c[1] - c[0];
    // Upright quads land on whole target pixels, so that the cells of a nine-slice meet exactly:
    // no seams, no double-blended lines where they touch.
    const bool upright = std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f;
    const float s = scale_;
    BatchVertex* out = ui_->AddVertices(mesh.vertices.size(), texture ? texture->page : DrawBatch::kAnyPage);
    for (const UiVertex& v : mesh.vertices) {
        const Vector3 p = c[0] + ex * v.u + ey * v.v;
        // At scale 1.5, x = 10.2 is pixel 15.3, which snaps to 15 and goes back to 10. Rotated
        // quads are left alone, as rounding each corner would bend them.
        out->x = upright ? std::round(p.x * s) / s : p.x;
        out->y = upright ? std::round(p.y * s) / s : p.y;
        if (texture) {
            // Clamping keeps texture coordinates inside this region, so no neighbour in the atlas
            // shows through.
            out->u = texture->U(Mathf::Clamp01(v.tu));
            out->v = texture->V(Mathf::Clamp01(v.tv));
        } else {
            out->u = atlas_.whiteU();
            out->v = atlas_.whiteV();
        }
        // Vertex colour and tint are combined as plain colours and premultiplied once at the end,
        // so the alpha of both also scales the red, green and blue.
        const Color k = Mul(v.color, tint);
        Premultiply(k.r, k.g, k.b, k.a, *out);
        ++out;
    }
    ui_->Indices(mesh.indices.data(), mesh.indices.size());
}

void FramePainter::PaintImage(const Image& img, const RectTransform& rt, float alpha, float shade) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float w = Length2D(c[3], c[0]), h = Length2D(c[1], c[0]);
    // Written as a negated test so that NaN sizes are turned away as well.
    if (!(w > 0.01f && h > 0.01f)) return;
    const Vector2 local = rt.size();
    // Transform scale (punches, pops) scales the corner radius with the rectangle.
    const float k = std::min(local.x > 0 ? w / local.x : 1.f, local.y > 0 ? h / local.y : 1.f);
    const raster::SpriteLookup found = raster::LookupSprite(img.sprite, *pictures_);
    if (!found.known && warned_.insert("sprite:" + img.sprite).second)
        Debug::LogError("Unknown sprite \"" + img.sprite + "\" on " + img.gameObject()->Path() +
                        ": drawn as a placeholder");
    // The placeholder keeps its own loud colours whatever the image's tint.
    const Color tint = found.known ? Color{img.color.r * shade, img.color.g * shade, img.color.b * shade, alpha}
                                   : Color{1, 1, 1, alpha};
    const SpriteInfo* info = &found.info;
    const bool filled = img.type == ImageType::Filled;
    // PaintBar handles straight fills by shortening the shape. A radial fill needs the whole bar
    // cut by angle, so it takes the general path below.
    if (info->shape == SpriteShape::Bar &&
        !(filled && img.fillMethod == FillMethod::Radial360)) {
        PaintBar(img, c, w, h, tint);
        return;
    }

    mesh_.Clear();
    const AtlasRegion* tex = nullptr;
    const float s = scale_;
    // A rounded rectangle: `baked` shades it inside the texture (keeps the slices evenly coloured,
    // see MakeRoundedSource), bottom/top tint the vertices on top of that.
    auto rounded = [&](float radius, float baked, Color bottom, Color top) {
        // The radius is capped at half the shorter side: 8 in a 100 x 10 rectangle becomes 5.
        // Below three quarters of a pixel a plain quad is used, and the shade a texture would have
        // held moves into the bottom vertices.
        radius = std::min(radius, std::min(w, h) * 0.5f);
        if (radius * s < 0.75f) {
            AddQuad(mesh_, 0, 0, 1, 1, 0, 0, 1, 1, Mul(bottom, Grey(baked)), top);
            return;
        }
        auto sl = sprites_.Rounded(radius * s, baked);
        tex = sl.region;
        AddNineSlice(mesh_, sl.layout, w, h, s, bottom, top);
    };
    const Color white = Color::white();
    switch (info->shape) {
    case SpriteShape::Rect: rounded(img.cornerRadius * k, 1, white, white); break;
    case SpriteShape::Gradient: {
        if (img.cornerRadius * k * s >= 0.75f) {
            rounded(img.cornerRadius * k, 1, Grey(kGradientShade), white);
            break;
        }
        // Plain backdrops: a dithered strip tiled across, one texel per pixel.
        const int hp = std::max(1, static_cast<int>(std::lround(h * s)));
        tex = sprites_.GradientStrip(hp, kGradientShade);
        // The strip's width as a fraction of the rectangle. If the rectangle is two and a half
        // strips wide this is 0.4, giving quads 0 to 0.4, 0.4 to 0.8 and 0.8 to 1, the last
        // showing half of the strip.
        const float tile = static_cast<float>(SpriteLibrary::kStripWidth) / (w * s);
        for (float u = 0; u < 1.f; u += tile) {
            const float u1 = std::min(1.f, u + tile);
            AddQuad(mesh_, u, 0, u1, 1, 0, 0, (u1 - u) / tile, 1, white, white);
        }
        break;
    }
    case SpriteShape::Pill: rounded(std::min(w, h) * 0.5f, kPillShade, white, white); break;
    case SpriteShape::Panel: {
        // A panel with no corner radius of its own uses 24, still capped at half the shorter side:
        // in a 200 x 40 rectangle at normal scale it ends up as 20.
        const float radius = std::min((img.cornerRadius > 0 ? img.cornerRadius : 24.f) * k, std::min(w, h) * 0.5f);
        auto sl = sprites_.Panel(radius * s, 9.f * k * s, std::min(7.f * k, h * 0.12f) * s, kPanelShade);
        tex = sl.region;
        AddNineSlice(mesh_, sl.layout, w, h, s, white, white);
        break;
    }
    case SpriteShape::Picture: {
        if (img.preserveAspect) {
            const Rect fit = FitAspect(w, h, info->aspect);
            Vector3 fitted[4];
            SubQuad(c, fit.x, fit.y, fit.xMax(), fit.yMax(), fitted);
            // The corners themselves are replaced, so the size measured next, the fill and Submit
            // all refer to the fitted picture and not to the full rectangle.
            std::copy(fitted, fitted + 4, c);
        }
        const float dw = Length2D(c[3], c[0]), dh = Length2D(c[1], c[0]);
        // Asks for the height that serves both directions: 200 x 80 with an aspect of 2 needs
        // max(80, 100) = 100 units, times the scale.
        tex = sprites_.Picture(img.sprite, info->picture, std::max(dh, dw / info->aspect) * s);
        AddQuad(mesh_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
        break;
    }
    case SpriteShape::Bar: rounded(std::min(w, h) * 0.5f, kBarShade, white, white); break;
    }
    // Cuts the mesh while it is still in 0..1 coordinates, so the fill follows the rectangle when
    // it is rotated.
    if (filled) ApplyFill(mesh_, img.fillMethod, img.fillOrigin, img.fillClockwise, img.fillAmount);
    Submit(tex, mesh_, c, tint);
}

// A fill bar: the rounded shape itself shortens with the fill, and a gloss runs along its top.
void FramePainter::PaintBar(const Image& img, Vector3 c[4], float w, float h, Color tint) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (img.type == ImageType::Filled) {
        // A NaN amount, such as 0 / 0 from a maximum of zero, counts as full. An amount of zero
        // draws nothing, not even the gloss.
        const float f = std::isnan(img.fillAmount) ? 1.f : Mathf::Clamp01(img.fillAmount);
        if (f <= 0) return;
        const bool fromEnd = img.fillOrigin == 1;
        if (img.fillMethod == FillMethod::Horizontal) {
            if (fromEnd) u0 = 1 - f; else u1 = f;
        } else {
            if (fromEnd) v0 = 1 - f; else v1 = f;
        }
    }
    const float sw = (u1 - u0) * w, sh = (v1 - v0) * h;
    // Taken from the filled part, so the ends stay round at low values: 6 units filled of a bar 20
    // high give a radius of 3, a narrow upright pill.
    const float radius = std::min(sw, sh) * 0.5f;
    const float s = scale_;
    mesh_.Clear();
    const AtlasRegion* tex = nullptr;
    if (radius * s < 0.75f) {
        AddQuad(mesh_, u0, v0, u1, v1, 0, 0, 1, 1, Grey(kBarShade), Color::white());
    } else {
        auto sl = sprites_.Rounded(radius * s, kBarShade);
        tex = sl.region;
        AddNineSlice(mesh_, sl.layout, w, h, s, Color::white(), Color::white(), u0, v0, u1, v1);
    }
    Submit(tex, mesh_, c, tint);

    // Gloss: a lighter strip over the upper part, inset from the rounded ends.
    const bool horizontal = sw >= sh;
    const float thick = (horizontal ? sh : sw) * 0.28f;
    if (thick * s < 1.5f) return;
    Vector3 sub[4];
    if (horizontal) {
        // Each inset is at most a quarter of the filled length, so at least half of it remains for
        // the gloss. With radius 10 and 20 units filled, 6 is cut to 5.
        const float inset = std::min(radius * 0.6f, sw * 0.25f) / w;
        const float top = v1 - sh * 0.14f / h;
        SubQuad(c, u0 + inset, top - thick / h, u1 - inset, top, sub);
    } else {
        const float inset = std::min(radius * 0.6f, sh * 0.25f) / h;
        const float left = u0 + sw * 0.14f / w;
        SubQuad(c, left, v0 + inset, left + thick / w, v1 - inset, sub);
    }
    const float gw = Length2D(sub[3], sub[0]), gh = Length2D(sub[1], sub[0]);
    if (gw <= 0 || gh <= 0) return;
    mesh_.Clear();
    auto gl = sprites_.Rounded(std::min(gw, gh) * 0.5f * s);
    AddNineSlice(mesh_, gl.layout, gw, gh, s, Color::white(), Color::white());
    // White at 0.3 of the bar's alpha: the gloss fades with the bar but does not take on its
    // colour.
    Submit(gl.region, mesh_, sub, {1, 1, 1, 0.3f * tint.a});
}

void FramePainter::Blit(const AtlasRegion& texture, float x, float y, Color tint) {
    // Whole target pixels and one texel a pixel: text stays sharp.
    const float s = scale_;
    x = std::round(x * s) / s;
    y = std::round(y * s) / s;
    // The texture's pixel size divided by the scale: 30 pixels at scale 2 cover 15 units. With the
    // origin already on a whole pixel, the rounding in Submit moves nothing.
    const float w = static_cast<float>(texture.w) / s, h = static_cast<float>(texture.h) / s;
    scratch_.Clear();
    AddQuad(scratch_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
    const Vector3 c[4] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
    Submit(&texture, scratch_, c, tint);
}

void FramePainter::Fill(float x, float y, float w, float h, Color color) {
    scratch_.Clear();
    AddQuad(scratch_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
    const Vector3 c[4] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
    Submit(nullptr, scratch_, c, color);
}

void FramePainter::PaintText(const Text& t, const RectTransform& rt, float groupAlpha, bool caret) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float w = Length2D(c[3], c[0]), h = Length2D(c[1], c[0]);
    if (!(w > 0.01f && h > 0.01f)) return;
    const Vector2 local = rt.size();
    const float k = local.y > 0 ? h / local.y : 1.f;
    const float s = scale_;
    // Font size in target pixels, including the transform's scale: size 20 in a rectangle scaled
    // by 1.5 at pixel scale 2 is rendered at 60.
    int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * k * s));
    if (px < 2) return;
    px = std::min(px, 512);
    auto outlineFor = [&](int size) { return t.outline ? std::max(1, static_cast<int>(std::lround(size * 0.07f))) : 0; };

    // Best fit: a label wider than its rectangle shrinks until it fits. A wrapping label
    // breaks into lines as wide as the rectangle and shrinks until those fit its height.
    const float availPx = w * s, availHeightPx = h * s;
    std::string wrapped;
    const std::string* shown = &t.text;
    if (t.wrap && !t.text.empty()) {
        for (int i = 0; i < 12; ++i) {
            const int pad = 2 * outlineFor(px);
            // Each round wraps the original text again, as line breaks chosen for a larger size
            // would be wrong for a smaller one.
            wrapped = texts_.Wrap(t.text, px, t.bold, static_cast<int>(availPx) - pad);
            shown = &wrapped;
            const int lines = 1 + static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n'));
            const int width = texts_.Measure(wrapped, px, t.bold) + pad;
            const int height = texts_.Height(lines, px, t.bold) + pad;
            if ((width <= availPx && height <= availHeightPx) || px <= 4) break;
            // The area of the text grows with the square of its size.
            const float k = std::min({1.f, availPx / static_cast<float>(width),
                                      std::sqrt(availHeightPx / static_cast<float>(std::max(height, 1)))});
            // Shrinks by at least one pixel a round, down to 4, so the loop cannot stall. Text of
            // twice the available height gives a factor of about 0.707, which takes 40 to 28.
            px = std::max(4, std::min(px - 1, static_cast<int>(std::floor(static_cast<float>(px) * k))));
        }
    } else if (!t.text.empty()) {
        for (int i = 0; i < 4; ++i) {
            const int width = texts_.Measure(t.text, px, t.bold) + 2 * outlineFor(px);
            if (width <= availPx || px <= 4) break;
            // Width grows roughly in step with size, so 300 pixels in a space of 200 takes size 30
            // to 20. The result is measured again because glyph widths and the rounded outline do
            // not scale exactly.
            px = std::max(4, static_cast<int>(std::floor(static_cast<float>(px) * availPx / static_cast<float>(width))));
        }
    }
    const int outline = outlineFor(px);
    // Relies on the alignment values running row by row from the upper left: 5 is column 2 and row
    // 1, right and middle. Reordering the enumerators would break this.
    const int col = static_cast<int>(t.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(t.alignment) / 3;  // upper, middle, lower
    const TextAlign align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;

    const AtlasRegion *body = nullptr, *ring = nullptr;
    int tw = 0, th = 0;
    if (!t.text.empty()) {
        body = texts_.Get(*shown, px, t.bold, 0, align);
        if (!body) return;
        tw = body->w;
        th = body->h;
        if (outline > 0) ring = texts_.Get(*shown, px, t.bold, outline, align);
    } else if (TTF_Font* f = fonts_.Get(px, t.bold)) {
        // An empty text has no texture, but the line height is still needed to place and size the
        // caret of an empty field.
        th = TTF_FontHeight(f);
    }
    // Place the text box in the rectangle (canvas units, from its bottom-left corner).
    const float bw = static_cast<float>(tw) / s, bh = static_cast<float>(th) / s, pad = static_cast<float>(outline) / s;
    const float bx = col == 0 ? pad : col == 1 ? (w - bw) * 0.5f : w - bw - pad;
    const float by = row == 0 ? h - bh - pad : row == 1 ? (h - bh) * 0.5f : pad;
    const float alpha = t.color.a * groupAlpha;
    const Color color{t.color.r, t.color.g, t.color.b, alpha};
    // The outline fades with the text so a fading label leaves no ghost.
    const Color ink{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a * alpha};

    const bool axisAligned = std::fabs(c[1].x - c[0].x) < 1e-3f && std::fabs(c[3].y - c[0].y) < 1e-3f &&
                             c[3].x > c[0].x && c[1].y > c[0].y;
    if (axisAligned) {
        const float left = c[0].x + bx, bottom = c[0].y + by;
        if (ring) {
            // The outline layer is larger by the outline all round; its shadow sits a little lower.
            const float o = static_cast<float>(outline) / s;
            // Lines the ring up by its top edge, one outline above the text. With a text 20 high,
            // an outline of 2 and a ring 24 high, its bottom lands 2 below the text's.
            const float ringBottom = bottom + bh + o - static_cast<float>(ring->h) / s;
            Blit(*ring, left - o, ringBottom - o * 0.9f, {0, 0, 0, 0.35f * ink.a});
            Blit(*ring, left - o, ringBottom, ink);
        }
        if (body) Blit(*body, left, bottom, color);
        // Lit for the first 0.6 of each whole unit of time_. The alpha floor of 0.8 keeps the
        // caret visible when the text itself is faint.
        if (caret && std::fmod(time_, 1.f) < 0.6f) {
            const float cw = std::max(2.f, static_cast<float>(px) * 0.08f) / s;
            Fill(left + bw + cw, bottom + bh * 0.12f, cw, bh * 0.76f, t.color.WithAlpha(std::max(alpha, 0.8f)));
        }
        return;
    }
    // Rotated or mirrored: map the boxes onto the rectangle's quad.
    auto quadFor = [&](float x0, float y0, float x1, float y1, Vector3 out[4]) {
        // Boxes are turned into fractions of the rectangle, so the corners carry the rotation or
        // mirroring. Shadow and caret belong to the upright case only.
        SubQuad(c, x0 / w, y0 / h, x1 / w, y1 / h, out);
    };
    Vector3 q[4];
    if (ring) {
        const float o = static_cast<float>(outline) / s;
        quadFor(bx - o, by - o, bx - o + static_cast<float>(ring->w) / s, by - o + static_cast<float>(ring->h) / s, q);
        scratch_.Clear();
        AddQuad(scratch_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
        Submit(ring, scratch_, q, ink);
    }
    if (body) {
        quadFor(bx, by, bx + bw, by + bh, q);
        scratch_.Clear();
        AddQuad(scratch_, 0, 0, 1, 1, 0, 0, 1, 1, Color::white(), Color::white());
        Submit(body, scratch_, q, color);
    }
}

}  // namespace eng::gl
