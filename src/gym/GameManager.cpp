/*
 * Runs the training economy of the gym scene: it turns saved speed and weight levels into table
 * rows, the rows into an income per payment, and the payments into coins that fly to the money
 * counter. Awake reads the tuning, Start picks the character, and a short delay later
 * LoadChangeInfo works out moneyPlaying, which the income loop, taps and video rewards then pay
 * from. Taps pause the loop and pay by themselves, while boosts change its period or the amount.
 * Levels, money and stamina live in PlayerPrefsSave per gender; lvArm, lvLeg and lvBody are copies
 * that CalculateLevel must refresh after a level changes.
 */
#include "gym/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/BaseChar.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "gym/ObjectPool.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"
#include "manage/ItemDatabase.h"
#include "services/TenjinManager.h"
#include "services/SendEventFirebase.h"
#include "ui/FloatingTexts.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;

namespace {

// Fills in the table's name even when it returns null, so that IdleRow can say in its log which
// table was wanted. The default branch serves Arm and also any value outside the enum, which is
// why GetIncomePerSecTypeEx checks the type before it comes here.
const std::vector<DataIdle>* IdleTable(EnumGame::TypeExercise type, const char*& name) {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    switch (type) {
        case EnumGame::TypeExercise::Leg: name = "dataIdlesLeg"; return data ? &data->dataIdlesLeg : nullptr;
        case EnumGame::TypeExercise::Body: name = "dataIdlesBody"; return data ? &data->dataIdlesBody : nullptr;
        default: name = "dataIdlesArm"; return data ? &data->dataIdlesArm : nullptr;
    }
}

bool IsHack() { return RemoteFirebase::Instance && RemoteFirebase::Instance->_isHack; }

// "+1.2K". Built by appending: g++ 12 warns falsely (-Wrestrict) on "+" + a temporary.
std::string PlusText(double money) {
    std::string text = "+";
    text += Util::Convert(money);
    return text;
}

eng::DateTime Now() { return eng::World::Get().clock().Now(); }

// The exit time offline earnings count from. A clock set back during a run never moves it
// back: the time away then counts from the latest exit, so winding the clock back and forth
// pays nothing. (An exit time still ahead of the clock at the next start is moved to that
// start by the offline check.)
void SaveExitTime() {
    eng::DateTime saved;
    if (Prefs::TryParseDateTime(Prefs::DateTimeExit(), saved) && saved > eng::World::Get().clock().UtcNow()) return;
    Prefs::DateTimeExit(Now());
}

// Lets callers pass scene references that were not assigned; an empty one is skipped.
void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- Data rows -------------------------------------------------------------------------------

const DataIdle* GameManager::IdleRow(TypeExercise type, int lv, std::string_view operation) {
    // Common lookup behind prices, income and animation speed. A null result has already been
    // logged with the operation's name, so callers need only choose their fallback. The pointer
    // leads into the table held by RemoteFirebase and is valid only while that table is unchanged,
    // so use it at once and do not store it.
    const char* name = "";
    const std::vector<DataIdle>* table = IdleTable(type, name);
    if (!table) {
        Debug::LogError("GameManager." + std::string(operation) + ": no remote data holder, table " + name +
                        " is missing");
        return nullptr;
    }
    if (lv < 0 || static_cast<std::size_t>(lv) >= table->size()) {
        Debug::LogError("GameManager." + std::string(operation) + ": table " + name + " has no row " +
                        std::to_string(lv) + " (" + std::to_string(table->size()) + " rows)");
        return nullptr;
    }
    return &(*table)[static_cast<std::size_t>(lv)];
}

// ---- Group arithmetic ------------------------------------------------------------------------

int GameManager::GetTopLvGroup(int idGroup) { return idGroup >= 0 && idGroup <= 4 ? 20 * idGroup + 19 : -1; }
// One past the group's top level: group 1 starts at 20, has its top at 39 and gives 40 here.
// CheckUnlockGroupEx compares it with level + 1. An id outside 0..4 gives 0, while GetTopLvGroup
// gives -1 for it, so BuyUpgrade then finds any level from 0 up to be at the top already.
int GameManager::GetMaxLvGroup(int idGroup) { return idGroup >= 0 && idGroup <= 4 ? 20 * idGroup + 20 : 0; }
// First level of the group, also used by GetCostBuyEx as the table row for prices. Group 0 and ids
// out of range both give 0.
int GameManager::GetLvStartGroup(int idGroup) { return idGroup >= 1 && idGroup <= 4 ? 20 * idGroup : 0; }

// Progress inside the exercise's group, 0 to 20 for speed plus 0 to 20 for weight, so 40 at most.
// In group 1, which starts at 20, speed 25 counts 25 - 20 + 1 = 6 and weight 19 counts 0, giving
// 6. The clamp keeps levels below the group from going negative and levels above it from counting
// past 20.
int GameManager::GetLevelEx(const Exercise& exercise) {
    const int start = GetLvStartGroup(exercise.idGroup);
    const int speed = GetUpgradeLevel(UpgradeKind::Speed, exercise.typeExercise);
    const int weight = GetUpgradeLevel(UpgradeKind::Weight, exercise.typeExercise);
    return std::clamp(speed - start + 1, 0, 20) + std::clamp(weight - start + 1, 0, 20);
}

// ---- Upgrade prices and purchase -------------------------------------------------------------

std::optional<double> GameManager::UpgradeCost(UpgradeKind kind, TypeExercise type, int lv,
                                               std::string_view operation) {
    // An absent row stays distinct from a price of 0, so that BuyUpgrade can refuse the purchase
    // instead of treating it as free.
    const DataIdle* row = IdleRow(type, lv, operation);
    if (!row) return std::nullopt;
    return kind == UpgradeKind::Speed ? row->Speed_cost : row->Weight_cost;
}

// Plain number for callers that have no use for the missing case: without a row the result is 0.
// Do not decide a purchase on it; BuyUpgrade goes to UpgradeCost for that reason.
double GameManager::GetCostSpeed(TypeExercise typeExercise, int lv) {
    return UpgradeCost(UpgradeKind::Speed, typeExercise, lv, "GetCostSpeed").value_or(0);
}

double GameManager::GetCostWeight(TypeExercise typeExercise, int lv) {
    return UpgradeCost(UpgradeKind::Weight, typeExercise, lv, "GetCostWeight").value_or(0);
}

// Dearest next upgrade among the open body types, read at the levels in lvArm, lvLeg and lvBody.
// Call CalculateLevel first, as TryGetMoneyDay does, or the answer rests on old levels.
std::optional<double> GameManager::TryGetCostMaxWeighSpeed(std::string_view operation) {
    const Gender g = gender();
    struct Part { TypeExercise type; int lv; bool open; };
    const Part parts[] = {{TypeExercise::Arm, lvArm, true},
                          {TypeExercise::Leg, lvLeg, Prefs::CheckUnlockType(g, TypeExercise::Leg)},
                          {TypeExercise::Body, lvBody, Prefs::CheckUnlockType(g, TypeExercise::Body)}};
    double most = 0;
    for (const Part& p : parts) {
        // A locked type is skipped before its row is looked up, so a gap in its table cannot spoil
        // the result.
        if (!p.open) continue;
        const DataIdle* row = IdleRow(p.type, p.lv, operation);
        // One missing row gives up the whole answer, because a maximum over the remaining types
        // could be too low without anyone noticing.
        if (!row) return std::nullopt;
        most = std::max({most, row->Speed_cost, row->Weight_cost});
    }
    return most;
}

double GameManager::GetCostMaxWeighSpeed() { return TryGetCostMaxWeighSpeed("GetCostMaxWeighSpeed").value_or(0); }

// Reads the save directly, unlike lvArm and its siblings, so the level is current right after an
// upgrade.
int GameManager::GetUpgradeLevel(UpgradeKind kind, TypeExercise type) {
    return kind == UpgradeKind::Speed ? Prefs::GetLevelSpeedExcercise(gender(), type)
                                      : Prefs::GetLevelWeightExcercise(gender(), type);
}

// Checks price, then money, then the group's top, and changes nothing until all three pass. In
// group 0 the top is 19: buying at level 18 pays and returns ReachedTop, while trying again at 19
// returns AtTop and charges nothing.
UpgradeOutcome GameManager::BuyUpgrade(UpgradeKind kind) {
    Exercise* exercise = exerciseCurrent.get();
    if (!exercise) return UpgradeOutcome::NotEnoughMoney;
    const Gender g = gender();
    const TypeExercise type = exercise->typeExercise;
    const int lv = GetUpgradeLevel(kind, type);
    const std::optional<double> price = UpgradeCost(kind, type, lv, "BuyUpgrade");
    // The price is tested for presence before it is read, so the order of the two conditions
    // matters. A missing row is reported to the caller as NotEnoughMoney; the difference shows up
    // only in the log.
    if (!price || Prefs::GetMoneyCurent(g) < *price) return UpgradeOutcome::NotEnoughMoney;
    const int top = GetTopLvGroup(exercise->idGroup);
    if (lv >= top) return UpgradeOutcome::AtTop;
    const bool speed = kind == UpgradeKind::Speed;
    const Prefs::Batch batch;  // the price and the level, saved whole
    DecreaseMoney(g, *price);
    SendEventFirebase::SendEvent_spent_coin(g, speed ? "upgrade_speed" : "upgrade_weight", *price);
    if (speed) Prefs::UpLevelSpeedExcercise(g, type);
    else Prefs::UpLevelWeightExcercise(g, type);
    // `lv` is still the level before the purchase, hence the + 1 to compare the new level with the
    // top.
    return lv + 1 < top ? UpgradeOutcome::Upgraded : UpgradeOutcome::ReachedTop;
}

// The character's own gender wins once there is one. Until then gender_, set by Awake or
// LoadCharacter, keeps every per-gender read of the save pointed at the right half.
GameManager::Gender GameManager::gender() const { return baseCharacter ? baseCharacter->gender : gender_; }

// ---- Lifecycle -------------------------------------------------------------------------------

void GameManager::Awake() {
    Instance = this;
    ObjectPool::FlushAll();
    // Must come before the first-start block, which writes timeFullWater into the save: the value
    // from the config has to be in place by then.
    LoadConfig();
    // On a first start nobody has been chosen yet. The boy stands in so that gender() and the HUD
    // have a character to work with, but both figures are hidden, and DelayLoadStart shows one
    // only after a choice has been saved.
    if (Prefs::FirtOpen() == 0) {
        Prefs::WriteFirstStart(timeFullWater, timeFullStamina);
        _isBoy = true;
        gender_ = Gender::MaleScrawny;
        if (charBoy) baseCharacter = charBoy->GetComponentInChildren<BaseCharacter>(true);
        if (baseCharacter) baseCharacter->gender = Gender::MaleScrawny;
        SetActive(charBoy, false);
        SetActive(charGirl, false);
    }
    if (TenjinManager::_instance) TenjinManager::_instance->SendEvent("Tenjin_game_start");
}

// Copies the remote tuning over the values the members start with. If the config is absent nothing
// is touched, so the game runs on those values. timeAutoTakeMoney is the one to watch: UseAutotap
// changes it later and goes back to the config for the original period.
void GameManager::LoadConfig() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data || !data->data_Config) {
        Debug::LogError("GameManager: Data_Config is not loaded; the built-in tuning stays");
        return;
    }
    const Data_Config& c = *data->data_Config;
    timeAutoTakeMoney = static_cast<float>(c.timeAutoTakeMoney);
    timeResetAnimAfterTap = c.timeResetAnimAfterTap;
    timeFullWater = c.timeFullWater;
    timeDecreaseEndStamina = c.timeDecreaseEndStamina;
    timeIncreaseFullStamina = c.timeIncreaseFullStamina;
    timeDelayAdsStamina = c.timeDelayAdsStamina;
    timeFullDay = c.timeFullDay;
    NumberPassWater = c.NumberPassWater;
    NumPassDay = c.NumPassDay;
    NumAdsPassDay = c.NumAdsPassDay;
    NumTapSpeedAmim = c.NumTapSpeedAmim;
    NumPassWarter = c.NumPassWarter;
    timeDelayItemAds = static_cast<float>(c.timeDelayItemAds);
    timeDelayShowItemAds = static_cast<float>(c.timeDelayShowItemAds);
    NumRewarded = c.NumRewarded;
    timeUseItemAdsWater = c.timeUseItemAdsWater;
    timeUseItemAdsX2Money = c.timeUseItemAdsX2Money;
    NumX2Money = c.NumX2Money;
    timeUseItemAdsAutoTap = c.timeUseItemAdsAutoTap;
    NumSpeedTakeMoneyAutoTap = c.NumSpeedTakeMoneyAutoTap;
    numPassMoney = c.numPassMoney;
}

