#pragma once
// Keeps the training client whole on screen between the top bar and the upgrade panel:
// places the camera's play anchor (and the camera, while it is there) at the distance
// and height that fit the current exercise's reach (a pull-up hangs from a bar far above
// the head) into that band of the screen, whatever the window's shape.
#include <string_view>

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
    // Screen band the client must fit in, as fractions of the screen height from the bottom.
    float bandBottom = 0.36f, bandTop = 0.84f;
    float followSpeed = 4;  // how fast the camera eases to a new framing (per second)

    // Highest point of the client doing `anim`, metres above the floor.
    static float ReachOf(std::string_view anim);
    // Camera position (rig space) that frames the floor to `reach` in the band, for a camera
    // with the rig camera's pitch and field of view. x stays as the anchor has it.
    eng::Vector3 FramingFor(float reach) const;

    void Update() override;
};

}  // namespace ironpulse
