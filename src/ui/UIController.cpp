/*
 * Ties the HUD's buttons, counters and events to the components that do the work. Many methods
 * only forward to a helper such as upgradePanel, resourceBars or itemAds, and without that helper
 * do nothing or return a neutral value. Awake publishes the instance, OnEnable and OnDisable pair
 * the event listeners, and Start shows the main UI, settles the last fight's result and staggers
 * the opening popups. LoadStart fills the whole HUD and picks the accessory data for the active
 * client. The shop, badge and fight code then share that data and the opponent list chosen in
 * Start.
 */
#include "services/ToastFactoryAndroid.h"
#include "ui/UIController.h"

#include "manage/GymManagement.h"
#include "core/UIAnimation.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "fight/PopupFighting.h"
#include "gym/Exercise.h"
#include "gym/NewExerciseDialog.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "services/AdCallbacks.h"
#include "ui/ExerciseList.h"
#include "ui/FloatingTexts.h"
#include "ui/HudBadges.h"
#include "ui/HudHelpers.h"
#include "ui/ItemAds.h"
#include "ui/PopupOfflineEarning.h"
#include "ui/PopupWeightControll.h"
#include "ui/ResourceBars.h"
#include "ui/TutorialManager.h"
#include "ui/UpgradePanel.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;
using namespace hudcalls;

// The game manager's answer wins. Without one the saved character decides: 1 is female and any
// other value is MaleScrawny, so the balances can be read before a manager is set.
UIController::Gender UIController::ActiveGender() const {
    if (gameManager) return gameManager->gender();
    return Prefs::CharCurent() == 1 ? Gender::Female : Gender::MaleScrawny;
}

// Integer average of the three body parts, rounded down: levels 4, 4 and 3 give 11 / 3 = 3, and
// the result becomes 4 only when the sum reaches 12. Without a game manager it is 0.
int UIController::CharLevel() const {
    return gameManager ? (gameManager->lvLeg + gameManager->lvBody + gameManager->lvArm) / 3 : 0;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void UIController::Awake() {
    Instance = this;
    // The fight camera starts off; OnClickButtonFight turns it on together with the match popup.
    SetActive(cameraFight, false);
}

// Each registration here needs its counterpart in OnDisable, or the dispatcher would keep calling
// a disabled HUD.
void UIController::OnEnable() {
    EventDispatcher* d = EventDispatcher::Instance();
    d->RegisterListener(EventID::OnUpdateMoney, MakeCallback(this, &UIController::UpdateUIMoney));
    d->RegisterListener(EventID::OnUpdateDiamond, MakeCallback(this, &UIController::UpdateUIDiamond));
    d->RegisterListener(EventID::OnShowUiMain, MakeCallback(this, &UIController::OnShowUiMainHandle));
}

void UIController::OnDisable() {
    // Asked before Instance(), since the dispatcher may already be gone when the HUD is disabled,
    // and then there is nothing to remove.
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher* d = EventDispatcher::Instance();
    // The callbacks are built anew, so the object and method must be the same pair that OnEnable
    // registered.
    d->RemoveListener(EventID::OnUpdateMoney, MakeCallback(this, &UIController::UpdateUIMoney));
    d->RemoveListener(EventID::OnUpdateDiamond, MakeCallback(this, &UIController::UpdateUIDiamond));
    d->RemoveListener(EventID::OnShowUiMain, MakeCallback(this, &UIController::OnShowUiMainHandle));
}

void UIController::Start() {
    StartCoroutine(CoStartSchedule());
    UpdateUIMoney();
    // The opening goes through the same event as later shows and hides, so OnShowUiMainHandle is
    // the one place that applies it. The listener is already registered, because OnEnable runs
    // before Start.
    EventDispatcherExtension::PostEvent(this, EventID::OnShowUiMain, std::any(true));
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) {
        // The ladder follows the saved character. Without the remote data it stays as it was, and
        // OnClickButtonFight refuses to open a match while it is empty.
        dataOpponents = Prefs::CharCurent() == 1 ? remote->dataOpponentsFemale : remote->dataOpponentsMale;
        // The fight leaves its result in these flags. Each is cleared before its reward is given,
        // so one fight pays out once: a loss refills the water and starts the auto-tap boost, a
        // win plays the coin blast.
        if (remote->isFightLose) {
            remote->isFightLose = false;
            FullWater();
            UseItemAds(TypeRewardVideoAd::ItemAutoTap);
        }
        if (remote->isFightWin) {
            remote->isFightWin = false;
            if (gameManager) gameManager->ShowCoinBlast(0.3f);
        }
    }
}

