/*
 * Fills a MeshFrame with what one camera sees: mesh items, bone palettes, ground blobs, particles
 * and light. Collect walks the whole world for the main camera, while CollectRooted walks only the
 * tree below a camera's own root. Both empty the frame with Begin, set the view with Look, pass
 * components to Add and finish with the light. Collect also remembers the light it found, so
 * rooted views painted after it need no search of their own.
 */
#include "platform/gl/MeshCollector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Particles.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "platform/gl/ParticlePass.h"

namespace eng::gl {

namespace {

// Slots past `count` are kept for reuse, with their weights' capacity. Only palette and weights
// are reset here, so the caller must set the other fields. The reference holds until the next
// call, which may grow the vector.
MeshItem& NextItem(MeshFrame& out) {
    if (out.count == out.items.size()) out.items.emplace_back();
    MeshItem& item = out.items[out.count++];
    item.palette = -1;
    item.weights.clear();
    return item;
}

// All-zero weights are left out of the item, so MeshBatcher sees an unblended mesh and can merge
// it.
bool AnyWeight(std::span<const float> w) {
    return std::any_of(w.begin(), w.end(), [](float x) { return x != 0.f; });
}

}  // namespace

std::size_t MeshFrame::triangles() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) n += static_cast<std::size_t>(items[i].mesh->triangleCount());
    // Each particle counts as two triangles: 10 particles add 20.
    return n + 2 * particles.size();
}

void MeshCollector::Begin(MeshFrame& out) {
    for (std::size_t i = 0; i < out.count; ++i) out.items[i].mesh.reset();  // let go of last frame's meshes
    out.count = 0;
    out.palettes.clear();
    out.blobs.clear();
    out.particles.clear();
    out.visible = false;
}

// Must run before Add, which measures distances from `out.eye` along `forward_`.
void MeshCollector::Look(const Camera& cam, float aspect, MeshFrame& out) {
    out.view = cam.worldToCameraMatrix();
    out.projection = cam.projectionMatrix(aspect);
    out.eye = cam.transform().position();
    forward_ = cam.transform().forward();
    blobOwners_.clear();
}

void MeshCollector::Collect(World& world, float aspect, MeshFrame& out) {
    Begin(out);
    light_ = nullptr;
    // Reset before the early return: without a main camera no walk takes place, and CollectRooted
    // then asks Light::main() instead of trusting an old result.
    lightWalked_ = false;
    Camera* cam = Camera::main();
    if (!cam) return;
    Look(*cam, aspect, out);
    renderers_.clear();
    rooted_.clear();
    world.ForEachComponent([&](Component& c) {
        if (dynamic_cast<MeshRenderer*>(&c) || dynamic_cast<SkinnedMeshRenderer*>(&c)) {
            renderers_.push_back(&c);
        } else if (auto* p = dynamic_cast<ParticleSystem*>(&c); p && !p->ui) {
            renderers_.push_back(&c);
        } else if (typeid(c) == typeid(Camera)) {
            // Roots are gathered whether or not their camera is enabled, so a figure does not
            // appear in the main view when its own camera is off.
            if (const GameObject* r = static_cast<Camera&>(c).root.get()) rooted_.push_back(r);
        } else if (typeid(c) == typeid(Light) && !light_ && c.isActiveAndEnabled()) {
            // The first enabled light met in the walk wins; later ones are ignored.
            light_ = static_cast<Light*>(&c);
        }
    });
    lightWalked_ = true;
    // Renderers are added only after the walk, because a camera naming their root may come later
    // in it than they do.
    for (Component* c : renderers_) {
        bool hidden = false;
        // Figures shown by a camera of their own stay out of the room's view.
        if (!rooted_.empty())
            for (const GameObject* a = c->gameObject(); a && !hidden; a = a->parent())
                hidden = std::find(rooted_.begin(), rooted_.end(), a) != rooted_.end();
        if (!hidden) Add(*c, out);
    }
    renderers_.clear();
    if (out.count == 0 && out.particles.empty()) return;
    out.visible = true;
    UseSceneLight(light_.get(), out);
}

void MeshCollector::CollectRooted(const Camera& camera, float aspect, MeshFrame& out) {
    Begin(out);
    GameObject* root = camera.root.get();
    if (!root || !root->activeInHierarchy()) return;
    Look(camera, aspect, out);
    CollectBelow(root, out);
    if (out.count == 0 && out.particles.empty()) return;
    out.visible = true;
    const Light* own = camera.light.get();
    // The camera's own light comes first. After a finished walk its result is used even when null,
    // which leads to the defaults in UseSceneLight.
    UseSceneLight(own ? own : lightWalked_ ? light_.get() : Light::main(), out);
    // Has to follow UseSceneLight, which sets this flag from the light.
    out.shadowMap = false;  // small pictures keep the blob: a map of their own would cost a pass each
}

void MeshCollector::CollectBelow(GameObject* g, MeshFrame& out) {
    // Checking activeSelf is enough: the walk starts at a root active in the hierarchy and never
    // descends through an inactive object.
    if (!g->activeSelf()) return;
    for (auto& c : g->components())
        if (!c->destroyPending()) Add(*c, out);
    for (auto& ch : g->children()) CollectBelow(ch.get(), out);
}

