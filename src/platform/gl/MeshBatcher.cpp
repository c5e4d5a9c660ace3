#include "platform/gl/MeshBatcher.h"

#include "platform/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng::gl {

namespace {

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

std::uint8_t Unorm(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Drawn through the rigid program from the mesh's own vertices, or through a bone palette:
// what can be merged (a skinned piece with the other pieces on the same palette).
bool Skinned(const MeshItem& item) { return item.palette >= 0 && item.mesh->skinned(); }
bool Mergeable(const MeshItem& item) {
    if (item.material->transparent) return false;
    if (Skinned(item)) return true;
    return !item.mesh->skinned() && (item.weights.empty() || item.mesh->blendShapes.empty());
}
bool Blended(const MeshItem& item) { return !item.weights.empty() && !item.mesh->blendShapes.empty(); }

}  // namespace

GpuAttribs SkinnedAttribs(const Mesh& mesh, std::size_t i) {
    GpuAttribs a = RigidAttribs(mesh, i);
    if (i >= mesh.boneIndices.size()) return a;
    for (std::size_t k = 0; k < Mesh::kBonesPerVertex; ++k) {
        // An index past the palette would read another figure's bones: it keeps no weight.
        const bool inside = mesh.boneIndices[i][k] < MeshFrame::kPaletteBones;
        a.joints[k] = inside ? mesh.boneIndices[i][k] : 0;
        a.weights[k] = inside ? mesh.boneWeights[i][k] : 0.f;
    }
    return a;
}

GpuAttribs RigidAttribs(const Mesh& mesh, std::size_t i) {
    GpuAttribs a{{255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    if (i < mesh.colors.size()) {
        const Color c = mesh.colors[i];
        a.color[0] = Unorm(c.r);
        a.color[1] = Unorm(c.g);
        a.color[2] = Unorm(c.b);
        a.color[3] = Unorm(c.a);
    }
    return a;
}

// Casting is left out: the casters are listed (and merged) apart.
bool SameSurface(const Material& a, const Material& b) {
    return Same(a.color, b.color) && a.rampThreshold == b.rampThreshold && a.rampSoftness == b.rampSoftness &&
           Same(a.shadeColor, b.shadeColor) && Same(a.rimColor, b.rimColor) && a.rimStrength == b.rimStrength &&
           a.rimPower == b.rimPower && a.specular == b.specular && a.emission == b.emission &&
           a.receiveShadows == b.receiveShadows && a.outline == b.outline &&
           Same(a.outlineColor, b.outlineColor) && a.outlineWidth == b.outlineWidth && a.transparent == b.transparent;
}

// A renderer that has kept its place (rigid) or its blend-shape weights (skinned), or is new
// (or back) this frame: pieces that appear stay merged from their first frame. A single step (a
// body grown by a level, a piece put elsewhere) makes its batch again once; a piece that keeps
// changing (a drop, a blink, what a figure holds) stays apart until it has kept still a while.
bool MeshBatcher::Still(const MeshItem& item) {
    const bool skinned = Skinned(item);
    auto it = std::find_if(places_.begin(), places_.end(), [&](const auto& p) { return p.first == item.instance; });
    if (it == places_.end()) {
        places_.push_back({item.instance, {item.model, item.weights, frame_, 0, false}});
        return true;
    }
    Place& p = it->second;
    if (p.seen + 1 < frame_) {
        p.changed = 0;  // back after a while: a fresh start
        p.busy = false;
    } else if (p.seen != frame_) {
        const bool moved = skinned ? p.weights != item.weights : !SameMatrix(p.model, item.model);
        if (moved) {
            p.busy = p.changed != 0 && frame_ - p.changed < kSettleFrames;
            p.changed = frame_;
        }
    }
    p.model = item.model;
    if (skinned) p.weights = item.weights;
    p.seen = frame_;
    if (p.busy && frame_ - p.changed >= kSettleFrames) p.busy = false;
    return !p.busy;
}

void MeshBatcher::Group(const MeshFrame& f, std::uint64_t frame) {
    frame_ = frame;
    surfaceGroups_.clear();
    casterGroups_.clear();
    // Places of renderers gone for a while are forgotten.
    std::erase_if(places_, [&](const auto& p) { return p.second.seen + 240 < frame_; });
    // Alike pieces go to the group of the first one (skinned ones when they hang on the same
    // palette); the casters' depth needs no material.
    auto join = [&](std::vector<Group_>& groups, const MeshItem& item, bool still, bool byMaterial) {
        const auto n = static_cast<std::size_t>(item.mesh->vertexCount());
        for (Group_& g : groups)
            if (g.still == still && g.lead->palette == (Skinned(item) ? item.palette : -1) &&
                (!byMaterial || SameSurface(*g.lead->material, *item.material))) {
                g.members.push_back(&item);
                g.vertexCount += n;
                return;
            }
        groups.push_back({&item, still, n, {&item}, nullptr});
    };
    for (std::size_t i = 0; i < f.count; ++i) {
        const MeshItem& item = f.items[i];
        if (!Mergeable(item)) continue;
        const bool still = Still(item);
        join(surfaceGroups_, item, still, true);
        if (item.material->castShadows) join(casterGroups_, item, still, false);
    }
    if (merging) {
        Assign(surfaceGroups_, surfacePool_);
        Assign(casterGroups_, casterPool_);
    }
    List(f, surfaceGroups_, false, surfaces_);
    List(f, casterGroups_, true, casters_);
}

void MeshBatcher::Assign(std::vector<Group_>& groups, Pool& pool) {
    auto worth = [](const Group_& g) { return g.members.size() > 1 && (g.still || g.vertexCount <= kMovingVertexLimit); };
    auto free = [&](const MeshBatch& b) { return b.lastUsed != frame_; };
    auto same = [](const MeshBatch& b, const Group_& g) {
        if (b.made.size() != g.members.size() || b.still != g.still) return false;
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            const MeshItem& m = *g.members[k];
            const MeshBatch::Member& was = b.made[k];
            if (was.instance != m.instance || was.mesh != m.mesh->id()) return false;
            if (Skinned(m) ? was.weights != m.weights : !SameMatrix(was.model, m.model)) return false;
        }
        return true;
    };
    auto use = [&](Group_& g, MeshBatch& b) {
        g.batch = &b;
        b.lastUsed = frame_;
        b.members = g.members;
    };
    // First every group whose batch is still good, then the others take what is left over:
    // the batch they had (same first piece), else any, else a new one.
    for (Group_& g : groups) {
        if (!worth(g)) continue;
        for (auto& b : pool)
            if (free(*b) && same(*b, g)) {
                use(g, *b);
                b->rebuilt = false;
                break;
            }
    }
    for (Group_& g : groups) {
        if (!worth(g) || g.batch) continue;
        MeshBatch* pick = nullptr;
        for (auto& b : pool)
            if (free(*b) && (!pick || (!b->made.empty() && b->made.front().instance == g.lead->instance))) pick = b.get();
        if (!pick) pick = pool.emplace_back(std::make_unique<MeshBatch>()).get();
        use(g, *pick);
        pick->still = g.still;
        pick->palette = Skinned(*g.lead) ? g.lead->palette : -1;
        Merge(*pick);
    }
}

void MeshBatcher::List(const MeshFrame& f, const std::vector<Group_>& groups, bool casters,
                       std::vector<BatchedDraw>& out) const {
    out.clear();
    for (std::size_t i = 0; i < f.count; ++i) {
        const MeshItem& item = f.items[i];
        if (item.material->transparent || (casters && !item.material->castShadows)) continue;
        if (!Mergeable(item)) {
            out.push_back({&item, nullptr});
            continue;
        }
        for (const Group_& g : groups) {
            if (g.lead != &item) continue;
            if (g.batch) out.push_back({&item, g.batch});
            else
                for (const MeshItem* m : g.members) out.push_back({m, nullptr});
        }
    }
}

void MeshBatcher::Merge(MeshBatch& b) {
    b.rebuilt = true;
    ++b.builds;
    b.vertices.clear();
    b.attribs.clear();
    b.indices.clear();
    b.coarse.clear();
    b.made.clear();
    for (const MeshItem* item : b.members) {
        const Mesh& mesh = *item->mesh;
        b.made.push_back({item->instance, mesh.id(), item->model, item->weights});
        const auto base = static_cast<std::uint32_t>(b.vertices.size());
        if (b.palette >= 0) {
            // In the bind pose, blend shapes applied; the palette places it.
            const bool blended = Blended(*item);
            if (blended) mesh.Blend(item->weights, blendP_, blendN_, &blendO_);
            const std::vector<Vector3>& ps = blended ? blendP_ : mesh.positions;
            const std::vector<Vector3>& ns = blended ? blendN_ : mesh.normals;
            const std::vector<float>& os = blended ? blendO_ : mesh.occlusion;
            for (std::size_t i = 0; i < ps.size(); ++i) {
                const Vector3 n = i < ns.size() ? ns[i] : Vector3{0, 1, 0};
                b.vertices.push_back({{ps[i].x, ps[i].y, ps[i].z}, {n.x, n.y, n.z}, i < os.size() ? os[i] : 1.f});
                b.attribs.push_back(SkinnedAttribs(mesh, i));
            }
            if (item->material->castShadows) {
                if (coarse_.size() > 64) coarse_.clear();  // outfits changed many times over
                auto [it, fresh] = coarse_.try_emplace(mesh.id());
                if (fresh) it->second = CoarseCasterIndices(mesh, kCoarseCasterCell);
                for (std::uint32_t k : it->second) b.coarse.push_back(base + k);
            }
        } else {
            const glm::mat4 model = glm::make_mat4(item->model.m);
            const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
            for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
                const Vector3 p = item->model.MultiplyPoint(mesh.positions[i]);
                const Vector3 n0 = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
                const glm::vec3 n = normal * glm::vec3(n0.x, n0.y, n0.z);
                b.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
                b.attribs.push_back(RigidAttribs(mesh, i));
            }
        }
        for (std::uint32_t k : mesh.indices) b.indices.push_back(base + k);
    }
}

}  // namespace eng::gl
