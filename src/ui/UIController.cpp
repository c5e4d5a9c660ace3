#include "ui/UIController.h"

#include <algorithm>
#include <optional>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/ScrollSnap.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"
#include "gym/NewExerciseDialog.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/TutorialManager.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;
using TypeTutorial = EnumGame::TypeTutorial;

namespace {

template <class T>
void SetActive(const eng::Ref<T>& r, bool on) {
    if (!r) return;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        r->SetActive(on);
    else
        r->gameObject()->SetActive(on);
}

template <class T>
bool IsActive(const eng::Ref<T>& r) {
    if (!r) return false;
    if constexpr (std::is_same_v<T, eng::GameObject>)
        return r->activeInHierarchy();
    else
        return r->gameObject()->activeInHierarchy();
}

void PlayParticle(const eng::Ref<eng::ParticleSystem>& p) {
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->Play();
}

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

// The queue treats actions with the same identity as one entry, so every step kind has
// one shared action.
void QueueTutorial(UIController* owner, TypeTutorial type) {
    OpenDialogSequentially* queue = OpenDialogSequentially::instance.get();
    if (!queue) return;
    Debug::Log("AddElementDialog");
    queue->AddElementDialog(DialogAction::Bind(owner, std::string("LoadTutorial") + Name(type), [type] {
        if (TutorialManager::Instance) TutorialManager::Instance->LoadTutorial(type);
    }));
}

const std::vector<DataIdle>* IdleTable(EnumGame::TypeExercise type, const char*& name) {
    RemoteFirebase* remote = RemoteFirebase::Instance.get();
    switch (type) {
        case EnumGame::TypeExercise::Leg: name = "dataIdlesLeg"; return remote ? &remote->dataIdlesLeg : nullptr;
        case EnumGame::TypeExercise::Body: name = "dataIdlesBody"; return remote ? &remote->dataIdlesBody : nullptr;
        default: name = "dataIdlesArm"; return remote ? &remote->dataIdlesArm : nullptr;
    }
}

// Row `lv` of the type's level table, or nothing with one error line naming table and index.
const DataIdle* IdleRow(EnumGame::TypeExercise type, int lv, const char* operation) {
    const char* name = "";
    const std::vector<DataIdle>* table = IdleTable(type, name);
    if (!table) {
        Debug::LogError(std::string("UIController.") + operation + ": no remote data holder for table " + name);
        return nullptr;
    }
    if (lv < 0 || static_cast<std::size_t>(lv) >= table->size()) {
        Debug::LogError(std::string("UIController.") + operation + ": table " + name + " has no row " +
                        std::to_string(lv) + " (" + std::to_string(table->size()) + " rows)");
        return nullptr;
    }
    return &(*table)[static_cast<std::size_t>(lv)];
}

std::optional<double> CostOf(EnumGame::TypeExercise type, int lv, bool speed, const char* operation) {
    const DataIdle* row = IdleRow(type, lv, operation);
    if (!row) return std::nullopt;
    return speed ? row->Speed_cost : row->Weight_cost;
}

std::string LevelLabel(bool isMax, int shownLevel) {
    return isMax ? std::string("Level ") + "Max" : "Level " + std::to_string(shownLevel + 1);
}

}  // namespace

// ---- Group arithmetic -------------------------------------------------------------------------

int UIController::GetTopLvGroup(int idGroup) { return idGroup >= 0 && idGroup <= 4 ? 20 * idGroup + 19 : -1; }
int UIController::GetMaxLvGroup(int idGroup) { return idGroup >= 0 && idGroup <= 4 ? 20 * idGroup + 20 : 0; }
int UIController::GetLvStartGroup(int idGroup) { return idGroup >= 1 && idGroup <= 4 ? 20 * idGroup : 0; }
float UIController::GetFill(int lv) {
    const int m = ((lv % 5) + 5) % 5;
    return m == 0 ? 1.f : static_cast<float>(m) / 5.f;
}

