#pragma once
// The game's buttons: they swell while pressed, settle back on release with a click sound, and
// run their click callback.
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "widgets/BaseButtonController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

class ButtonController : public eng::Behaviour<ButtonController, BaseButtonController> {
public:
    bool _noSoundClick = false;
    eng::Vector3 scaleTo{1, 1, 1};  // the resting scale
    float scaleOffset = 0.8f;       // pressed scale = scaleTo / scaleOffset
    bool scaleWhenClick = true;
    bool scaleChildWhenClick = false;
    eng::Ref<UIAnimations> childToScale;
    eng::Ref<eng::Animator> animEffbtn;  // optional idle glint, switched on a moment after showing

    void OnEnable() override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;


private:
    eng::Routine DelayEnableEffect();
    OwnHandle<eng::RoutineHandle> effectDelay_;
};

}  // namespace ironpulse
