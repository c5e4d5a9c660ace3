#pragma once
// The heart of the gym: owns the coin economy of the active client, turns taps and
// time into coins, runs the two timed boosts, pays the day money, opens the next
// exercise group and writes the exit time offline earnings are based on.
//
// Coins are never added at once: every payment flies as a "+" label to the money
// counter and is credited when it lands, so the player sees each one.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataIdle.h"
#include "data/records/GroupEx.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

class BaseCharacter;
class Exercise;
class ItemDatabase;
class PlayerController;
class UIController;

// The two upgrades of the trained exercise's type.
enum class UpgradeKind { Speed = 0, Weight = 1 };

// What a press of an upgrade button came to.
enum class UpgradeOutcome {
    NotEnoughMoney,  // nothing happened (also when the price is unknown: logged)
    AtTop,           // affordable, but the level already sits at the group's top
    Upgraded,        // paid and one level up, still below the top
    ReachedTop,      // paid and the group's top level reached: the group may be complete
};

class GameManager : public eng::Behaviour<GameManager> {
public:
    using Gender = EnumGame::Gender;
    using TypeExercise = EnumGame::TypeExercise;

    static inline eng::Ref<GameManager> Instance;

    // ---- Tuning (reference values; replaced from the remote configuration on creation) ----
    float timeAutoTakeMoney = 1;
    float timeResetAnimAfterTap = 1;
    int timeFullWater = 45;
    float timeFullStamina = 100;  // not part of the remote configuration
    float timeDecreaseEndStamina = 480;
    float timeIncreaseFullStamina = 480;
    int timeDelayAdsStamina = 30;
    int timeFullDay = 45;
    int NumberPassWater = 10;
    float NumPassDay = 1.2f;
    float NumAdsPassDay = 5;
    float NumTapSpeedAmim = 1.5f;
    float NumPassWarter = 0.1f;
    float timeDelayItemAds = 20;
    float timeDelayShowItemAds = 60;
    float NumRewarded = 120;
    int timeUseItemAdsWater = 180;
    int timeUseItemAdsX2Money = 30;
    int NumX2Money = 2;
    int timeUseItemAdsAutoTap = 30;
    int NumSpeedTakeMoneyAutoTap = 4;
    int numPassMoney = 1;

    // ---- Run-time state ----
    std::vector<GroupEx> listGroupExercise;
    bool _isBoy = true;
    eng::Ref<BaseCharacter> baseCharacter;
    eng::Ref<Exercise> exerciseCurrent;
    bool _isPracticing = true;
    double moneyPlaying = 0;
    int lvArm = 0, lvLeg = 0, lvBody = 0;
    int NumberBuyWater = 0;
    double tempIncomeLeg = 0, tempIncomeBody = 0;
    float tempTimeStamina = 0;
    bool useX2Money = false;
    bool useAutotap = false;
    float tempTimeTakeMoney = 0;
    float tempTimeShowText = 0;
    bool hasShownText = false;  // no floating message yet: the first one is never throttled
    bool devControls = false;   // a development run: Space bursts coins

    // ---- Scene references ----
    eng::Ref<UIController> uIController;
    eng::Ref<PlayerController> playerController;
    eng::Ref<ItemDatabase> itemDatabase;
    eng::Ref<eng::GameObject> charBoy, charGirl;
    // Flying coin label: a Text (and optionally an Image icon) somewhere below it.
    eng::Ref<eng::GameObject> prMoney, tfEffMoney, tfTargetMoney;
    eng::Ref<eng::GameObject> prCoinBlast, tfCoinBlast;
    eng::Ref<eng::GameObject> prEffTabScreen, tfRotateCam;
    // Floating message: the Text sits on the template's first child.
    eng::Ref<eng::GameObject> prTxtShow, tfText;
    eng::Ref<eng::GameObject> fxTabSpeed;
    eng::Ref<eng::GameObject> effMoneyUI, effMoney, effUpgrate, effMax, effDiamondUI;

    // Gender of the active client: the suffix of every per-client saved key.
    Gender gender() const;

    // ---- Economy ----
    void AddMoney(double money);
    void DecreaseMoney(Gender gender, double money);
    void AddDiamond(int diamond);
    void DecreaseDiamond(int diamond);
    // Work ticks and income: a "+" label flies to the counter and the coins are credited when
    // it lands, so every payment is seen.
    void ShowTextMoney(double money);
    // A reward that uses something up (the day, a milestone, the time away): the coins are
    // credited now, in the caller's batch with what they use up, so a crash keeps both or
    // neither; the flying label is only their picture, and the counter shows them on landing.
    void PayReward(double money);
    void AddMoneyAds();
    double GetMoneyDay();
    void ReceiveDayGame(bool isX5);

