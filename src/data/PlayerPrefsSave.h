#pragma once
// Every piece of progress, read on demand from the world's preference store and
// written the moment it changes. This facade owns the key names, the value kinds
// and the defaults; nothing else in the game spells a saved key (the three sound
// and vibration settings excepted).
//
// A property reads with `Name()` and writes with `Name(value)`.
//
// One action, one save: when an action writes several keys (a purchase takes the
// coins and raises the level; a reward pays and sets its flag), open a Batch for the
// scope of the action, first thing in the handler:
//
//     const PlayerPrefsSave::Batch batch;
//     PlayerPrefsSave::DecreaseMoneyCurent(g, price);
//     PlayerPrefsSave::UpLevelSpeedExcercise(g, type);
//
// Reads inside the scope see the new values at once. When the scope ends (early
// returns included) the whole batch is committed in one transaction, so a crash
// keeps all of the action or none of it; leaving the scope through an exception
// undoes every set made in it. A batch opened inside another one joins it.
#include <string>
#include <string_view>

#include "data/EnumGame.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"

namespace ironpulse {

class PlayerPrefsSave {
public:
    PlayerPrefsSave() = delete;

    using Gender = EnumGame::Gender;
    using TypeExercise = EnumGame::TypeExercise;
    using Batch = eng::PreferenceBatch;

    // ---- Economy -------------------------------------------------------------
    static void SetMoneyCurent(Gender gender, double money);
    // No lower bound: callers check affordability first.
    static void DecreaseMoneyCurent(Gender gender, double money);
    static double GetMoneyCurent(Gender gender);
    // Adds `money` diamonds (the historical name says set).
    static void SetDiamondCurent(Gender gender, int money);
    // Never goes below 0.
    static void DecreaseDiamondCurent(Gender gender, int money);
    static int GetDiamondCurent(Gender gender);

    // ---- Exercises and levels ------------------------------------------------
    static int GetLevelSpeedExcercise(Gender gender, TypeExercise typeEx);
    static void UpLevelSpeedExcercise(Gender gender, TypeExercise typeEx);
    static int GetLevelWeightExcercise(Gender gender, TypeExercise typeEx);
    static void UpLevelWeightExcercise(Gender gender, TypeExercise typeEx);
    static void UnlockGroup(Gender gender, int idGroup);
    static bool CheckUnlockGroup(Gender gender, int idGroup);
    static void UnlockEx(Gender gender, int idEx);
    static bool CheckUnlockEx(Gender gender, int idEx);
    static void UnlockType(Gender gender, TypeExercise typeEx);
    static bool CheckUnlockType(Gender gender, TypeExercise typeEx);
    static int ExSelect();
    static void ExSelect(int idEx);
    // The page (group) the exercise list showed last, per client: the list opens there again.
    static int ExerciseListPage(Gender gender);
    static void ExerciseListPage(Gender gender, int page);
    static void SetSendEventMaxEx(Gender gender, int idEx);
    static bool CheckSendEventMaxEx(Gender gender, int idEx);
    // Date-time text as stored (empty = never); hand it to Util::OfflineV2.
    static std::string DateTimeUnlock();
    static void DateTimeUnlock(const eng::DateTime& moment);

    // ---- Stamina, water and day ----------------------------------------------
    static void _SetWater(Gender gender, float water);
    static float _GetWater(Gender gender);
    static void _SetStamina(Gender gender, float stamina);
    static float _GetStamina(Gender gender);
    static void _SetTimeStamina(Gender gender, int time);
    static int _GetTimeStamina(Gender gender);
    // The real instant stamina was last counted at (date-time text, empty = never): time
    // away is measured from it, so a month or year change never pays or takes stamina.
    static std::string _GetDateTimeStamina(Gender gender);
    static void _SetDateTimeStamina(Gender gender, const eng::DateTime& moment);
    static void _SetTimeDayGame(Gender gender, float time);
    static float _GetTimeDayGame(Gender gender);
    static void _SetDayGame(Gender gender, float day);
    static float _GetDayGame(Gender gender);
    static std::string DateTimeExit();
    static void DateTimeExit(const eng::DateTime& moment);

    // ---- Character, body and weight ------------------------------------------
    static int CharCurent();
    static void CharCurent(int value);
    static void SetCurrentPlayerName(Gender gender, const std::string& name);
    static std::string GetCurrentPlayerName(Gender gender);
    static int CurrentLevelMuscle();
    static void CurrentLevelMuscle(int value);
    static int CurrentWeightRewardID();
    static void CurrentWeightRewardID(int value);
    static int WeightRewardPending();  // -1 when no milestone reward waits to be collected
    static void WeightRewardPending(int value);

