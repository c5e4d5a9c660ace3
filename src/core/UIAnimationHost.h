#pragma once
// The game's host of UIAnimation: put one on a scene's canvas (an object that stays active)
// and every panel of that scene shows and hides through it. While it lives it installs the
// panels' hooks: slides and fades on the world's tweens in real time (a panel moves at the same
// pace in the fight's slow motion), the show and hide routines on itself, the canvas as the
// reference rectangle, and the sounds through `playSound`.
//
// Its screen and popup stacks: one Screen panel at a time (a second is refused while the first
// is shown or animating); Popups stack freely, newest last.
#include <functional>
#include <string>
#include <vector>

#include "core/UIAnimation.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ironpulse {

class UIAnimationHost : public eng::Behaviour<UIAnimationHost> {
public:
    std::function<void(const std::string&)> playSound;  // set by the scene; none: silent

    void Awake() override;
    void OnDestroy() override;

    // Panels registered as open that are still neither hidden nor destroyed, oldest first.
    std::vector<UIAnimation*> OpenScreens();
    std::vector<UIAnimation*> OpenPopups();

private:
    void Install();
    static std::vector<UIAnimation*> Open(std::vector<eng::Ref<UIAnimation>>& list);
    bool Exists(UIAnimation::NavigationType type);

    std::vector<eng::Ref<UIAnimation>> screens_, popups_;
};

}  // namespace ironpulse