UIController::Gender UIController::ActiveGender() const {
    if (gameManager) return gameManager->gender();
    return Prefs::CharCurent() == 1 ? Gender::Female : Gender::MaleScrawny;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void UIController::Awake() {
    Instance = this;
    SetActive(cameraFight, false);
}

void UIController::OnEnable() {
    EventDispatcher* d = EventDispatcher::Instance();
    d->RegisterListener(EventID::OnUpdateMoney, MakeCallback(this, &UIController::UpdateUIMoney));
    d->RegisterListener(EventID::OnUpdateDiamond, MakeCallback(this, &UIController::UpdateUIDiamond));
    d->RegisterListener(EventID::OnShowUiMain, MakeCallback(this, &UIController::OnShowUiMainHandle));
}

void UIController::OnDisable() {
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher* d = EventDispatcher::Instance();
    d->RemoveListener(EventID::OnUpdateMoney, MakeCallback(this, &UIController::UpdateUIMoney));
    d->RemoveListener(EventID::OnUpdateDiamond, MakeCallback(this, &UIController::UpdateUIDiamond));
    d->RemoveListener(EventID::OnShowUiMain, MakeCallback(this, &UIController::OnShowUiMainHandle));
}

void UIController::Start() {
    StartCoroutine(CoStartSchedule());
    UpdateUIMoney();
    EventDispatcherExtension::PostEvent(this, EventID::OnShowUiMain, std::any(true));
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) {
        dataOpponents = Prefs::CharCurent() == 1 ? remote->dataOpponentsFemale : remote->dataOpponentsMale;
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

eng::Routine UIController::CoStartSchedule() {
    co_await eng::WaitForSeconds(0.05f);
    ShowDialogCustomer();
    co_await eng::WaitForSeconds(0.05f);
    UpdateUIDiamond();
    co_await eng::WaitForSeconds(0.4f);
    CheckOfflineEarning();
}

void UIController::ShowDialogCustomer() {
    if (Prefs::FirtOpen() == 0 && TutorialManager::Instance) TutorialManager::Instance->ShowTutWelcome();
}

void UIController::Update() {
    if (timeDelayWater < 3) timeDelayWater += eng::Time::deltaTime();
    // While a name is being typed its letters are text, not shortcuts.
    eng::GameObject* focused = eng::World::Get().events().currentSelected();
    if (focused && focused->GetComponent<eng::InputField>()) return;
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
        if (popupQuit) SetActive(popupQuit, true);
        else Debug::Log("UIController: the quit popup comes with the offline-earnings popups");
    }
    // Development shortcuts: the boosts as if their video had been watched.
    if (eng::Input::GetKeyDown(eng::KeyCode::B)) UseItemAds(TypeRewardVideoAd::ItemWater);
    if (eng::Input::GetKeyDown(eng::KeyCode::N)) UseItemAds(TypeRewardVideoAd::ItemAutoTap);
    if (eng::Input::GetKeyDown(eng::KeyCode::M)) UseItemAds(TypeRewardVideoAd::ItemX2MoneyPlay);
}

void UIController::OnCloned(const eng::CloneMap& map) {
    map.Remap(gameManager);
    map.Remap(txtMoney);
    map.Remap(txtDiamond);
    map.Remap(uIAnimationsIconMoney);
    map.Remap(uIAnimationsIconDiamond);
    map.Remap(txtLvSpeed);
    map.Remap(txtLvWeight);
    map.Remap(txtCostSpeed);
    map.Remap(txtCostWeight);
    map.Remap(imgFillSpeed);
    map.Remap(imgFillWeight);
    map.Remap(maxUpgrateSpeed);
    map.Remap(showUpgrateSpeed);
    map.Remap(maxUpgrateWeight);
    map.Remap(showUpgrateWeight);
    map.Remap(iconRowUpgrateSpeed);
    map.Remap(iconRowUpgrateWeight);
    map.Remap(imgBtnUpgrateSpeed);
    map.Remap(imgBtnUpgrateWeight);
    map.Remap(btnUpgrateSpeed);
    map.Remap(btnUpgrateWeight);
    map.Remap(particleBtnSpeed);
    map.Remap(particleBtnWeight);
    map.Remap(iconSpeed);
    map.Remap(iconWeight);
    map.Remap(prGroupEx);
    map.Remap(tfContentGroupEx);
    map.Remap(horizontalScrollSnap);
    map.Remap(tempGroup);
    map.Remap(animButtonShop);
    map.Remap(animButtonFight);
    map.Remap(iconShopNew);
    map.Remap(iconFightNew);
    map.Remap(panelSetting);
    map.Remap(panelStore);
    map.Remap(panelBGBodyScore);
    map.Remap(panelCongratulations);
    map.Remap(panelPopupBuyEx);
    map.Remap(popupQuit);
    map.Remap(popupFight);
    map.Remap(adsRewardCoin);
    map.Remap(panelFadeEffect);
    map.Remap(animMainUI);
    map.Remap(animStore);
    map.Remap(newExerciseDialog);
    map.Remap(cameraFight);
    map.Remap(fx_confetti);
    map.Remap(fxClick);
    map.Remap(imgFillStamina);
    map.Remap(imgFillWater);
    map.Remap(imgFillDay);
    map.Remap(iconStamina);
    map.Remap(iconAdsStamina);
    map.Remap(iconAdsWater);
    map.Remap(iconWaterBottles);
    map.Remap(objRecice);
    map.Remap(imgBuyWater);
    map.Remap(txtCostWater);
    map.Remap(txtDayGame);
    map.Remap(popupStamina);
    map.Remap(popupWater);
    map.Remap(uiUseItem);
    map.Remap(txtAdsRewardCoin);
    map.Remap(textCurrentWeight);
}

// ---- Set-up ----------------------------------------------------------------------------------

void UIController::LoadStart() {
    SetActive(adsRewardCoin, true);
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
    CheckShopNoti();
    StartCoroutine(CoShowItemAdsLater(10.f));
}

eng::Routine UIController::CoShowItemAdsLater(float delay) {
    co_await eng::WaitForSeconds(delay);
    ShowItemAds();
}

// ---- Currency --------------------------------------------------------------------------------

void UIController::UpdateUIMoney() {
    if (txtMoney) {
        txtMoney->text = Util::Convert(Prefs::GetMoneyCurent(ActiveGender()));
        if (auto* pop = txtMoney->GetComponent<UIAnimations>()) pop->scalingToShow();
    }
    if (uIAnimationsIconMoney) uIAnimationsIconMoney->scalingToShow();
    LoadUIUpgrate();
}

void UIController::UpdateUIDiamond() {
    if (txtDiamond) {
        txtDiamond->text = Util::Convert(Prefs::GetDiamondCurent(ActiveGender()));
        if (auto* pop = txtDiamond->GetComponent<UIAnimations>()) pop->scalingToShow();
    }
    if (uIAnimationsIconDiamond) uIAnimationsIconDiamond->scalingToShow();
    if (gameManager && gameManager->effDiamondUI) {
        gameManager->effDiamondUI->SetActive(true);
        if (auto* p = gameManager->effDiamondUI->GetComponent<eng::ParticleSystem>()) p->Play();
    }
}

// ---- Prices ----------------------------------------------------------------------------------

double UIController::GetCostSpeed(TypeExercise typeExercise, int lv) {
    return CostOf(typeExercise, lv, true, "GetCostSpeed").value_or(0);
}

double UIController::GetCostWeight(TypeExercise typeExercise, int lv) {
    return CostOf(typeExercise, lv, false, "GetCostWeight").value_or(0);
}

double UIController::GetCostMaxWeighSpeed(const std::string&) {
    if (!gameManager) return 0;
    const Gender g = ActiveGender();
    double best = 0;
    auto consider = [&](TypeExercise type, int lv) {
        const DataIdle* row = IdleRow(type, lv, "GetCostMaxWeighSpeed");
        if (!row) return false;
        best = std::max({best, row->Speed_cost, row->Weight_cost});
        return true;
    };
    if (!consider(TypeExercise::Arm, gameManager->lvArm)) return 0;
    if (Prefs::CheckUnlockType(g, TypeExercise::Leg) && !consider(TypeExercise::Leg, gameManager->lvLeg)) return 0;
    if (Prefs::CheckUnlockType(g, TypeExercise::Body) && !consider(TypeExercise::Body, gameManager->lvBody)) return 0;
    return best;
}

int UIController::GetLevelEx(Exercise* exercise) {
    if (!exercise) return 0;
    const Gender g = ActiveGender();
    lvSpeed = Prefs::GetLevelSpeedExcercise(g, exercise->typeExercise);
    lvWeight = Prefs::GetLevelWeightExcercise(g, exercise->typeExercise);
    const int start = GetLvStartGroup(exercise->idGroup);
    return std::clamp(lvSpeed - start + 1, 0, 20) + std::clamp(lvWeight - start + 1, 0, 20);
}

// ---- Upgrade panel ---------------------------------------------------------------------------

void UIController::LoadUISpeedWeight(Exercise* exercise) {
    if (!exercise) return;
    const Gender g = ActiveGender();
    const TypeExercise type = exercise->typeExercise;
    const int group = exercise->idGroup;
    const int top = GetTopLvGroup(group);
    const int savedSpeed = Prefs::GetLevelSpeedExcercise(g, type);
    const int savedWeight = Prefs::GetLevelWeightExcercise(g, type);
    const std::optional<double> costSpeed = CostOf(type, savedSpeed, true, "LoadUISpeedWeight");
    const std::optional<double> costWeight = CostOf(type, savedWeight, false, "LoadUISpeedWeight");
    if (!costSpeed || !costWeight) return;  // a data error: the panel keeps what it showed
    lvSpeed = savedSpeed;
    lvWeight = savedWeight;

    // Speed: at the top the absolute level is carried on; below it the level within the group.
    const bool speedMax = lvSpeed >= top;
    const int speedValue = speedMax ? top : lvSpeed - 20 * group;
    SetActive(showUpgrateSpeed, !speedMax);
    SetActive(maxUpgrateSpeed, speedMax);
    if (txtLvSpeed) txtLvSpeed->text = LevelLabel(speedMax, speedValue);
    tempCostSpeed = *costSpeed;
    if (txtCostSpeed) txtCostSpeed->text = speedMax ? "Max" : Util::Convert(tempCostSpeed);
    if (imgFillSpeed) eng::DOFillAmount(imgFillSpeed.get(), GetFill(speedValue + 1), 0.2f);
    if (speedMax) SendEventFirebase::SendEvent_speed_level_max(g, exercise->idEx, exercise->_nameExercise, type);

    // Weight: always the level within the group, also at the top.
    const bool weightMax = lvWeight >= top;
    const int weightValue = lvWeight - 20 * group;
    SetActive(showUpgrateWeight, !weightMax);
    SetActive(maxUpgrateWeight, weightMax);
    if (txtLvWeight) txtLvWeight->text = LevelLabel(weightMax, weightValue);
    tempCostWeight = *costWeight;
    if (txtCostWeight) txtCostWeight->text = weightMax ? "Max" : Util::Convert(tempCostWeight);
    if (imgFillWeight) eng::DOFillAmount(imgFillWeight.get(), GetFill(weightValue + 1), 0.2f);
    if (weightMax) SendEventFirebase::SendEvent_weight_level_max(g, exercise->idEx, exercise->_nameExercise, type);

    if (gameManager) {
        gameManager->LoadChangeInfo();
        gameManager->LoadChangeLevelSpeed(speedValue);
        gameManager->LoadChangeLevelWeight(weightValue);
    }
    LoadUIUpgrate();
    UpdateCostWater();
    UpdateWeight();
}

void UIController::LoadUIUpgrate() {
    Exercise* exercise = gameManager ? gameManager->exerciseCurrent.get() : nullptr;
    if (!exercise) return;
    const Gender g = ActiveGender();
    const double money = Prefs::GetMoneyCurent(g);
    const int top = GetTopLvGroup(exercise->idGroup);
    // The levels are read afresh: the item list's progress readout (GetLevelEx) rewrites the
    // cached pair with other exercises' levels on every money change.
    for (int type = 0; type < 2; ++type) {
        const bool speed = type == 0;
        const int lv = speed ? Prefs::GetLevelSpeedExcercise(g, exercise->typeExercise)
                             : Prefs::GetLevelWeightExcercise(g, exercise->typeExercise);
        const std::optional<double> price = CostOf(exercise->typeExercise, lv, speed, "LoadUIUpgrate");
        const bool notMax = lv < top;
        const bool affordable = price && *price <= money;
        SetActive(speed ? iconRowUpgrateSpeed : iconRowUpgrateWeight, affordable && notMax);
        LoadUiBtnUpgrate(!affordable, !notMax, type);
    }
}

void UIController::LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type) {
    if (type != 0 && type != 1) return;
    eng::Image* image = (type == 0 ? imgBtnUpgrateSpeed : imgBtnUpgrateWeight).get();
    eng::Button* button = (type == 0 ? btnUpgrateSpeed : btnUpgrateWeight).get();
    const std::string& sprite = isMaxlv ? spBtnMax : isLock ? spBtnLock : spBtnUpgrate;
    if (image) image->sprite = sprite;
    if (button) button->interactable = !isMaxlv && !isLock;
}

