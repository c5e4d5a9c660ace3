/*
 * Gives the HUD's panels calls into the live singletons that look their target up afresh and do
 * nothing, or answer false, when it is absent. GuidedStepWanted tells whether a guided step may
 * start, and QueueTutorial hands that step to the dialog queue, which loads it through the
 * tutorial manager once its turn comes.
 */
#include "ui/HudHelpers.h"

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "manage/GymManagement.h"
#include "services/SoundController.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/PopupWeightControll.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace ironpulse::hudcalls {

void PlayButtonSound() {
    if (SoundController::Instance) SoundController::Instance->PlaySound(2);
}

bool TutorialPanelShowing() {
    TutorialManager* tut = TutorialManager::Instance.get();
    return tut && tut->panelTutorial && tut->panelTutorial->activeSelf();
}

void HideTutorialPanel() {
    if (TutorialManager* tut = TutorialManager::Instance.get()) SetActive(tut->panelTutorial, false);
}

void CloseQueueEntry() {
    if (OpenDialogSequentially::instance) OpenDialogSequentially::instance->CloseDialog();
}

// A panel counts only while its whole parent chain is active, so one left on under a hidden parent
// does not hold a step back.
bool HudDialogOnScreen() {
    if (const UIController* ui = UIController::Instance.get())
        for (const auto* panel : {&ui->panelSetting, &ui->panelBGBodyScore, &ui->panelCongratulations,
                                  &ui->panelPopupBuyEx, &ui->popupQuit, &ui->popupFight, &ui->panelStore,
                                  &ui->panelRooms})
            if (IsActive(*panel)) return true;
    if (const GymManagement* gym = GymManagement::Instance.get())
        if (IsActive(gym->PopupAchivement) || IsActive(gym->PopupDaily)) return true;
    const PopupWeightControll* weight = PopupWeightControll::Instance.get();
    return weight && weight->isShow && IsActive(weight->popupWeight);
}

bool GuidedStepWanted(int flag) {
    const UIController* ui = UIController::Instance.get();
    // The flag and the preference are tested first; the walk over the dialogs runs only when
    // everything before it has passed.
    return flag == 0 && PlayerPrefsSave::isShowTutorial() == 1 && ui && ui->isShow && !TutorialPanelShowing() &&
           !HudDialogOnScreen();
}

void QueueTutorial(EnumGame::TypeTutorial type) {
    OpenDialogSequentially* queue = OpenDialogSequentially::instance.get();
    UIController* owner = UIController::Instance.get();
    if (!queue || !owner) return;
    eng::Debug::Log("AddElementDialog");
    // The tutorial manager is looked up when the entry runs, not here: it may have gone while the
    // step waited.
    queue->AddElementDialog(DialogAction::Bind(owner, std::string("LoadTutorial") + Name(type), [type] {
        if (TutorialManager::Instance) TutorialManager::Instance->LoadTutorial(type);
    }));
}

void ShowNotice(const std::string& text) {
    if (UIController* ui = UIController::Instance.get()) ui->ShowNotice(text);
}

}  // namespace ironpulse::hudcalls