// Makes the saved choice current: gender, exercise list, character and first exercise. The
// exercise is only recorded here, not put on the body or the panel; that waits for the first
// ShowExercise call, which exerciseShown_ lets through even when the id is the same.
void GameManager::LoadCharacter() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    const bool girl = Prefs::CharCurent() != 0;
    _isBoy = !girl;
    gender_ = girl ? Gender::Female : Gender::MaleScrawny;
    const eng::Ref<eng::GameObject>& chosen = girl ? charGirl : charBoy;
    baseCharacter = chosen ? chosen->GetComponentInChildren<BaseCharacter>(true) : nullptr;
    if (data) listGroupExercise = girl ? data->listGroupExerciseGirl : data->listGroupExerciseBoy;
    if (!baseCharacter) {
        Debug::LogError(std::string("GameManager: the ") + (girl ? "girl" : "boy") + " has no BaseCharacter");
        return;
    }
    baseCharacter->gender = gender_;
    if (baseCharacter->baseChar._listExercise.empty())
        Debug::LogError("GameManager: the character's exercise list _listExercise is empty (no row 0)");
    else
        exerciseCurrent = baseCharacter->baseChar._listExercise.front();
    // Passes on values read by LoadConfig, so the config has to be loaded before a character is.
    baseCharacter->timeResetAnimAfterTap = timeResetAnimAfterTap;
    baseCharacter->MaxTapSpeedAnim = NumTapSpeedAmim;
}