void UIController::btnSpeedUpdate() {
    Exercise* exercise = gameManager ? gameManager->exerciseCurrent.get() : nullptr;
    const Gender g = ActiveGender();
    if (exercise && Prefs::GetMoneyCurent(g) >= tempCostSpeed) {
        if (Prefs::isTutUpgradeSpeed() == 0) {
            SetActive(btnUpgrateSpeed, true);
            HideTutorialPanel();
            CloseQueueEntry();
            Prefs::isTutUpgradeSpeed(1);
        }
        PlayParticle(particleBtnSpeed);
        const TypeExercise type = exercise->typeExercise;
        const int top = GetTopLvGroup(exercise->idGroup);
        if (Prefs::GetLevelSpeedExcercise(g, type) < top) {
            const double price = tempCostSpeed;
            gameManager->DecreaseMoney(g, price);
            SendEventFirebase::SendEvent_spent_coin(g, "upgrade_speed", price);
            Prefs::UpLevelSpeedExcercise(g, type);
            LoadUISpeedWeight(exercise);
            if (iconSpeed) iconSpeed->IdleClickButtonAnimV2();
            gameManager->PlayEffectUpgrate();
            if (Prefs::GetLevelSpeedExcercise(g, type) < top) {
                gameManager->PlayEffectUpgrate();
            } else {
                gameManager->CheckUnlockGroupEx();
                gameManager->PlayEffectMax();
            }
            if (ItemExercise* item = ExerciseSelection::itemExerciseSelect.get()) item->LoadEx();
            SendEventFirebase::SendEvent_up_speed(g, exercise->idEx, exercise->_nameExercise, type,
                                                  static_cast<float>(lvSpeed));
        } else {
            Debug::Log("Level max");
        }
    } else {
        Debug::Log("btnSpeedUpdate not enought money");
    }
    if (Prefs::isTutUpgradeWeight() == 0) LoadTutUpgradeWeight();
}

