#pragma once
// Pops a popup's parts in one after another whenever the popup is shown: every part
// starts at scale 0; the first grows to full size in 0.25 s, each later one bounces in
// over 0.2 s once the one before it has finished.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

class PopupShowAnim final : public eng::Behaviour<PopupShowAnim> {
public:
    static constexpr float kFirstDuration = 0.25f;
    static constexpr float kNextDuration = 0.2f;

    std::vector<eng::Ref<eng::GameObject>> listObject;  // in the order they pop in

    void PopupShow();

    void OnEnable() override;

private:
    eng::Routine CoPopupShow();
};

}  // namespace ironpulse
