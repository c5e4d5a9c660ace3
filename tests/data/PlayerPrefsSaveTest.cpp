/*
 * Checks how the player's progress is written to and read from PlayerPrefs through the static
 * accessors of PlayerPrefsSave. The tests work from both sides: they write through an accessor and
 * look at the raw key, or plant a raw value and read it through the accessor, so key names, stored
 * kinds and defaults are all pinned. Values that are out of range, of another kind or unreadable
 * must come back as a default with one error line in the world's log. Money and date-times have a
 * text form of their own, which must not depend on locale or time zone. The fixture supplies a new
 * world with a hand-set clock, and the tests rely on starting from unwritten keys.
 */
#include "data/PlayerPrefsSave.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "data/EnumGame.h"
#include "data/TableParser.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

using eng::PlayerPrefs;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;
using P = PlayerPrefsSave;

eng::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return eng::DateTime::FromCivil(y, mo, d, h, mi, s, eng::DateTime::Kind::Utc);
}

class SavedState : public ::testing::Test {
protected:
    SavedState() {
        // 23:30 UTC with an offset of 3600 s is 00:30 on the 16th for the player. The first-start
        // test expects a stored day of 15, one below the local day of the month; taken from UTC it
        // would be 14.
        auto c = std::make_unique<eng::ManualClock>(Utc(2026, 3, 15, 23, 30, 0), 3600);
        // The raw pointer has to be taken before the move, which hands the clock to the world and
        // leaves c empty. The tests use it later to change time and offset.
        clock = c.get();
        w.SetClock(std::move(c));
        w.log.SetEcho(false);
    }
    // Looks at error level only, so lines of other levels do not upset the counts.
    int ErrorLinesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : w.log.Lines())
            if (l.level == eng::LogLevel::Error && l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    int ErrorLines() const { return ErrorLinesWith(""); }

    eng::World w;
    eng::ManualClock* clock = nullptr;
};

// ---- Shared enumerations --------------------------------------------------------------

TEST(EnumGameNames, AreTheMemberNamesUsedAsKeysAndAnalyticsValues) {
    // These spellings become part of saved keys, as in "LockExFemale12". Renaming one would leave
    // the values of existing players under a key that is no longer read.
    EXPECT_STREQ(Name(G::MaleFat), "MaleFat");
    EXPECT_STREQ(Name(T::Body), "Body");
    EXPECT_STREQ(Name(EnumGame::TypeRewardVideoAd::ItemX2MoneyPlay), "ItemX2MoneyPlay");
    EXPECT_STREQ(Name(EnumGame::TypeRewardVideoAd::OfflineEarning), "OfflineEarning");
    EXPECT_STREQ(Name(EnumGame::TypeAchivement::UseAdsWater), "UseAdsWater");
    EXPECT_STREQ(Name(EnumGame::TypeTutorial::Fighting), "Fighting");
    EXPECT_STREQ(Name(static_cast<G>(7)), "") << "no value outside the enumeration gets a key suffix";
}

TEST(EnumGameNames, EveryTypeTextOfTheBuiltInTablesParses) {
    DataTables t;
    std::string error;
    // An assertion, because the loops below would prove nothing on tables that failed to load.
    ASSERT_TRUE(LoadAllBuiltin(t, error)) << error;
    for (const auto& d : t.dataItemDailies) {
        EnumGame::TypeRewardDay v{};
        ASSERT_TRUE(Parse(d.typeDay, v)) << d.typeDay;
        // Going back from the value to its name also catches a text that parses, but to the wrong
        // member.
        EXPECT_EQ(d.typeDay, Name(v));
    }
    // Walks the two tables by pointer, which avoids copying them into the list.
    for (const auto* list : {&t.dataItemAccsBoy, &t.dataItemAccsGirl})
        for (const auto& a : *list) {
            EnumGame::TypeAccessories v{};
            EXPECT_TRUE(Parse(a.typeAccessories, v)) << a.typeAccessories;
        }
    for (const auto& a : t.dataItemAchivements) {
        EnumGame::TypeAchivement v{};
        EXPECT_TRUE(Parse(a.typeAchivement, v)) << a.typeAchivement;
    }

    // Starts from another value, so the check after the parse proves that it was really assigned.
    EnumGame::TypeRewardDay day = EnumGame::TypeRewardDay::water;
    EXPECT_TRUE(Parse("x2money", day));
    EXPECT_EQ(day, EnumGame::TypeRewardDay::x2money);
    // Matching is exact: a capital letter, a leading space or a number in place of the name is
    // refused. The value from the successful parse above must survive each attempt.
    for (const char* bad : {"Money", "x2Money", "", " money", "6"}) {
        EXPECT_FALSE(Parse(bad, day)) << '"' << bad << '"';
        EXPECT_EQ(day, EnumGame::TypeRewardDay::x2money) << "a failed parse leaves the value alone";
    }
    EnumGame::TypeAchivement achi{};
    EXPECT_TRUE(Parse("UseAdsAutoTap", achi));
    EXPECT_EQ(achi, EnumGame::TypeAchivement::UseAdsAutoTap);
}

// ---- Defaults ----------------------------------------------------------------------

