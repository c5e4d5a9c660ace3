#pragma once
// One fly-in item: floats across the HUD along the path marked by the children of
// `posMoveCanvas` (a Catmull-Rom curve through them, at an even pace over
// `timeDelayItemAds` seconds) and opens its offer when tapped.
#include <vector>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/TweenEngine.h"

namespace ironpulse {

class MouseDownItemAds : public eng::Behaviour<MouseDownItemAds> {
public:
    EnumGame::TypeRewardVideoAd typePopupItem = EnumGame::TypeRewardVideoAd::FullWater;
    eng::Ref<eng::GameObject> posMoveCanvas;
    std::vector<eng::Vector3> posMove;  // the waypoints, read each time the item is shown

    // The point of a Catmull-Rom curve through `points` at t in 0..1 (even share per span).
    static eng::Vector3 PathPoint(const std::vector<eng::Vector3>& points, float t);

    void StartMove();
    void itemClick();
    void OnClickRewardDiamond();

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Tween move_;
};

}  // namespace ironpulse