void UIController::btnWeightUpdate() {
    Exercise* exercise = gameManager ? gameManager->exerciseCurrent.get() : nullptr;
    const Gender g = ActiveGender();
    if (exercise && Prefs::GetMoneyCurent(g) >= tempCostWeight) {
        if (Prefs::isTutUpgradeWeight() == 0) {
            Prefs::isTutUpgradeWeight(1);
            SetActive(btnUpgrateWeight, true);
            HideTutorialPanel();
            CloseQueueEntry();
        }
        PlayParticle(particleBtnWeight);
        const TypeExercise type = exercise->typeExercise;
        const int top = GetTopLvGroup(exercise->idGroup);
        if (Prefs::GetLevelWeightExcercise(g, type) < top) {
            const double price = tempCostWeight;
            gameManager->DecreaseMoney(g, price);
            SendEventFirebase::SendEvent_spent_coin(g, "upgrade_weight", price);
            Prefs::UpLevelWeightExcercise(g, type);
            LoadUISpeedWeight(exercise);
            if (iconWeight) iconWeight->IdleClickButtonAnimV2();
            if (Prefs::GetLevelWeightExcercise(g, type) < top) {
                gameManager->PlayEffectUpgrate();
            } else {
                gameManager->CheckUnlockGroupEx();
                gameManager->PlayEffectMax();
            }
            if (ItemExercise* item = ExerciseSelection::itemExerciseSelect.get()) item->LoadEx();
            SendEventFirebase::SendEvent_up_weight(g, exercise->idEx, exercise->_nameExercise, type,
                                                   static_cast<float>(lvWeight));
        } else {
            Debug::Log("Level max");
        }
    } else {
        Debug::Log("btnWeightUpdate not enought money");
    }
    if (Prefs::isShowTutorial() == 1 && Prefs::isTutTapSpeed() == 0) StartCoroutine(CoLoadTutTap(1.f));
}