// The waits add up: the welcome check comes after about 0.05 seconds, the diamonds after 0.1 and
// the offline earnings after 0.5.
eng::Routine UIController::CoStartSchedule() {
    co_await eng::WaitForSeconds(0.05f);
    ShowDialogCustomer();
    co_await eng::WaitForSeconds(0.05f);
    UpdateUIDiamond();
    co_await eng::WaitForSeconds(0.4f);
    CheckOfflineEarning();
}

void UIController::ShowDialogCustomer() {
    // A saved value of 0 stands for the first start; any other value skips the welcome.
    if (Prefs::FirtOpen() == 0 && TutorialManager::Instance) TutorialManager::Instance->ShowTutWelcome();
}

void UIController::Update() {
    // While a name is being typed its letters are text, not shortcuts.
    eng::GameObject* focused = eng::World::Get().events().currentSelected();
    // Returns before the Escape check too, so no key handled below acts while an input field has
    // the focus.
    if (focused && focused->GetComponent<eng::InputField>()) return;
    // Ignored while an ad covers the game, so a press meant for the ad does not open the quit
    // popup underneath.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && !AdOnScreen()) {
        if (popupQuit) SetActive(popupQuit, true);
    }
    // Everything below is reachable only with devControls on.
    if (!devControls) return;
    // Development shortcuts: the boosts as if their video had been watched.
    if (eng::Input::GetKeyDown(eng::KeyCode::B)) UseItemAds(TypeRewardVideoAd::ItemWater);
    if (eng::Input::GetKeyDown(eng::KeyCode::N)) UseItemAds(TypeRewardVideoAd::ItemAutoTap);
    if (eng::Input::GetKeyDown(eng::KeyCode::M)) UseItemAds(TypeRewardVideoAd::ItemX2MoneyPlay);
    if (eng::Input::GetKeyDown(eng::KeyCode::T) && ToastFactoryAndroid::Instance)
        ToastFactoryAndroid::Instance->SendToastyToast("Keep training: your client is getting stronger!");
}

// Fills the HUD in dependency order: the exercise list is built before its default exercise is
// played, and the accessory data is chosen before CheckShopNoti hands it to the badges.
void UIController::LoadStart() {
    if (itemAds) SetActive(itemAds->adsRewardCoin, true);
    UpdateUIMoney();
    UpdateUIDiamond();
    UpdateFillWater();
    UpdateFillStamina();
    UpdateDayGame();
    InstanceGroupEx();
    PlayExerciseDefault();
    UpdateWeight();
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get())
        dataItemAccs = ActiveGender() == Gender::Female ? remote->dataItemAccsGirl : remote->dataItemAccsBoy;
    // Must come after the choice above; run earlier, the badges would be given the previous
    // client's accessories or none.
    CheckShopNoti();
    if (itemAds) itemAds->ScheduleItemAds(10.f);
}

// ---- Counters --------------------------------------------------------------------------------

void UIController::UpdateUIMoney() {
    if (txtMoney) {
        txtMoney->text = Util::Convert(Prefs::GetMoneyCurent(ActiveGender()));
        // The pop animation is optional: a label without the component still gets its new text.
        if (auto* pop = txtMoney->GetComponent<UIAnimations>()) pop->scalingToShow();
    }
    if (uIAnimationsIconMoney) uIAnimationsIconMoney->scalingToShow();
    // Every money refresh also reloads the upgrade panel, so a caller that changes the balance
    // needs only this method or its event.
    LoadUIUpgrate();
}

void UIController::UpdateUIDiamond() {
    if (txtDiamond) {
        txtDiamond->text = Util::Convert(Prefs::GetDiamondCurent(ActiveGender()));
        if (auto* pop = txtDiamond->GetComponent<UIAnimations>()) pop->scalingToShow();
    }
    if (uIAnimationsIconDiamond) uIAnimationsIconDiamond->scalingToShow();
    if (gameManager) gameManager->PlayEffectDiamondUI();
}

// ---- Forwards: upgrades ----------------------------------------------------------------------

