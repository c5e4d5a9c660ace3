#pragma once
// The water popup: a full bar for a video or for diamonds, and once per run a free refill
// for a client who can pay for nothing before the day is done.
#include "engine/Component.h"
#include "ui/RefillPopup.h"

namespace ironpulse {

class PopupWater : public eng::Behaviour<PopupWater, RefillPopup> {
public:
    eng::Ref<eng::GameObject> imageNotEnoughMoney, buttonFullWaterFree;

    void OnEnable() override;
    void btnCloseClick();
    void btnWatchAdsClick();
    void btnBuyClick();
    void btnFreeClick();

protected:
    eng::GameObject* lockOverlay() const override { return imageNotEnoughMoney.get(); }
};

}  // namespace ironpulse