void GameManager::Start() {
    LoadCharacter();
    // A zero divisor in the config leaves the number at 0 instead of dividing by it.
    NumberBuyWater = NumberPassWater != 0 ? timeFullWater / NumberPassWater : 0;

    if (Prefs::FirtOpen() > 0) {
        // The time away is paid into the save before DelayLoadStart lets the HUD load, so the HUD
        // has the refilled stamina to read.
        StaminaTimeAway();
        if (itemDatabase) itemDatabase->DelayLoad();
        StartCoroutine(DelayLoadStart());
        if (Prefs::isShowTutorial() == 1 && Prefs::isTutUpgradeSpeed() == 0) {
            if (TutorialManager::Instance) SetActive(TutorialManager::Instance->mask, true);
            StartCoroutine(CoStartTutUpgradeSpeed());
        }
    } else {
        // Nobody trains before the first choice, but the HUD behind the welcome shows the
        // gym as it will be: prices, the exercise list, the bars.
        StartCoroutine(DelayLoadStart());
    }

    EventDispatcherExtension::PostEvent(this, EventID::OnChangeMusic);
    SendEventFirebase::SendEvent_game_start(gender());
    // AddMoney goes through Credit, which multiplies by 100 while this flag is on, so the 1e11
    // written here adds 1e13 to the balance.
    if (IsHack()) {
        AddMoney(1e11);
        AddDiamond(1000);
    }
}

// Refills one point of stamina for each second away, up to timeFullStamina. With a full value of
// 600 and 100 left, 120 seconds away give 220, and 600 or more fill it completely.
void GameManager::StaminaTimeAway() {
    const Gender g = gender();
    // Time away runs between the real instants saved on leaving: the month-based
    // pseudo-seconds would pay a month of stamina at a month change. A clock set back
    // pays nothing.
    const std::string since = Prefs::_GetDateTimeStamina(g);
    // Stays 0 unless one of the two branches finds time away. The saved instant is preferred; the
    // month-based seconds are used only if no instant has been stored.
    int elapsed = 0;
    if (!since.empty()) {
        elapsed = Util::OfflineV2(since);
        // An instant ahead of the clock (set back, or an edited save) pays nothing now, and the
        // time away counts from now on: left where it was, it would lock the refill out until
        // the clock caught up with it.
        if (elapsed < 0) {
            eng::Debug::Log("The saved stamina instant " + since + " lies ahead of the clock; counting from now");
            Prefs::_SetDateTimeStamina(g, Now());
        }
    } else {
        // A save from before the instant was kept: its month-based seconds.
        const int saved = Prefs::_GetTimeStamina(g);
        elapsed = Util::timeNow() - saved;
        // The month-based seconds start again every January: away over a new year reads as a
        // year backwards. One pseudo-year (twelve 30-day months and the 31st day) puts it right.
        constexpr int kMonth = 2592000, kDay = 86400, kPseudoYear = 12 * kMonth + kDay;
        // Applies only in January, to a save from the twelfth month, and only if the sum is not
        // negative. A saved 33782400 against a current 2678400 gives -31104000, and adding the
        // pseudo-year of 31190400 leaves 86400, one day. Any other negative span is left for the
        // clamp below.
        if (elapsed < 0 && eng::World::Get().clock().Now().month() == 1 && saved >= 12 * kMonth + kDay &&
            elapsed + kPseudoYear >= 0)
            elapsed += kPseudoYear;
    }
    // A span that is still negative counts as no time away, so a clock set back cannot take
    // stamina from the player.
    elapsed = std::max(elapsed, 0);
    tempTimeStamina = static_cast<float>(elapsed);
    if (elapsed >= timeFullStamina) {
        Prefs::_SetStamina(g, timeFullStamina);
    } else if (elapsed > 0) {
        Prefs::_SetStamina(g, std::min(timeFullStamina, Prefs::_GetStamina(g) + static_cast<float>(elapsed)));
    }
}

// Second half of Start. FirtOpen is read again after the wait, so the branch follows the save as
// it stands then. Before a choice the HUD gets its prices and reward text, but no income loop is
// started.
eng::Routine GameManager::DelayLoadStart() {
    co_await eng::WaitForSeconds(0.05f);
    const bool chosen = Prefs::FirtOpen() > 0;
    if (chosen) {
        SetActive(charBoy, _isBoy);
        SetActive(charGirl, !_isBoy);
    }
    // Has to run before the next lines: it computes moneyPlaying, from which both the income loop
    // and the quoted video reward take their amount.
    LoadChangeInfo();
    if (chosen) AutoUpdateMoney();
    else if (uIController) uIController->UpdateMoneyAdsReward(moneyPlaying * NumRewarded);
    if (uIController) uIController->LoadStart();
}

// Start switches the tutorial's mask on at once; the lesson itself opens three seconds later, well
// after DelayLoadStart has filled the HUD.
eng::Routine GameManager::CoStartTutUpgradeSpeed() {
    co_await eng::WaitForSeconds(3.f);
    if (TutorialManager::Instance) TutorialManager::Instance->LoadTutorial(EnumGame::TypeTutorial::UpgradeSpeed);
    if (uIController) uIController->ShowUpgradeButton(UpgradeKind::Speed, false);
}

void GameManager::Update() {
    if (devControls && eng::Input::GetKeyDown(eng::KeyCode::Space)) ShowCoinBlast(0.5f);
}

void GameManager::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(EventID::OnUseItemDay,
                                                  MakeCallback(this, &GameManager::OnUseItemDayHandle));
}

// The dispatcher may be gone already while the scene is torn down, so it is asked for only if it
// still exists. The callback is built from the same object and method as in OnEnable, which is how
// the listener to remove is identified.
void GameManager::OnDisable() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnUseItemDay,
                                                    MakeCallback(this, &GameManager::OnUseItemDayHandle));
}

