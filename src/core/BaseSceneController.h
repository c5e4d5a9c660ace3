#pragma once
#include "core/SingletonMonoBehavior.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace ironpulse {

// A scene's controller; when the scene starts it remembers the first canvas of the scene.
class BaseSceneController : public SingletonMonoBehavior<BaseSceneController> {
public:
    // Transform of that canvas; null before the scene started, without a canvas, or once the
    // canvas object is gone.
    eng::Transform* TransCanvas() const { return canvas_ ? &canvas_->transform : nullptr; }

    void Start() override;

private:
    eng::Ref<eng::GameObject> canvas_;
};

}  // namespace ironpulse
