#pragma once
// The stamina popup: a full bar for a video or for diamonds (cheaper while stamina is
// still above 20 %).
#include "engine/Component.h"
#include "ui/RefillPopup.h"

namespace ironpulse {

class PopupStamina : public eng::Behaviour<PopupStamina, RefillPopup> {
public:
    eng::Ref<eng::GameObject> imageButtonLock;

    void OnEnable() override;
    void btnCloseClick();
    void btnWatchAdsClick();
    void btnBuyClick();

protected:
    eng::GameObject* lockOverlay() const override { return imageButtonLock.get(); }
};

}  // namespace ironpulse