void GameManager::OnDestroy() {
    // The clock belongs to the world, so without a world there is no time to save.
    if (!eng::World::TryGet()) return;
    const Prefs::Batch batch;  // one action, saved whole
    const Gender g = gender();
    // Leaves both kinds of stamina mark: the month-based seconds and, below, the real instant.
    // StaminaTimeAway reads the instant if there is one.
    Prefs::_SetTimeStamina(g, Util::timeNow());
    // A clock that was set back does not move the instant back: the span between would
    // be paid again once the clock is right.
    if (Util::OfflineV2(Prefs::_GetDateTimeStamina(g)) >= 0) Prefs::_SetDateTimeStamina(g, Now());
    SaveExitTime();
}

// Going to the background counts as an exit, because a phone may end a paused app without any
// further call. Coming back writes nothing.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveExitTime();
}

void GameManager::OnApplicationQuit() { SaveExitTime(); }

// ---- Economy ---------------------------------------------------------------------------------

void GameManager::AddMoney(double money) {
    Credit(money);
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateMoney);
}

// Changes the balance without telling anyone. The caller has to post OnUpdateMoney, at once as
// AddMoney does or when the coins land as PayReward does.
void GameManager::Credit(double money) {
    if (IsHack()) money *= 100;
    const Gender g = gender();
    Prefs::SetMoneyCurent(g, Prefs::GetMoneyCurent(g) + money);
}

// Takes the gender from the caller, so the price leaves the same wallet whose balance was checked.
// There is no check here that the money is enough; that is up to the caller.
void GameManager::DecreaseMoney(Gender g, double money) {
    Prefs::DecreaseMoneyCurent(g, money);
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateMoney);
}

void GameManager::AddDiamond(int diamond) {
    Prefs::SetDiamondCurent(gender(), diamond);
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateDiamond);
}

void GameManager::DecreaseDiamond(int diamond) {
    Prefs::DecreaseDiamondCurent(gender(), diamond);
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateDiamond);
}

// Training coins are credited when the label lands, not when it takes off. Coins still flying when
// the scene ends are therefore not paid; use PayReward for money that must not depend on the
// animation.
void GameManager::ShowTextMoney(double money) {
    FlyMoney(money, [money](GameManager& gm) {
        const Prefs::Batch batch;  // the coins and what comes with them, saved whole
        gm.AddMoney(money);
    });
}

// The reverse of ShowTextMoney: the money is in the balance before the label flies, and the
// landing only posts the event, so the counter changes as the coins reach it.
void GameManager::PayReward(double money) {
    Credit(money);  // in the caller's batch
    FlyMoney(money, [](GameManager& gm) { EventDispatcherExtension::PostEvent(&gm, EventID::OnUpdateMoney); });
}

// World position for a coin label next to the client's face. An empty result means there is no
// camera, client or head to go by, or the head is behind the camera; FlyMoney then leaves the
// label at its lane.
std::optional<eng::Vector3> GameManager::MoneyLabelBesideClient(const eng::GameObject& label, eng::Vector3 lane) const {
    const eng::Camera* cam = eng::Camera::main();
    const BaseCharacter* c = baseCharacter.get();
    if (!cam || !c) return std::nullopt;
    // The head bone, found once per client.
    if (!headBone_ || headOf_ != c) {
        // Remembers whose head was searched for, so a change of character starts a new search. The
        // walk uses its own stack and ends at the first object named "Head". If there is none,
        // headBone_ stays empty and the next call searches again.
        headOf_ = c;
        headBone_ = nullptr;
        std::vector<const eng::GameObject*> stack{c->gameObject()};
        while (!stack.empty() && !headBone_) {
            const eng::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name == "Head") headBone_ = eng::Ref<eng::GameObject>(const_cast<eng::GameObject*>(g));
            for (const auto& ch : g->children()) stack.push_back(ch.get());
        }
        if (!headBone_) return std::nullopt;
    }
    const eng::Vector3 head = headBone_->transform.position() + eng::Vector3{0, 0.1f, 0};  // the face, not the neck
    // The camera's own right-hand direction in world space. Measuring the head's half width along
    // it gives the true width on screen however the camera is turned.
    const eng::Vector3 right = cam->transform().localToWorldMatrix().MultiplyVector({1, 0, 0}).normalized();
    const eng::Vector3 at = cam->WorldToScreenPoint(head);
    // A point behind the camera has no usable screen position, so no place beside it can be worked
    // out.
    if (at.z <= 0) return std::nullopt;
    // Half the head's width on screen, hair included.
    const float face = std::fabs(cam->WorldToScreenPoint(head + right * 0.24f).x - at.x);
    return uIController ? uIController->MoneyLabelBeside(label, at, face, lane) : FloatingTexts::PlaceBeside(at, face, lane, {});
}

// Shows the amount as a label that pops, flies to the counter in one second and fades over the
// last 0.2 of it. `onLanding` runs at the end of the flight, or at once if no label can be
// spawned, so any payment it holds depends on that flight reaching its end.
void GameManager::FlyMoney(double money, std::function<void(GameManager&)> onLanding) {
    // Shared, so the tween's small callback only carries a pointer to it.
    auto land = std::make_shared<std::function<void(GameManager&)>>(std::move(onLanding));
    eng::GameObject* label = prMoney ? ObjectPool::Spawn(prMoney.get(), tfEffMoney.get()) : nullptr;
    if (!label) {
        // Without the label nothing could ever land; paying at once keeps the coins.
        Debug::LogError("GameManager.ShowTextMoney: no coin label template (prMoney); paid at once");
        (*land)(*this);
        return;
    }
    eng::Transform* t = &label->transform;
    // Labels come from a pool and may carry a tween from their last flight, which would fight the
    // new one. Scale, text and colour are reset below for the same reason: the last fade left them
    // transparent.
    eng::DOKill(t);
    // Quick payments start side by side, so their labels never cover each other; beside the
    // client's face, never over it, fanning out away from it.
    const eng::Vector3 lane = uIController ? uIController->NextMoneyLabelStart() : eng::Vector3::zero();
    t->localPosition = lane;
    // The lane is a local position and serves as the fallback; a spot beside the client, when one
    // is found, replaces it in world space.
    if (const std::optional<eng::Vector3> beside = MoneyLabelBesideClient(*label, lane)) t->SetPosition(*beside);
    t->localScale = eng::Vector3::one();
    eng::Text* text = label->GetComponentInChildren<eng::Text>(true);
    eng::Image* iconImg = label->GetComponentInChildren<eng::Image>(true);
    if (text) {
        eng::DOKill(text);
        text->color = eng::Color::white();
        text->text = PlusText(money);
    }
    if (iconImg) {
        eng::DOKill(iconImg);
        iconImg->color = eng::Color::white();
    }

    eng::TweenEngine& tweens = eng::World::Get().tweens();
    const eng::LifeToken life = label->life();
    tweens.CreateSequence()
        .Append(eng::DOScale(t, 1.1f, 0.05f).SetEase(eng::Ease::InCubic))
        .Append(eng::DOScale(t, 1.f, 0.2f))
        .SetTarget(t)
        .SetLink(life);
    // Without a target the label stays in place for the second, but the tween still completes and
    // the landing still runs.
    const eng::Vector3 target = tfTargetMoney ? tfTargetMoney->transform.position() : t->position();
    eng::Ref<GameManager> self(this);
    eng::DOMove(t, target, 1.f).SetEase(eng::Ease::InCubic).OnComplete([self, land] {
        // The tween holds a reference that can turn empty, not a bare `this`, because it may
        // outlive the manager.
        if (!self) return;  // the scene ended while the coins were flying
        (*land)(*self);
        self->PlayEffect(self->effMoneyUI);
    });
    const eng::Color clear{1, 1, 1, 0};
    if (text) eng::DOColor(text, clear, 0.2f).SetDelay(0.8f);
    if (iconImg) eng::DOColor(iconImg, clear, 0.2f).SetDelay(0.8f);
    StartCoroutine(CoDeactivate(eng::Ref<eng::GameObject>(label), 2.f));
}

