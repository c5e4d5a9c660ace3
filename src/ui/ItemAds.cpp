/*
 * Offers fly-in items in a repeating loop and turns items and rewarded videos into payments and
 * timed boosts. ShowVideoAds numbers a video and stores its kind; the callbacks then settle it
 * once, with the full reward through GrantVideoReward or with PaySingle. Fly-in kinds go on to
 * UseItemAds, where the timed ones share a single countdown panel. While that panel shows, the
 * loop offers nothing; when its fill runs out, the panel closes and the loop starts afresh.
 */
#include "ui/ItemAds.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"
#include "ui/HudHelpers.h"
#include "ui/MouseDownItemAds.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/PopupOfflineEarning.h"
#include "ui/PopupItemDiamond.h"
#include "ui/PopupItemDialog.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/VideoAds.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;
using Type = EnumGame::TypeRewardVideoAd;
using namespace hudcalls;

namespace {

void SetSoundAds(bool muted) {
    if (SoundController::Instance) SoundController::Instance->SetSoundAds(muted);
}

ResourceBars* Bars() {
    UIController* ui = UIController::Instance.get();
    return ui ? ui->resourceBars.get() : nullptr;
}

// Null for a missing group, an index out of range or a child without the component, so callers can
// loop or pick without checks of their own.
MouseDownItemAds* ItemAt(eng::GameObject* group, int i) {
    if (!group || i < 0 || i >= group->childCount()) return nullptr;
    return group->GetChild(i)->GetComponent<MouseDownItemAds>();
}

// The fly-in kind that a reward kind stands for.
Type ItemKindOf(Type type) {
    // Full refills and fly-in refills are separate reward kinds, but only the fly-in kinds are
    // compared with the items; any other kind passes through unchanged.
    if (type == Type::FullStamina) return Type::ItemStamina;
    if (type == Type::FullWater) return Type::ItemWater;
    return type;
}

}  // namespace

GameManager* ItemAds::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

// ---- Fly-in items ----------------------------------------------------------------------------

void ItemAds::ScheduleItemAds(float delay) { StartCoroutine(CoShowItemAdsLater(delay)); }

// Goes through ShowItemAds, so if a loop is already running when the delay ends, it is replaced
// and not doubled.
eng::Routine ItemAds::CoShowItemAdsLater(float delay) {
    co_await eng::WaitForSeconds(delay);
    ShowItemAds();
}

// Keeps a single loop alive: the old one is stopped before its handle is overwritten, or two loops
// would show and hide items against each other. A restart also begins the waiting time anew.
void ItemAds::ShowItemAds() {
    StopCoroutine(delayAds);
    delayAds = StartCoroutine(DelayShowItemAds());
}

eng::Routine ItemAds::DelayShowItemAds() {
    while (true) {
        // Looked up on each turn, because the manager may have changed or gone during the wait
        // below.
        GameManager* gm = manager();
        const int count = tfGroupItem ? tfGroupItem->childCount() : 0;
        if (gm && count > 0) {
            // A low bar decides the item, water before stamina. With a full water time of 200, a
            // level of 60 or less picks child 0, even when stamina is low too; only above that is
            // stamina looked at.
            const EnumGame::Gender g = gm->gender();
            if (Prefs::_GetWater(g) <= 0.3f * static_cast<float>(gm->timeFullWater)) rd = 0;
            else if (Prefs::_GetStamina(g) <= 0.3f * gm->timeFullStamina) rd = 1;
            // The others share the rest; a scene with fewer than three items offers the last.
            else rd = count > 2 ? eng::World::Get().random.Range(2, count) : count - 1;
            // The previous item goes even when a boost is running; in that case no new one
            // replaces it and the loop just waits for its next turn.
            DisbleAllItemAds();
            if (!boostCountdownShowing())
                if (MouseDownItemAds* item = ItemAt(tfGroupItem.get(), rd)) {
                    item->gameObject()->SetActive(true);
                    item->StartMove();
                }
        }
        co_await eng::WaitForSeconds(gm ? gm->timeDelayShowItemAds : 60.f);
    }
}

bool ItemAds::boostCountdownShowing() const { return IsActive(uiUseItem); }

void ItemAds::DisbleAllItemAds() {
    if (!tfGroupItem) return;
    for (int i = 0; i < tfGroupItem->childCount(); ++i) tfGroupItem->GetChild(i)->SetActive(false);
}

