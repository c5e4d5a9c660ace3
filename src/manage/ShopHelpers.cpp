/*
 * Applies small UI changes that quietly do nothing when their target is missing, so the rows can
 * call them without checks of their own. A refused purchase goes from ShowRefusal through
 * ShowNotice to the GameManager, which gets the text with tfText's position.
 */
#include "manage/ShopHelpers.h"

#include "data/PlayerPrefsSave.h"
#include "gym/GameManager.h"

namespace ironpulse {

void DiamondReadout::LateUpdate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !label) return;
    const int now = PlayerPrefsSave::GetDiamondCurent(gm->gender());
    // shown_ starts at -1, so a first balance of 0 still reaches the label; later frames build a
    // string only when the number differs.
    if (now == shown_) return;
    shown_ = now;
    label->text = std::to_string(now);
}

}  // namespace ironpulse

namespace ironpulse::shop {

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetSprite(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void ShowNotice(const std::string& text) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->tfText) return;
    const eng::Vector3 p = gm->tfText->transform.position();
    gm->ShowText(text, p.x, p.y, p.z);
}

void ShowRefusal(PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::NotEnoughDiamonds: ShowNotice("Not enough diamonds"); return;
    case PurchaseOutcome::RoomLocked: ShowNotice("You need buy this room first"); return;
    case PurchaseOutcome::AlreadyOwned: ShowNotice("Already yours"); return;
    case PurchaseOutcome::Bought:
    case PurchaseOutcome::NoClient: return;
    }
}

}  // namespace ironpulse::shop