// A watched video's coins: credited with the reward callback's batch, so a crash while they fly keeps them.
void GameManager::AddMoneyAds() { PayReward(moneyPlaying * NumRewarded); }

// The day's money is the dearest open upgrade times NumPassDay, so with a factor of 2 and a top
// price of 500 it is 1000. Levels are refreshed first because the price lookup reads the stored
// copies.
std::optional<double> GameManager::TryGetMoneyDay(std::string_view operation) {
    CalculateLevel();
    const std::optional<double> most = TryGetCostMaxWeighSpeed(operation);
    if (!most) return std::nullopt;
    return *most * Util::AsWritten(NumPassDay);
}

double GameManager::GetMoneyDay() { return TryGetMoneyDay("GetMoneyDay").value_or(0.0); }

void GameManager::ReceiveDayGame(bool isX5) {
    // The day is only used up once its money is known.
    const std::optional<double> day = TryGetMoneyDay("ReceiveDayGame");
    if (!day) return;
    const Gender g = gender();
    const Prefs::Batch batch;  // one action, saved whole
    Prefs::_SetTimeDayGame(g, 0);
    Prefs::_SetDayGame(g, Prefs::_GetDayGame(g) + 1);
    double money = *day;
    // The factor is NumAdsPassDay from the config, whatever number the parameter's name suggests.
    if (isX5) money *= NumAdsPassDay;
    if (uIController) uIController->UpdateDayGame();
    // Credited inside the batch opened above, so the used-up day and its money are saved together.
    // ShowTextMoney would pay later, outside the batch.
    PayReward(money);
    ShowCoinBlast(0.1f);
}

// ---- Training and levels ---------------------------------------------------------------------

void GameManager::ChangeSpeedAmim() {
    // Handles one tap. It counts only while the client trains, has stamina left and is not on
    // autotap; then it costs stamina, speeds up the animation and pays at once.
    const bool training = baseCharacter && baseCharacter->_waterPractice;
    const bool exhausted = uIController && uIController->isShowAdsStamina();
    if (training && !exhausted && !useAutotap) {
        const Gender g = gender();
        // Cost of one tap: a full bar of 600 and a tap count of 100 give 6 stamina. The next line
        // stops at 0, so the last tap may cost less than the full share.
        const float left = Prefs::_GetStamina(g) - timeFullStamina / timeDecreaseEndStamina;
        Prefs::_SetStamina(g, left > 0 ? left : 0.f);  // also catches a NaN from a zero tap count
        baseCharacter->ChangeSpeedAmim();
        TakeMoney();
        // A tap pays by itself, so the periodic loop rests meanwhile. Each tap also restarts the
        // wait before the loop returns, which means steady tapping holds it off.
        StopCoroutine(autoUpdateMoney_);
        StopCoroutine(resumeIncome_);
        resumeIncome_ = StartCoroutine(CoResumeIncome());
        return;
    }
    Debug::Log("Hết nước ngừng tập");
    // Rejected taps of every kind end here, but the animation stops only if the client is not
    // training. With stamina spent or autotap running it goes on.
    if (!training && baseCharacter) baseCharacter->StopAnimPlay();
}

// Brings the loop back after a pause in tapping. AutoUpdateMoney begins with a full wait, so with
// a pause of 2 seconds and a period of 3 the next periodic payment starts 5 seconds after the last
// tap.
eng::Routine GameManager::CoResumeIncome() {
    co_await eng::WaitForSeconds(timeResetAnimAfterTap);
    resumeIncome_ = {};
    AutoUpdateMoney();
}

// Starts or stops training. _waterPractice is the switch that both TakeMoney and the tap handler
// look at, and it is set before PlayAnimEx so the animation can follow the new state.
void GameManager::ContinueEx(bool isContinue) {
    _isPracticing = isContinue;
    if (uIController) uIController->ShowWaterIcon(isContinue);
    if (!baseCharacter) return;
    baseCharacter->_waterPractice = isContinue;
    baseCharacter->PlayAnimEx();
}

void GameManager::ShowExercise(Exercise* exercise) {
    if (!exercise) return;
    // The first call after the scene starts always shows: the exercise made current at
    // start has not been put on the character nor into the upgrade panel yet.
    if (exerciseShown_ && exerciseCurrent && exerciseCurrent->idEx == exercise->idEx) return;
    exerciseShown_ = true;
    exerciseCurrent = exercise;
    if (baseCharacter) baseCharacter->ShowExercise(exercise->idEx);
    if (uIController) uIController->LoadUISpeedWeight(exercise);
    // CameraManager answers this event by turning the room back to yaw 0, so the new exercise is
    // seen from the front.
    EventDispatcherExtension::PostEvent(this, EventID::OnResetCam);
}

// Refreshes the stored levels from the save. Nothing updates them by itself when an upgrade is
// bought, so code that reads them must call this first.
void GameManager::CalculateLevel() {
    const Gender g = gender();
    lvArm = GetLevelTypeEx(g, TypeExercise::Arm);
    lvLeg = GetLevelTypeEx(g, TypeExercise::Leg);
    lvBody = GetLevelTypeEx(g, TypeExercise::Body);
}