// Hides by kind and not by index, so it doesn't depend on the order of the children, unlike the
// choice in DelayShowItemAds.
void ItemAds::DisbleItemAds(Type type) {
    if (!tfGroupItem) return;
    const Type kind = ItemKindOf(type);
    for (int i = 0; i < tfGroupItem->childCount(); ++i)
        if (MouseDownItemAds* item = ItemAt(tfGroupItem.get(), i); item && item->typePopupItem == kind)
            item->gameObject()->SetActive(false);
}

// ---- Rewards and boosts ----------------------------------------------------------------------

void ItemAds::UseItemAds(Type type) {
    Debug::Log(std::string("UseItemAds ") + Name(type));
    UIController* ui = UIController::Instance.get();
    GameManager* gm = manager();
    // Refills and diamonds restart the offer loop here; the three timed boosts do so inside
    // ShowInfoUseItemAds.
    switch (type) {
        case Type::FullStamina:
        case Type::ItemStamina:
            if (ui) ui->FullStamina();
            ShowItemAds();
            break;
        case Type::FullWater:
            if (ui) ui->FullWater();
            ShowItemAds();
            break;
        case Type::ItemAutoTap: UseItemFlyAutoTap(); break;
        case Type::ItemWater: UseItemFlyWater(); break;
        case Type::ItemX2MoneyPlay: UseItemFlyX2Money(); break;
        case Type::RewardDiamond:
            if (gm) gm->AddDiamond(currentDiamondReward);
            ShowItemAds();
            break;
        default: break;
    }
    // Comes last so that the used item is hidden after the restart of the loop; FullStamina and
    // FullWater hide their fly-in counterparts too.
    DisbleItemAds(type);
}

// Fills the bar and stops its loop for the length of the boost. CoEndWaterBoost waits the same
// time as the countdown panel, then has the bar updated again.
void ItemAds::UseItemFlyWater() {
    if (UIController* ui = UIController::Instance.get()) ui->FullWater();
    if (ResourceBars* bars = Bars()) bars->StopWaterLoop();
    GameManager* gm = manager();
    StartCoroutine(CoEndWaterBoost(gm ? static_cast<float>(gm->timeUseItemAdsWater) : 180.f));
    ShowInfoUseItemAds(Type::ItemWater);
}

eng::Routine ItemAds::CoEndWaterBoost(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    if (UIController* ui = UIController::Instance.get()) ui->UpdateFillWater();
}

void ItemAds::UseItemFlyX2Money() {
    if (GameManager* gm = manager()) gm->UseX2MoneyPlay();
    ShowInfoUseItemAds(Type::ItemX2MoneyPlay);
}

void ItemAds::UseItemFlyAutoTap() {
    if (GameManager* gm = manager()) gm->UseAutotap();
    ShowInfoUseItemAds(Type::ItemAutoTap);
}

// One panel serves all timed boosts, so a new boost takes over the panel, the fill and the clock
// of the one before.
void ItemAds::ShowInfoUseItemAds(Type type) {
    ShowItemAds();
    SetActive(uiUseItem, true);
    // The earlier boost's tween must go first: its completion would close the panel while the new
    // boost is still counting.
    fillTween_.Kill();
    if (imgFill) imgFill->fillAmount = 1;
    ResourceBars* bars = Bars();
    // Cleared for each boost and set again only for water, so an x2 boost that follows a water
    // boost does not keep the water look.
    if (bars) bars->SetWaterBoost(false);
    GameManager* gm = manager();
    // Pairs each image with its sprite name, so an image that isn't set is skipped without holding
    // up the others.
    auto look = [this](const std::string& icon, const std::string& bg, const std::string& fill, const char* name) {
        for (auto [image, sprite] : {std::pair{iconItem.get(), &icon}, {bgFill.get(), &bg}, {imgFill.get(), &fill}})
            if (image) {
                image->sprite = *sprite;
                image->SetNativeSize();
            }
        if (txtItemName) txtItemName->text = name;
    };
    float duration = 0;
    switch (type) {
        case Type::ItemAutoTap:
            look(spItemAutotap, spBgAutotap, spImgAutotap, "AUTO");
            duration = gm ? static_cast<float>(gm->timeUseItemAdsAutoTap) : 30.f;
            break;
        case Type::ItemWater:
            look(spItemWater, spBgWater, spImgWater, "WATER");
            if (bars) bars->SetWaterBoost(true);
            duration = gm ? static_cast<float>(gm->timeUseItemAdsWater) : 180.f;
            break;
        case Type::ItemX2MoneyPlay:
            look(spItemX2, spBgFillItemX2, spImgFillItemX2, "x2");
            duration = gm ? static_cast<float>(gm->timeUseItemAdsX2Money) : 30.f;
            break;
        default: return;
    }
    // Two clock routines would write different times into the same text.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(CoCountdownTime(duration));
    if (!imgFill) return;
    const bool water = type == Type::ItemWater;
    eng::Ref<ItemAds> self(this);
    // This tween, not the clock routine, ends the boost on screen: the routine only writes the
    // text. The panel is hidden before ShowItemAds, since the loop offers nothing while it shows.
    // The reference is tested because the component may be gone by then.
    fillTween_ = eng::DOFillAmount(imgFill.get(), 0.f, duration).SetEase(eng::Ease::Linear).OnComplete([self, water] {
        if (!self) return;
        SetActive(self->uiUseItem, false);
        if (water)
            if (ResourceBars* b = Bars()) b->SetWaterBoost(false);
        self->ShowItemAds();
    });
    Debug::Log("imgFill " + Util::FloatText(imgFill->fillAmount));
}