// ---- Exercise list ---------------------------------------------------------------------------

void UIController::InstanceGroupEx() {
    if (!prGroupEx || !tfContentGroupEx) {
        Debug::LogError("UIController.InstanceGroupEx: no group template (prGroupEx) or content (tfContentGroupEx)");
        return;
    }
    if (!gameManager) {
        Debug::LogError("UIController.InstanceGroupEx: no game manager");
        return;
    }
    for (int g = 0; g < 5; ++g) {
        GroupExercise* group = eng::Instantiate(prGroupEx.get(), tfContentGroupEx.get());
        if (!group) continue;
        tempGroup = group;
        group->gameObject()->name = "GroupEx" + std::to_string(g);
        group->gameObject()->SetActive(true);
        group->LoadContent(g, gameManager->GetGroupEx(g));
        // Distinct names, so a script (or a person reading the tree) can point at one item.
        for (std::size_t i = 0; i < group->items().size(); ++i)
            if (ItemExercise* item = group->items()[i].get()) item->gameObject()->name = "Item" + std::to_string(i);
    }
    if (horizontalScrollSnap) horizontalScrollSnap->UpdateLayout();
}

void UIController::PlayExerciseDefault() {
    if (!tfContentGroupEx || tfContentGroupEx->childCount() == 0) return;
    auto* group = tfContentGroupEx->GetChild(0)->GetComponent<GroupExercise>();
    if (!group || group->items().empty() || !group->items().front()) {
        Debug::LogError("UIController.PlayExerciseDefault: group 0 has no exercise item");
        return;
    }
    group->items().front()->OnClick();
}

bool UIController::CheckUnlockEx(Gender gender, int index) {
    if (!tfContentGroupEx || tfContentGroupEx->childCount() == 0) return false;
    auto* group = tfContentGroupEx->GetChild(0)->GetComponent<GroupExercise>();
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->items().size()) return false;
    ItemExercise* item = group->items()[static_cast<std::size_t>(index)].get();
    if (!item || !item->exercise) return false;
    return Prefs::CheckUnlockEx(gender, item->exercise->idEx);
}

// ---- Shop badge ------------------------------------------------------------------------------

void UIController::CheckShopNoti() {
    SetActive(iconShopNew, false);
    if (animButtonShop) {
        animButtonShop->SetEnabled(false);
        animButtonShop->transform().localEulerAngles = {0, 0, 0};
    }
    const int id = Prefs::CurrentShopNotiID(ActiveGender());
    if (id < 0 || static_cast<std::size_t>(id) >= dataItemAccs.size()) return;
    const int levelSale = dataItemAccs[static_cast<std::size_t>(id)].levelSale;
    if (levelSale == 0 || listExerciseID.empty()) return;
    const int k = std::clamp(levelSale - 1, 0, static_cast<int>(listExerciseID.size()) - 1);
    if (Prefs::CheckUnlockEx(ActiveGender(), listExerciseID[static_cast<std::size_t>(k)])) {
        SetActive(iconShopNew, true);
        if (animButtonShop) animButtonShop->SetEnabled(true);
    }
}

void UIController::btnStoreClick() {
    PlayButtonSound();
    if (panelStore) {
        SetActive(panelStore, true);
        isShow = false;
        if (animStore) animStore->SetBool("show", true);
    } else {
        Debug::Log("UIController.btnStoreClick: the store comes with the shop");
    }
    if (IsActive(iconShopNew)) {
        SetActive(iconShopNew, false);
        if (animButtonShop) animButtonShop->SetEnabled(false);
        const Gender g = ActiveGender();
        const int id = Prefs::CurrentShopNotiID(g);
        if (id < static_cast<int>(dataItemAccs.size())) {
            Prefs::CurrentShopNotiID(g, id + 1);
            if (id + 1 == 2) Prefs::CurrentShopNotiID(g, id + 2);  // index 2 is never announced
        }
    }
    SendEventFirebase::SendEvent_store_show(ActiveGender(), currentCharLevel);
}

// ---- Fight -----------------------------------------------------------------------------------