TEST_F(SavedState, FreshStoreReadsTheDefaults) {
    // Each reader returns double, so whole numbers, reals and flags fit in one table; a flag that
    // is off compares as 0.
    struct Row {
        const char* what;
        std::function<double()> read;
        double expected;
    };
    // The shop marker is the exception among these rows: it starts at 1, where the others start at
    // 0.
    const std::vector<Row> rows = {
        {"money boy", [] { return P::GetMoneyCurent(G::MaleScrawny); }, 0},
        {"money girl", [] { return P::GetMoneyCurent(G::Female); }, 0},
        {"diamonds", [] { return P::GetDiamondCurent(G::Female); }, 0},
        {"speed level", [] { return P::GetLevelSpeedExcercise(G::Female, T::Leg); }, 0},
        {"weight level", [] { return P::GetLevelWeightExcercise(G::MaleScrawny, T::Body); }, 0},
        {"group 0", [] { return P::CheckUnlockGroup(G::MaleScrawny, 0); }, 0},
        {"exercise 0", [] { return P::CheckUnlockEx(G::MaleScrawny, 0); }, 0},
        {"type", [] { return P::CheckUnlockType(G::Female, T::Arm); }, 0},
        {"water", [] { return P::_GetWater(G::Female); }, 0},
        {"stamina", [] { return P::_GetStamina(G::MaleScrawny); }, 0},
        {"day number", [] { return P::_GetDayGame(G::MaleScrawny); }, 0},
        {"char", [] { return P::CharCurent(); }, 0},
        {"mission progress", [] { return P::GetMissionAchi(0); }, 0},
        {"achievement tier", [] { return P::GetLevelAchi(0); }, 0},
        {"room 0", [] { return P::CheckUnlockRoom(0); }, 0},
        {"worn", [] { return P::GetEquipItemAcc(G::Female, 1); }, 0},
        {"shop marker boy", [] { return P::CurrentShopNotiID(G::MaleScrawny); }, 1},
        {"shop marker girl", [] { return P::CurrentShopNotiID(G::Female); }, 1},
        {"opponent", [] { return P::CurrentOpponentID(1); }, 0},
        {"prize", [] { return P::CurrentMoneyReward(); }, 0},
        {"first open", [] { return P::FirtOpen(); }, 0},
        {"show tutorial", [] { return P::isShowTutorial(); }, 0},
        {"tap tutorial", [] { return P::isTutTapSpeed(); }, 0},
    };
    for (const auto& r : rows) EXPECT_EQ(r.read(), r.expected) << r.what;
    EXPECT_EQ(P::DateTimeExit(), "");
    EXPECT_EQ(P::DateTimeUnlock(), "");
    EXPECT_EQ(P::GetCurrentPlayerName(G::Female), "");
    EXPECT_EQ(ErrorLines(), 0) << "an unwritten key is not damage";
}