void UIController::LoadUISpeedWeight(Exercise* exercise) { if (upgradePanel) upgradePanel->LoadUISpeedWeight(exercise); }
void UIController::LoadUIUpgrate() { if (upgradePanel) upgradePanel->LoadUIUpgrate(); }
void UIController::LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type) {
    if (upgradePanel) upgradePanel->LoadUiBtnUpgrate(isLock, isMaxlv, type);
}
// With no game manager the cost methods return 0, which then means "no answer" and not a price.
double UIController::GetCostSpeed(TypeExercise t, int lv) { return gameManager ? gameManager->GetCostSpeed(t, lv) : 0; }
double UIController::GetCostWeight(TypeExercise t, int lv) { return gameManager ? gameManager->GetCostWeight(t, lv) : 0; }
// The string argument is ignored, so the cost is the same whatever is passed.
double UIController::GetCostMaxWeighSpeed(const std::string&) { return gameManager ? gameManager->GetCostMaxWeighSpeed() : 0; }
int UIController::GetLevelEx(Exercise* exercise) { return upgradePanel ? upgradePanel->GetLevelEx(exercise) : 0; }
// These three lookups are static and work even before gameManager is set.
int UIController::GetTopLvGroup(int idGroup) { return GameManager::GetTopLvGroup(idGroup); }
int UIController::GetMaxLvGroup(int idGroup) { return GameManager::GetMaxLvGroup(idGroup); }
int UIController::GetLvStartGroup(int idGroup) { return GameManager::GetLvStartGroup(idGroup); }
float UIController::GetFill(int lv) { return UpgradePanel::GetFill(lv); }
void UIController::btnSpeedUpdate() { if (upgradePanel) upgradePanel->BuyUpgrade(UpgradeKind::Speed); }
void UIController::btnWeightUpdate() { if (upgradePanel) upgradePanel->BuyUpgrade(UpgradeKind::Weight); }
void UIController::ShowUpgradeButton(UpgradeKind kind, bool shown) { if (upgradePanel) upgradePanel->ShowUpgradeButton(kind, shown); }
void UIController::LoadTutUpgradeWeight() { if (upgradePanel) upgradePanel->LoadTutUpgradeWeight(); }
void UIController::LoadTutTapSpeed() { if (upgradePanel) upgradePanel->LoadTutTapSpeed(); }

// ---- Forwards: exercise list and badges ------------------------------------------------------

void UIController::InstanceGroupEx() { if (exerciseList) exerciseList->InstanceGroupEx(); }
void UIController::PlayExerciseDefault() { if (exerciseList) exerciseList->PlayExerciseDefault(); }
// Without an exercise list every exercise is reported as locked.
bool UIController::CheckUnlockEx(Gender gender, int index) { return exerciseList && exerciseList->CheckUnlockEx(gender, index); }
// Adds one per call and does not check for repeats, so it must be called once for each newly
// unlocked exercise.
void UIController::CountExUnlock() { if (exerciseList) exerciseList->totalExUnlock += 1; }
void UIController::CheckShopNoti() {
    // With no exercise list the badges get an empty list of IDs.
    if (badges) badges->CheckShopNoti(dataItemAccs, exerciseList ? exerciseList->listExerciseID : std::vector<int>{});
}
void UIController::UpdateWeight() {
    const int level = CharLevel();
    // BodyWeight may return nothing; the last weight and its label then stay as they are.
    if (const auto weight = PopupWeightControll::BodyWeight(ActiveGender(), level, "UIController.UpdateWeight")) {
        currentWeight = *weight;
        if (textCurrentWeight) textCurrentWeight->text = Util::FloatText(currentWeight);
    }
    // The milestone check runs only when the averaged level changes: part levels going from a sum
    // of 11 to 12 trigger it, while a further refresh at 12 does not. The new level is stored
    // first, so a nested UpdateWeight call cannot trigger the same milestone again.
    if (level != currentCharLevel) {
        currentCharLevel = level;
        if (popupWeightControll) popupWeightControll->CheckMilestone(level, currentWeight);
    }
    // Unlike the milestone, the fight badge is checked on every call, even at an unchanged level.
    if (badges) badges->CheckFightNoti(level, dataOpponents);
}
void UIController::OnClickButtonWeightProgress() {
    PlayButtonSound();
    // Shows the weight kept by the last successful UpdateWeight; nothing is worked out again here.
    if (popupWeightControll) popupWeightControll->OpenByHand(currentWeight);
}
void UIController::UpdatePopupWeight() {
    Debug::Log("UpdatePopupWeight");
    if (popupWeightControll) popupWeightControll->InstanceItemChar();
}
void UIController::CheckOfflineEarning() {
    if (popupOfflineEarning) popupOfflineEarning->CheckOfflineEarning();
}
void UIController::ShowPopupOffline(int seconds) {
    if (popupOfflineEarning) popupOfflineEarning->ShowPopupOffline(seconds);
}

