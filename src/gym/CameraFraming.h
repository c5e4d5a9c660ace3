#pragma once
// Keeps the training client whole on screen between the top bar and the upgrade panel:
// places the camera's play anchor (and the camera, while it is there) at the distance
// and height that fit everything the client's exercise reaches (a pull-up hangs from a bar
// far above the head, a push-up lies along the floor) into that band of the screen and
// inside its width, whatever the window's shape.
#include <span>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class CameraManager;

class CameraFraming : public eng::Behaviour<CameraFraming> {
public:
    eng::Ref<CameraManager> rig;
    eng::Ref<eng::Camera> camera;
    // The band the client must fit in, in canvas units: the upgrade panel's top above the
    // bottom edge and the top bar's lowest edge below the top one (both keep these heights
    // at every window shape).
    float panelTop = 700, topBarDepth = 300;
    // HUD pieces that hang below the top bars now and then (the boost countdown): while one
    // shows, the band's top comes down to its lower edge, so the head is never under it.
    std::vector<eng::Ref<eng::GameObject>> keepBelow;
    float sideMargin = 0.03f;  // of the screen width, kept clear at each side
    float followSpeed = 4;  // how fast the camera eases to a new framing (per second)

    // Fractions of the screen height from the bottom, at the current canvas shape.
    float bandBottom() const;
    float bandTop() const;

    // Highest point of the client doing `anim`, metres above the floor.
    static float ReachOf(std::string_view anim);
    // The client's own space (feet on y = 0, facing -z): everything the figure doing `anim`
    // covers over its whole loop, as a box (the joints with the flesh and hair round them).
    struct Box {
        eng::Vector3 min, max;
    };
    static Box ExtentOf(std::string_view anim);
    // Camera position (rig space) that frames the floor to `reach` in the band, for a camera
    // with the rig camera's pitch and field of view. x stays as the anchor has it.
    eng::Vector3 FramingFor(float reach) const;
    // The same for a set of points (rig space): the nearest of the standing framing and of
    // one far enough that every point fits the band and the width, lowest point on the
    // band's bottom.
    eng::Vector3 FramingFor(std::span<const eng::Vector3> points) const;
    // The points the current client's exercise must keep in view, rig space.
    std::vector<eng::Vector3> ClientPoints() const;

    void Update() override;
};

}  // namespace ironpulse
