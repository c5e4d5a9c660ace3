#pragma once
// A mesh deformed by a skeleton and by its blend shapes.
//
// `bones` are objects of the hierarchy in the mesh's palette order: each frame a vertex
// lands at Σ weight × (bone's world matrix × inverse bind matrix) × blended position,
// so the mesh follows the skeleton wherever it is in the scene, and the renderer's own
// transform does not move it. Blend weights run 0..100 per shape, set by index or name.
// A stitched clothing piece names its avatar's renderer as `blendSource` and then takes
// that body's weights shape by shape (by name), so it always matches the body beneath.
#include <span>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace eng {

class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer> {
public:
    SkinnedMeshRenderer() { ticks_ = false; }

    Material material;
    std::vector<Ref<GameObject>> bones;  // palette order
    Ref<GameObject> rootBone;
    Ref<SkinnedMeshRenderer> blendSource;
    bool updateWhenOffscreen = false;

    const MeshPtr& mesh() const { return mesh_; }
    // Sets the mesh; the weights are kept for the shapes that the new mesh has too (by name).
    void SetMesh(MeshPtr mesh);

    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    // Out-of-range indices and unknown names are ignored (false).
    bool SetBlendShapeWeight(int index, float weight);
    bool SetBlendShapeWeight(std::string_view shape, float weight);
    float GetBlendShapeWeight(int index) const;
    float GetBlendShapeWeight(std::string_view shape) const;
    // The weights in effect, in this mesh's shape order: its own, or its blend source's.
    std::span<const float> blendWeights() const;

    // Points `bones` at the objects below `skeletonRoot` named as the mesh's bones, and
    // `rootBone` at the first of them. False (and those bones left empty) when a name is missing.
    bool BindBones(const GameObject* skeletonRoot);

    // World matrix × inverse bind matrix per palette entry. A bone that is gone, or was
    // never bound, takes this object's own world matrix (the rest pose where the object is).
    void BonePalette(std::vector<Matrix4>& out) const;
    // The mesh as drawn now: blended and skinned, in world space.
    void BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>* normals = nullptr) const;

private:
    MeshPtr mesh_;
    std::vector<float> weights_;
    mutable std::vector<float> effective_;
};

}  // namespace eng