// ---- Forwards: stamina, water and day --------------------------------------------------------

void UIController::UpdateFillStamina() { if (resourceBars) resourceBars->UpdateFillStamina(); }
void UIController::UpdateUIStamina() { if (resourceBars) resourceBars->UpdateUIStamina(); }
void UIController::FullStamina() { if (resourceBars) resourceBars->FullStamina(); }
void UIController::UpdateFillWater() { if (resourceBars) resourceBars->UpdateFillWater(); }
void UIController::UpdateUIImgFillWater() { if (resourceBars) resourceBars->UpdateUIImgFillWater(); }
void UIController::UpdateCostWater() { if (resourceBars) resourceBars->UpdateCostWater(); }
void UIController::FullWater() { if (resourceBars) resourceBars->FullWater(); }
void UIController::UpdateDayGame() { if (resourceBars) resourceBars->UpdateDayGame(); }
void UIController::UpdateUIImgFillDay() { if (resourceBars) resourceBars->UpdateUIImgFillDay(); }
void UIController::btnAdsStaminaClick() { if (resourceBars) resourceBars->btnAdsStaminaClick(); }
void UIController::btnBuyWaterClick() { if (resourceBars) resourceBars->btnBuyWaterClick(); }
void UIController::btnAdsWaterClick() { if (resourceBars) resourceBars->btnAdsWaterClick(); }
void UIController::btnReceiveDayGameClick() { if (resourceBars) resourceBars->btnReceiveDayGameClick(); }
// Reads the flag straight from the resource bars and reports false when they are missing.
bool UIController::isShowAdsStamina() const { return resourceBars && resourceBars->_isShowAdsStamina; }
void UIController::ShowWaterIcon(bool training) { if (resourceBars) resourceBars->ShowWaterIcon(training); }
// Without resource bars both fills read as 1, a full bar, so a missing component does not look
// like an exhausted client.
float UIController::fillStamina() const { return resourceBars ? resourceBars->fillStamina : 1.f; }
float UIController::fillWater() const { return resourceBars ? resourceBars->fillWater : 1.f; }
double UIController::tempCostWater() const { return resourceBars ? resourceBars->tempCostWater : 0.0; }
void UIController::FullStaminaByDiamond(int cost) { if (resourceBars) resourceBars->FullStaminaByDiamond(cost); }
void UIController::BuyWaterByDiamond(int cost) { if (resourceBars) resourceBars->BuyWaterByDiamond(cost); }
void UIController::ShowPopupWater() { if (resourceBars) resourceBars->ShowPopupWater(); }

// ---- Forwards: item ads and boosts -----------------------------------------------------------

void UIController::ShowItemAds() { if (itemAds) itemAds->ShowItemAds(); }
// Applies a boost directly. Start uses it after a lost fight and the development keys use it too,
// so a call does not mean that a video was watched.
void UIController::UseItemAds(TypeRewardVideoAd type) { if (itemAds) itemAds->UseItemAds(type); }
void UIController::ShowInfoUseItemAds(TypeRewardVideoAd type) { if (itemAds) itemAds->ShowInfoUseItemAds(type); }
void UIController::UpdateMoneyAdsReward(double money) { if (itemAds) itemAds->UpdateMoneyAdsReward(money); }
void UIController::btnMoneyAdsClick() { if (itemAds) itemAds->btnMoneyAdsClick(); }
void UIController::OnClickButtonDiamond() { if (itemAds) itemAds->OnClickButtonDiamond(); }
void UIController::UseItemFlyWater() { if (itemAds) itemAds->UseItemFlyWater(); }
void UIController::UseItemFlyX2Money() { if (itemAds) itemAds->UseItemFlyX2Money(); }
void UIController::UseItemFlyAutoTap() { if (itemAds) itemAds->UseItemFlyAutoTap(); }
void UIController::ShowVideoAds(TypeRewardVideoAd type) { if (itemAds) itemAds->ShowVideoAds(type); }
void UIController::ShowPopupItem(TypeRewardVideoAd type) { if (itemAds) itemAds->ShowPopupItem(type); }
void UIController::ShowPopupItemQueued(TypeRewardVideoAd type) { if (itemAds) itemAds->ShowPopupItemQueued(type); }
void UIController::ShowDiamondOffer(int type) { if (itemAds) itemAds->ShowDiamondOffer(type); }