void UIController::OnClickButtonFight() {
    if (Prefs::isTutFighting() == 1) {
        CloseQueueEntry();
        Prefs::isTutFighting(2);
        HideTutorialPanel();
    }
    const int level = gameManager ? (gameManager->lvLeg + gameManager->lvBody + gameManager->lvArm) / 3 : 0;
    if (dataOpponents.empty()) {
        Debug::LogError("UIController.OnClickButtonFight: the fight ladder dataOpponents has no row 0");
        return;
    }
    if (level + 1 < dataOpponents.front().levelUnlock) {
        if (gameManager && gameManager->tfText) {
            const eng::Vector3 p = gameManager->tfText->transform.position();
            gameManager->ShowText("Training more to unlock next match", p.x, p.y, p.z);
        }
        return;
    }
    if (popupFight) {
        SetActive(popupFight, true);
        SetActive(cameraFight, true);
    } else {
        Debug::Log("UIController.OnClickButtonFight: the match popup comes with the fight mode");
    }
}

// ---- Other buttons ---------------------------------------------------------------------------

void UIController::btnSettingClick() {
    if (panelSetting) SetActive(panelSetting, true);
    else Debug::Log("UIController.btnSettingClick: the settings panel comes later");
}

void UIController::btnCloseClick(eng::GameObject* dialog) {
    if (!dialog) return;
    if (auto* anim = dialog->GetComponent<eng::Animator>()) anim->Play("close");
    StartCoroutine(CoCloseDialog(eng::Ref<eng::GameObject>(dialog)));
}

eng::Routine UIController::CoCloseDialog(eng::Ref<eng::GameObject> dialog) {
    co_await eng::WaitForSeconds(0.3f);
    if (dialog) dialog->SetActive(false);
    EventDispatcherExtension::PostEvent(this, EventID::OnResetCam);
}

void UIController::btnIndexClick() {
    PlayButtonSound();
    if (panelBGBodyScore) SetActive(panelBGBodyScore, true);
    else Debug::Log("UIController.btnIndexClick: the body-score panel comes later");
    SendEventFirebase::SendEvent_statistics_show(ActiveGender(), currentCharLevel);
}

void UIController::btnCustomerClick() {
    PlayButtonSound();
    if (TutorialManager::Instance) TutorialManager::Instance->ShowTutSelectGender();
}

void UIController::btnMenuClick() {
    PlayButtonSound();
    Debug::Log("UIController.btnMenuClick: the achievements dialog comes later");
}

void UIController::ShowDialogCongra() {
    SetActive(panelCongratulations, true);
    PlayParticle(fx_confetti);
}

void UIController::btnOkCongratulationsClick() {
    SetActive(panelCongratulations, false);
    Exercise* exercise = gameManager ? gameManager->exerciseCurrent.get() : nullptr;
    if (horizontalScrollSnap && exercise) horizontalScrollSnap->GoToScreen(exercise->idGroup + 1);
}

void UIController::ShowPopupBuyEx(const std::string& sprite) {
    PlayParticle(fx_confetti);
    SetActive(panelPopupBuyEx, true);
    if (newExerciseDialog) newExerciseDialog->SetInfo(sprite);
}

void UIController::ShowFxCLick(eng::Vector3 position) {
    if (!fxClick) return;
    fxClick->gameObject()->SetActive(true);
    fxClick->Stop(true);
    fxClick->transform().SetPosition(position);
    fxClick->Play();
}

void UIController::OnShowUiMainHandle(const std::any& payload) {
    const bool* flag = std::any_cast<bool>(&payload);
    if (!flag) {
        Debug::LogError("UIController.OnShowUiMainHandle: the payload is not a bool");
        return;
    }
    if (animMainUI) animMainUI->SetBool("show", *flag);
    else isShow = *flag;  // no slide animation: shown or hidden at once
}

void UIController::OnMainUiShown() { isShow = true; }
void UIController::OnMainUiHidden() { isShow = false; }

void UIController::OnClickSpeedUp() { eng::Time::SetTimeScale(eng::Time::timeScale() + 1); }
void UIController::OnClickSpeedDown() { eng::Time::SetTimeScale(std::max(0.f, eng::Time::timeScale() - 1)); }
void UIController::OnClickSpeedDefault() { eng::Time::SetTimeScale(1); }

// ---- Tutorial hooks --------------------------------------------------------------------------

void UIController::LoadTutUpgradeWeight() {
    if (Prefs::isShowTutorial() == 1) StartCoroutine(CoLoadTutUpgradeWeight(2.f));
}

void UIController::LoadTutTapSpeed() { StartCoroutine(CoLoadTutTap(1.f)); }

eng::Routine UIController::CoLoadTutUpgradeWeight(float delay) {
    TutorialManager* tut = TutorialManager::Instance.get();
    if (tut) SetActive(tut->mask, true);
    co_await eng::WaitForSeconds(delay);
    if (TutorialManager::Instance) TutorialManager::Instance->LoadTutorial(TypeTutorial::UpgradeWeight);
    SetActive(btnUpgrateWeight, false);
}

eng::Routine UIController::CoLoadTutTap(float delay) {
    if (TutorialManager::Instance) SetActive(TutorialManager::Instance->mask, true);
    co_await eng::WaitForSeconds(delay);
    if (TutorialManager* tut = TutorialManager::Instance.get()) {
        SetActive(tut->mask, false);
        tut->ShowTutTap();
    }
}