// Five stages in steps of 20 levels: 19 is still stage 0, 20 is stage 1, and 80 and above stay at
// stage 4.
int GameManager::LevelMuscleOf(int charLevel) {
    if (charLevel < 20) return 0;
    if (charLevel < 40) return 1;
    if (charLevel < 60) return 2;
    if (charLevel < 80) return 3;
    return 4;
}

// Recomputes whatever follows from the levels: tap level, income, first unlocks and muscles. It
// has to be called after levels change, as CheckUnlockGroupEx does.
void GameManager::LoadChangeInfo() {
    const Gender g = gender();
    CalculateLevel();
    // Whole-number average, so the body lags behind its best part: 20, 20 and 19 give 59 / 3 = 19
    // and still the muscle stage 0.
    const int charLevel = (lvLeg + lvBody + lvArm) / 3;
    PlayerController* tapInput = playerController ? playerController.get() : PlayerController::Instance.get();
    if (tapInput) tapInput->CharLevel = charLevel;

    // Every row is looked up before anything changes, so a short table leaves the
    // income as it was.
    const bool legBought = uIController && uIController->CheckUnlockEx(g, 1);
    const bool bodyBought = uIController && uIController->CheckUnlockEx(g, 2);
    const DataIdle* arm = IdleRow(TypeExercise::Arm, lvArm, "LoadChangeInfo");
    const DataIdle* leg = legBought ? IdleRow(TypeExercise::Leg, lvLeg, "LoadChangeInfo") : nullptr;
    const DataIdle* body = bodyBought ? IdleRow(TypeExercise::Body, lvBody, "LoadChangeInfo") : nullptr;
    if (!arm || (legBought && !leg) || (bodyBought && !body)) return;
    if (leg) tempIncomeLeg = leg->Final_Income;
    if (body) tempIncomeBody = body->Final_Income;
    // Amount of one payment, not of one second: TakeMoney pays the whole sum each time the period
    // runs out and again for each accepted tap.
    moneyPlaying = (tempIncomeLeg + static_cast<double>(arm->Final_Income) + tempIncomeBody) * numPassMoney;

    const Prefs::Batch batch;  // group 0 and its first exercise open together
    Prefs::UnlockGroup(g, 0);
    if (listGroupExercise.empty() || listGroupExercise.front().listGroup.empty())
        Debug::LogError("GameManager.LoadChangeInfo: listGroupExercise has no row 0 with a first exercise");
    else
        Prefs::UnlockEx(g, listGroupExercise.front().listGroup.front().idEx);

    if (baseCharacter) baseCharacter->LoadMuscle(LevelMuscleOf(charLevel));
}

void GameManager::LoadChangeLevelSpeed(int lv) {
    // The row is chosen by the exercise's type, so without a current exercise there is no speed to
    // look up.
    if (!exerciseCurrent || !baseCharacter) return;
    const DataIdle* row = IdleRow(exerciseCurrent->typeExercise, lv, "LoadChangeLevelSpeed");
    if (!row) return;
    baseCharacter->speedAnimCurent = row->Speed;
    baseCharacter->LoadAnimSpeedDefault();
}

void GameManager::LoadChangeLevelWeight(int lv) {
    if (baseCharacter) baseCharacter->LoadChangeLevelWeight(lv);
}

float GameManager::GetSpeedAnim(TypeExercise typeExercise, int lv) {
    const DataIdle* row = IdleRow(typeExercise, lv, "GetSpeedAnim");
    return row ? row->Speed : 0.f;
}

// Half of speed plus weight, rounded down: 19 and 20 give 39 / 2 = 19. Raising one of them from an
// even state alone does not move the level; the second raise does.
int GameManager::GetLevelTypeEx(Gender g, TypeExercise typeExercise) {
    return (Prefs::GetLevelSpeedExcercise(g, typeExercise) + Prefs::GetLevelWeightExcercise(g, typeExercise)) / 2;
}

double GameManager::GetIncomePerSecTypeEx(TypeExercise typeExercise) {
    // IdleTable would hand out the Arm table for an unknown type, so such a type is turned away
    // here.
    if (typeExercise != TypeExercise::Arm && typeExercise != TypeExercise::Leg && typeExercise != TypeExercise::Body)
        return 0;
    const DataIdle* row = IdleRow(typeExercise, GetLevelTypeEx(gender(), typeExercise), "GetIncomePerSecTypeEx");
    return row ? row->Income_per_sec : 0.0;
}


// Base price of a group: the sum of the three types' Final_Income at the group's first level, row
// 40 for group 2. It returns -1 when a row is missing, so that GetGroupEx can tell this from a
// real sum of 0.
double GameManager::GetCostBuyEx(int idgroup) {
    const int r = GetLvStartGroup(idgroup);
    double sum = 0;
    for (TypeExercise t : {TypeExercise::Arm, TypeExercise::Leg, TypeExercise::Body}) {
        const DataIdle* row = IdleRow(t, r, "GetCostBuyEx");
        if (!row) return -1;
        sum += Util::AsWritten(row->Final_Income);
    }
    return sum;
}

// Matches the configured entries to the character's own exercises by id and writes price and name
// into them on the way. The result keeps the order of the config and leaves out ids the character
// does not have. The pointers still belong to the character, so do not keep them past a change of
// character.
std::vector<Exercise*> GameManager::GetGroupEx(int index) {
    std::vector<Exercise*> out;
    if (index < 0 || static_cast<std::size_t>(index) >= listGroupExercise.size()) {
        Debug::LogError("GameManager.GetGroupEx: listGroupExercise has no row " + std::to_string(index) + " (" +
                        std::to_string(listGroupExercise.size()) + " rows)");
        return out;
    }
    if (!baseCharacter) return out;
    const GroupEx& group = listGroupExercise[static_cast<std::size_t>(index)];
    const double base = GetCostBuyEx(group.idGroup);
    if (base < 0) return out;  // logged: the group has no price without its rows
    for (const OderEx& entry : group.listGroup) {
        for (const eng::Ref<Exercise>& ex : baseCharacter->baseChar._listExercise) {
            if (!ex || ex->idEx != entry.idEx) continue;
            // Entry factor times group base: a factor of 1.5 on a base of 200 gives a price of
            // 300.
            ex->_priceEx = entry.costEx * base;
            ex->_nameExercise = entry.nameEx;
            out.push_back(ex.get());
            break;
        }
    }
    return out;
}

