/*
 * Holds one weight per blend shape of the current mesh and turns mesh, weights and bones into
 * world-space vertices. SetMesh sizes the weights, so it comes before setting them, and BindBones
 * needs the mesh's bone names, so it has to be run again after a mesh change. BakeMesh then
 * combines blendWeights and BonePalette, both worked out afresh on each call.
 */
#include "engine/SkinnedMeshRenderer.h"

namespace eng {

namespace {

// Searches depth first, starting with the given object itself, so among objects sharing a name the
// first one in hierarchy order wins.
const GameObject* FindNamed(const GameObject* g, std::string_view name) {
    if (g->name == name) return g;
    for (const auto& c : g->children())
        if (const GameObject* f = FindNamed(c.get(), name)) return f;
    return nullptr;
}

}  // namespace

void SkinnedMeshRenderer::SetMesh(MeshPtr mesh) {
    // The new weights are built while mesh_ and weights_ still describe the old mesh, because the
    // lookup by name needs both. Shapes the old mesh lacked start at 0.
    std::vector<float> next(mesh ? mesh->blendShapes.size() : 0, 0.f);
    if (mesh_ && mesh)
        for (std::size_t i = 0; i < next.size(); ++i)
            if (int old = mesh_->BlendShapeIndex(mesh->blendShapes[i].name); old >= 0)
                next[i] = weights_[static_cast<std::size_t>(old)];
    mesh_ = std::move(mesh);
    weights_ = std::move(next);
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return false;
    weights_[static_cast<std::size_t>(index)] = weight;
    return true;
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(std::string_view shape, float weight) {
    return mesh_ && SetBlendShapeWeight(mesh_->BlendShapeIndex(shape), weight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    return weights_[static_cast<std::size_t>(index)];
}

float SkinnedMeshRenderer::GetBlendShapeWeight(std::string_view shape) const {
    return mesh_ ? GetBlendShapeWeight(mesh_->BlendShapeIndex(shape)) : 0.f;
}

std::span<const float> SkinnedMeshRenderer::blendWeights() const {
    const SkinnedMeshRenderer* src = blendSource.get();
    if (!src || src == this || !mesh_) return weights_;
    // The source's own weights are read, not those of a further source behind it, and a shape it
    // lacks gives 0. The returned span points into effective_, which the next call refills, so
    // callers should not hold on to it.
    effective_.assign(weights_.size(), 0.f);
    for (std::size_t i = 0; i < effective_.size(); ++i)
        effective_[i] = src->GetBlendShapeWeight(std::string_view(mesh_->blendShapes[i].name));
    return effective_;
}

bool SkinnedMeshRenderer::BindBones(const GameObject* skeletonRoot) {
    bones.clear();
    rootBone = nullptr;
    if (!mesh_ || !skeletonRoot) return false;
    bool all = true;
    for (const std::string& name : mesh_->boneNames) {
        const GameObject* b = FindNamed(skeletonRoot, name);
        all = all && b;
        // A missing bone still takes a slot, as an empty reference. Dropping it would shift later
        // bones away from the palette indices stored in the vertices.
        bones.emplace_back(const_cast<GameObject*>(b));
    }
    if (!bones.empty()) rootBone = bones.front();
    return all;
}

void SkinnedMeshRenderer::BonePalette(std::vector<Matrix4>& out) const {
    out.clear();
    if (!mesh_) return;
    const Matrix4 self = transform().localToWorldMatrix();
    out.reserve(mesh_->bindposes.size());
    for (std::size_t i = 0; i < mesh_->bindposes.size(); ++i) {
        const GameObject* b = i < bones.size() ? bones[i].get() : nullptr;
        out.push_back(b ? b->transform.localToWorldMatrix() * mesh_->bindposes[i] : self);
    }
}

void SkinnedMeshRenderer::BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>* normals) const {
    positions.clear();
    if (normals) normals->clear();
    if (!mesh_) return;
    std::vector<Vector3> p, n;
    mesh_->Blend(blendWeights(), p, n);
    std::vector<Matrix4> palette;
    BonePalette(palette);
    const Matrix4 self = transform().localToWorldMatrix();
    positions.resize(p.size());
    if (normals) normals->resize(p.size());
    for (std::size_t v = 0; v < p.size(); ++v) {
        if (!mesh_->skinned() || palette.empty()) {
            positions[v] = self.MultiplyPoint(p[v]);
            if (normals) (*normals)[v] = self.MultiplyVector(n[v]).normalized();
            continue;
        }
        Vector3 sp{}, sn{};
        for (int k = 0; k < Mesh::kBonesPerVertex; ++k) {
            const float w = mesh_->boneWeights[v][k];
            // Influences without weight or beyond the palette are skipped, and the remaining
            // weights are not scaled up to make good the difference.
            if (w == 0 || mesh_->boneIndices[v][k] >= palette.size()) continue;
            const Matrix4& m = palette[mesh_->boneIndices[v][k]];
            sp += m.MultiplyPoint(p[v]) * w;
            sn += m.MultiplyVector(n[v]) * w;
        }
        positions[v] = sp;
        if (normals) (*normals)[v] = sn.normalized();
    }
}

}  // namespace eng
