#pragma once
// The gym's achievement and daily-reward dialogs. The rules themselves are game-level actions
// (Achievements, DailyCalendar): this component builds the rows and slots, shows what the rules
// say, and opens the calendar by itself on a new day.
#include <string>
#include <vector>

#include "data/records/DataItemDaily.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "manage/Achievements.h"

namespace ironpulse {

class ItemAchivement;
class ItemDay;

class GymManagement : public eng::Behaviour<GymManagement> {
public:
    static inline eng::Ref<GymManagement> Instance;

    // ---- Achievements ----
    eng::Ref<eng::GameObject> PopupAchivement;  // the dialog's root
    eng::Ref<eng::GameObject> tfContenAchi;     // the rows' container
    eng::Ref<eng::GameObject> prAchi;           // the row template
    float rowStep = 210;                        // rows stand this far apart
    float rowTop = 0;                           // the first row's distance from the top
    std::vector<std::string> iconItems;         // by TypeAchivement value
    std::vector<ItemAchi> itemAchis;
    std::vector<eng::Ref<ItemAchivement>> listItemAchis;
    eng::Ref<eng::GameObject> iconNoti;  // the HUD badge: something can be claimed
    eng::Ref<eng::Animator> animNoti;
    bool instanceItemAchi = false;

    // ---- Daily rewards ----
    eng::Ref<eng::GameObject> PopupDaily;  // the dialog's root
    eng::Ref<eng::GameObject> tfGroupDay;  // the five slots
    std::vector<std::string> iconItemsDaily;
    std::vector<DataItemDaily> dataItemDailies;
    eng::Ref<eng::GameObject> btnReceive, objReceived;
    eng::Ref<eng::Text> txtReciveDay;
    eng::Ref<ItemDay> tempDay;
    bool isDailyQueued = false;  // the calendar on screen was opened by the dialog queue

    void Start() override;

    void ReLoadAchivement();
    void CheckNoti();
    void btnAchivementClick();
    void btnDailyClick();
    void btnLaimDayClick();
    void btnCloseClick(eng::GameObject* dialog);
    void ShowPopupDailyReward();
    void LoadInfoDay();
    void LoadBtnRecevieDayGame();
    void LoadConfigAchivement();
    void LoadConfigDaily();
    void InstanceItemAchi();

private:
    eng::Routine CoClose(eng::Ref<eng::GameObject> dialog);
    ItemDay* Slot(int i) const;
    // The calendar has closed (claimed or shut): a queued one lets the queue open its next dialog.
    void DailyClosed();
};

}  // namespace ironpulse
