#pragma once
// What the stamina and water popups share: a text and a diamond price that depend on how
// low the bar is, and an overlay on the diamond button while the client cannot pay it.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class RefillPopup : public eng::Component {
public:
    eng::Ref<eng::Text> textDescription, textCost;
    int currentCostDiamond = 0;

    void Update() override;

protected:
    // f above 0.2 offers the plain refill, at or below it the urgent one.
    void FillIn(float f, const std::string& textFull, int priceFull, const std::string& textLow, int priceLow);
    static int Diamonds();
    // Shown while the diamonds do not reach the price.
    virtual eng::GameObject* lockOverlay() const = 0;
};

}  // namespace ironpulse
