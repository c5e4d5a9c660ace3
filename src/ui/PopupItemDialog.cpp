/*
 * Runs the popup that offers a boost, or the day's earnings, for a video, for diamonds or for
 * declining. Open refreshes the texts and prices from the remote config, fills the widgets for the
 * kind asked for and reveals the decline button after a delay. The three click handlers share
 * `answered_`, so one opening accepts a single answer. An accepted answer releases the queue entry
 * before it acts.
 */
#include "ui/PopupItemDialog.h"

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"
#include "ui/VideoAds.h"
#include "engine/UI.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;
using Type = EnumGame::TypeRewardVideoAd;
using namespace hudcalls;

namespace {
void SetLocal(eng::GameObject* g, eng::Vector3 p) {
    if (g) g->transform.localPosition = p;
}
}  // namespace

// Gives the slot in `arPopup`. The remote list is copied by position, so its order has to match
// these numbers; kinds not named here share slot 0.
int PopupItemDialog::IndexOf(Type type) {
    switch (type) {
        case Type::ItemStamina: return 1;
        case Type::ItemX2MoneyPlay: return 2;
        case Type::ItemAutoTap: return 3;
        case Type::X5MoneyDay: return 4;
        default: return 0;
    }
}

void PopupItemDialog::Open(Type type) {
    answered_ = false;
    if (auto* anim = GetComponent<eng::Animator>()) anim->Play("idle");
    // Has to precede LoadUI, which copies one slot of `arPopup` into `itemPopup`; later changes to
    // the slot would not reach the widgets.
    if (RemoteFirebase* data = RemoteFirebase::Instance.get()) SetConfigDataItem(data->listItemAds);
    LoadUI(type);
    // Stops a decline timer left from an earlier opening, which would otherwise reveal the button
    // too early in this one.
    StopAllCoroutines();
    StartCoroutine(CoShowNoThank());
}

void PopupItemDialog::SetConfigDataItem(const std::vector<DataItemPopupAds>& list) {
    // Stops at the shorter of the two lists, so slots without a remote entry keep their own
    // values. Icons are not part of the copy.
    for (std::size_t i = 0; i < arPopup.size() && i < list.size(); ++i) {
        arPopup[i].namePopup = list[i].namePopup;
        arPopup[i].decriptions = list[i].decriptions;
        arPopup[i].txtDecDiamond = list[i].txtDecDiamond;
        arPopup[i].diamond = list[i].diamond;
    }
}

void PopupItemDialog::LoadUI(Type type) {
    typePopupItem = static_cast<int>(type);
    SetActive(eng::Ref<eng::GameObject>(declineButton()), false);
    // A copy, so the price shown here is also the one btnDiamondClick checks and charges.
    itemPopup = arPopup[static_cast<std::size_t>(IndexOf(type))];
    const bool day = type == Type::X5MoneyDay;
    SetActive(btnDiamond, !day);
    // The day popup hides the diamond button, so the video button moves to the centre.
    if (btnAds) SetLocal(btnAds->gameObject(), {day ? 0.f : kButtonsX, kButtonsY, 0});
    if (icon) {
        icon->sprite = itemPopup.icon;
        icon->SetNativeSize();
    }
    if (txtNamePopup) txtNamePopup->text = itemPopup.namePopup;
    if (txtDecDiamond) txtDecDiamond->text = std::to_string(itemPopup.diamond);
    if (txtDecAds) txtDecAds->text = itemPopup.txtDecDiamond;
    const GameManager* gm = GameManager::Instance.get();
    if (btnDiamond && gm)
        if (auto* image = btnDiamond->GetComponent<eng::Image>()) {
            // A balance equal to the price is enough: at a price of 20, 19 diamonds show the lock
            // and 20 show the buy picture.
            image->sprite = Prefs::GetDiamondCurent(gm->gender()) < itemPopup.diamond ? spLock : spDiamondBuy;
            image->SetNativeSize();
        }
    eng::GameObject* iconParent = icon ? icon->gameObject()->parent() : nullptr;
    if (day) {
        SetLocal(iconParent, {0, kDayIconY, 0});
        if (txtDecriptions) {
            SetLocal(txtDecriptions->gameObject(), {0, kDayTextY, 0});
            const float dayNumber = gm ? Prefs::_GetDayGame(gm->gender()) : 1.f;
            txtDecriptions->text =
                "Congratulations! You are completed Day " + Util::FloatText(dayNumber) + " of Training.";
        }
        if (textEarned) {
            SetActive(textEarned, true);
            GameManager* live = GameManager::Instance.get();
            textEarned->text = "EARNED " + Util::Convert(live ? live->GetMoneyDay() : 0);
        }
        // On the day popup the decline button is a way to collect: it leads to
        // ReceiveDayGame(false) in DisbleDialog.
        if (txtNothank) txtNothank->text = "RECEIVE";
    } else {
        SetLocal(iconParent, {0, kOfferIconY, 0});
        SetActive(textEarned, false);
        if (txtDecriptions) {
            SetLocal(txtDecriptions->gameObject(), {0, kOfferTextY, 0});
            // Stamina uses this fixed text, so a description from the remote config has no effect
            // on it.
            txtDecriptions->text =
                type == Type::ItemStamina ? "Stamina is Cooling Down\nREFILL 100% NOW?" : itemPopup.decriptions;
        }
        if (txtNothank) txtNothank->text = "NO THANK!";
    }
    if (txtDiamond) txtDiamond->text = std::to_string(itemPopup.diamond);
}