// ---- Forwards: floating texts ----------------------------------------------------------------

eng::Vector3 UIController::NextMoneyLabelStart() {
    return floatingTexts ? floatingTexts->NextMoneyLabelStart() : eng::Vector3::zero();
}
eng::Vector3 UIController::MoneyLabelBeside(const eng::GameObject& label, eng::Vector3 face, float halfFace,
                                            eng::Vector3 lane) {
    // The fallback still places the label, from the face and the lane alone, with an empty last
    // argument; the label object itself is not used then.
    return floatingTexts ? floatingTexts->MoneyLabelBeside(label, face, halfFace, lane)
                         : FloatingTexts::PlaceBeside(face, halfFace, lane, {});
}
void UIController::ShowNotice(const std::string& text) { if (floatingTexts) floatingTexts->ShowNotice(text); }

// ---- Navigation ------------------------------------------------------------------------------

void UIController::btnStoreClick() {
    PlayButtonSound();
    if (panelStore) {
        OpenShopPanel(panelStore);
        if (animStore) animStore->SetBool("show", true);
    } else {
        Debug::Log("UIController.btnStoreClick: the store comes with the shop");
    }
    // The badges are told about the visit even when no store panel is set.
    if (badges) badges->OnStoreOpened(dataItemAccs);
    // The badges' own level is preferred for the event, and CharLevel fills in when there are
    // none.
    SendEventFirebase::SendEvent_store_show(ActiveGender(), badges ? badges->currentCharLevel : CharLevel());
}

// The rooms' store: the same purchases laid out as a carousel of rooms.
void UIController::btnRoomsClick() {
    PlayButtonSound();
    if (panelRooms) OpenShopPanel(panelRooms);
    // Sends the same event as the main store, so the two entrances are counted together. Unlike
    // btnStoreClick, this one does not notify the badges.
    SendEventFirebase::SendEvent_store_show(ActiveGender(), badges ? badges->currentCharLevel : CharLevel());
}

// Shows a shop panel through its animation; for its first second a close is not taken, so
// the tap that opened it cannot close it too.
void UIController::OpenShopPanel(const eng::Ref<eng::GameObject>& panel) {
    if (auto* anim = panel->GetComponent<UIAnimation>()) anim->Show();
    else SetActive(panel, true);
    // The main UI counts as hidden while a shop is open. This is the same flag that
    // OnShowUiMainHandle sets when there is no slide animation.
    isShow = false;
    isShopOpening = true;
    StartCoroutine(CoShopOpened());
}

eng::Routine UIController::CoShopOpened() {
    co_await eng::WaitForSeconds(1);
    isShopOpening = false;
}

void UIController::OnClickButtonFight() {
    const Prefs::Batch batch;  // one action, saved whole
    // LoadTutorial wrote 1 when the fight step was shown, and 2 marks it finished. This comes
    // before the checks below, so the tap ends the step even if the match is still locked.
    if (Prefs::isTutFighting() == 1) {
        CloseQueueEntry();
        Prefs::isTutFighting(2);
        HideTutorialPanel();
    }
    // front() on an empty vector is undefined, so this return has to stay ahead of the level
    // check.
    if (dataOpponents.empty()) {
        Debug::LogError("UIController.OnClickButtonFight: the fight ladder dataOpponents has no row 0");
        return;
    }
    // CharLevel counts from 0 while levelUnlock is compared with the level plus one: for
    // levelUnlock 6, level 4 gives 5 and stays locked, and level 5 gives 6 and opens.
    if (CharLevel() + 1 < dataOpponents.front().levelUnlock) {
        ShowNotice("Training more to unlock next match");
        return;
    }
    if (popupFight) {
        SetActive(popupFight, true);
        SetActive(cameraFight, true);
        EventDispatcherExtension::PostEvent(this, EventID::OnShowUiMain, std::any(false));
        // The match details are filled in last, once the popup is active and the main UI has been
        // told to hide.
        if (auto* p = popupFight->GetComponent<PopupFighting>()) p->SetMatchInfo();
    } else {
        Debug::Log("UIController.OnClickButtonFight: the match popup comes with the fight mode");
    }
}

