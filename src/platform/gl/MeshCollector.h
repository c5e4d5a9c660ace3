#pragma once
// The renderer's walk over the 3D scene, once a frame and read-only: every active mesh
// renderer and skinned mesh renderer of the live scenes, the main camera's matrices, the
// light, one bone palette per skeleton (a body and its outfit pieces share it) and a
// blob shadow under each figure. No GL here.
#include <vector>

#include "platform/gl/FrameData.h"

namespace eng {
class World;
}

namespace eng::gl {

class MeshCollector {
public:
    // Fills `out` for the main camera at `aspect` (canvas width / height); out.visible stays
    // false when there is no camera or nothing to draw.
    void Collect(World& world, float aspect, MeshFrame& out);

private:
    std::vector<Matrix4> palette_;
    std::vector<const void*> blobOwners_;
};

}  // namespace eng::gl