    // ---- Daily reward and achievements ---------------------------------------
    static void SetDay(int value);
    static int GetDay();
    static void SetMonth(int value);
    static int GetMonth();
    static void SetYear(int value);
    static int GetYear();
    static int IsClaimDailyReward();
    static void IsClaimDailyReward(int value);
    static int DayDaily();
    static void DayDaily(int value);
    static int TotalDayClaimed();
    static void TotalDayClaimed(int value);
    // The two numbers are joined without a separator, so (1, 11) and (11, 1) share a key.
    static void ReciveDay(int month, int idDay);
    static bool CheckReciveDay(int month, int idDay);
    static int DayGame();
    static void DayGame(int value);
    // The instant the last claim counted at (date-time text, empty = never), the machine's boot
    // and its seconds since boot then, and the calendar days claimed last, oldest first, as
    // "yyyymmdd" numbers joined by spaces: what the calendar checks a changed clock against.
    static std::string DailyClaimTime();
    static void DailyClaimTime(const eng::DateTime& moment);
    static std::string DailyClaimBoot();
    static void DailyClaimBoot(const std::string& bootId);
    static double DailyClaimUptime();
    static void DailyClaimUptime(double seconds);
    static std::string DailyClaimedDays();
    static void DailyClaimedDays(const std::string& days);
    static void SetMissionAchi(int idAchi, double value);
    static double GetMissionAchi(int idAchi);
    static int GetLevelAchi(int idAchi);
    static void UpdateLevelAchi(int idAchi);
    static void SetCompliteMission(int idAchi);
    static bool CheckCompliteMission(int idAchi);

    // ---- Rooms, decorations and accessories ----------------------------------
    static void UnlockRoom(int idRoom);
    static bool CheckUnlockRoom(int idRoom);
    static int _roomSelect();
    static void _roomSelect(int idRoom);
    // Same joining as ReciveDay: (1, 11) and (11, 1) share a key.
    static void UnlockDeco(int idRoom, int idDeco);
    static bool CheckUnlockDeco(int idRoom, int idDeco);
    static void UnlockAcc(Gender gender, int idAcc);
    static bool CheckUnlockAcc(Gender gender, int idAcc);
    // 1 = worn, 0 = taken off.
    static void EquipItemAcc(Gender gender, int idAcc, int value);
    static bool GetEquipItemAcc(Gender gender, int idAcc);
    // Defaults to 1, not 0.
    static int CurrentShopNotiID(Gender gender);
    static void CurrentShopNotiID(Gender gender, int value);

    // ---- Fight ---------------------------------------------------------------
    // `idChar` is the value of CharCurent: each client climbs its own ladder.
    static int CurrentOpponentID(int idChar);
    static void CurrentOpponentID(int idChar, int value);
    static int IsWinAllOpponent();
    static void IsWinAllOpponent(int value);
    static int TotalOpponentWin();
    static void TotalOpponentWin(int value);
    static int CurrentCharLevel();
    static void CurrentCharLevel(int value);
    static float CurrentMoneyReward();
    static void CurrentMoneyReward(float value);

    // ---- First start and tutorials -------------------------------------------
    static int FirtOpen();
    static void FirtOpen(int value);
    static int isShowTutorial();
    static void isShowTutorial(int value);
    static int isTutUpgradeSpeed();
    static void isTutUpgradeSpeed(int value);
    static int isTutUpgradeWeight();
    static void isTutUpgradeWeight(int value);
    static int isTutTapSpeed();
    static void isTutTapSpeed(int value);
    static int isTutPassDay();
    static void isTutPassDay(int value);
    static int isTutFillWater();
    static void isTutFillWater(int value);
    static int isTutFillStamina();
    static void isTutFillStamina(int value);
    static int isTutAchievement();
    static void isTutAchievement(int value);
    static int isTutFighting();
    static void isTutFighting(int value);

    // The settings switches ("musicState", "soundState", "vibrateState": 0 on, any other value
    // off) are written directly by their popup; reading them here logs a damaged value once and
    // reads it as 0, like every other key.
    static int SwitchState(const std::string& key);

    // The starting balances, written while no client has been chosen yet, for all
    // three genders: 1200 coins, 10 more diamonds, full water and stamina, day 1;
    // then room 0 opens and DayGame becomes today's day of month minus 1. Running
    // it again (the player left before choosing) resets the coins and adds diamonds.
    static void WriteFirstStart(int timeFullWater, float timeFullStamina);

    // ---- Text forms ------------------------------------------------------------
    // Money: general form with up to 15 significant digits, exponent form for large
    // and tiny values ("1.5E+20", "1E-05"). Always "." whatever the locale, so a
    // save stays readable when the machine's locale changes.
    static std::string MoneyToText(double value);
    // Accepts surrounding white space and a sign; false for anything else,
    // including text that is not wholly a finite number.
    static bool TryParseMoney(std::string_view text, double& value);

    // Date-time: decimal text of a 64-bit value; bit 63 marks local time and bits
    // 0-61 hold the UTC instant in 100 ns ticks since 0001-01-01. A Local `moment`
    // is taken as wall-clock time of the world's clock.
    static std::string DateTimeToText(const eng::DateTime& moment);
    // The UTC instant of a stored text; false for empty or damaged text.
    static bool TryParseDateTime(std::string_view text, eng::DateTime& utc);
    // The same moment as local wall-clock time of the world's clock.
    static bool TryParseLocalDateTime(std::string_view text, eng::DateTime& local);
};

}  // namespace ironpulse