void UIController::btnSettingClick() {
    if (panelSetting) SetActive(panelSetting, true);
    else Debug::Log("UIController.btnSettingClick: the settings panel comes later");
}

// The dialog stays active for 0.3 seconds so its close animation can be seen; CoCloseDialog then
// switches it off. A dialog without an Animator waits just as long.
void UIController::btnCloseClick(eng::GameObject* dialog) {
    if (!dialog) return;
    if (auto* anim = dialog->GetComponent<eng::Animator>()) anim->Play("close");
    StartCoroutine(CoCloseDialog(eng::Ref<eng::GameObject>(dialog)));
}

eng::Routine UIController::CoCloseDialog(eng::Ref<eng::GameObject> dialog) {
    co_await eng::WaitForSeconds(0.3f);
    // The dialog may be destroyed during the wait. The camera reset is posted either way.
    if (dialog) dialog->SetActive(false);
    EventDispatcherExtension::PostEvent(this, EventID::OnResetCam);
}

void UIController::btnIndexClick() {
    PlayButtonSound();
    if (panelBGBodyScore) SetActive(panelBGBodyScore, true);
    else Debug::Log("UIController.btnIndexClick: the body-score panel comes later");
    // Sent even when there is no panel to show, so the event counts taps on the button.
    SendEventFirebase::SendEvent_statistics_show(ActiveGender(), badges ? badges->currentCharLevel : CharLevel());
}

void UIController::btnCustomerClick() {
    PlayButtonSound();
    // Goes straight to the character choice, without the welcome bubble that leads to it at first
    // start.
    if (TutorialManager::Instance) TutorialManager::Instance->ShowTutSelectGender();
}

void UIController::btnMenuClick() {
    PlayButtonSound();
    if (GymManagement::Instance) GymManagement::Instance->btnAchivementClick();
}

void UIController::btnDailyClick() {
    PlayButtonSound();
    if (GymManagement::Instance) GymManagement::Instance->btnDailyClick();
}

void UIController::ShowDialogCongra() {
    SetActive(panelCongratulations, true);
    PlayParticle(fx_confetti);
}

void UIController::btnOkCongratulationsClick() {
    SetActive(panelCongratulations, false);
    Exercise* exercise = gameManager ? gameManager->exerciseCurrent.get() : nullptr;
    // Moves on to the group after the current exercise's: from idGroup 2 to 3. With no current
    // exercise the button only closes the panel.
    if (exerciseList && exercise) exerciseList->GoToGroup(exercise->idGroup + 1);
}

void UIController::ShowPopupBuyEx(const std::string& sprite) {
    PlayParticle(fx_confetti);
    // The panel is activated before the dialog inside it receives its sprite.
    SetActive(panelPopupBuyEx, true);
    if (newExerciseDialog) newExerciseDialog->SetInfo(sprite);
}

void UIController::ShowFxCLick(eng::Vector3 position) {
    if (!fxClick) return;
    fxClick->gameObject()->SetActive(true);
    // One effect object serves every tap, so it is stopped and moved before it plays again; a
    // quick second tap restarts it at the new place.
    fxClick->Stop(true);
    fxClick->transform().SetPosition(position);
    fxClick->Play();
}

// Adds a whole step to the time scale with no upper limit, so three presses from 1 give 4.
void UIController::OnClickSpeedUp() { eng::Time::SetTimeScale(eng::Time::timeScale() + 1); }
// Never goes below 0: from 1 one press stops game time, and from 0.5 the result is 0 and not -0.5.
void UIController::OnClickSpeedDown() { eng::Time::SetTimeScale(std::max(0.f, eng::Time::timeScale() - 1)); }
void UIController::OnClickSpeedDefault() { eng::Time::SetTimeScale(1); }

// ---- The show/hide slide ---------------------------------------------------------------------

void UIController::OnShowUiMainHandle(const std::any& payload) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The type must
    // match exactly: std::any(1) holds an int and is refused, so senders have to post a real bool.
    const bool* flag = std::any_cast<bool>(&payload);
    if (!flag) {
        Debug::LogError("UIController.OnShowUiMainHandle: the payload is not a bool");
        return;
    }
    // With an animator only its "show" parameter changes here, and isShow keeps its old value.
    if (animMainUI) animMainUI->SetBool("show", *flag);
    else isShow = *flag;  // no slide animation: shown or hidden at once
}


}  // namespace ironpulse
