/*
 * Runs the gym's achievement dialog, its badge and the daily calendar, leaving the rules to
 * Achievements and DailyCalendar. Start loads both tables, builds the achievement rows and decides
 * whether the calendar opens by itself. The listed rows serve the dialog's refresh and the badge
 * alike. For the calendar, LoadInfoDay must run before a claim, since it picks the slot in tempDay
 * that the claim button works with, and isDailyQueued remembers whether closing has to release an
 * entry of the dialog queue.
 */
#include "manage/GymManagement.h"

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "manage/DailyCalendar.h"
#include "manage/ItemAchivement.h"
#include "manage/ItemDay.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace ironpulse {

using eng::Debug;
using hudcalls::SetActive;
using Prefs = PlayerPrefsSave;

void GymManagement::Start() {
    Instance = this;
    if (animNoti) animNoti->SetEnabled(false);
    // Both tables come first: the rows are built from itemAchis, and the calendar may open further
    // down.
    LoadConfigAchivement();
    LoadConfigDaily();
    if (!instanceItemAchi) InstanceItemAchi();
    // The calendar waits for the run after the one in which the first client was chosen (a
    // second client chosen in that run reloads the gym at 2 already), and never opens by
    // itself after a fight.
    RemoteFirebase* remote = RemoteFirebase::Instance.get();
    if (remote && Prefs::FirtOpen() == 1) remote->isFirstChoiceRun = true;
    const bool held = remote && (remote->isIngame || remote->isFirstChoiceRun);
    if (Prefs::FirtOpen() == 2 && !held) ShowPopupDailyReward();
    // Comes after the popup test, so the start that finds 1 shows no calendar and only stores 2
    // for the next one.
    if (Prefs::FirtOpen() == 1) Prefs::FirtOpen(2);
}

void GymManagement::LoadConfigAchivement() {
    const RemoteFirebase* remote = RemoteFirebase::Instance.get();
    // Without the remote data the list is empty; no rows are built and the badge stays off.
    itemAchis = remote ? Achievements::Build(remote->dataItemAchivements, iconItems) : std::vector<ItemAchi>{};
}

void GymManagement::LoadConfigDaily() {
    const RemoteFirebase* remote = RemoteFirebase::Instance.get();
    dataItemDailies = remote ? remote->dataItemDailies : std::vector<DataItemDaily>{};
}