void MeshCollector::Add(Component& c, MeshFrame& out) {
    const Vector3 forward = forward_;
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) {
        if (p->isActiveAndEnabled()) AppendWorldParticles(*p, out.particles);
        return;
    }
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        if (!r->mesh || r->mesh->triangleCount() == 0 || !r->isActiveAndEnabled()) return;
        MeshItem& item = NextItem(out);
        item.mesh = r->mesh;
        item.material = &r->material;
        item.model = r->transform().localToWorldMatrix();
        // The address serves as the renderer's identity, by which MeshBatcher finds its place from
        // the frame before.
        item.instance = reinterpret_cast<std::uintptr_t>(r);
        // Depth along the view direction, not straight-line distance: a centre 4 ahead and 3 to
        // the side gives 4, not 5.
        item.distance = Vector3::Dot(item.model.MultiplyPoint(r->mesh->bounds.center()) - out.eye, forward);
        return;
    }
    auto* s = dynamic_cast<SkinnedMeshRenderer*>(&c);
    if (!s || !s->mesh() || s->mesh()->triangleCount() == 0 || !s->isActiveAndEnabled()) return;
    const MeshPtr& mesh = s->mesh();
    MeshItem& item = NextItem(out);
    item.mesh = mesh;
    item.material = &s->material;
    item.instance = reinterpret_cast<std::uintptr_t>(s);
    item.model = s->transform().localToWorldMatrix();
    const std::span<const float> w = s->blendWeights();
    if (AnyWeight(w)) item.weights.assign(w.begin(), w.end());
    // Without bones or bind poses the palette stays -1 and the model matrix places the mesh.
    if (mesh->skinned() && !mesh->bindposes.empty()) {
        s->BonePalette(palette_);
        // Bones past the slot size are cut off; SkinnedAttribs gives vertices no weight for them.
        palette_.resize(std::min<std::size_t>(palette_.size(), MeshFrame::kPaletteBones));
        // A body and its outfit pieces hang on the same bones: one palette for all of them.
        const std::size_t bytes = palette_.size() * sizeof(Matrix4);
        const std::size_t slots = out.palettes.size() / MeshFrame::kPaletteBones;
        for (std::size_t k = 0; k < slots && item.palette < 0; ++k)
            if (std::memcmp(out.palettes.data() + k * MeshFrame::kPaletteBones, palette_.data(), bytes) == 0)
                item.palette = static_cast<int>(k);
        if (item.palette < 0) {
            item.palette = static_cast<int>(slots);
            out.palettes.insert(out.palettes.end(), palette_.begin(), palette_.end());
            // Pads the slot with identities so that slot k always starts at k * kPaletteBones,
            // which the slot count and the search above rely on.
            out.palettes.resize((slots + 1) * MeshFrame::kPaletteBones, Matrix4::Identity());
        }
    }
    // One blob under each skeleton, at the feet of the object the skeleton hangs from.
    const GameObject* root = s->rootBone.get();
    // Pieces sharing a root bone get one blob, sized by the first of them collected.
    if (root && std::find(blobOwners_.begin(), blobOwners_.end(), root) == blobOwners_.end()) {
        blobOwners_.push_back(root);
        const Vector3 hips = root->transform.position();
        const GameObject* holder = root->parent();
        const float ground = holder ? holder->transform.position().y : 0.f;
        const Vector3 size = mesh->bounds.size();
        const float scale = holder ? holder->transform.lossyScale().x : 1.f;
        // Bounds 1 wide and 0.5 deep at scale 1 give a radius of 0.62; a width of 0.1 is raised to
        // 0.15 and one of 4 is cut to 2.
        const float radius = std::clamp(std::max(size.x, size.z) * 0.62f * std::fabs(scale), 0.15f, 2.f);
        out.blobs.push_back({{hips.x, ground, hips.z}, radius});
    }
    // Bones place a skinned mesh, so its root bone stands in for the centre; without one, the eye
    // itself gives distance 0.
    const Vector3 centre = item.palette >= 0 ? root ? root->transform.position() : out.eye
                                             : item.model.MultiplyPoint(mesh->bounds.center());
    item.distance = Vector3::Dot(centre - out.eye, forward);
}

void MeshCollector::UseSceneLight(const Light* l, MeshFrame& out) {
    if (l) {
        out.lightDirection = l->direction();
        out.lightColor = l->color;
        out.lightIntensity = l->intensity;
        out.ambientSky = l->ambientSky;
        out.ambientGround = l->ambientGround;
        out.shadowStrength = l->shadowStrength;
        out.shadowMap = l->shadows != LightShadows::None;
        out.softShadows = l->shadows == LightShadows::Soft;
    } else {
        // A fresh MeshFrame supplies the fallback light, so its values are defined only in that
        // struct; the direction is brought to unit length here.
        const MeshFrame defaults;
        out.lightDirection = defaults.lightDirection.normalized();
        out.lightColor = defaults.lightColor;
        out.lightIntensity = defaults.lightIntensity;
        out.ambientSky = defaults.ambientSky;
        out.ambientGround = defaults.ambientGround;
        out.shadowStrength = defaults.shadowStrength;
        out.shadowMap = defaults.shadowMap;
    }
}

}  // namespace eng::gl
