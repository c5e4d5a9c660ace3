#pragma once
// Fewer draws for the 3D pass: rigid opaque meshes that look alike (the same material in
// every field) are merged into one vertex buffer in world space and drawn as one. A merged
// buffer is kept while its members stay where they were (the room, its furniture and the
// decorations bought for it) and made again when the set changes: a decoration shown or
// hidden, another room, a piece that moved. Pieces that move every frame (what a figure
// holds) are merged afresh each frame while they are small. A figure's skinned pieces on one
// bone palette merge the same way in their bind pose (made again when a blend-shape weight
// moves). The shadow map's casters are merged likewise, whatever their materials (the map
// keeps depth only).
// No GL here: the pass uploads a batch's arrays when `rebuilt` says they changed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/FrameData.h"

namespace eng::gl {

// The vertex layout every mesh is uploaded in: position, normal and how open the surface is
// (the blend shapes change all three), then colour, bone indices and weights (unused by
// rigid meshes).
struct GpuPosNormal {
    float p[3], n[3];
    float occlusion = 1;
};
struct GpuAttribs {
    std::uint8_t color[4];
    std::uint8_t joints[4];
    float weights[4];
};
static_assert(sizeof(GpuAttribs) == 24);
// Vertex `i`'s colour (white where the mesh has none), no bones; and with its bones (those
// past the palette keep no weight).
GpuAttribs RigidAttribs(const Mesh& mesh, std::size_t i);
GpuAttribs SkinnedAttribs(const Mesh& mesh, std::size_t i);

// Whether two materials shade a surface the same way (the name and shadow casting aside).
bool SameSurface(const Material& a, const Material& b);

struct MeshBatch {
    // This frame's members, in the frame's order; the first one's material is the batch's.
    std::vector<const MeshItem*> members;
    bool still = true;  // members that did not move since the last frame
    int palette = -1;   // skinned members' palette slot (in their bind pose); -1: rigid, in the world
    // World-space arrays, filled again when the members changed (`rebuilt` this frame).
    std::vector<GpuPosNormal> vertices;
    std::vector<GpuAttribs> attribs;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> coarse;  // skinned: the casters' coarse triangles for the shadow map
    bool rebuilt = false;
    std::uint64_t builds = 0;  // times the arrays were made
    // What the arrays were made of: each member's renderer, mesh and place.
    struct Member {
        std::uintptr_t instance;
        std::uint64_t mesh;
        Matrix4 model;
        std::vector<float> weights;
    };
    std::vector<Member> made;
    std::uint64_t lastUsed = 0;
    // The pass's GL names for it (0 until uploaded).
    unsigned vao = 0, posNormal = 0, attrib = 0, ibo = 0, casterIbo = 0;
    std::size_t triangles() const { return indices.size() / 3; }
};

// One entry of a pass's draw list: a batch, or an item drawn on its own.
struct BatchedDraw {
    const MeshItem* item = nullptr;  // the item, or the batch's first member
    MeshBatch* batch = nullptr;      // null: draw `item` alone
};

class MeshBatcher {
public:
    // Moving pieces are merged afresh each frame only while they are this small together.
    static constexpr std::size_t kMovingVertexLimit = 4096;
    // Off: every piece is drawn on its own (to compare a merged picture with the plain one).
    static inline bool merging = true;
    // A piece that keeps moving (or its weights) stays apart until it has kept still this long:
    // what moves now and then (a blink, a rep's pause) does not make the big batch again each time.
    static constexpr std::uint64_t kSettleFrames = 120;

    // Sorts the frame's opaque items into the surface draw list (alike rigid ones merged)
    // and the shadow casters' list. `frame` counts the calls; call once a drawn frame.
    void Group(const MeshFrame& f, std::uint64_t frame);
    const std::vector<BatchedDraw>& surfaces() const { return surfaces_; }
    const std::vector<BatchedDraw>& casters() const { return casters_; }

    // Calls `drop` on each batch no frame has used for `after` frames, then forgets it.
    template <class F>
    void Evict(std::uint64_t frame, std::uint64_t after, F&& drop) {
        for (Pool* pool : {&surfacePool_, &casterPool_})
            for (std::size_t i = 0; i < pool->size();) {
                if (frame - (*pool)[i]->lastUsed <= after) {
                    ++i;
                    continue;
                }
                drop(*(*pool)[i]);
                (*pool)[i] = std::move(pool->back());
                pool->pop_back();
            }
    }
    template <class F>
    void ForEachBatch(F&& f) {
        for (Pool* pool : {&surfacePool_, &casterPool_})
            for (auto& b : *pool) f(*b);
    }

private:
    using Pool = std::vector<std::unique_ptr<MeshBatch>>;
    struct Group_ {
        const MeshItem* lead = nullptr;
        bool still = true;
        std::size_t vertexCount = 0;
        std::vector<const MeshItem*> members;
        MeshBatch* batch = nullptr;  // null: the members are drawn one by one
    };
    bool Still(const MeshItem& item);
    // Gives each group worth merging a batch of `pool`: the one made of the same members
    // if there is one, else one to make again.
    void Assign(std::vector<Group_>& groups, Pool& pool);
    void List(const MeshFrame& f, const std::vector<Group_>& groups, bool casters, std::vector<BatchedDraw>& out) const;
    void Merge(MeshBatch& b);

    // Each renderer's place (rigid) or blend-shape weights (skinned) last frame, the last frame
    // they changed (0: never), and whether they keep changing.
    struct Place {
        Matrix4 model;
        std::vector<float> weights;
        std::uint64_t seen = 0, changed = 0;
        bool busy = false;
    };
    std::vector<std::pair<std::uintptr_t, Place>> places_;
    std::vector<Group_> surfaceGroups_, casterGroups_;
    std::vector<BatchedDraw> surfaces_, casters_;
    Pool surfacePool_, casterPool_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> coarse_;  // by mesh id
    std::vector<Vector3> blendP_, blendN_;
    std::vector<float> blendO_;
    std::vector<std::uint8_t> still_;  // per item of the frame
    std::uint64_t frame_ = 0;
};

}  // namespace eng::gl