// ---- Stamina, water and day ------------------------------------------------------------------
// The bars are drawn from the saved values; the stamina refill runs here too, because taps
// drain it. Draining water, the day's own clock and the resource popups come with their dialogs.

namespace {
void ApplyBarColour(eng::Image* bar, float f, const eng::Color& full, const eng::Color& up30,
                    const eng::Color& down30) {
    if (!bar) return;
    if (f > 0.5f) bar->color = full;
    else if (f > 0.2f && f < 0.5f) bar->color = up30;
    else if (f <= 0.2f) bar->color = down30;
}
}  // namespace

void UIController::UpdateFillStamina() {
    StopCoroutine(autoStamina);
    autoStamina = StartCoroutine(CoAutoStamina());
}

eng::Routine UIController::CoAutoStamina() {
    while (true) {
        co_await eng::WaitForSeconds(1.f);
        GameManager* gm = gameManager.get();
        if (!gm) continue;
        const Gender g = ActiveGender();
        const float step = gm->timeIncreaseFullStamina > 0 ? gm->timeFullStamina / gm->timeIncreaseFullStamina : 0;
        Prefs::_SetStamina(g, std::min(gm->timeFullStamina, Prefs::_GetStamina(g) + step));
        UpdateUIStamina();
    }
}

void UIController::UpdateUIStamina() {
    GameManager* gm = gameManager.get();
    const float full = gm && gm->timeFullStamina > 0 ? gm->timeFullStamina : 100.f;
    const float f = Prefs::_GetStamina(ActiveGender()) / full;
    fillStamina = f;
    if (f <= 0.05f && !_isShowAdsStamina) {
        fillStamina = 0;
        tempCountAdsStamina = 0;
        _isShowAdsStamina = true;
        SetActive(iconStamina, false);
        SetActive(iconAdsStamina, true);
        if (iconAdsStamina)
            if (auto* a = iconAdsStamina->GetComponent<eng::Animator>()) a->SetEnabled(true);
    } else {
        tempCountAdsStamina += 1;
        if (_isShowAdsStamina && gm && tempCountAdsStamina >= gm->timeDelayAdsStamina) {
            _isShowAdsStamina = false;
            tempCountAdsStamina = 0;
            SetActive(iconStamina, true);
            SetActive(iconAdsStamina, false);
            if (iconAdsStamina)
                if (auto* a = iconAdsStamina->GetComponent<eng::Animator>()) a->SetEnabled(false);
        }
    }
    if (imgFillStamina) eng::DOFillAmount(imgFillStamina.get(), fillStamina, 0.1f);
    ApplyBarColour(imgFillStamina.get(), fillStamina, colorFull, colorUp30, colorDown30);
    if (fillStamina <= 0.2f && Prefs::isTutFillStamina() == 0 && Prefs::isShowTutorial() == 1 && isShow &&
        !TutorialPanelShowing())
        QueueTutorial(this, TypeTutorial::FillStamina);
    if (fillStamina <= 0 && !isShowPopupStamina) {
        isShowPopupStamina = true;
        if (popupStamina) SetActive(popupStamina, true);
        else Debug::Log("UIController: the stamina popup comes with the resource popups");
    }
    isOutOfStamina = fillStamina <= 0;
}

void UIController::FullStamina() {
    SetActive(iconAdsStamina, false);
    SetActive(iconStamina, true);
    _isShowAdsStamina = false;
    if (gameManager) Prefs::_SetStamina(ActiveGender(), gameManager->timeFullStamina);
    UpdateUIStamina();
    SetActive(popupStamina, false);
}

void UIController::btnAdsStaminaClick() {
    if (fillStamina >= 1 && gameManager && gameManager->tfText) {
        const eng::Vector3 p = gameManager->tfText->transform.position();
        gameManager->ShowText("Your stamina is full", p.x, p.y, p.z);
    } else {
        Debug::Log("UIController.btnAdsStaminaClick: the stamina popup comes with the resource popups");
    }
    if (Prefs::isTutFillStamina() == 1) {
        HideTutorialPanel();
        CloseQueueEntry();
        Prefs::isTutFillStamina(2);
    }
}

void UIController::UpdateFillWater() {
    UpdateUIImgFillWater();
    UpdateCostWater();
}

void UIController::UpdateUIImgFillWater() {
    GameManager* gm = gameManager.get();
    const float full = gm && gm->timeFullWater > 0 ? static_cast<float>(gm->timeFullWater) : 45.f;
    fillWater = Prefs::_GetWater(ActiveGender()) / full;
    if (imgFillWater) eng::DOFillAmount(imgFillWater.get(), fillWater, 0.2f);
    ApplyBarColour(imgFillWater.get(), fillWater, colorFull, colorUp30, colorDown30);
    isOutOfWater = fillWater <= 0;
    if (imgBuyWater) imgBuyWater->sprite = Prefs::GetMoneyCurent(ActiveGender()) < tempCostWater ? spLockBuyWater : spBuyWater;
}

void UIController::UpdateCostWater() {
    Debug::Log("UpdateCostWater");
    tempCostWater = GetCostMaxWeighSpeed("") * (gameManager ? gameManager->NumPassWarter : 0.1f);
    if (txtCostWater) txtCostWater->text = Util::Convert(tempCostWater);
}

