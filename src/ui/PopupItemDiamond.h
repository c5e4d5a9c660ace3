#pragma once
// The diamond offer: diamonds for a video, from the HUD's "+" button or a fly-in item.
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class PopupItemDiamond : public eng::Behaviour<PopupItemDiamond> {
public:
    static inline eng::Ref<PopupItemDiamond> Instance;

    eng::Ref<eng::Text> textDiamondReward;
    eng::Ref<eng::GameObject> iconDiamondMain, iconDiamondFly;

    // 1: the HUD button (`diamondRewardShop`), 2: a fly-in item (`diamondRewardFlyItem`);
    // the promised reward, or nothing for another type.
    std::optional<int> SetDiamondReward(int type);
    void OnClickWatchAds();
    void OnClose();

    void Awake() override;
};

}  // namespace ironpulse
