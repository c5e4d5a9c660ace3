#pragma once
// The renderer's walk over the 3D scene, once a frame and read-only: every active mesh
// renderer, skinned mesh renderer and world particle system of the live scenes, the main
// camera's matrices, the light, one bone palette per skeleton (a body and its outfit pieces
// share it) and a blob shadow under each figure. A camera with a root sees only its root's hierarchy, and
// the main camera never sees one. No GL here.
#include <vector>

#include "engine/Object.h"
#include "platform/gl/FrameData.h"

namespace eng {
class Camera;
class Light;
class Component;
class GameObject;
class World;
}  // namespace eng

namespace eng::gl {

class MeshCollector {
public:
    // Fills `out` for the main camera at `aspect` (canvas width / height); out.visible stays
    // false when there is no camera or nothing to draw.
    void Collect(World& world, float aspect, MeshFrame& out);
    // Fills `out` with what `camera` sees of its root's hierarchy at `aspect`, lit by the
    // scene's light; out.visible stays false when the camera has no root or nothing is there.
    void CollectRooted(const Camera& camera, float aspect, MeshFrame& out);

private:
    static void Begin(MeshFrame& out);
    void Look(const Camera& cam, float aspect, MeshFrame& out);
    // Adds one mesh or skinned mesh renderer, or a world particle system's particles; anything
    // else, or one with nothing to draw, is skipped.
    void Add(Component& c, MeshFrame& out);
    void CollectBelow(GameObject* g, MeshFrame& out);
    static void UseSceneLight(const Light* light, MeshFrame& out);

    std::vector<Matrix4> palette_;
    std::vector<const void*> blobOwners_;
    std::vector<Component*> renderers_;
    std::vector<const GameObject*> rooted_;
    Vector3 forward_;
    // The light the last Collect found on its walk, for the rooted views of the same frame.
    Ref<Light> light_;
    bool lightWalked_ = false;
};

}  // namespace eng::gl