// Opens the next group once all three body types stand at the last level of the current one.
void GameManager::CheckUnlockGroupEx() {
    CalculateLevel();
    if (!exerciseCurrent) return;
    const int g = exerciseCurrent->idGroup;
    const int cap = GetMaxLvGroup(g);
    // In group 0 the cap is 20, so arm, body and leg must each be at level 19. Group 4 is the
    // last, and nothing opens after it.
    if (lvArm + 1 != cap || lvBody + 1 != cap || lvLeg + 1 != cap || g + 1 > 4) return;
    if (uIController) uIController->ShowDialogCongra();
    const Gender gd = gender();
    const Prefs::Batch batch;  // one action, saved whole
    for (TypeExercise t : {TypeExercise::Arm, TypeExercise::Leg, TypeExercise::Body}) {
        // These raises cost nothing. BuyUpgrade stops at the group's top, 19 in group 0, and this
        // step carries speed and weight over to 20, where group 1 begins.
        Prefs::UpLevelSpeedExcercise(gd, t);
        Prefs::UpLevelWeightExcercise(gd, t);
    }
    Prefs::UnlockGroup(gd, g + 1);
    // The levels jumped to the next group: the body and the income follow at once.
    LoadChangeInfo();
}

// ---- Income ----------------------------------------------------------------------------------

void GameManager::TakeMoney() {
    // Both the loop and the taps pay through here, so this one test stops the income whenever the
    // client is not training. The loop itself keeps running meanwhile.
    if (!baseCharacter || !baseCharacter->_waterPractice) return;
    double amount = moneyPlaying;
    if (useX2Money) amount *= NumX2Money;
    ShowTextMoney(amount);
}

// Stops a running loop before starting the next, since two at once would pay twice. The new loop
// waits a full period before its first payment.
void GameManager::AutoUpdateMoney() {
    StopCoroutine(autoUpdateMoney_);
    if (uIController) uIController->UpdateMoneyAdsReward(moneyPlaying * NumRewarded);
    autoUpdateMoney_ = StartCoroutine(CoAutoUpdateMoney());
}

eng::Routine GameManager::CoAutoUpdateMoney() {
    // Has no end of its own; it runs until its handle is stopped, by a tap or by the next
    // AutoUpdateMoney.
    while (true) {
        co_await eng::WaitForSeconds(timeAutoTakeMoney);  // the period as it is when the wait begins
        TakeMoney();
        if (uIController) uIController->UpdateMoneyAdsReward(moneyPlaying * NumRewarded);
    }
}

// The handle may still be set after its routine has ended, so the scheduler is asked as well.
bool GameManager::incomeLoopRunning() const {
    return autoUpdateMoney_ && eng::World::Get().routines.IsRunning(autoUpdateMoney_);
}

// ---- Boosts ----------------------------------------------------------------------------------

void GameManager::UseAutotap() {
    const Prefs::Batch batch;  // one action, saved whole
    const Gender g = gender();
    // Raises stamina, and water below, to at least the boost's value. Someone who already has more
    // keeps it.
    if (Prefs::_GetStamina(g) < static_cast<float>(timeUseItemAdsAutoTap)) {
        Prefs::_SetStamina(g, static_cast<float>(timeUseItemAdsAutoTap));
        if (uIController) uIController->UpdateUIStamina();
    }
    if (Prefs::_GetWater(g) < static_cast<float>(timeUseItemAdsWater)) {
        Prefs::_SetWater(g, static_cast<float>(timeUseItemAdsWater));
        if (uIController) uIController->UpdateUIImgFillWater();
    }
    useAutotap = true;
    SetActive(fxTabSpeed, true);

    // The normal period is taken from the config, not from timeAutoTakeMoney, which an earlier
    // boost may already have shortened. With 10 seconds and a speed-up of 2, a second boost then
    // gives 5 again and not 2.5. Without a config the period remembered from the earlier boost
    // does the same job.
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    tempTimeTakeMoney = data && data->data_Config ? static_cast<float>(data->data_Config->timeAutoTakeMoney)
                                                  : (tempTimeTakeMoney > 0 ? tempTimeTakeMoney : timeAutoTakeMoney);
    // A zero speed-up would make the next wait endless and stop the income for good.
    const int speedUp = NumSpeedTakeMoneyAutoTap > 0 ? NumSpeedTakeMoneyAutoTap : 1;
    timeAutoTakeMoney = tempTimeTakeMoney / static_cast<float>(speedUp);

    if (baseCharacter) baseCharacter->ChangeSpeedAmimUseItemAds(true);
    Debug::Log("tempTimeTakeMoney " + PlayerPrefsSave::MoneyToText(tempTimeTakeMoney) + " timeAutoTakeMoney " +
               PlayerPrefsSave::MoneyToText(timeAutoTakeMoney));
    // A new boost replaces the pending stop, so it runs its full time counted from now.
    StopCoroutine(stopAutotap_);
    stopAutotap_ = StartCoroutine(CoStopAutotap());
}

eng::Routine GameManager::CoStopAutotap() {
    co_await eng::WaitForSeconds(static_cast<float>(timeUseItemAdsAutoTap));
    // The handle is cleared first because StopAutotap stops whatever it refers to, and that would
    // be this very routine.
    stopAutotap_ = {};
    StopAutotap();
}

void GameManager::StopAutotap() {
    StopCoroutine(stopAutotap_);
    useAutotap = false;
    SetActive(fxTabSpeed, false);
    if (baseCharacter) baseCharacter->ChangeSpeedAmimUseItemAds(false);
    // Puts back the period that UseAutotap stored, so this belongs after a UseAutotap call. A wait
    // already under way keeps its length; the next one uses the restored period.
    timeAutoTakeMoney = tempTimeTakeMoney;
}

void GameManager::UseX2MoneyPlay() {
    useX2Money = true;
    // Each boost schedules its own stop and none is cancelled: an earlier pending stop
    // ends a later boost too.
    StartCoroutine(CoStopX2Money());
}

eng::Routine GameManager::CoStopX2Money() {
    co_await eng::WaitForSeconds(static_cast<float>(timeUseItemAdsX2Money));
    StopX2Money();
}

void GameManager::StopX2Money() { useX2Money = false; }

// ---- Effects ---------------------------------------------------------------------------------

eng::Routine GameManager::CoDeactivate(eng::Ref<eng::GameObject> go, float delay) {
    co_await eng::WaitForSeconds(delay);
    // The object may have been destroyed during the wait, hence the test after it and not before.
    if (go) go->SetActive(false);
}

void GameManager::ShowCoinBlast(float delay) { StartCoroutine(CoShowCoinBlast(delay)); }

eng::Routine GameManager::CoShowCoinBlast(float delay) {
    co_await eng::WaitForSeconds(delay);
    Debug::Log("ShowCoinBlast");
    eng::GameObject* blast = prCoinBlast ? ObjectPool::Spawn(prCoinBlast.get(), tfCoinBlast.get()) : nullptr;
    if (!blast) co_return;
    blast->transform.localPosition = eng::Vector3::zero();
    blast->transform.localScale = {100, 100, 100};
    StartCoroutine(CoDeactivate(eng::Ref<eng::GameObject>(blast), 2.f));
}