TEST_F(SavedState, FirstStartWritesTheStartingBalancesForAllThreeGenders) {
    P::WriteFirstStart(45, 100.f);
    // Keys are spelled out here instead of built with Name, so the check does not share a mistake
    // with the code it tests.
    for (const char* g : {"MaleScrawny", "Female", "MaleFat"}) {
        const std::string s(g);
        // The fallbacks "?" and -1 differ from the expected values, so a key that was never
        // written fails instead of passing by chance. Money is stored as text, diamonds as an
        // integer, water and stamina as real numbers.
        EXPECT_EQ(PlayerPrefs::GetString("MoneyCurent" + s, "?"), "1200") << g;
        EXPECT_EQ(PlayerPrefs::GetInt("DiamondCurent" + s, -1), 10) << g;
        EXPECT_EQ(PlayerPrefs::GetFloat("_FillWater" + s, -1), 45.f) << g;
        EXPECT_EQ(PlayerPrefs::GetFloat("_Stamina" + s, -1), 100.f) << g;
        EXPECT_EQ(PlayerPrefs::GetFloat("_DayGame" + s, -1), 1.f) << g;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockRoom0", -1), 1);
    // 23:30 UTC is already the 16th at UTC+1: the day comes from the local clock.
    EXPECT_EQ(PlayerPrefs::GetInt("DayGame", -1), 15);

    // Leaving before choosing a client runs it again: coins reset, diamonds add up.
    P::SetMoneyCurent(G::Female, 5000);
    P::WriteFirstStart(45, 100.f);
    EXPECT_EQ(P::GetMoneyCurent(G::Female), 1200);
    // 10 from the first run plus 10 from the second: SetDiamondCurent adds to the balance, whereas
    // SetMoneyCurent replaces it.
    EXPECT_EQ(P::GetDiamondCurent(G::Female), 20);
}

// ---- Key shapes and kinds ----------------------------------------------------------------

TEST_F(SavedState, EveryAccessorUsesItsKeyAndKind) {
    // The three kinds a key can be stored as: integer, real number and text.
    enum Kind { I, F, S };
    struct Row {
        const char* key;
        Kind kind;
        std::function<void()> write;
        std::function<double()> read;
        // The fractions used in the rows, such as 12.5, 80.25 and 30.5, are exact in binary. They
        // therefore survive the trip through float and can be compared for equality.
        double value;
        const char* text = nullptr;  // stored text of an S key
    };
    // The rows count on a fresh store: the level accessors add one to 0, and the diamonds add 7 to
    // 0. Keys with two numbers join them without a separator, so day 1, 11 and day 11, 1 both give
    // "ReciveDay111", and the same holds for "UnlockDeco111".
    const std::vector<Row> rows = {
        {"MoneyCurentFemale", S, [] { P::SetMoneyCurent(G::Female, 1234.5); }, [] { return P::GetMoneyCurent(G::Female); }, 1234.5, "1234.5"},
        {"DiamondCurentMaleScrawny", I, [] { P::SetDiamondCurent(G::MaleScrawny, 7); }, [] { return P::GetDiamondCurent(G::MaleScrawny); }, 7},
        {"LevelSpeedExcerciseMaleScrawnyArm", I, [] { P::UpLevelSpeedExcercise(G::MaleScrawny, T::Arm); }, [] { return P::GetLevelSpeedExcercise(G::MaleScrawny, T::Arm); }, 1},
        {"LevelWeightExcerciseFemaleBody", I, [] { P::UpLevelWeightExcercise(G::Female, T::Body); }, [] { return P::GetLevelWeightExcercise(G::Female, T::Body); }, 1},
        {"LockGroupFemale2", I, [] { P::UnlockGroup(G::Female, 2); }, [] { return P::CheckUnlockGroup(G::Female, 2); }, 1},
        {"LockExFemale12", I, [] { P::UnlockEx(G::Female, 12); }, [] { return P::CheckUnlockEx(G::Female, 12); }, 1},
        {"UnlockTypeMaleScrawnyLeg", I, [] { P::UnlockType(G::MaleScrawny, T::Leg); }, [] { return P::CheckUnlockType(G::MaleScrawny, T::Leg); }, 1},
        {"ExSelect", I, [] { P::ExSelect(9); }, [] { return P::ExSelect(); }, 9},
        {"CheckSendEventMaxExFemale3", I, [] { P::SetSendEventMaxEx(G::Female, 3); }, [] { return P::CheckSendEventMaxEx(G::Female, 3); }, 1},
        {"_FillWaterFemale", F, [] { P::_SetWater(G::Female, 12.5f); }, [] { return P::_GetWater(G::Female); }, 12.5},
        {"_StaminaMaleScrawny", F, [] { P::_SetStamina(G::MaleScrawny, 80.25f); }, [] { return P::_GetStamina(G::MaleScrawny); }, 80.25},
        {"_TimeStaminaFemale", I, [] { P::_SetTimeStamina(G::Female, 7776000); }, [] { return P::_GetTimeStamina(G::Female); }, 7776000},
        {"_TimeDayGameFemale", F, [] { P::_SetTimeDayGame(G::Female, 30.5f); }, [] { return P::_GetTimeDayGame(G::Female); }, 30.5},
        {"_DayGameMaleScrawny", F, [] { P::_SetDayGame(G::MaleScrawny, 4.f); }, [] { return P::_GetDayGame(G::MaleScrawny); }, 4},
        {"CharCurent", I, [] { P::CharCurent(1); }, [] { return P::CharCurent(); }, 1},
        {"CurrentLevelMuscle", I, [] { P::CurrentLevelMuscle(3); }, [] { return P::CurrentLevelMuscle(); }, 3},
        {"CurrentWeightRewardID", I, [] { P::CurrentWeightRewardID(2); }, [] { return P::CurrentWeightRewardID(); }, 2},
        {"day", I, [] { P::SetDay(14); }, [] { return P::GetDay(); }, 14},
        {"month", I, [] { P::SetMonth(3); }, [] { return P::GetMonth(); }, 3},
        {"year", I, [] { P::SetYear(2026); }, [] { return P::GetYear(); }, 2026},
        {"IsClaimDailyReward", I, [] { P::IsClaimDailyReward(1); }, [] { return P::IsClaimDailyReward(); }, 1},
        {"dailyDay", I, [] { P::DayDaily(4); }, [] { return P::DayDaily(); }, 4},
        {"TotalDayClaimed", I, [] { P::TotalDayClaimed(5); }, [] { return P::TotalDayClaimed(); }, 5},
        {"ReciveDay111", I, [] { P::ReciveDay(1, 11); }, [] { return P::CheckReciveDay(11, 1); }, 1},
        {"DayGame", I, [] { P::DayGame(14); }, [] { return P::DayGame(); }, 14},
        {"MissionAchivement4", S, [] { P::SetMissionAchi(4, 250); }, [] { return P::GetMissionAchi(4); }, 250, "250"},
        {"LevelAchi2", I, [] { P::UpdateLevelAchi(2); }, [] { return P::GetLevelAchi(2); }, 1},
        {"CompliteMission3", I, [] { P::SetCompliteMission(3); }, [] { return P::CheckCompliteMission(3); }, 1},
        {"UnlockRoom0", I, [] { P::UnlockRoom(0); }, [] { return P::CheckUnlockRoom(0); }, 1},
        {"_roomSelect", I, [] { P::_roomSelect(2); }, [] { return P::_roomSelect(); }, 2},
        {"UnlockDeco111", I, [] { P::UnlockDeco(1, 11); }, [] { return P::CheckUnlockDeco(11, 1); }, 1},
        {"UnlockAccMaleScrawny5", I, [] { P::UnlockAcc(G::MaleScrawny, 5); }, [] { return P::CheckUnlockAcc(G::MaleScrawny, 5); }, 1},
        {"EquipItemAccFemale2", I, [] { P::EquipItemAcc(G::Female, 2, 1); }, [] { return P::GetEquipItemAcc(G::Female, 2); }, 1},
        {"CurrentShopNotiIDFemale", I, [] { P::CurrentShopNotiID(G::Female, 3); }, [] { return P::CurrentShopNotiID(G::Female); }, 3},
        {"CurrentOpponentID1", I, [] { P::CurrentOpponentID(1, 4); }, [] { return P::CurrentOpponentID(1); }, 4},
        {"IsWinAllOpponent", I, [] { P::IsWinAllOpponent(1); }, [] { return P::IsWinAllOpponent(); }, 1},
        {"TotalOpponentWin", I, [] { P::TotalOpponentWin(6); }, [] { return P::TotalOpponentWin(); }, 6},
        {"CurrentCharLevel", I, [] { P::CurrentCharLevel(21); }, [] { return P::CurrentCharLevel(); }, 21},
        {"CurrentMoneyReward", F, [] { P::CurrentMoneyReward(1500.5f); }, [] { return P::CurrentMoneyReward(); }, 1500.5},
        {"FirtOpen", I, [] { P::FirtOpen(2); }, [] { return P::FirtOpen(); }, 2},
        {"isShowTutorial", I, [] { P::isShowTutorial(1); }, [] { return P::isShowTutorial(); }, 1},
        {"isTutUpgradeSpeed", I, [] { P::isTutUpgradeSpeed(1); }, [] { return P::isTutUpgradeSpeed(); }, 1},
        {"isTutUpgradeWeight", I, [] { P::isTutUpgradeWeight(1); }, [] { return P::isTutUpgradeWeight(); }, 1},
        {"isTutTapSpeed", I, [] { P::isTutTapSpeed(2); }, [] { return P::isTutTapSpeed(); }, 2},
        {"isTutPassDay", I, [] { P::isTutPassDay(2); }, [] { return P::isTutPassDay(); }, 2},
        {"isTutFillWater", I, [] { P::isTutFillWater(1); }, [] { return P::isTutFillWater(); }, 1},
        {"isTutFillStamina", I, [] { P::isTutFillStamina(2); }, [] { return P::isTutFillStamina(); }, 2},
        {"isTutAchievement", I, [] { P::isTutAchievement(1); }, [] { return P::isTutAchievement(); }, 1},
        {"isTutFighting", I, [] { P::isTutFighting(2); }, [] { return P::isTutFighting(); }, 2},
    };
    for (const auto& r : rows) {
        r.write();
        // Reads the key directly. An accessor pair that agreed on a wrong key would pass its own
        // round trip; here it meets the fallback, a value no row uses.
        switch (r.kind) {
            case I: EXPECT_EQ(PlayerPrefs::GetInt(r.key, -12345), r.value) << r.key; break;
            case F: EXPECT_EQ(PlayerPrefs::GetFloat(r.key, -12345.f), r.value) << r.key; break;
            // Only S rows may come here, since text is null in the others. One side is a
            // std::string, so contents are compared and not pointers.
            case S: EXPECT_EQ(PlayerPrefs::GetString(r.key, "<unset>"), r.text) << r.key; break;
        }
        EXPECT_EQ(r.read(), r.value) << r.key;
    }

    // Names and date-times are text with no numeric reading, so they do not fit the table and are
    // checked on their own.
    P::SetCurrentPlayerName(G::Female, "Luna");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentPlayerNameFemale", "<unset>"), "Luna");
    EXPECT_EQ(P::GetCurrentPlayerName(G::Female), "Luna");
    EXPECT_EQ(P::GetCurrentPlayerName(G::MaleScrawny), "") << "the boy's name is his own";

    // Here, as for many accessors, one name does both jobs: with an argument it writes, without
    // one it reads.
    P::DateTimeExit(clock->Now());
    P::DateTimeUnlock(clock->Now());
    EXPECT_EQ(PlayerPrefs::GetString("DateTimeExit", "<unset>"), P::DateTimeExit());
    EXPECT_EQ(PlayerPrefs::GetString("DateTimeUnlock", "<unset>"), P::DateTimeUnlock());
    EXPECT_FALSE(P::DateTimeExit().empty());
}

TEST_F(SavedState, FlagsCountOnlyTheValueOne) {
    // Stored directly, because the accessors would not write such numbers. Neither 2 nor -1 may
    // count as "yes", although both are true as a plain C++ condition.
    for (int stored : {0, 2, -1}) {
        PlayerPrefs::SetInt("LockExFemale3", stored);
        PlayerPrefs::SetInt("EquipItemAccMaleScrawny1", stored);
        EXPECT_FALSE(P::CheckUnlockEx(G::Female, 3)) << stored;
        EXPECT_FALSE(P::GetEquipItemAcc(G::MaleScrawny, 1)) << stored;
    }
    // Put on first, so that the following call has something to take off and the result is not
    // just the default.
    P::EquipItemAcc(G::MaleScrawny, 1, 1);
    P::EquipItemAcc(G::MaleScrawny, 1, 0);
    EXPECT_FALSE(P::GetEquipItemAcc(G::MaleScrawny, 1)) << "taking a piece off";
}

// ---- Saved values read through their ranges -------------------------------------------------

using Stored = std::variant<int, float, std::string>;

void Store(const std::string& key, const Stored& value) {
    if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) PlayerPrefs::SetFloat(key, *f);
    else PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// Brings results of different types to one text form for the table. A bool prints as 1 or 0, and
// the stream's six significant digits are enough for the values expected here.
template <class V>
std::string Shown(const V& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

TEST_F(SavedState, EveryKeyIsReadThroughItsRangeAndADamagedValueIsLoggedOnceAndReadAsItsDefault) {
    // NaN fails every ordered comparison, so a check for "below the minimum or above the maximum"
    // alone would let it through.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* key;
        Stored stored;
        std::function<std::string()> read;
        // Not simply 0 for damaged values: the shop marker falls back to 1, and a damaged FirtOpen
        // reads as 2 although an unwritten one reads as 0.
        std::string expected;
        const char* logged;  // what the one error line shows as the saved value; null: no line
    };
    // The limits differ from key to key. A mission progress of -5 is accepted while a stamina of
    // -5 is not, and text is right for money but damage for LevelAchi0. MoneyCurentFemale appears
    // twice, and the later row replaces what the earlier one stored.
    const std::vector<Row> rows = {
        // In range: read as they stand, without a word.
        {"LevelSpeedExcerciseFemaleLeg", 99, [] { return Shown(P::GetLevelSpeedExcercise(G::Female, T::Leg)); }, "99", nullptr},
        {"MoneyCurentFemale", "-250.75", [] { return Shown(P::GetMoneyCurent(G::Female)); }, "-250.75", nullptr},
        {"MissionAchivement1", "-5", [] { return Shown(P::GetMissionAchi(1)); }, "-5", nullptr},
        {"isTutFillWater", 2, [] { return Shown(P::isTutFillWater()); }, "2", nullptr},
        {"_FillWaterMaleScrawny", 45.f, [] { return Shown(P::_GetWater(G::MaleScrawny)); }, "45", nullptr},
        // Out of range.
        {"LevelSpeedExcerciseMaleScrawnyArm", 250, [] { return Shown(P::GetLevelSpeedExcercise(G::MaleScrawny, T::Arm)); }, "0", "the integer 250"},
        {"LevelWeightExcerciseFemaleBody", -3, [] { return Shown(P::GetLevelWeightExcercise(G::Female, T::Body)); }, "0", "the integer -3"},
        {"DiamondCurentFemale", -40, [] { return Shown(P::GetDiamondCurent(G::Female)); }, "0", "the integer -40"},
        {"CharCurent", 7, [] { return Shown(P::CharCurent()); }, "0", "the integer 7"},
        {"LockExMaleScrawny3", 5, [] { return Shown(P::CheckUnlockEx(G::MaleScrawny, 3)); }, "0", "the integer 5"},
        {"dailyDay", 9, [] { return Shown(P::DayDaily()); }, "0", "the integer 9"},
        {"CurrentShopNotiIDFemale", -1, [] { return Shown(P::CurrentShopNotiID(G::Female)); }, "1", "the integer -1"},
        {"_StaminaFemale", -5.f, [] { return Shown(P::_GetStamina(G::Female)); }, "0", "the real number -5"},
        {"_FillWaterFemale", 1e9f, [] { return Shown(P::_GetWater(G::Female)); }, "0", "the real number 1e+09"},
        {"_TimeDayGameMaleScrawny", kNaN, [] { return Shown(P::_GetTimeDayGame(G::MaleScrawny)); }, "0", "the real number NaN"},
        {"MoneyCurentMaleScrawny", "1e999", [] { return Shown(P::GetMoneyCurent(G::MaleScrawny)); }, "0", "the text \"1e999\""},
        {"MissionAchivement2", "3000000000", [] { return Shown(P::GetMissionAchi(2)); }, "0", "the number 3000000000"},
        {"DateTimeExit", "yesterday", [] { return P::DateTimeExit(); }, "", "the text \"yesterday\""},
        {"CurrentPlayerNameFemale", std::string(5000, 'x'), [] { return P::GetCurrentPlayerName(G::Female); }, "", "a text of 5000 bytes"},
        // A damaged first-start flag never starts the game over.
        {"FirtOpen", 40, [] { return Shown(P::FirtOpen()); }, "2", "the integer 40"},
        // Of another kind than the key's.
        {"LockGroupFemale1", 1e30f, [] { return Shown(P::CheckUnlockGroup(G::Female, 1)); }, "0", "the real number 1e+30"},
        {"LevelAchi0", "3", [] { return Shown(P::GetLevelAchi(0)); }, "0", "the text \"3\""},
        {"_DayGameFemale", 4, [] { return Shown(P::_GetDayGame(G::Female)); }, "0", "the integer 4"},
        {"MoneyCurentFemale", 500, [] { return Shown(P::GetMoneyCurent(G::Female)); }, "0", "the integer 500"},
        {"DateTimeUnlock", 12, [] { return P::DateTimeUnlock(); }, "", "the integer 12"},
        // The settings switches, written directly by their popup.
        {"soundState", 1, [] { return Shown(P::SwitchState("soundState")); }, "1", nullptr},
        {"musicState", "off", [] { return Shown(P::SwitchState("musicState")); }, "0", "the text \"off\""},
    };
    for (const Row& r : rows) {
        // Emptied for each row, so the count below belongs to this key alone.
        w.log.Clear();
        Store(r.key, r.stored);
        // Three reads, because accessors may be called over and over during play and must not fill
        // the log with the same complaint.
        for (int read = 0; read < 3; ++read) EXPECT_EQ(r.read(), r.expected) << r.key;
        if (!r.logged) {
            EXPECT_EQ(ErrorLines(), 0) << r.key;
            continue;
        }
        // Has to stop the test when it fails: the next statement takes the last log line, which
        // need not exist.
        ASSERT_EQ(ErrorLines(), 1) << r.key << ": one line however often it is read";
        const std::string line = w.log.Lines().back().text;
        // The quotes are part of the search, so a longer key that merely contains this one is not
        // taken for it.
        EXPECT_NE(line.find(std::string("\"") + r.key + "\""), std::string::npos) << line;
        // The line shows the saved value together with its kind. The overlong name is the
        // exception: it is described by its length of 5000 bytes and not written out.
        EXPECT_NE(line.find(r.logged), std::string::npos) << line;
    }
}

TEST_F(SavedState, AnUpgradeFromADamagedLevelStartsAgainFromTheDefault) {
    // 1000 is beyond the level's range and reads as 0, so the upgrade stores 0 + 1 = 1.
    PlayerPrefs::SetInt("LevelSpeedExcerciseMaleScrawnyArm", 1000);
    P::UpLevelSpeedExcercise(G::MaleScrawny, T::Arm);
    EXPECT_EQ(P::GetLevelSpeedExcercise(G::MaleScrawny, T::Arm), 1);
    PlayerPrefs::SetString("DiamondCurentFemale", "lots");
    // Text under an integer key also reads as 0, and adding 10 leaves a proper integer 10.
    P::SetDiamondCurent(G::Female, 10);
    EXPECT_EQ(P::GetDiamondCurent(G::Female), 10);
    // One line for each damaged key. The reads after the two writes add none, because the keys
    // then hold good values.
    EXPECT_EQ(ErrorLines(), 2);
}

// ---- Money -----------------------------------------------------------------------------------

TEST_F(SavedState, MoneyKeepsFifteenDigitsInItsTextForm) {
    struct Row {
        double money;
        const char* text;
        // Differs from money where the text had to round: 1234567890123456789 comes back as
        // 1.23456789012346e18.
        double readBack;
    };
    // Fifteen significant digits are kept. 123456789012345 still prints plainly, 1e15 switches to
    // exponent form, and 999999999999999.9 has sixteen digits and rounds up to "1E+15". On the
    // small side 0.00001 becomes "1E-05".
    const std::vector<Row> rows = {
        {0, "0", 0},
        {1200, "1200", 1200},
        {0.1, "0.1", 0.1},
        {-250.75, "-250.75", -250.75},
        {123456789012345, "123456789012345", 123456789012345},
        {0.00001, "1E-05", 0.00001},
        {1e15, "1E+15", 1e15},
        {1234567890123456789.0, "1.23456789012346E+18", 1.23456789012346e18},
        {1.5e20, "1.5E+20", 1.5e20},
        {999999999999999.9, "1E+15", 1e15},
    };
    for (const auto& r : rows) {
        P::SetMoneyCurent(G::MaleScrawny, r.money);
        EXPECT_EQ(PlayerPrefs::GetString("MoneyCurentMaleScrawny", ""), r.text) << r.money;
        EXPECT_EQ(P::GetMoneyCurent(G::MaleScrawny), r.readBack) << r.text;
    }
    EXPECT_EQ(ErrorLines(), 0);
}

// Blanks around the number, a plus sign and a small "e" are accepted, and text made only of spaces
// counts as 0 without an error line.
TEST_F(SavedState, MoneyReadsHandWrittenNumberText) {
    const std::vector<std::pair<const char*, double>> rows = {
        {" 42.5\t", 42.5}, {"+7", 7}, {"1.5e+20", 1.5e20}, {"-3", -3}, {"", 0}, {"   ", 0}};
    for (const auto& [text, value] : rows) {
        PlayerPrefs::SetString("MoneyCurentFemale", text);
        EXPECT_EQ(P::GetMoneyCurent(G::Female), value) << '"' << text << '"';
    }
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SavedState, DamagedNumberTextReadsAsZeroWithOneLineNamingTheKey) {
    // Each text fails as a whole: "12abc" does not read as 12, nor "1,5" as 1. "1e400" is well
    // formed but larger than a double can hold, and "nan" and "inf" are refused as words.
    for (const char* text : {"abc", "12abc", "1,5", "--1", "+-1", "nan", "inf", "1e400", "0x10"}) {
        w.log.Clear();
        PlayerPrefs::SetString("MoneyCurentFemale", text);
        PlayerPrefs::SetString("MissionAchivement3", text);
        EXPECT_EQ(P::GetMoneyCurent(G::Female), 0) << text;
        EXPECT_EQ(P::GetMissionAchi(3), 0) << text;
        // The same key is damaged again on each pass and must be reported again, so a key is not
        // silenced for good after its first line.
        EXPECT_EQ(ErrorLinesWith("\"MoneyCurentFemale\""), 1) << text;
        EXPECT_EQ(ErrorLinesWith("\"MissionAchivement3\""), 1) << text;
        // The total makes sure that nothing beyond the two expected lines was logged.
        EXPECT_EQ(ErrorLines(), 2) << text;
    }

    // Spending from a damaged balance starts from 0 and repairs the text.
    w.log.Clear();
    // The hex escape ends before the "g", which is not a hex digit. A word starting with a to f
    // would be swallowed into the escape.
    PlayerPrefs::SetString("MoneyCurentMaleScrawny", "\x01garbage");
    P::DecreaseMoneyCurent(G::MaleScrawny, 30);
    // The raw text shows that 0 - 30 was stored as a proper number. Reading it directly also
    // leaves the error count to the accessor call above.
    EXPECT_EQ(PlayerPrefs::GetString("MoneyCurentMaleScrawny", ""), "-30");
    EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(SavedState, NonFiniteMoneyIsNeverSaved) {
    P::SetMoneyCurent(G::Female, 500);
    P::SetMoneyCurent(G::Female, std::numeric_limits<double>::quiet_NaN());
    // Taking away minus infinity means 500 + infinity, so the result of the sum has to be checked
    // and not just the amount handed in.
    P::DecreaseMoneyCurent(G::Female, -std::numeric_limits<double>::infinity());
    P::SetMissionAchi(1, std::numeric_limits<double>::infinity());
    // Both refused writes must leave the earlier balance as it was.
    EXPECT_EQ(PlayerPrefs::GetString("MoneyCurentFemale", ""), "500");
    EXPECT_EQ(P::GetMissionAchi(1), 0);
    // Two refused writes, two lines.
    EXPECT_EQ(ErrorLinesWith("MoneyCurentFemale"), 2);
    EXPECT_EQ(ErrorLinesWith("MissionAchivement1"), 1);
}

TEST_F(SavedState, MoneyCanGoNegativeButDiamondsStopAtZero) {
    P::SetMoneyCurent(G::Female, 50);
    P::DecreaseMoneyCurent(G::Female, 100);
    EXPECT_EQ(P::GetMoneyCurent(G::Female), -50);

    struct Row {
        int start;
        bool add;
        int amount;
        int expected;
    };
    // The sums stop at both ends of the range. 5 - INT_MAX would be far below zero and gives 0;
    // INT_MAX - 5 + 10 and INT_MAX - (-5) do not fit an int, where signed overflow is undefined,
    // and give INT_MAX.
    const std::vector<Row> rows = {
        {0, true, 10, 10},       {10, false, 3, 7},          {10, false, 15, 0},
        {0, false, 1, 0},        {5, false, INT_MAX, 0},     {INT_MAX - 5, true, 10, INT_MAX},
        {INT_MAX, false, -5, INT_MAX},
    };
    for (const auto& r : rows) {
        // Set directly, because SetDiamondCurent would add the start value to what the previous
        // row left.
        PlayerPrefs::SetInt("DiamondCurentMaleScrawny", r.start);
        if (r.add)
            P::SetDiamondCurent(G::MaleScrawny, r.amount);
        else
            P::DecreaseDiamondCurent(G::MaleScrawny, r.amount);
        EXPECT_EQ(P::GetDiamondCurent(G::MaleScrawny), r.expected)
            << r.start << (r.add ? " + " : " - ") << r.amount;
    }
    EXPECT_EQ(P::GetDiamondCurent(G::Female), 0) << "the girl's diamonds are her own";
}

// A locale whose decimal separator is a comma, as on a German phone.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are raw byte values: "\3" means groups of three, while "3" would mean 51 digits.
    // With this locale a stream would print 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(SavedState, MoneyTextIgnoresTheProgramLocale) {
    // The locale takes ownership of the facet, so it is not deleted here. The combined locale has
    // no name, and setting it therefore leaves the C library's locale unchanged; the next test
    // covers that one.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    P::SetMoneyCurent(G::Female, 1234.5);
    P::SetMoneyCurent(G::MaleScrawny, 1.5e20);
    const std::string girl = PlayerPrefs::GetString("MoneyCurentFemale", "");
    const std::string boy = PlayerPrefs::GetString("MoneyCurentMaleScrawny", "");
    const double girlBack = P::GetMoneyCurent(G::Female);
    // Put back before the first check, so that neither failure messages nor later tests run under
    // the comma locale.
    std::locale::global(previous);
    EXPECT_EQ(girl, "1234.5");
    EXPECT_EQ(boy, "1.5E+20");
    EXPECT_EQ(girlBack, 1234.5);
}

TEST_F(SavedState, MoneyTextIgnoresAGermanCLocale) {
    const char* german = nullptr;
    // Systems spell the same locale differently; the first name that setlocale accepts stays in
    // force for the whole program.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    // Skipped and not failed, because whether the locale is installed says nothing about the code.
    if (!german) GTEST_SKIP() << "no German locale installed on this machine (see `locale -a`)";
    char probe[16];
    // Shows that the C library really formats with a comma now. Without this proof the test could
    // pass under a locale that changes nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    P::SetMoneyCurent(G::Female, 1234.5);
    const std::string text = PlayerPrefs::GetString("MoneyCurentFemale", "");
    const double back = P::GetMoneyCurent(G::Female);
    PlayerPrefs::SetString("MoneyCurentMaleScrawny", "1,5");  // what a locale-bound writer would leave
    const double commaText = P::GetMoneyCurent(G::MaleScrawny);
    // Must come before the assertion below, which leaves the test on failure and would otherwise
    // keep the German locale for the tests that follow.
    std::setlocale(LC_ALL, "C");
    ASSERT_STREQ(probe, "1,5") << german << " is installed but does not use a decimal comma";
    EXPECT_EQ(text, "1234.5");
    EXPECT_EQ(back, 1234.5);
    EXPECT_EQ(commaText, 0) << "a comma is not this format's decimal separator, whatever the locale";
}

// ---- Date-times --------------------------------------------------------------------------------

TEST_F(SavedState, DateTimeIsTheUtcInstantMarkedLocal) {
    // Noon UTC, which the offset below turns into 19:00 for the player; the saved text must carry
    // the noon instant and not the wall-clock time.
    clock->Set(Utc(2026, 1, 1, 12, 0, 0));
    clock->SetOffset(7 * 3600);
    P::DateTimeExit(clock->Now());
    // Bit 63 set, bits 0-61 the UTC ticks of 2026-01-01 12:00:00: same text in any zone.
    EXPECT_EQ(P::DateTimeExit(), "-8584343380854775808");
    // The noon instant is 639028656000000000 ticks of 100 ns; with bit 63 as the sign that gives
    // -2^63 plus the ticks, the number shown. A UTC time yields the same text as the local one, so
    // the kind passed in leaves no trace.
    EXPECT_EQ(P::DateTimeToText(clock->UtcNow()), "-8584343380854775808");

    // Read back as wall-clock time of wherever the player is now.
    clock->SetOffset(-5 * 3600);
    eng::DateTime local, utc;
    // Both readers get the same text. This one applies the offset in force now, 12:00 - 5 h =
    // 07:00, while the next one returns the UTC instant regardless of the offset.
    ASSERT_TRUE(P::TryParseLocalDateTime(P::DateTimeExit(), local));
    ASSERT_TRUE(P::TryParseDateTime(P::DateTimeExit(), utc));
    EXPECT_EQ(local.ToString(), "2026-01-01 07:00:00");
    EXPECT_EQ(local.kind, eng::DateTime::Kind::Local);
    EXPECT_EQ(utc, Utc(2026, 1, 1, 12, 0, 0));
}

TEST_F(SavedState, DateTimeTextRoundTripsAndRejectsDamage) {
    // West, east and a half-hour zone. At -9 h the local time is 23:15:30 on the day before, so
    // the date changes as well.
    for (int64_t offset : {0, 3600, -9 * 3600, 5 * 3600 + 1800}) {
        // Seven decimals reach down to a single tick of 100 ns, so a loss of precision anywhere in
        // the text form shows in the tick comparison.
        clock->Set(Utc(2026, 5, 10, 8, 15, 30).AddSeconds(0.1234567));
        clock->SetOffset(offset);
        eng::DateTime local;
        ASSERT_TRUE(P::TryParseLocalDateTime(P::DateTimeToText(clock->Now()), local)) << offset;
        EXPECT_EQ(local.ticks, clock->Now().ticks) << offset;
    }
    // Values marked UTC (bit 62) read as that instant.
    eng::DateTime utc;
    const int64_t ticks = Utc(2026, 5, 10, 8, 15, 30).ticks;
    // Ticks of valid dates stay below bit 62, so setting the mark does not disturb them and the
    // reader has to strip it again.
    ASSERT_TRUE(P::TryParseDateTime(std::to_string(ticks | (int64_t{1} << 62)), utc));
    EXPECT_EQ(utc.ticks, ticks);

    // Leftover characters and fractions are refused, and twenty nines do not fit 64 bits. The last
    // text is 2^62 - 1: a valid integer with no mark set, but far past the ticks of the year 9999.
    for (const char* text : {"", "  ", "abc", "123abc", "1.5", "99999999999999999999", "4611686018427387903"})
        EXPECT_FALSE(P::TryParseDateTime(text, utc)) << '"' << text << '"';
}

}  // namespace
}  // namespace ironpulse