void UIController::FullWater() {
    if (gameManager) Prefs::_SetWater(ActiveGender(), static_cast<float>(gameManager->timeFullWater));
    SetActive(iconAdsWater, false);
    SetActive(iconWaterBottles, true);
    if (gameManager) gameManager->ContinueEx(true);
    UpdateUIImgFillWater();
    SetActive(popupWater, false);
    Debug::Log("FullWater");
}

void UIController::btnBuyWaterClick() {
    Debug::Log("UIController.btnBuyWaterClick: buying water comes with the water popups");
    if (Prefs::isTutFillWater() == 1) {
        HideTutorialPanel();
        CloseQueueEntry();
        Prefs::isTutFillWater(2);
    }
}

void UIController::btnAdsWaterClick() {
    if (popupWater) SetActive(popupWater, true);
    else Debug::Log("UIController.btnAdsWaterClick: the water popup comes with the resource popups");
}

void UIController::UpdateDayGame() {
    UpdateUIImgFillDay();
    SetActive(objRecice, false);
    if (txtDayGame) {
        const float day = Prefs::_GetDayGame(ActiveGender());
        txtDayGame->text = "DAY " + std::to_string(static_cast<long long>(day));
    }
}

void UIController::UpdateUIImgFillDay() {
    GameManager* gm = gameManager.get();
    const float full = gm && gm->timeFullDay > 0 ? static_cast<float>(gm->timeFullDay) : 45.f;
    if (imgFillDay) eng::DOFillAmount(imgFillDay.get(), Prefs::_GetTimeDayGame(ActiveGender()) / full, 0.2f);
}

void UIController::btnReceiveDayGameClick() {
    if (!IsActive(objRecice)) return;
    Debug::Log("UIController.btnReceiveDayGameClick: collecting the day comes with the day popup");
}

// ---- Item ads and boosts ---------------------------------------------------------------------

void UIController::ShowItemAds() { Debug::Log("UIController.ShowItemAds: fly-in items come with the item ads"); }

void UIController::UseItemAds(TypeRewardVideoAd type) {
    typeReward = static_cast<int>(type);
    GameManager* gm = gameManager.get();
    switch (type) {
        case TypeRewardVideoAd::FullStamina:
        case TypeRewardVideoAd::ItemStamina: FullStamina(); break;
        case TypeRewardVideoAd::FullWater: FullWater(); break;
        case TypeRewardVideoAd::ItemAutoTap:
            if (gm) gm->UseAutotap();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::ItemX2MoneyPlay:
            if (gm) gm->UseX2MoneyPlay();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::ItemWater:
            FullWater();
            ShowInfoUseItemAds(type);
            break;
        case TypeRewardVideoAd::RewardMoney:
            if (gm) gm->AddMoneyAds();
            break;
        default: Debug::Log(std::string("UIController.UseItemAds: ") + Name(type) + " comes with the item ads");
    }
}

void UIController::ShowInfoUseItemAds(TypeRewardVideoAd type) {
    Debug::Log(std::string("UIController.ShowInfoUseItemAds: the boost countdown for ") + Name(type) +
               " comes with the item ads");
}

void UIController::UpdateMoneyAdsReward(double money) {
    if (txtAdsRewardCoin) txtAdsRewardCoin->text = Util::Convert(money);
}

void UIController::btnMoneyAdsClick() {
    Debug::Log("UIController.btnMoneyAdsClick: rewarded videos come with the ads");
}

void UIController::OnClickButtonDiamond() {
    Debug::Log("UIController.OnClickButtonDiamond: the diamond offer comes with the item ads");
}

// ---- Weight and offline earnings -------------------------------------------------------------

void UIController::UpdateWeight() {
    const int level = gameManager ? (gameManager->lvLeg + gameManager->lvBody + gameManager->lvArm) / 3 : 0;
    if (level == currentCharLevel) return;
    currentCharLevel = level;
    // The weight readout itself comes with the body-score screens; the fight badge is here.
    const int id = Prefs::CurrentOpponentID(Prefs::CharCurent());
    if (id < 0 || static_cast<std::size_t>(id) >= dataOpponents.size()) {
        Debug::LogError("UIController.UpdateWeight: the fight ladder dataOpponents has no row " + std::to_string(id));
        return;
    }
    if (level + 1 >= dataOpponents[static_cast<std::size_t>(id)].levelUnlock && Prefs::IsWinAllOpponent() != 1) {
        if (animButtonFight) animButtonFight->SetEnabled(true);
        SetActive(iconFightNew, true);
        if (Prefs::isTutFighting() == 0 && Prefs::isShowTutorial() == 1 && isShow && !TutorialPanelShowing())
            QueueTutorial(this, TypeTutorial::Fighting);
    }
}

void UIController::OnClickButtonWeightProgress() {
    Debug::Log("UIController.OnClickButtonWeightProgress: the weight gallery comes later");
}

void UIController::CheckOfflineEarning() {
    Debug::Log("UIController.CheckOfflineEarning: offline earnings come with their popup");
}

}  // namespace ironpulse