namespace {
// "m:ss", as a countdown reads.
std::string ClockText(int seconds) {
    // Pads seconds below ten: 65 gives "1:05", 125 gives "2:05" and 30 gives "0:30".
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace

// The seconds left of the running boost, rounded up so "0:00" shows only at its very end.
eng::Routine ItemAds::CoCountdownTime(float seconds) {
    // The end is fixed once and the time left is measured against it, so waits that run late do
    // not add up.
    const float end = eng::Time::time() + seconds;
    for (float left = seconds; left > 0; left = end - eng::Time::time()) {
        const int whole = static_cast<int>(std::ceil(left));
        if (txtTimeItem) txtTimeItem->text = ClockText(whole);
        // With 29.3 left the text reads "0:30" and the wait is 29.3 - 29 = 0.3; with exactly 30
        // left it is 1. In the last second, 0.4 left shows "0:01" and waits 0.4.
        co_await eng::WaitForSeconds(left - static_cast<float>(whole - 1));  // to the next whole second
    }
    if (txtTimeItem) txtTimeItem->text = ClockText(0);
}

// ---- Rewarded videos -------------------------------------------------------------------------

void ItemAds::ShowVideoAds(Type type) {
    // The callbacks carry no kind of their own; they read it from here, so it is set before the
    // video is asked for.
    typeReward = static_cast<int>(type);
    SetSoundAds(true);
    Debug::Log(std::string("ads reward diamond ") + Name(type));
    // Each show gets its own number: late or repeated callbacks of an earlier video,
    // or a second reward of this one, change nothing.
    const unsigned serial = ++videoSerial_;
    // Reopened before the request, so that a callback finds the new video unsettled however soon
    // it arrives.
    videoSettled_ = false;
    videoRewarded_ = false;
    eng::Ref<ItemAds> self(this);
    // With videos 4 and 5 asked for in turn, a late close of video 4 finds serial 5 and is
    // dropped, leaving sound, popups and payment alone.
    auto current = [self, serial] { return self && self->videoSerial_ == serial; };
    videoads::ShowRewardedVideo([self, current] { if (current()) self->OnCompliteAds(); },
                                [self, current] { if (current()) self->OnCloseAds(); },
                                [self, current] { if (current()) self->OnFailedAds(); });
    SendEventFirebase::SendEvent_videoads_click();
}

void ItemAds::OnCompliteAds() {
    // Sound and popup are restored before the settled test, so a repeated callback still tidies up
    // but pays nothing.
    SetSoundAds(false);
    SetActive(panelPopupItem, false);
    if (videoSettled_) return;  // paid already (or closed unpaid): never twice
    videoSettled_ = true;
    videoRewarded_ = true;
    const Prefs::Batch batch;  // the reward and what it sets, saved whole
    GrantVideoReward(static_cast<Type>(typeReward));
}

// Hands out the full reward by kind. The caller has already marked the video as settled; nothing
// in here guards against a second payment.
void ItemAds::GrantVideoReward(Type type) {
    GameManager* gm = manager();
    UIController* ui = UIController::Instance.get();
    switch (type) {
        // Fills the bar directly, without UseItemAds, so the offer loop keeps its current wait.
        case Type::FullStamina:
            if (ui) ui->FullStamina();
            break;
        case Type::FullWater:
            if (ui) ui->FullWater();
            break;
        case Type::ItemAutoTap:
        case Type::ItemStamina:
        case Type::ItemWater:
        case Type::ItemX2MoneyPlay: UseItemAds(type); break;
        case Type::X5MoneyDay:
            if (gm) gm->ReceiveDayGame(true);
            break;
        case Type::RewardMoney:
            if (gm) {
                gm->ShowCoinBlast(0.1f);
                gm->AddMoneyAds();
            }
            if (adsRewardCoin)
                if (auto* slide = adsRewardCoin->GetComponent<UIAnimations>()) slide->AdsHide();
            break;
        case Type::RewardDiamond:
            SetActive(popupItemDiamond, false);
            Debug::Log("ads reward diamond");
            // Pays currentDiamondReward, the amount stored when the offer was opened.
            UseItemAds(Type::RewardDiamond);
            break;
        case Type::OfflineEarning:
            if (PopupOfflineEarning* offline = PopupOfflineEarning::Instance.get()) offline->OnVideoRewarded();
            break;
        default: break;
    }
}

// Also runs after a rewarded video, where it only tidies up. If the close comes first, it settles
// the video, and a reward callback that follows pays nothing.
void ItemAds::OnCloseAds() {
    SetSoundAds(false);
    SetActive(panelPopupItem, false);
    Debug::Log("OnCloseAds()");
    const Type type = static_cast<Type>(typeReward);
    if (type == Type::RewardMoney && adsRewardCoin)
        if (auto* slide = adsRewardCoin->GetComponent<UIAnimations>()) slide->AdsHide();
    if (type == Type::RewardDiamond) SetActive(popupItemDiamond, false);
    if (videoSettled_) return;
    // Closed without its reward: the day and the time away still pay their single amount.
    videoSettled_ = true;
    PaySingle(type);
}

// Only these two kinds have a plain amount that is due without a video; for the others, a video
// that is closed or fails pays nothing.
void ItemAds::PaySingle(TypeRewardVideoAd type) {
    if (type == Type::X5MoneyDay)
        if (GameManager* gm = manager()) gm->ReceiveDayGame(false);
    if (type == Type::OfflineEarning)
        if (PopupOfflineEarning* offline = PopupOfflineEarning::Instance.get()) offline->OnClose();
}

// A failed video counts like one closed early: the same single amount is paid, under the same
// flag, so a failure followed by a close pays once.
void ItemAds::OnFailedAds() {
    SetActive(panelPopupItem, false);
    const Type type = static_cast<Type>(typeReward);
    if (type == Type::RewardDiamond) SetActive(popupItemDiamond, false);
    if (!videoSettled_) {
        videoSettled_ = true;
        PaySingle(type);
    }
    SetSoundAds(false);
}

// ---- Popups ----------------------------------------------------------------------------------

void ItemAds::ShowPopupItem(Type type) {
    if (type == Type::X5MoneyDay)
        if (UIController* ui = UIController::Instance.get()) PlayParticle(ui->fx_confetti);
    SetActive(panelPopupItem, true);
    if (popupItemDialog) popupItemDialog->Open(type);
}

void ItemAds::ShowPopupItemQueued(Type type) {
    OpenDialogSequentially* queue = OpenDialogSequentially::instance.get();
    // Without a queue the popup opens at once, so the offer is not lost.
    if (!queue) {
        ShowPopupItem(type);
        return;
    }
    queue->AddElementDialog(DialogAction::Bind(this, std::string("ShowPopupItem") + Name(type),
                                               [self = eng::Ref<ItemAds>(this), type] {
                                                   // The entry may wait behind other dialogs, so it
                                                   // holds a reference and tests it when its turn
                                                   // comes.
                                                   if (self) self->ShowPopupItem(type);
                                               }));
}

void ItemAds::ShowDiamondOffer(int type) {
    SetActive(popupItemDiamond, true);
    // The stored amount changes only when the popup returns one; otherwise the earlier amount
    // stays and is what a diamond video would pay.
    if (itemDiamond)
        if (const std::optional<int> reward = itemDiamond->SetDiamondReward(type)) currentDiamondReward = *reward;
}

// Changes the label only; the coins themselves are paid by the manager's AddMoneyAds when the
// video is rewarded.
void ItemAds::UpdateMoneyAdsReward(double money) {
    if (txtAdsRewardCoin) txtAdsRewardCoin->text = Util::Convert(money);
}

void ItemAds::btnMoneyAdsClick() {
    Debug::Log("btnMoneyAdsClick");
    ShowVideoAds(Type::RewardMoney);
    if (GameManager* gm = manager()) SendEventFirebase::SendEvent_reward_money_amount(gm->gender());
}

void ItemAds::OnClickButtonDiamond() {
    ShowDiamondOffer(1);
    if (GameManager* gm = manager()) SendEventFirebase::SendEvent_buy_gem_popup_show(gm->gender());
}

}  // namespace ironpulse