void GymManagement::InstanceItemAchi() {
    // Set before the check below, so a missing template or container is reported once and not
    // tried again by a later Start.
    instanceItemAchi = true;
    if (!prAchi || !tfContenAchi) {
        Debug::LogError("GymManagement: no achievement row template or container");
        return;
    }
    for (const ItemAchi& item : itemAchis) {
        eng::GameObject* row = eng::Instantiate(prAchi.get(), tfContenAchi.get());
        row->name = std::string("ItemAchi") + std::to_string(item.idChi);
        // Rows are stacked downwards by the number already listed: the third one sits at -rowTop -
        // 2 * rowStep.
        if (auto* rect = row->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({0, -rowTop - rowStep * static_cast<float>(listItemAchis.size())});
        row->SetActive(true);
        auto* itemRow = row->GetComponent<ItemAchivement>();
        if (!itemRow) continue;
        itemRow->SetInfo(item);
        listItemAchis.emplace_back(itemRow);
    }
    // Runs once the rows are listed, because the badge is worked out from them and not from
    // itemAchis.
    CheckNoti();
}

// ---- Achievements ------------------------------------------------------------------------------

void GymManagement::ReLoadAchivement() {
    // A closed dialog's rows are brought up to date when it opens; the badge follows every count.
    if (hudcalls::IsActive(PopupAchivement))
        for (const auto& row : listItemAchis)
            if (row) row->LoadItemAchi();
    CheckNoti();
}

void GymManagement::CheckNoti() {
    // Starts from the off state and switches on again only for a claimable row, so the badge goes
    // out after the last open claim.
    SetActive(iconNoti, false);
    if (animNoti) {
        animNoti->SetEnabled(false);
        // Stopping the animation in the middle of a swing would otherwise leave the icon tilted.
        animNoti->gameObject()->transform.localEulerAngles = {0, 0, 0};
    }
    for (const auto& row : listItemAchis) {
        if (!row || !Achievements::IsClaimable(row->itemAchi)) continue;
        SetActive(iconNoti, true);
        if (animNoti) animNoti->SetEnabled(true);
        if (hudcalls::GuidedStepWanted(Prefs::isTutAchievement()))
            hudcalls::QueueTutorial(EnumGame::TypeTutorial::Achievement);
    }
}

void GymManagement::btnAchivementClick() {
    // A value of 1 means that this click finishes the guided step: the panel goes, its queue entry
    // is released, and the stored 2 keeps later clicks from releasing another.
    if (Prefs::isTutAchievement() == 1) {
        SetActive(iconNoti, true);
        hudcalls::HideTutorialPanel();
        hudcalls::CloseQueueEntry();
        Prefs::isTutAchievement(2);
    }
    // Shown first, because ReLoadAchivement brings the rows up to date only while the dialog is
    // active.
    SetActive(PopupAchivement, true);
    ReLoadAchivement();
    const GameManager* gm = GameManager::Instance.get();
    // Without a game manager the saved client gives the gender, and the level sent is 0.
    const EnumGame::Gender gender = gm ? gm->gender()
                                       : (Prefs::CharCurent() == 1 ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny);
    // The mean of the three levels in whole numbers: 4, 5 and 5 give 14 / 3 = 4.
    SendEventFirebase::SendEvent_achievement_show(gender, gm ? (gm->lvArm + gm->lvLeg + gm->lvBody) / 3 : 0);
}

// ---- Daily rewards -----------------------------------------------------------------------------

void GymManagement::ShowPopupDailyReward() {
    if (Prefs::TotalDayClaimed() > 4) return;  // after five claims the calendar opens only from its button
    // Claim leaves this flag at 1; it has to be cleared on a new day, or the test below would keep
    // the calendar shut.
    if (!DailyCalendar::IsClaimedToday() && Prefs::IsClaimDailyReward() != 0) {
        Prefs::IsClaimDailyReward(0);
        Debug::Log("New Day");
    }
    if (Prefs::IsClaimDailyReward() != 0 || DailyCalendar::IsClaimedToday() || Prefs::isTutUpgradeSpeed() != 1) return;
    // Through the queue, like every dialog that opens by itself: the offline earnings and the
    // guided steps wait until the calendar has closed instead of opening over it.
    OpenDialogSequentially* queue = OpenDialogSequentially::instance.get();
    // Opened directly, isDailyQueued stays false, so closing the calendar releases no entry.
    if (!queue) {
        btnDailyClick();
        return;
    }
    // The queue may run this later, so the Ref is tested first. The flag is set when the entry
    // runs, not when it is added: a calendar opened from its button in the meantime does not count
    // as queued.
    queue->AddElementDialog(DialogAction::Bind(this, "ShowPopupDailyReward", [self = eng::Ref<GymManagement>(this)] {
        if (!self) return;
        self->isDailyQueued = true;
        self->btnDailyClick();
    }));
}

void GymManagement::btnDailyClick() {
    SetActive(PopupDaily, true);
    LoadInfoDay();
}

void GymManagement::DailyClosed() {
    if (!isDailyQueued) return;  // opened from its button: no queue entry is its own
    // Cleared before the release, so a claim followed by the close button gives the entry back
    // only once.
    isDailyQueued = false;
    hudcalls::CloseQueueEntry();
}

ItemDay* GymManagement::Slot(int i) const {
    // Callers must expect nullptr: for a missing group, an index out of range or a child without
    // an ItemDay.
    if (!tfGroupDay || i < 0 || i >= tfGroupDay->childCount()) return nullptr;
    return tfGroupDay->GetChild(i)->GetComponent<ItemDay>();
}

void GymManagement::LoadInfoDay() {
    // With the next slot at 2, slots 0 and 1 show as received and slot 2 becomes today's.
    const int d = DailyCalendar::NextSlot();
    for (int i = 0; i < DailyCalendar::kSlots; ++i) {
        ItemDay* slot = Slot(i);
        if (!slot) continue;
        const bool hasRow = i < static_cast<int>(dataItemDailies.size());
        // A slot without a table row is hidden rather than shown empty.
        slot->gameObject()->SetActive(hasRow);
        if (!hasRow) continue;
        const std::string icon = i < static_cast<int>(iconItemsDaily.size()) ? iconItemsDaily[i] : std::string();
        // The table counts from 0, the days shown from 1. The received mark comes after this call,
        // so filling in the slot cannot cover it.
        slot->SetInfo(dataItemDailies[static_cast<std::size_t>(i)], i + 1, icon);
        if (i < d) slot->LoadRecivedDay();
    }
    // Set even when today is already claimed, so that a press on the claim button still gets its
    // answer from Claim.
    tempDay = Slot(d);
    if (DailyCalendar::IsClaimedToday()) {
        // Opened from its button after today's claim: it says so instead of offering a claim.
        LoadBtnRecevieDayGame();
        return;
    }
    if (ItemDay* today = tempDay.get()) today->ShowDay(true);
    SetActive(btnReceive, true);
    SetActive(objReceived, false);
}

void GymManagement::btnLaimDayClick() {
    Debug::Log("click claim");
    if (!tempDay) return;
    Debug::Log("tempDay");
    hudcalls::PlayButtonSound();
    // Claim checks the day again itself, as the dialog may have been open since before an earlier
    // claim or past midnight.
    switch (DailyCalendar::Claim(dataItemDailies)) {
        case DailyCalendar::ClaimResult::Claimed:
            // tempDay is still the slot just paid, although NextSlot has already moved on.
            tempDay->ShowDay(false);
            LoadBtnRecevieDayGame();
            SetActive(PopupDaily, false);
            // The dialog was hidden directly, without CoClose, so the queue entry has to be
            // released here.
            DailyClosed();
            return;
        case DailyCalendar::ClaimResult::AlreadyClaimedToday:
            hudcalls::ShowNotice("Come back tomorrow");
            LoadBtnRecevieDayGame();
            return;
        // The dialog stays open and unchanged; Claim has logged the missing row.
        case DailyCalendar::ClaimResult::NoReward: return;
    }
}

void GymManagement::LoadBtnRecevieDayGame() {
    SetActive(btnReceive, false);
    SetActive(objReceived, true);
    if (txtReciveDay) txtReciveDay->text = "RECEIVED";
    const int d = DailyCalendar::NextSlot();
    // Right after the fifth slot the next one is the first again: the whole week shows received.
    const int received = d == 0 && Prefs::TotalDayClaimed() > 0 ? DailyCalendar::kSlots : d;
    for (int i = 0; i < received; ++i)
        if (ItemDay* slot = Slot(i)) slot->LoadRecivedDay();
}

void GymManagement::btnCloseClick(eng::GameObject* dialog) {
    if (!dialog) return;
    if (auto* anim = dialog->GetComponent<eng::Animator>()) anim->Play("close");
    Debug::Log("close");
    // Handed over as a Ref, because the dialog may be destroyed during the wait.
    StartCoroutine(CoClose(eng::Ref<eng::GameObject>(dialog)));
}

eng::Routine GymManagement::CoClose(eng::Ref<eng::GameObject> dialog) {
    // Leaves the "close" animation time to play, since hiding the object at once would cut it off.
    co_await eng::WaitForSeconds(0.3f);
    if (!dialog) co_return;
    dialog->SetActive(false);
    Debug::Log("close ok");
    // Only the calendar may release the calendar's entry; other dialogs close through here too.
    if (dialog.get() == PopupDaily.get()) DailyClosed();
}

}  // namespace ironpulse