    // ---- Training and levels ----
    void ChangeSpeedAmim();
    void ContinueEx(bool isContinue);
    void ShowExercise(Exercise* exercise);
    void LoadChangeInfo();
    void LoadChangeLevelSpeed(int lv);
    void LoadChangeLevelWeight(int lv);
    float GetSpeedAnim(TypeExercise typeExercise, int lv);
    static int GetLevelTypeEx(Gender gender, TypeExercise typeExercise);
    double GetIncomePerSecTypeEx(TypeExercise typeExercise);
    void CalculateLevel();
    std::vector<Exercise*> GetGroupEx(int index);
    double GetCostBuyEx(int idgroup);
    void CheckUnlockGroupEx();
    // Body stage 0..4 of a character level.
    static int LevelMuscleOf(int charLevel);
    // Row `lv` of the type's level table (Leg, Body, anything else Arm), or nullptr after
    // one logged error naming the table and the row: the caller abandons its operation.
    static const DataIdle* IdleRow(TypeExercise type, int lv, std::string_view operation);

    // ---- Group arithmetic: group g spans the absolute levels 20g .. 20g+19 ----
    static int GetTopLvGroup(int idGroup);    // 20g + 19, or -1 outside 0..4
    static int GetMaxLvGroup(int idGroup);    // 20g + 20, or 0 outside 0..4
    static int GetLvStartGroup(int idGroup);  // 20g for 1..4, else 0
    // Progress of an exercise's type within its group, 0..40 (both levels, each 0..20).
    int GetLevelEx(const Exercise& exercise);

    // ---- Upgrade prices and purchase ----
    // Price of the next upgrade from absolute level `lv`; nothing after a logged error.
    static std::optional<double> UpgradeCost(UpgradeKind kind, TypeExercise type, int lv, std::string_view operation);
    // The same, 0 when the table has no such row.
    double GetCostSpeed(TypeExercise typeExercise, int lv);
    double GetCostWeight(TypeExercise typeExercise, int lv);
    // The dearest speed or weight upgrade over the unlocked types at their type levels
    // (the water price and the day money follow it); 0 when a row is missing.
    double GetCostMaxWeighSpeed();
    std::optional<double> TryGetCostMaxWeighSpeed(std::string_view operation);
    // Saved speed or weight level of the active client's type.
    int GetUpgradeLevel(UpgradeKind kind, TypeExercise type);
    // One upgrade of the trained exercise's type: pays and raises the level when the
    // money suffices and the group's top is not reached yet.
    UpgradeOutcome BuyUpgrade(UpgradeKind kind);

    // ---- Income ----
    void TakeMoney();
    void AutoUpdateMoney();
    bool incomeLoopRunning() const;

    // ---- Boosts and effects ----
    void UseAutotap();
    void StopAutotap();
    void UseX2MoneyPlay();
    void StopX2Money();
    void ShowCoinBlast(float delay);
    void PlayEffectTabScreen();
    void PlayEffectMoney();
    void PlayEffectUpgrate();
    void PlayEffectMax();
    void PlayEffectDiamondUI();  // the sparkle on the diamond counter
    void ShowText(const std::string& st, float pos_x, float pos_y, float pos_z);

    void OnUseItemDayHandle(const std::any& payload);

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Credit(double money);  // to the saved balance, without telling the counter
    void FlyMoney(double money, std::function<void(GameManager&)> onLanding);
    // Canvas point where `label`, in `lane`, starts beside the client's face (none
    // without a camera or a client).
    std::optional<eng::Vector3> MoneyLabelBesideClient(const eng::GameObject& label, eng::Vector3 lane) const;
    void LoadConfig();
    void LoadCharacter();
    void StaminaTimeAway();
    eng::Routine DelayLoadStart();
    eng::Routine CoAutoUpdateMoney();
    eng::Routine CoResumeIncome();
    eng::Routine CoStopAutotap();
    eng::Routine CoStopX2Money();
    eng::Routine CoShowCoinBlast(float delay);
    eng::Routine CoStartTutUpgradeSpeed();
    eng::Routine CoDeactivate(eng::Ref<eng::GameObject> go, float delay);
    void PlayEffect(const eng::Ref<eng::GameObject>& effect);
    std::optional<double> TryGetMoneyDay(std::string_view operation);

    Gender gender_ = Gender::MaleScrawny;  // kept for when the character is already gone
    bool exerciseShown_ = false;
    mutable eng::Ref<eng::GameObject> headBone_;  // the client's head, for the coin labels
    mutable const BaseCharacter* headOf_ = nullptr;

    eng::RoutineHandle autoUpdateMoney_;   // the running income loop
    eng::RoutineHandle resumeIncome_;      // pending restart of the loop after a tap
    eng::RoutineHandle stopAutotap_;       // pending end of the auto-tap boost
};

}  // namespace ironpulse
