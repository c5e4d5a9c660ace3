/*
 * Shows one achievement as locked, claimable or finished, and claims its reward. Each redraw takes
 * a fresh view from Achievements, switches on the marks of one state and then has GymManagement
 * recheck its badge. While enabled, the row also listens for achievement events and redraws on
 * those that carry its own id.
 */
#include "manage/ItemAchivement.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "data/PlayerPrefsSave.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/GameManager.h"
#include "manage/GymManagement.h"
#include "ui/HudHelpers.h"

namespace ironpulse {

using hudcalls::SetActive;

void ItemAchivement::SetInfo(const ItemAchi& item) {
    itemAchi = item;
    if (icon) icon->sprite = item.spIcon;
    LoadItemAchi();
}

void ItemAchivement::LoadItemAchi() {
    // Everything goes off first, so the branches below only turn on their own marks. Without this,
    // a row moving from locked to claimable would show both buttons.
    SetActive(effIcon, false);
    SetActive(recived, false);
    SetActive(btnRecive, false);
    SetActive(btnLock, false);
    const AchievementView v = Achievements::ViewOf(itemAchi);
    if (txtName) txtName->text = v.name;
    if (txtPriceLock) txtPriceLock->text = std::to_string(v.reward);
    if (txtPriceRecive) txtPriceRecive->text = std::to_string(v.reward);
    if (txtMission) txtMission->text = v.mission;
    if (imgFill) eng::DOFillAmount(imgFill.get(), v.fill, 0.1f);
    // The fill is tested before the finished flag. A fill of 0.8 shows the lock whatever the flag
    // says; from 1 up, the flag chooses between the finished mark and the claim button.
    if (v.fill < 1) SetActive(btnLock, true);
    else if (v.finished) SetActive(recived, true);
    else {
        SetActive(btnRecive, true);
        SetActive(effIcon, true);
    }
    if (GymManagement* gym = GymManagement::Instance.get()) gym->CheckNoti();
}

void ItemAchivement::btnLockClick() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const eng::Vector3 at = gameObject()->transform.position();
    gm->ShowText("Please complete the mission", at.x, at.y, at.z);
}

void ItemAchivement::btnReciveClick() {
    hudcalls::PlayButtonSound();
    // The claim posts OnUpDateAchive, which refreshes this row with every other.
    if (Achievements::Claim(itemAchi)) SetActive(recived, true);
    // Runs whether or not the claim succeeded, and sets the marks again from a fresh view.
    LoadItemAchi();
}

void ItemAchivement::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(EventID::OnUpDateAchive,
                                                  MakeCallback(this, &ItemAchivement::OnUpDateAchiveHandle));
}

void ItemAchivement::OnDisable() {
    // Testing HasInstance first keeps a row that is disabled after the dispatcher has gone from
    // calling Instance() without one.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnUpDateAchive,
                                                    MakeCallback(this, &ItemAchivement::OnUpDateAchiveHandle));
}

void ItemAchivement::OnUpDateAchiveHandle(const std::any& payload) {
    const MessagerAchivement& msg = PayloadAs<MessagerAchivement>(payload);
    if (msg.idAchivement == itemAchi.idChi && !PlayerPrefsSave::CheckCompliteMission(itemAchi.idChi)) LoadItemAchi();
}

}  // namespace ironpulse
