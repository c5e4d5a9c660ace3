#include "data/PlayerPrefsSave.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

namespace ironpulse {

namespace {

using Gender = EnumGame::Gender;
using TypeExercise = EnumGame::TypeExercise;
using eng::PlayerPrefs;

// ---- Key shapes: a prefix and suffixes joined with no separator ----------------
std::string KeyPart(int n) { return std::to_string(n); }
std::string_view KeyPart(Gender g) { return EnumGame::Name(g); }
std::string_view KeyPart(TypeExercise t) { return EnumGame::Name(t); }

template <class... Parts>
std::string Key(const char* prefix, Parts... parts) {
    std::string key(prefix);
    ((key += KeyPart(parts)), ...);
    return key;
}

// ---- Small helpers ------------------------------------------------------------
constexpr std::string_view kSpace = " \t\n\r\f\v";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

// Trimmed text with a leading "+" dropped (from_chars takes only "-").
bool SignedNumberText(std::string_view text, std::string_view& out) {
    out = Trim(text);
    if (!out.empty() && out.front() == '+') {
        out.remove_prefix(1);
        if (!out.empty() && out.front() == '-') return false;
    }
    return !out.empty();
}

int ClampToInt(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

bool IsOne(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void SetOne(const std::string& key) { PlayerPrefs::SetInt(key, 1); }
// A damaged store may hold INT_MAX; a level never wraps to a negative one.
void Increment(const std::string& key) {
    PlayerPrefs::SetInt(key, ClampToInt(static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + 1));
}

std::string Shorten(std::string_view text) {
    constexpr std::size_t kMax = 40;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// Money and achievement progress are numbers kept as text. Text that does not
// parse can only come from a damaged store: it counts as 0 so the game goes on,
// and each such read leaves one error line naming the key.
double ReadNumberText(const std::string& key, const char* defaultText) {
    const std::string text = PlayerPrefs::GetString(key, defaultText);
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return 0;
    double value = 0;
    if (PlayerPrefsSave::TryParseMoney(trimmed, value)) return value;
    eng::Debug::LogError("PlayerPrefsSave: saved value of \"" + key + "\" is not a number (\"" + Shorten(text) +
                         "\"); read as 0");
    return 0;
}

void WriteNumberText(const std::string& key, double value) {
    // NaN or infinity would poison every later sum and never parse back as a
    // balance; keep the last good value instead.
    if (!std::isfinite(value)) {
        eng::Debug::LogError("PlayerPrefsSave: refused to save " + PlayerPrefsSave::MoneyToText(value) +
                             " under \"" + key + "\"; the saved value is unchanged");
        return;
    }
    PlayerPrefs::SetString(key, PlayerPrefsSave::MoneyToText(value));
}

// ---- 64-bit date-time layout ----------------------------------------------------
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
constexpr int64_t kTicksPerSecond = eng::DateTime::TicksPerSecond;

int64_t OffsetTicksAt(int64_t utcTicks) {
    return eng::World::Get().clock().UtcOffsetSeconds({utcTicks, eng::DateTime::Kind::Utc}) * kTicksPerSecond;
}

// Wall-clock ticks to the UTC instant; the second step settles the offset when a
// zone change lies between the two guesses.
int64_t LocalToUtcTicks(int64_t localTicks) {
    const int64_t guess = localTicks - OffsetTicksAt(localTicks);
    return localTicks - OffsetTicksAt(guess);
}

}  // namespace

// ---- Economy -----------------------------------------------------------------------
void PlayerPrefsSave::SetMoneyCurent(Gender gender, double money) { WriteNumberText(Key("MoneyCurent", gender), money); }

void PlayerPrefsSave::DecreaseMoneyCurent(Gender gender, double money) {
    SetMoneyCurent(gender, GetMoneyCurent(gender) - money);
}

double PlayerPrefsSave::GetMoneyCurent(Gender gender) { return ReadNumberText(Key("MoneyCurent", gender), ""); }

void PlayerPrefsSave::SetDiamondCurent(Gender gender, int money) {
    // Summed wide so a huge balance stops at the top instead of wrapping negative.
    const std::string key = Key("DiamondCurent", gender);
    PlayerPrefs::SetInt(key, ClampToInt(static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + money));
}

void PlayerPrefsSave::DecreaseDiamondCurent(Gender gender, int money) {
    const std::string key = Key("DiamondCurent", gender);
    int64_t v = static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) - money;
    if (v < 0) v = 0;
    PlayerPrefs::SetInt(key, ClampToInt(v));
}

int PlayerPrefsSave::GetDiamondCurent(Gender gender) { return PlayerPrefs::GetInt(Key("DiamondCurent", gender), 0); }

// ---- Exercises and levels -------------------------------------------------------------
int PlayerPrefsSave::GetLevelSpeedExcercise(Gender gender, TypeExercise typeEx) {
    return PlayerPrefs::GetInt(Key("LevelSpeedExcercise", gender, typeEx), 0);
}
void PlayerPrefsSave::UpLevelSpeedExcercise(Gender gender, TypeExercise typeEx) {
    Increment(Key("LevelSpeedExcercise", gender, typeEx));
}
int PlayerPrefsSave::GetLevelWeightExcercise(Gender gender, TypeExercise typeEx) {
    return PlayerPrefs::GetInt(Key("LevelWeightExcercise", gender, typeEx), 0);
}
void PlayerPrefsSave::UpLevelWeightExcercise(Gender gender, TypeExercise typeEx) {
    Increment(Key("LevelWeightExcercise", gender, typeEx));
}
void PlayerPrefsSave::UnlockGroup(Gender gender, int idGroup) { SetOne(Key("LockGroup", gender, idGroup)); }
bool PlayerPrefsSave::CheckUnlockGroup(Gender gender, int idGroup) { return IsOne(Key("LockGroup", gender, idGroup)); }
void PlayerPrefsSave::UnlockEx(Gender gender, int idEx) { SetOne(Key("LockEx", gender, idEx)); }
bool PlayerPrefsSave::CheckUnlockEx(Gender gender, int idEx) { return IsOne(Key("LockEx", gender, idEx)); }
void PlayerPrefsSave::UnlockType(Gender gender, TypeExercise typeEx) { SetOne(Key("UnlockType", gender, typeEx)); }
bool PlayerPrefsSave::CheckUnlockType(Gender gender, TypeExercise typeEx) {
    return IsOne(Key("UnlockType", gender, typeEx));
}
int PlayerPrefsSave::ExSelect() { return PlayerPrefs::GetInt("ExSelect", 0); }
void PlayerPrefsSave::ExSelect(int idEx) { PlayerPrefs::SetInt("ExSelect", idEx); }
int PlayerPrefsSave::ExerciseListPage(Gender gender) { return PlayerPrefs::GetInt(Key("ExerciseListPage", gender), 0); }
void PlayerPrefsSave::ExerciseListPage(Gender gender, int page) {
    PlayerPrefs::SetInt(Key("ExerciseListPage", gender), page);
}
void PlayerPrefsSave::SetSendEventMaxEx(Gender gender, int idEx) { SetOne(Key("CheckSendEventMaxEx", gender, idEx)); }
bool PlayerPrefsSave::CheckSendEventMaxEx(Gender gender, int idEx) {
    return IsOne(Key("CheckSendEventMaxEx", gender, idEx));
}
std::string PlayerPrefsSave::DateTimeUnlock() { return PlayerPrefs::GetString("DateTimeUnlock", ""); }
void PlayerPrefsSave::DateTimeUnlock(const eng::DateTime& moment) {
    PlayerPrefs::SetString("DateTimeUnlock", DateTimeToText(moment));
}

// ---- Stamina, water and day -------------------------------------------------------------
void PlayerPrefsSave::_SetWater(Gender gender, float water) { PlayerPrefs::SetFloat(Key("_FillWater", gender), water); }
float PlayerPrefsSave::_GetWater(Gender gender) { return PlayerPrefs::GetFloat(Key("_FillWater", gender), 0.f); }
void PlayerPrefsSave::_SetStamina(Gender gender, float stamina) {
    PlayerPrefs::SetFloat(Key("_Stamina", gender), stamina);
}
float PlayerPrefsSave::_GetStamina(Gender gender) { return PlayerPrefs::GetFloat(Key("_Stamina", gender), 0.f); }
void PlayerPrefsSave::_SetTimeStamina(Gender gender, int time) { PlayerPrefs::SetInt(Key("_TimeStamina", gender), time); }
int PlayerPrefsSave::_GetTimeStamina(Gender gender) { return PlayerPrefs::GetInt(Key("_TimeStamina", gender), 0); }
void PlayerPrefsSave::_SetTimeDayGame(Gender gender, float time) {
    PlayerPrefs::SetFloat(Key("_TimeDayGame", gender), time);
}
float PlayerPrefsSave::_GetTimeDayGame(Gender gender) { return PlayerPrefs::GetFloat(Key("_TimeDayGame", gender), 0.f); }
void PlayerPrefsSave::_SetDayGame(Gender gender, float day) { PlayerPrefs::SetFloat(Key("_DayGame", gender), day); }
float PlayerPrefsSave::_GetDayGame(Gender gender) { return PlayerPrefs::GetFloat(Key("_DayGame", gender), 0.f); }
std::string PlayerPrefsSave::DateTimeExit() { return PlayerPrefs::GetString("DateTimeExit", ""); }
void PlayerPrefsSave::DateTimeExit(const eng::DateTime& moment) {
    PlayerPrefs::SetString("DateTimeExit", DateTimeToText(moment));
}

// ---- Character, body and weight ---------------------------------------------------------
int PlayerPrefsSave::CharCurent() { return PlayerPrefs::GetInt("CharCurent", 0); }
void PlayerPrefsSave::CharCurent(int value) { PlayerPrefs::SetInt("CharCurent", value); }
void PlayerPrefsSave::SetCurrentPlayerName(Gender gender, const std::string& name) {
    PlayerPrefs::SetString(Key("CurrentPlayerName", gender), name);
}
std::string PlayerPrefsSave::GetCurrentPlayerName(Gender gender) {
    return PlayerPrefs::GetString(Key("CurrentPlayerName", gender), "");
}
int PlayerPrefsSave::CurrentLevelMuscle() { return PlayerPrefs::GetInt("CurrentLevelMuscle", 0); }
void PlayerPrefsSave::CurrentLevelMuscle(int value) { PlayerPrefs::SetInt("CurrentLevelMuscle", value); }
int PlayerPrefsSave::CurrentWeightRewardID() { return PlayerPrefs::GetInt("CurrentWeightRewardID", 0); }
void PlayerPrefsSave::CurrentWeightRewardID(int value) { PlayerPrefs::SetInt("CurrentWeightRewardID", value); }

// ---- Daily reward and achievements ------------------------------------------------------
void PlayerPrefsSave::SetDay(int value) { PlayerPrefs::SetInt("day", value); }
int PlayerPrefsSave::GetDay() { return PlayerPrefs::GetInt("day", 0); }
void PlayerPrefsSave::SetMonth(int value) { PlayerPrefs::SetInt("month", value); }
int PlayerPrefsSave::GetMonth() { return PlayerPrefs::GetInt("month", 0); }
void PlayerPrefsSave::SetYear(int value) { PlayerPrefs::SetInt("year", value); }
int PlayerPrefsSave::GetYear() { return PlayerPrefs::GetInt("year", 0); }
int PlayerPrefsSave::IsClaimDailyReward() { return PlayerPrefs::GetInt("IsClaimDailyReward", 0); }
void PlayerPrefsSave::IsClaimDailyReward(int value) { PlayerPrefs::SetInt("IsClaimDailyReward", value); }
int PlayerPrefsSave::DayDaily() { return PlayerPrefs::GetInt("dailyDay", 0); }
void PlayerPrefsSave::DayDaily(int value) { PlayerPrefs::SetInt("dailyDay", value); }
int PlayerPrefsSave::TotalDayClaimed() { return PlayerPrefs::GetInt("TotalDayClaimed", 0); }
void PlayerPrefsSave::TotalDayClaimed(int value) { PlayerPrefs::SetInt("TotalDayClaimed", value); }
void PlayerPrefsSave::ReciveDay(int month, int idDay) { SetOne(Key("ReciveDay", month, idDay)); }
bool PlayerPrefsSave::CheckReciveDay(int month, int idDay) { return IsOne(Key("ReciveDay", month, idDay)); }
int PlayerPrefsSave::DayGame() { return PlayerPrefs::GetInt("DayGame", 0); }
void PlayerPrefsSave::DayGame(int value) { PlayerPrefs::SetInt("DayGame", value); }
void PlayerPrefsSave::SetMissionAchi(int idAchi, double value) {
    WriteNumberText(Key("MissionAchivement", idAchi), value);
}
double PlayerPrefsSave::GetMissionAchi(int idAchi) { return ReadNumberText(Key("MissionAchivement", idAchi), "0"); }
int PlayerPrefsSave::GetLevelAchi(int idAchi) { return PlayerPrefs::GetInt(Key("LevelAchi", idAchi), 0); }
void PlayerPrefsSave::UpdateLevelAchi(int idAchi) { Increment(Key("LevelAchi", idAchi)); }
void PlayerPrefsSave::SetCompliteMission(int idAchi) { SetOne(Key("CompliteMission", idAchi)); }
bool PlayerPrefsSave::CheckCompliteMission(int idAchi) { return IsOne(Key("CompliteMission", idAchi)); }

// ---- Rooms, decorations and accessories --------------------------------------------------
void PlayerPrefsSave::UnlockRoom(int idRoom) { SetOne(Key("UnlockRoom", idRoom)); }
bool PlayerPrefsSave::CheckUnlockRoom(int idRoom) { return IsOne(Key("UnlockRoom", idRoom)); }
int PlayerPrefsSave::_roomSelect() { return PlayerPrefs::GetInt("_roomSelect", 0); }
void PlayerPrefsSave::_roomSelect(int idRoom) { PlayerPrefs::SetInt("_roomSelect", idRoom); }
void PlayerPrefsSave::UnlockDeco(int idRoom, int idDeco) { SetOne(Key("UnlockDeco", idRoom, idDeco)); }
bool PlayerPrefsSave::CheckUnlockDeco(int idRoom, int idDeco) { return IsOne(Key("UnlockDeco", idRoom, idDeco)); }
void PlayerPrefsSave::UnlockAcc(Gender gender, int idAcc) { SetOne(Key("UnlockAcc", gender, idAcc)); }
bool PlayerPrefsSave::CheckUnlockAcc(Gender gender, int idAcc) { return IsOne(Key("UnlockAcc", gender, idAcc)); }
void PlayerPrefsSave::EquipItemAcc(Gender gender, int idAcc, int value) {
    PlayerPrefs::SetInt(Key("EquipItemAcc", gender, idAcc), value);
}
bool PlayerPrefsSave::GetEquipItemAcc(Gender gender, int idAcc) { return IsOne(Key("EquipItemAcc", gender, idAcc)); }
int PlayerPrefsSave::CurrentShopNotiID(Gender gender) { return PlayerPrefs::GetInt(Key("CurrentShopNotiID", gender), 1); }
void PlayerPrefsSave::CurrentShopNotiID(Gender gender, int value) {
    PlayerPrefs::SetInt(Key("CurrentShopNotiID", gender), value);
}

// ---- Fight ------------------------------------------------------------------------------
int PlayerPrefsSave::CurrentOpponentID(int idChar) { return PlayerPrefs::GetInt(Key("CurrentOpponentID", idChar), 0); }
void PlayerPrefsSave::CurrentOpponentID(int idChar, int value) {
    PlayerPrefs::SetInt(Key("CurrentOpponentID", idChar), value);
}
int PlayerPrefsSave::IsWinAllOpponent() { return PlayerPrefs::GetInt("IsWinAllOpponent", 0); }
void PlayerPrefsSave::IsWinAllOpponent(int value) { PlayerPrefs::SetInt("IsWinAllOpponent", value); }
int PlayerPrefsSave::TotalOpponentWin() { return PlayerPrefs::GetInt("TotalOpponentWin", 0); }
void PlayerPrefsSave::TotalOpponentWin(int value) { PlayerPrefs::SetInt("TotalOpponentWin", value); }
int PlayerPrefsSave::CurrentCharLevel() { return PlayerPrefs::GetInt("CurrentCharLevel", 0); }
void PlayerPrefsSave::CurrentCharLevel(int value) { PlayerPrefs::SetInt("CurrentCharLevel", value); }
float PlayerPrefsSave::CurrentMoneyReward() { return PlayerPrefs::GetFloat("CurrentMoneyReward", 0.f); }
void PlayerPrefsSave::CurrentMoneyReward(float value) { PlayerPrefs::SetFloat("CurrentMoneyReward", value); }

// ---- First start and tutorials -------------------------------------------------------------
int PlayerPrefsSave::FirtOpen() { return PlayerPrefs::GetInt("FirtOpen", 0); }
void PlayerPrefsSave::FirtOpen(int value) { PlayerPrefs::SetInt("FirtOpen", value); }
int PlayerPrefsSave::isShowTutorial() { return PlayerPrefs::GetInt("isShowTutorial", 0); }
void PlayerPrefsSave::isShowTutorial(int value) { PlayerPrefs::SetInt("isShowTutorial", value); }
int PlayerPrefsSave::isTutUpgradeSpeed() { return PlayerPrefs::GetInt("isTutUpgradeSpeed", 0); }
void PlayerPrefsSave::isTutUpgradeSpeed(int value) { PlayerPrefs::SetInt("isTutUpgradeSpeed", value); }
int PlayerPrefsSave::isTutUpgradeWeight() { return PlayerPrefs::GetInt("isTutUpgradeWeight", 0); }
void PlayerPrefsSave::isTutUpgradeWeight(int value) { PlayerPrefs::SetInt("isTutUpgradeWeight", value); }
int PlayerPrefsSave::isTutTapSpeed() { return PlayerPrefs::GetInt("isTutTapSpeed", 0); }
void PlayerPrefsSave::isTutTapSpeed(int value) { PlayerPrefs::SetInt("isTutTapSpeed", value); }
int PlayerPrefsSave::isTutPassDay() { return PlayerPrefs::GetInt("isTutPassDay", 0); }
void PlayerPrefsSave::isTutPassDay(int value) { PlayerPrefs::SetInt("isTutPassDay", value); }
int PlayerPrefsSave::isTutFillWater() { return PlayerPrefs::GetInt("isTutFillWater", 0); }
void PlayerPrefsSave::isTutFillWater(int value) { PlayerPrefs::SetInt("isTutFillWater", value); }
int PlayerPrefsSave::isTutFillStamina() { return PlayerPrefs::GetInt("isTutFillStamina", 0); }
void PlayerPrefsSave::isTutFillStamina(int value) { PlayerPrefs::SetInt("isTutFillStamina", value); }
int PlayerPrefsSave::isTutAchievement() { return PlayerPrefs::GetInt("isTutAchievement", 0); }
void PlayerPrefsSave::isTutAchievement(int value) { PlayerPrefs::SetInt("isTutAchievement", value); }
int PlayerPrefsSave::isTutFighting() { return PlayerPrefs::GetInt("isTutFighting", 0); }
void PlayerPrefsSave::isTutFighting(int value) { PlayerPrefs::SetInt("isTutFighting", value); }

void PlayerPrefsSave::WriteFirstStart(int timeFullWater, float timeFullStamina) {
    const Batch batch;
    for (Gender g : {Gender::MaleScrawny, Gender::Female, Gender::MaleFat}) {
        SetMoneyCurent(g, 1200);
        SetDiamondCurent(g, 10);
        _SetWater(g, static_cast<float>(timeFullWater));
        _SetStamina(g, timeFullStamina);
        _SetDayGame(g, 1.f);
    }
    UnlockRoom(0);
    DayGame(eng::World::Get().clock().Now().day() - 1);
}

// ---- Text forms ------------------------------------------------------------------------------
std::string PlayerPrefsSave::MoneyToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // no "-0"
    // to_chars never consults the locale; printf-style "%.15G" would.
    char buf[48];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, ec == std::errc{} ? end : buf);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

bool PlayerPrefsSave::TryParseMoney(std::string_view text, double& value) {
    std::string_view t;
    if (!SignedNumberText(text, t)) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string PlayerPrefsSave::DateTimeToText(const eng::DateTime& moment) {
    int64_t utc = moment.kind == eng::DateTime::Kind::Utc ? moment.ticks : LocalToUtcTicks(moment.ticks);
    // A local moment in the first hours of year 1 east of Greenwich has no UTC
    // tick count of its own; it wraps into the spare range as the format expects.
    if (utc < 0) utc += kTicksCeiling;
    const uint64_t bits = (static_cast<uint64_t>(utc) & kTicksMask) | kLocalMask;
    return std::to_string(static_cast<int64_t>(bits));
}

bool PlayerPrefsSave::TryParseDateTime(std::string_view text, eng::DateTime& utc) {
    std::string_view t;
    if (!SignedNumberText(text, t)) return false;
    int64_t raw = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), raw);
    if (ec != std::errc{} || end != t.data() + t.size()) return false;

    const uint64_t bits = static_cast<uint64_t>(raw);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        if (ticks > kTicksCeiling - eng::DateTime::TicksPerDay) ticks -= kTicksCeiling;
        const int64_t local = ticks + OffsetTicksAt(ticks);
        if (local < 0 || local > kMaxTicks) return false;
    } else {
        if (ticks > kMaxTicks) return false;
        // Without the UTC mark the value is wall-clock time of unknown zone: take it as ours.
        if (!(bits & kUtcMask)) ticks = LocalToUtcTicks(ticks);
    }
    utc = {ticks, eng::DateTime::Kind::Utc};
    return true;
}

bool PlayerPrefsSave::TryParseLocalDateTime(std::string_view text, eng::DateTime& local) {
    eng::DateTime utc;
    if (!TryParseDateTime(text, utc)) return false;
    local = {utc.ticks + OffsetTicksAt(utc.ticks), eng::DateTime::Kind::Local};
    return true;
}

}  // namespace ironpulse
