#pragma once
// Small things the shop's and the store's rows share.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "manage/ShopActions.h"

namespace ironpulse {

// The current client's diamonds on a label, redrawn when they change.
class DiamondReadout : public eng::Behaviour<DiamondReadout> {
public:
    eng::Ref<eng::Text> label;
    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace ironpulse

namespace ironpulse::shop {

void SetActive(const eng::Ref<eng::GameObject>& go, bool on);
void SetText(const eng::Ref<eng::Text>& label, const std::string& text);
void SetSprite(const eng::Ref<eng::Image>& image, const std::string& sprite);
// The floating notice over the room for a purchase that did not go through.
void ShowRefusal(PurchaseOutcome outcome);
void ShowNotice(const std::string& text);

}  // namespace ironpulse::shop
