#pragma once
// The item popup: the offer behind a tapped fly-in item (a boost or a refill for a video
// or for diamonds) and the collect dialog of a finished day (five-fold money for a video,
// or the plain day money).
#include <array>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataItemPopupAds.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

// The content of one kind of popup; the remote item list overwrites the texts and prices.
struct ItemPopup {
    std::string namePopup, decriptions, txtDecDiamond;
    std::string icon;  // sprite
    int diamond = 0;
};

class PopupItemDialog : public eng::Behaviour<PopupItemDialog> {
public:
    using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

    // 0 water (and any kind not listed), 1 stamina, 2 double money, 3 auto-tap, 4 the day.
    std::array<ItemPopup, 5> arPopup;
    ItemPopup itemPopup;
    int typePopupItem = 0;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> txtNamePopup, txtDecriptions, txtDecDiamond, txtDecAds, txtDiamond, textEarned, txtNothank;
    eng::Ref<eng::Button> btnDiamond, btnAds;
    std::string spDiamondBuy, spLock;
    float delayShowNoThank = 1.5f;  // the decline choice appears a moment after the offer

    // Where the parts sit in the window (local y, from its middle; the header takes its top
    // 100): the icon, the sentence, the buttons row and the decline under it, spread over
    // the window with a margin under the decline. The day's icon and sentence move up to
    // make room for the money earned.
    static constexpr float kOfferIconY = 190, kOfferTextY = -70;
    static constexpr float kDayIconY = 210, kDayTextY = -10, kEarnedY = -115;
    static constexpr float kButtonsX = 215, kButtonsY = -250, kDeclineY = -380;

    static int IndexOf(TypeRewardVideoAd type);

    // Shown by the HUD: fills in the kind and starts the popup's own timers.
    void Open(TypeRewardVideoAd type);
    void SetConfigDataItem(const std::vector<DataItemPopupAds>& list);
    void LoadUI(TypeRewardVideoAd type);
    void ShowNoThank();

    void btnAdsClick();
    void btnDiamondClick();
    void btnNothankClick();

private:
    TypeRewardVideoAd kind() const { return static_cast<TypeRewardVideoAd>(typePopupItem); }
    eng::GameObject* declineButton() const;
    eng::Routine CoShowNoThank();
    eng::Routine DisbleDialog();
    bool answered_ = false;  // one answer per opening: a second press changes nothing
};

}  // namespace ironpulse