eng::Routine PopupItemDialog::CoShowNoThank() {
    co_await eng::WaitForSeconds(delayShowNoThank);
    ShowNoThank();
}

void PopupItemDialog::ShowNoThank() { SetActive(eng::Ref<eng::GameObject>(declineButton()), true); }

eng::GameObject* PopupItemDialog::declineButton() const {
    if (!txtNothank) return nullptr;
    // The label sits on the button, or is the button itself.
    eng::GameObject* label = txtNothank->gameObject();
    eng::GameObject* parent = label->parent();
    return parent && parent->GetComponent<eng::Button>() ? parent : label;
}

void PopupItemDialog::btnAdsClick() {
    if (answered_) return;
    answered_ = true;
    CloseQueueEntry();
    if (UIController* ui = UIController::Instance.get()) ui->ShowVideoAds(kind());
    if (const GameManager* gm = GameManager::Instance.get())
        SendEventFirebase::SendEvent_onclick_button_popup_item_ads(gm->gender(), kind(), "btnAdsClick");
}

void PopupItemDialog::btnDiamondClick() {
    if (answered_) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Checked again at the tap, since LoadUI changes just the picture. A refusal returns before
    // `answered_` is set, so the dialog stays open and the player can still choose the video or
    // decline.
    if (Prefs::GetDiamondCurent(gm->gender()) < itemPopup.diamond) {
        const eng::Vector3 p = transform().position();
        gm->ShowText("Not enough diamonds", p.x, p.y, p.z);
        return;
    }
    answered_ = true;
    const Prefs::Batch batch;  // the diamonds and what they bought, saved whole
    CloseQueueEntry();
    gm->DecreaseDiamond(itemPopup.diamond);
    // The day's earnings are paid out by the game manager, while boosts start through the same
    // UseItemAds call the HUD offers.
    if (kind() == Type::X5MoneyDay) gm->ReceiveDayGame(true);
    else if (UIController* ui = UIController::Instance.get()) ui->UseItemAds(kind());
    SendEventFirebase::SendEvent_onclick_button_popup_item_ads(gm->gender(), kind(), "btnDiamondClick");
    gameObject()->SetActive(false);
}

void PopupItemDialog::btnNothankClick() {
    if (answered_) return;
    answered_ = true;
    CloseQueueEntry();
    if (SoundController::Instance) SoundController::Instance->SetSoundAds(false);
    if (auto* anim = GetComponent<eng::Animator>()) anim->Play("close");
    StartCoroutine(DisbleDialog());
}

eng::Routine PopupItemDialog::DisbleDialog() {
    // Leaves time for the "close" animation before the object is switched off.
    co_await eng::WaitForSeconds(0.3f);
    if (kind() == Type::X5MoneyDay)
        videoads::ShowInterstitial([] {
            if (GameManager* gm = GameManager::Instance.get()) gm->ReceiveDayGame(false);
        });
    gameObject()->SetActive(false);
}

}  // namespace ironpulse