void GameManager::PlayEffectTabScreen() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !prEffTabScreen) return;
    const eng::Vector3 mouse = eng::Input::mousePosition();
    // 13 units out, but never behind the client: the room is smaller than that, and a burst
    // behind its back wall would be hidden by the wall.
    float depth = 13.f;
    if (playerController) {
        const eng::Transform& eye = cam->transform();
        // Distance to the client along the view direction, less 0.8 so the burst appears in front:
        // a client 9 units ahead gives 8.2, and one beyond 13.8 leaves the 13.
        depth = std::min(depth, eng::Vector3::Dot(playerController->transform().position() - eye.position(), eye.forward()) - 0.8f);
        // Applied last so that it wins over the limit above: with the client very close, the burst
        // still lies beyond the near plane, where the camera can draw it.
        depth = std::max(depth, cam->nearClipPlane + 0.2f);
    }
    const eng::Vector3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, depth});
    eng::GameObject* fx = ObjectPool::Spawn(prEffTabScreen.get(), tfRotateCam.get());
    if (!fx) return;
    // Set in world space after spawning, because the parent may be turned or moved and a local
    // position would shift with it.
    fx->transform.SetPosition(world);
    StartCoroutine(CoDeactivate(eng::Ref<eng::GameObject>(fx), 2.f));
}

void GameManager::PlayEffect(const eng::Ref<eng::GameObject>& effect) {
    if (!effect) return;
    effect->SetActive(true);
    if (auto* particles = effect->GetComponentInChildren<eng::ParticleSystem>(true)) {
        // Stopping before playing makes an effect that is still running start over, so quick
        // repeats each show a burst.
        particles->Stop(true);
        particles->Play();
    }
}

void GameManager::PlayEffectMoney() { PlayEffect(effMoney); }
void GameManager::PlayEffectUpgrate() { PlayEffect(effUpgrate); }
void GameManager::PlayEffectMax() { PlayEffect(effMax); }
void GameManager::PlayEffectDiamondUI() { PlayEffect(effDiamondUI); }

void GameManager::ShowText(const std::string& st, float pos_x, float pos_y, float pos_z) {
    const float now = eng::Time::time();
    // A message that comes less than half a second after the last one shown is dropped, not
    // queued. hasShownText lets the very first through even if the game's clock is still below
    // 0.5.
    if (hasShownText && now - tempTimeShowText < 0.5f) return;
    if (!prTxtShow) {
        Debug::LogError("GameManager.ShowText: no message template (prTxtShow) for \"" + st + "\"");
        return;
    }
    // Noted only after the template check, so a message that could not be shown does not hold back
    // the next one.
    hasShownText = true;
    tempTimeShowText = now;
    eng::GameObject* msg = eng::Instantiate(prTxtShow.get(), tfText.get());
    if (!msg) return;
    msg->SetActive(true);
    eng::Transform* t = &msg->transform;
    t->SetPosition({pos_x, pos_y, pos_z});
    t->localScale = eng::Vector3::one();
    eng::Text* text = msg->childCount() > 0 ? msg->GetChild(0)->GetComponent<eng::Text>() : nullptr;
    if (text) text->text = st;

    eng::TweenEngine& tweens = eng::World::Get().tweens();
    tweens.CreateSequence()
        .Append(eng::DOScale(t, 1.1f, 0.05f).SetEase(eng::Ease::InCubic))
        .Append(eng::DOScale(t, 1.f, 0.2f))
        .SetTarget(t)
        .SetLink(msg->life());
    eng::DOMoveY(t, t->position().y + 200.f, 1.f).SetEase(eng::Ease::InCubic);
    if (text) {
        const eng::Color textFrom = text->color, outlineFrom = text->outlineColor;
        eng::Ref<eng::Text> label(text);
        // One tween fades letters and outline together, from the template's own colours, between
        // 0.8 and 1.3 seconds. The label is tested on each step because the message may be gone by
        // then.
        tweens.Float(0.f, 1.f, 0.5f, [label, textFrom, outlineFrom](float k) {
                  if (!label) return;
                  const eng::Color clear{1, 1, 1, 0};
                  label->color = eng::Color::Lerp(textFrom, clear, k);
                  label->outlineColor = eng::Color::Lerp(outlineFrom, clear, k);
              })
            .SetDelay(0.8f)
            .SetTarget(text)
            .SetLink(msg->life());
    }
    eng::Destroy(msg, 2.f);  // one second of flight, one second resting
}

// ---- Daily reward ----------------------------------------------------------------------------

void GameManager::OnUseItemDayHandle(const std::any& payload) {
    const Prefs::Batch batch;  // one action, saved whole
    // The payload must hold a DataItemDaily, so whoever posts OnUseItemDay has to send that type.
    const DataItemDaily& item = PayloadAs<DataItemDaily>(payload);
    Debug::Log("=>UseItemDay " + item.typeDay + PlayerPrefsSave::MoneyToText(item.reward));
    EnumGame::TypeRewardDay type{};
    if (!Parse(item.typeDay, type)) {
        Debug::LogError("GameManager.OnUseItemDay: unknown reward type \"" + item.typeDay + "\"");
    } else {
        switch (type) {
            case EnumGame::TypeRewardDay::money: {
                // Paid at once with no flying label; the text below only announces the amount.
                AddMoney(item.reward);
                const eng::Vector3 at = tfText ? tfText->transform.position() : eng::Vector3::zero();
                ShowText(PlusText(item.reward), at.x, at.y, at.z);
                break;
            }
            case EnumGame::TypeRewardDay::stamina:
                if (uIController) uIController->FullStamina();
                break;
            case EnumGame::TypeRewardDay::water:
                if (uIController) uIController->FullWater();
                break;
            case EnumGame::TypeRewardDay::autotap:
                UseAutotap();
                if (uIController) uIController->ShowInfoUseItemAds(EnumGame::TypeRewardVideoAd::ItemAutoTap);
                break;
            case EnumGame::TypeRewardDay::diamond:
                // Clamped to the range of int before the cast, since converting a double outside
                // that range is undefined behaviour in C++.
                AddDiamond(static_cast<int>(std::clamp(item.reward, -2147483648.0, 2147483647.0)));
                break;
            case EnumGame::TypeRewardDay::x2money:
                UseX2MoneyPlay();
                if (uIController) uIController->ShowInfoUseItemAds(EnumGame::TypeRewardVideoAd::ItemX2MoneyPlay);
                break;
        }
    }
    // Stands outside the type switch, so the item's extra diamonds are handled whatever its type,
    // even when the type was not recognised.
    AddDiamond(item.rewardDiamond);
}

}  // namespace ironpulse
