/*
 * Keeps the player's progress in the engine's preference store and checks it on the way back. A
 * getter builds a key from a spec's name plus any gender, exercise or id suffix, then calls the
 * Read overload for that spec's type, which tests kind and range and falls back when the stored
 * value fails. Setters go through Write or store a text directly, and ranges are not applied
 * there. Balances and counters are read, changed and written back, with no copy held in memory.
 * Moments travel as text holding a tick count, and converting them needs the world's clock for the
 * zone offset.
 */
#include "data/PlayerPrefsSave.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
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
// The view points at a constant name table, so it stays valid after the call. A value outside the
// enumeration adds nothing to the key.
std::string_view KeyPart(Gender g) { return EnumGame::Name(g); }
std::string_view KeyPart(TypeExercise t) { return EnumGame::Name(t); }

// The overload of KeyPart for each argument's type picks its text, and the fold appends them from
// left to right. "LevelSpeedExcercise" with Female and Arm gives "LevelSpeedExcerciseFemaleArm".
// The order of arguments is part of the saved key, so a getter and its setter must pass them
// alike.
template <class... Parts>
std::string Key(const char* prefix, Parts... parts) {
    std::string key(prefix);
    ((key += KeyPart(parts)), ...);
    return key;
}

// ---- Small helpers ------------------------------------------------------------
constexpr std::string_view kSpace = " \t\n\r\f\v";

// Returns a view into the caller's text, which must outlive it. Blank text gives an empty view;
// past that test a non-blank character exists, so the search for the last one cannot fail.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

// Trimmed text with a leading "+" dropped (from_chars takes only "-").
bool SignedNumberText(std::string_view text, std::string_view& out) {
    out = Trim(text);
    // Only one sign may stand in front. "+5" becomes "5", while "+-5" is refused here because
    // from_chars would otherwise accept the "-5" that is left. A lone "+" leaves nothing and fails
    // at the return.
    if (!out.empty() && out.front() == '+') {
        out.remove_prefix(1);
        if (!out.empty() && out.front() == '-') return false;
    }
    return !out.empty();
}

// The sum must already be made in 64 bits. Clamping an int result would come too late, since the
// overflow would have happened by then.
int ClampToInt(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

// Keeps log lines short when a damaged store holds a huge text: the first 40 bytes and three dots,
// so at most 43 bytes.
std::string Shorten(std::string_view text) {
    constexpr std::size_t kMax = 40;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// ---- Every saved key: its name, default and the values a reader accepts ------------
// The name is the whole key, or its prefix when suffixes follow. A stored value outside
// its range, of another kind than the key's, or text that does not read as its kind can
// only come from a damaged or edited store: it is logged once (key and value) and read
// as the key's default, so the game never runs on it.

template <class T>
struct Saved {
    const char* name;
    // Read when the key does not exist. This is the normal state of a new store, so it is not
    // logged.
    T fallback;
    // Both ends are accepted values.
    T lo, hi;
    std::optional<T> ifDamaged{};  // read instead of `fallback` when the stored value is rejected
    // For kFirtOpen a missing key reads as 0 but a stored 7 reads as 2. A spec without its own
    // damaged value gives the fallback in both cases.
    T Damaged() const { return ifDamaged.value_or(fallback); }
};
using SavedInt = Saved<int>;
using SavedFloat = Saved<float>;
struct SavedNumberText {  // a number kept as text
    const char* name;
    // Handed to the store as the text for a missing key, then parsed like saved text. Blank text
    // counts as 0.
    const char* fallback;
    double lo, hi;
};
struct SavedText {
    const char* name;
    // Counted in bytes, not characters, so text outside ASCII reaches the limit with fewer
    // letters.
    std::size_t maxBytes;
};
struct SavedDateTime {  // the 64-bit date-time text; empty means never
    const char* name;
};

// Serves as an upper bound only; each spec states its own lower bound.
constexpr int kAny = std::numeric_limits<int>::max();
constexpr int kTopLevel = 99;           // five groups of twenty levels
constexpr float kLongestFill = 86400;   // the most seconds any table may give the water, stamina or day bar
// This is 2 to the power of 24. In a float, 16777216 + 1 rounds back to 16777216, so a day counter
// would stop there.
constexpr float kLastExactDay = 16777216;  // beyond it a float day number no longer counts on by one
// Adds up to 33868799, with 2592000 seconds standing for a month of 30 days. It fits easily in an
// int.
constexpr int kLastTimeNow = 12 * 2592000 + 31 * 86400 + 23 * 3600 + 59 * 60 + 59;  // Util::timeNow's top
// The widest finite range. The reader compares a spec's bounds with it to word the log line as "a
// finite number" instead of printing two enormous limits.
constexpr double kAnyMoney = std::numeric_limits<double>::max();

// Economy. Money may go below zero when a caller spends without checking; it is never infinite.
constexpr SavedNumberText kMoneyCurent{"MoneyCurent", "", -kAnyMoney, kAnyMoney};
constexpr SavedInt kDiamondCurent{"DiamondCurent", 0, 0, kAny};
// Exercises and levels
constexpr SavedInt kLevelSpeedExcercise{"LevelSpeedExcercise", 0, 0, kTopLevel};
constexpr SavedInt kLevelWeightExcercise{"LevelWeightExcercise", 0, 0, kTopLevel};
// Despite the name, 1 means unlocked: UnlockGroup writes 1 and CheckUnlockGroup tests for it.
// LockEx works the same way.
constexpr SavedInt kLockGroup{"LockGroup", 0, 0, 1};
constexpr SavedInt kLockEx{"LockEx", 0, 0, 1};
constexpr SavedInt kUnlockType{"UnlockType", 0, 0, 1};
constexpr SavedInt kExSelect{"ExSelect", 0, 0, kAny};
constexpr SavedInt kCheckSendEventMaxEx{"CheckSendEventMaxEx", 0, 0, 1};
constexpr SavedInt kExerciseListPage{"ExerciseListPage", 0, 0, 4};  // the page of each group
constexpr SavedDateTime kDateTimeUnlock{"DateTimeUnlock"};
// Stamina, water and day
constexpr SavedFloat kFillWater{"_FillWater", 0, 0, kLongestFill};
constexpr SavedFloat kStamina{"_Stamina", 0, 0, kLongestFill};
constexpr SavedInt kTimeStamina{"_TimeStamina", 0, 0, kLastTimeNow};
constexpr SavedFloat kTimeDayGame{"_TimeDayGame", 0, 0, kLongestFill};
constexpr SavedFloat kDayNumber{"_DayGame", 0, 0, kLastExactDay};
constexpr SavedDateTime kDateTimeExit{"DateTimeExit"};
// Character, body and weight
constexpr SavedInt kCharCurent{"CharCurent", 0, 0, 1};
constexpr SavedText kCurrentPlayerName{"CurrentPlayerName", 64};  // the name field takes 12 characters
constexpr SavedInt kCurrentLevelMuscle{"CurrentLevelMuscle", 0, 0, 4};
// The top is (99 + 1) / 5 = 20, so it moves along with kTopLevel.
constexpr SavedInt kCurrentWeightRewardID{"CurrentWeightRewardID", 0, 0, (kTopLevel + 1) / 5};
// The milestone whose reward is offered and not collected yet (-1: none), offered again at the
// next start: CurrentWeightRewardID has moved past it by then.
constexpr SavedInt kWeightRewardPending{"WeightRewardPending", -1, -1, (kTopLevel + 1) / 5};
// Daily reward and achievements
constexpr SavedInt kDay{"day", 0, 0, 31};
constexpr SavedInt kMonth{"month", 0, 0, 12};
constexpr SavedInt kYear{"year", 0, 0, 9999};
constexpr SavedInt kIsClaimDailyReward{"IsClaimDailyReward", 0, 0, 1};
constexpr SavedInt kDailyDay{"dailyDay", 0, 0, 4};
constexpr SavedInt kTotalDayClaimed{"TotalDayClaimed", 0, 0, kAny};
constexpr SavedInt kReciveDay{"ReciveDay", 0, 0, 1};
// The key "DayGame" is not the "_DayGame" of kDayNumber. This one is an integer day of the month
// without a gender suffix; the other is a float day count kept for each gender.
constexpr SavedInt kDayOfClaim{"DayGame", 0, 0, 31};
constexpr SavedDateTime kDailyClaimTime{"DailyClaimTime"};
constexpr SavedText kDailyClaimBoot{"DailyClaimBoot", 64};
constexpr SavedNumberText kDailyClaimUptime{"DailyClaimUptime", "0", 0, 1e12};
constexpr SavedText kDailyClaimedDays{"DailyClaimedDays", 200};
// Counted as a 32-bit number, and below zero it is shown as done (so it may be negative).
constexpr SavedNumberText kMissionAchivement{"MissionAchivement", "0", std::numeric_limits<int>::min(), kAny};
constexpr SavedInt kLevelAchi{"LevelAchi", 0, 0, kAny};
constexpr SavedInt kCompliteMission{"CompliteMission", 0, 0, 1};
// Rooms, decorations and accessories
constexpr SavedInt kUnlockRoom{"UnlockRoom", 0, 0, 1};
constexpr SavedInt kRoomSelect{"_roomSelect", 0, 0, kAny};
constexpr SavedInt kUnlockDeco{"UnlockDeco", 0, 0, 1};
constexpr SavedInt kUnlockAcc{"UnlockAcc", 0, 0, 1};
constexpr SavedInt kEquipItemAcc{"EquipItemAcc", 0, 0, 1};
// The default and the lower bound differ on purpose of the range: a missing key reads as 1, while
// a stored 0 is accepted as 0.
constexpr SavedInt kCurrentShopNotiID{"CurrentShopNotiID", 1, 0, kAny};
// Fight
constexpr SavedInt kCurrentOpponentID{"CurrentOpponentID", 0, 0, kAny};
constexpr SavedInt kIsWinAllOpponent{"IsWinAllOpponent", 0, 0, 1};
constexpr SavedInt kTotalOpponentWin{"TotalOpponentWin", 0, 0, kAny};
constexpr SavedInt kCurrentCharLevel{"CurrentCharLevel", 0, 0, kTopLevel};
constexpr SavedFloat kCurrentMoneyReward{"CurrentMoneyReward", 0, 0, std::numeric_limits<float>::max()};
// First start and tutorials: three-state flags run 0 (never shown), 1 (shown), 2 (done)
// Only a chosen client writes it: damaged, it means a later start, never a first start that would
// write the starting balances over the saved ones.
constexpr SavedInt kFirtOpen{"FirtOpen", 0, 0, 2, 2};
constexpr SavedInt kIsShowTutorial{"isShowTutorial", 0, 0, 1};
constexpr SavedInt kIsTutUpgradeSpeed{"isTutUpgradeSpeed", 0, 0, 1};
constexpr SavedInt kIsTutUpgradeWeight{"isTutUpgradeWeight", 0, 0, 1};
constexpr SavedInt kIsTutTapSpeed{"isTutTapSpeed", 0, 0, 2};
constexpr SavedInt kIsTutPassDay{"isTutPassDay", 0, 0, 2};
constexpr SavedInt kIsTutFillWater{"isTutFillWater", 0, 0, 2};
constexpr SavedInt kIsTutFillStamina{"isTutFillStamina", 0, 0, 2};
constexpr SavedInt kIsTutAchievement{"isTutAchievement", 0, 0, 2};
constexpr SavedInt kIsTutFighting{"isTutFighting", 0, 0, 2};
// Settings switches
constexpr SavedInt kSwitchState{"", 0, 0, kAny};

// ---- Reading through the ranges ---------------------------------------------------

std::string NumberText(double v) { return PlayerPrefsSave::MoneyToText(v); }

// The shortest text that reads back as the same float.
std::string FloatText(float v) {
    // Spelled out so that the log shows NaN the same way MoneyToText does.
    if (std::isnan(v)) return "NaN";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : "?";
}

// What `key` holds when it is not of the kind its reader wants, for the log line.
std::string StoredAs(const std::string& key) {
    constexpr int a = std::numeric_limits<int>::min(), b = std::numeric_limits<int>::max();
    // A read that finds another kind gives back its default, so two reads with different defaults
    // settle it: if both return what they were given, no integer is there. A stored integer equal
    // to `a` passes the first test unseen and is caught by the second read, which returns `a`
    // instead of `b`.
    if (const int i = PlayerPrefs::GetInt(key, a); i != a || PlayerPrefs::GetInt(key, b) != b)
        return "the integer " + std::to_string(i);
    // The same double read for floats. A stored 1.0 equals the first default, but the second read
    // then gives 1 rather than 2 and proves it is real.
    if (const float f = PlayerPrefs::GetFloat(key, 1.f); f != 1.f || PlayerPrefs::GetFloat(key, 2.f) != 2.f)
        return "the real number " + FloatText(f);
    // Reached once integer and float are ruled out, so the value is reported as text.
    return "the text \"" + Shorten(PlayerPrefs::GetString(key, "")) + "\"";
}

// Returns the fallback it is given, so a reader can log and leave in one statement. The stored
// value is not overwritten: the bad text or number stays under its key until a setter replaces it.
template <class Fallback>
Fallback Reject(const std::string& key, const std::string& found, const std::string& wanted, Fallback fallback,
                const std::string& fallbackText) {
    // The first argument joins key and value, so the same bad value read every frame is reported
    // once, while a different bad value under that key is reported again.
    eng::Debug::LogErrorOnce("PlayerPrefsSave " + key + "=" + found,
                             "PlayerPrefsSave: saved \"" + key + "\" holds " + found + ", not " + wanted +
                                 "; read as " + fallbackText);
    return fallback;
}

int Read(const SavedInt& spec, const std::string& key) {
    constexpr int a = std::numeric_limits<int>::min(), b = std::numeric_limits<int>::max();
    // For a good value this is the only lookup. The smallest int serves as the default because it
    // lies below the range of the integer specs above, so it cannot be mistaken for a valid value.
    const int v = PlayerPrefs::GetInt(key, a);
    // The texts of the log line are made only when there is one to write: reads come every frame.
    auto wanted = [&] { return "an integer from " + std::to_string(spec.lo) + " to " + std::to_string(spec.hi); };
    if (v == a) {
        // The sentinel: no key (most often, so asked first), another kind, or that very integer.
        if (!PlayerPrefs::HasKey(key)) return spec.fallback;
        // Getting the second default back as well means the key exists but holds no integer. If
        // the smallest int itself is stored, this test fails and the range check below rejects it.
        if (PlayerPrefs::GetInt(key, b) == b)
            return Reject(key, StoredAs(key), wanted(), spec.Damaged(), std::to_string(spec.Damaged()));
    }
    if (v < spec.lo || v > spec.hi)
        return Reject(key, "the integer " + std::to_string(v), wanted(), spec.Damaged(), std::to_string(spec.Damaged()));
    return v;
}

float Read(const SavedFloat& spec, const std::string& key) {
    // NaN is the default because no range can contain it. It therefore marks a missing key, a key
    // of another kind or a stored NaN, and the next line separates the missing key from the other
    // two.
    const float v = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(v) && !PlayerPrefs::HasKey(key)) return spec.fallback;
    if (!(v >= spec.lo && v <= spec.hi))  // also a NaN, or no real number at all
        return Reject(key, StoredAs(key), "a real number from " + FloatText(spec.lo) + " to " + FloatText(spec.hi),
                      spec.Damaged(), FloatText(spec.Damaged()));
    return v;
}

// The text under `key`, or nothing when the key holds another kind (logged, saying `wanted()`).
template <class Wanted>
std::optional<std::string> ReadText(const std::string& key, const char* fallback, Wanted wanted) {
    const std::string text = PlayerPrefs::GetString(key, fallback);
    // Text equal to the fallback may be the saved text or just the default coming back. If the key
    // exists and a second read with another default returns that default, the key holds no text. A
    // saved "0" with the fallback "0" comes back as "0" both times and is accepted.
    if (text == fallback && PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key, "\x01") == "\x01") {
        // The 0 is a placeholder whose return value is dropped; Reject is called here for its log
        // line alone. Callers turn the empty optional into their own zero or empty text.
        Reject(key, StoredAs(key), std::string(wanted()), 0, *fallback ? std::string("\"") + fallback + "\"" : "empty");
        return std::nullopt;
    }
    return text;
}

// Narrows in steps: right kind, not blank, readable as a finite number, inside the range. Failing
// any of them gives 0, and blank text does so without a log line.
double Read(const SavedNumberText& spec, const std::string& key) {
    auto wanted = [&] {
        return spec.lo == -kAnyMoney && spec.hi == kAnyMoney
                   ? std::string("a finite number")
                   : "a number from " + NumberText(spec.lo) + " to " + NumberText(spec.hi);
    };
    const std::optional<std::string> text = ReadText(key, spec.fallback, [] { return "a number in text"; });
    if (!text) return 0;
    const std::string_view trimmed = Trim(*text);
    // A money key that was never saved ends here, because its fallback is empty text.
    if (trimmed.empty()) return 0;
    double value = 0;
    if (!PlayerPrefsSave::TryParseMoney(trimmed, value))
        return Reject(key, "the text \"" + Shorten(*text) + "\"", wanted(), 0.0, "0");
    // For MissionAchivement a saved "3000000000" parses well but exceeds 2147483647, so it is
    // logged and read as 0.
    if (value < spec.lo || value > spec.hi) return Reject(key, "the number " + NumberText(value), wanted(), 0.0, "0");
    return value;
}

std::string Read(const SavedText& spec, const std::string& key) {
    auto wanted = [&] { return "a text of at most " + std::to_string(spec.maxBytes) + " bytes"; };
    std::optional<std::string> text = ReadText(key, "", wanted);
    if (!text) return {};
    // A text of exactly the limit passes. One byte more is dropped whole rather than cut, so half
    // a name or list is never returned.
    if (text->size() > spec.maxBytes)
        return Reject(key, "a text of " + std::to_string(text->size()) + " bytes (\"" + Shorten(*text) + "\")",
                      wanted(), std::string(), "empty");
    return *text;
}

// Returns the saved text itself, not the parsed moment, so the caller parses it again. The spec
// has no range to offer and only selects this overload.
std::string Read(const SavedDateTime&, const std::string& key) {
    const char* wanted = "a date-time";
    std::optional<std::string> text = ReadText(key, "", [&] { return wanted; });
    if (!text || Trim(*text).empty()) return {};
    eng::DateTime moment;
    // The parsed moment is thrown away; the call only proves that the text can be read.
    if (!PlayerPrefsSave::TryParseDateTime(*text, moment))
        return Reject(key, "the text \"" + Shorten(*text) + "\"", wanted, std::string(), "never");
    return *text;
}

// The spec's type chooses the kind of value stored, which must match what the Read overload for
// that type asks for. No range is applied: a value outside it is saved as given and reads back as
// the spec's damaged value.
void Write(const SavedInt&, const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
void Write(const SavedFloat&, const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }

// NaN or infinity would poison every later sum and never read back as a number; the
// last good value stays instead.
void Write(const SavedNumberText&, const std::string& key, double value) {
    // Tested before the store is touched, so a refused write leaves the key as it was.
    // DecreaseMoneyCurent with a NaN amount therefore costs nothing.
    if (!std::isfinite(value)) {
        eng::Debug::LogError("PlayerPrefsSave: refused to save " + PlayerPrefsSave::MoneyToText(value) +
                             " under \"" + key + "\"; the saved value is unchanged");
        return;
    }
    PlayerPrefs::SetString(key, PlayerPrefsSave::MoneyToText(value));
}

// Exactly 1 counts as set. A missing key reads as the spec's default, and a value outside the
// range is logged first and then read the same way.
bool IsOne(const SavedInt& spec, const std::string& key) { return Read(spec, key) == 1; }
void SetOne(const SavedInt& spec, const std::string& key) { Write(spec, key, 1); }
// Levels and tiers only grow; at the top of the int range they stay there.
void Increment(const SavedInt& spec, const std::string& key) {
    // Widened before adding, because 2147483647 + 1 overflows an int. The clamp brings the result
    // back to 2147483647.
    Write(spec, key, ClampToInt(static_cast<int64_t>(Read(spec, key)) + 1));
}

// ---- 64-bit date-time layout ----------------------------------------------------
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
// The top two bits say what kind of moment it is, and the 62 bits under them hold the ticks.
constexpr uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// One more than the largest tick field, 2 to the power of 62. Adding it carries a negative count
// into the field, and subtracting it brings the count back.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
constexpr int64_t kTicksPerSecond = eng::DateTime::TicksPerSecond;

// Asks the world's clock for the offset in force at that instant, so summer and winter time are
// told apart by the moment itself. Two hours east gives 7200 seconds, or 72,000,000,000 ticks.
int64_t OffsetTicksAt(int64_t utcTicks) {
    return eng::World::Get().clock().UtcOffsetSeconds({utcTicks, eng::DateTime::Kind::Utc}) * kTicksPerSecond;
}

// Wall-clock ticks to the UTC instant; the second step settles the offset when a
// zone change lies between the two guesses.
int64_t LocalToUtcTicks(int64_t localTicks) {
    // Say the offset goes from +1 to +2 hours at 01:00 UTC, and the local time is 01:30. Read as
    // UTC, 01:30 lies after the change, so the guess is 23:30 the day before. The offset at that
    // guess is +1, and the result is 00:30 UTC, which is right.
    const int64_t guess = localTicks - OffsetTicksAt(localTicks);
    return localTicks - OffsetTicksAt(guess);
}

}  // namespace

// ---- Economy -----------------------------------------------------------------------
void PlayerPrefsSave::SetMoneyCurent(Gender gender, double money) {
    Write(kMoneyCurent, Key(kMoneyCurent.name, gender), money);
}

void PlayerPrefsSave::DecreaseMoneyCurent(Gender gender, double money) {
    // There is no floor: spending 1500 out of 1200 saves -300, which the money range accepts. A
    // caller that must not overspend has to compare first.
    SetMoneyCurent(gender, GetMoneyCurent(gender) - money);
}

double PlayerPrefsSave::GetMoneyCurent(Gender gender) { return Read(kMoneyCurent, Key(kMoneyCurent.name, gender)); }

// Adds `money` to the saved diamonds: 10 given to a balance of 25 saves 35. To take diamonds away
// use DecreaseDiamondCurent, which stops at zero.
void PlayerPrefsSave::SetDiamondCurent(Gender gender, int money) {
    // Summed wide so a huge balance stops at the top instead of wrapping negative.
    const std::string key = Key(kDiamondCurent.name, gender);
    Write(kDiamondCurent, key, ClampToInt(static_cast<int64_t>(Read(kDiamondCurent, key)) + money));
}

void PlayerPrefsSave::DecreaseDiamondCurent(Gender gender, int money) {
    const std::string key = Key(kDiamondCurent.name, gender);
    int64_t v = static_cast<int64_t>(Read(kDiamondCurent, key)) - money;
    // Spending 8 out of 5 gives -3 and saves 0. Without this stop the negative number would be out
    // of the key's range at the next read.
    if (v < 0) v = 0;
    Write(kDiamondCurent, key, ClampToInt(v));
}

int PlayerPrefsSave::GetDiamondCurent(Gender gender) { return Read(kDiamondCurent, Key(kDiamondCurent.name, gender)); }

// ---- Exercises and levels -------------------------------------------------------------
int PlayerPrefsSave::GetLevelSpeedExcercise(Gender gender, TypeExercise typeEx) {
    return Read(kLevelSpeedExcercise, Key(kLevelSpeedExcercise.name, gender, typeEx));
}
void PlayerPrefsSave::UpLevelSpeedExcercise(Gender gender, TypeExercise typeEx) {
    Increment(kLevelSpeedExcercise, Key(kLevelSpeedExcercise.name, gender, typeEx));
}
int PlayerPrefsSave::GetLevelWeightExcercise(Gender gender, TypeExercise typeEx) {
    return Read(kLevelWeightExcercise, Key(kLevelWeightExcercise.name, gender, typeEx));
}
void PlayerPrefsSave::UpLevelWeightExcercise(Gender gender, TypeExercise typeEx) {
    Increment(kLevelWeightExcercise, Key(kLevelWeightExcercise.name, gender, typeEx));
}
// The unlock methods for groups, exercises and types write 1 and have no counterpart here that
// writes 0, so an unlock is one-way.
void PlayerPrefsSave::UnlockGroup(Gender gender, int idGroup) { SetOne(kLockGroup, Key(kLockGroup.name, gender, idGroup)); }
bool PlayerPrefsSave::CheckUnlockGroup(Gender gender, int idGroup) {
    return IsOne(kLockGroup, Key(kLockGroup.name, gender, idGroup));
}
void PlayerPrefsSave::UnlockEx(Gender gender, int idEx) { SetOne(kLockEx, Key(kLockEx.name, gender, idEx)); }
bool PlayerPrefsSave::CheckUnlockEx(Gender gender, int idEx) { return IsOne(kLockEx, Key(kLockEx.name, gender, idEx)); }
void PlayerPrefsSave::UnlockType(Gender gender, TypeExercise typeEx) {
    SetOne(kUnlockType, Key(kUnlockType.name, gender, typeEx));
}
bool PlayerPrefsSave::CheckUnlockType(Gender gender, TypeExercise typeEx) {
    return IsOne(kUnlockType, Key(kUnlockType.name, gender, typeEx));
}
// Paired overloads share a name through much of this class: without the value argument they read,
// with it they write. This key has no gender suffix, so one selection serves all characters.
int PlayerPrefsSave::ExSelect() { return Read(kExSelect, kExSelect.name); }
void PlayerPrefsSave::ExSelect(int idEx) { Write(kExSelect, kExSelect.name, idEx); }
void PlayerPrefsSave::SetSendEventMaxEx(Gender gender, int idEx) {
    SetOne(kCheckSendEventMaxEx, Key(kCheckSendEventMaxEx.name, gender, idEx));
}
int PlayerPrefsSave::ExerciseListPage(Gender gender) {
    return Read(kExerciseListPage, Key(kExerciseListPage.name, gender));
}
void PlayerPrefsSave::ExerciseListPage(Gender gender, int page) {
    Write(kExerciseListPage, Key(kExerciseListPage.name, gender), page);
}
bool PlayerPrefsSave::CheckSendEventMaxEx(Gender gender, int idEx) {
    return IsOne(kCheckSendEventMaxEx, Key(kCheckSendEventMaxEx.name, gender, idEx));
}
std::string PlayerPrefsSave::DateTimeUnlock() { return Read(kDateTimeUnlock, kDateTimeUnlock.name); }
// Takes a moment while the getter returns text, with empty text standing for never.
// TryParseDateTime or TryParseLocalDateTime turns that text back into a moment.
void PlayerPrefsSave::DateTimeUnlock(const eng::DateTime& moment) {
    PlayerPrefs::SetString(kDateTimeUnlock.name, DateTimeToText(moment));
}

// ---- Stamina, water and day -------------------------------------------------------------
void PlayerPrefsSave::_SetWater(Gender gender, float water) { Write(kFillWater, Key(kFillWater.name, gender), water); }
float PlayerPrefsSave::_GetWater(Gender gender) { return Read(kFillWater, Key(kFillWater.name, gender)); }
void PlayerPrefsSave::_SetStamina(Gender gender, float stamina) {
    Write(kStamina, Key(kStamina.name, gender), stamina);
}
float PlayerPrefsSave::_GetStamina(Gender gender) { return Read(kStamina, Key(kStamina.name, gender)); }
void PlayerPrefsSave::_SetTimeStamina(Gender gender, int time) {
    Write(kTimeStamina, Key(kTimeStamina.name, gender), time);
}
int PlayerPrefsSave::_GetTimeStamina(Gender gender) { return Read(kTimeStamina, Key(kTimeStamina.name, gender)); }
std::string PlayerPrefsSave::_GetDateTimeStamina(Gender gender) {
    return PlayerPrefs::GetString(Key("_DateTimeStamina", gender), "");
}
void PlayerPrefsSave::_SetDateTimeStamina(Gender gender, const eng::DateTime& moment) {
    PlayerPrefs::SetString(Key("_DateTimeStamina", gender), DateTimeToText(moment));
}
void PlayerPrefsSave::_SetTimeDayGame(Gender gender, float time) {
    Write(kTimeDayGame, Key(kTimeDayGame.name, gender), time);
}
float PlayerPrefsSave::_GetTimeDayGame(Gender gender) { return Read(kTimeDayGame, Key(kTimeDayGame.name, gender)); }
// The day is a float, so it must be read through a float spec; an integer read would treat the key
// as another kind.
void PlayerPrefsSave::_SetDayGame(Gender gender, float day) { Write(kDayNumber, Key(kDayNumber.name, gender), day); }
float PlayerPrefsSave::_GetDayGame(Gender gender) { return Read(kDayNumber, Key(kDayNumber.name, gender)); }
std::string PlayerPrefsSave::DateTimeExit() { return Read(kDateTimeExit, kDateTimeExit.name); }
void PlayerPrefsSave::DateTimeExit(const eng::DateTime& moment) {
    PlayerPrefs::SetString(kDateTimeExit.name, DateTimeToText(moment));
}

// ---- Character, body and weight ---------------------------------------------------------
int PlayerPrefsSave::CharCurent() { return Read(kCharCurent, kCharCurent.name); }
void PlayerPrefsSave::CharCurent(int value) { Write(kCharCurent, kCharCurent.name, value); }
// The 64-byte limit belongs to the reader. A longer name would be saved whole here but come back
// empty.
void PlayerPrefsSave::SetCurrentPlayerName(Gender gender, const std::string& name) {
    PlayerPrefs::SetString(Key(kCurrentPlayerName.name, gender), name);
}
std::string PlayerPrefsSave::GetCurrentPlayerName(Gender gender) {
    return Read(kCurrentPlayerName, Key(kCurrentPlayerName.name, gender));
}
int PlayerPrefsSave::CurrentLevelMuscle() { return Read(kCurrentLevelMuscle, kCurrentLevelMuscle.name); }
void PlayerPrefsSave::CurrentLevelMuscle(int value) { Write(kCurrentLevelMuscle, kCurrentLevelMuscle.name, value); }
// A missing or damaged key gives -1 for none, which leaves 0 free to be a real milestone.
int PlayerPrefsSave::WeightRewardPending() { return Read(kWeightRewardPending, kWeightRewardPending.name); }
void PlayerPrefsSave::WeightRewardPending(int value) { Write(kWeightRewardPending, kWeightRewardPending.name, value); }
int PlayerPrefsSave::CurrentWeightRewardID() { return Read(kCurrentWeightRewardID, kCurrentWeightRewardID.name); }
void PlayerPrefsSave::CurrentWeightRewardID(int value) {
    Write(kCurrentWeightRewardID, kCurrentWeightRewardID.name, value);
}

// ---- Daily reward and achievements ------------------------------------------------------
void PlayerPrefsSave::SetDay(int value) { Write(kDay, kDay.name, value); }
int PlayerPrefsSave::GetDay() { return Read(kDay, kDay.name); }
void PlayerPrefsSave::SetMonth(int value) { Write(kMonth, kMonth.name, value); }
int PlayerPrefsSave::GetMonth() { return Read(kMonth, kMonth.name); }
void PlayerPrefsSave::SetYear(int value) { Write(kYear, kYear.name, value); }
int PlayerPrefsSave::GetYear() { return Read(kYear, kYear.name); }
int PlayerPrefsSave::IsClaimDailyReward() { return Read(kIsClaimDailyReward, kIsClaimDailyReward.name); }
void PlayerPrefsSave::IsClaimDailyReward(int value) { Write(kIsClaimDailyReward, kIsClaimDailyReward.name, value); }
int PlayerPrefsSave::DayDaily() { return Read(kDailyDay, kDailyDay.name); }
void PlayerPrefsSave::DayDaily(int value) { Write(kDailyDay, kDailyDay.name, value); }
int PlayerPrefsSave::TotalDayClaimed() { return Read(kTotalDayClaimed, kTotalDayClaimed.name); }
void PlayerPrefsSave::TotalDayClaimed(int value) { Write(kTotalDayClaimed, kTotalDayClaimed.name, value); }
void PlayerPrefsSave::ReciveDay(int month, int idDay) { SetOne(kReciveDay, Key(kReciveDay.name, month, idDay)); }
bool PlayerPrefsSave::CheckReciveDay(int month, int idDay) {
    return IsOne(kReciveDay, Key(kReciveDay.name, month, idDay));
}
int PlayerPrefsSave::DayGame() { return Read(kDayOfClaim, kDayOfClaim.name); }
void PlayerPrefsSave::DayGame(int value) { Write(kDayOfClaim, kDayOfClaim.name, value); }
std::string PlayerPrefsSave::DailyClaimTime() { return Read(kDailyClaimTime, kDailyClaimTime.name); }
void PlayerPrefsSave::DailyClaimTime(const eng::DateTime& moment) {
    PlayerPrefs::SetString(kDailyClaimTime.name, DateTimeToText(moment));
}
std::string PlayerPrefsSave::DailyClaimBoot() { return Read(kDailyClaimBoot, kDailyClaimBoot.name); }
void PlayerPrefsSave::DailyClaimBoot(const std::string& bootId) { PlayerPrefs::SetString(kDailyClaimBoot.name, bootId); }
double PlayerPrefsSave::DailyClaimUptime() { return Read(kDailyClaimUptime, kDailyClaimUptime.name); }
// Kept as number text rather than a float, which holds up to 15 significant digits where a float
// keeps about 7.
void PlayerPrefsSave::DailyClaimUptime(double seconds) { Write(kDailyClaimUptime, kDailyClaimUptime.name, seconds); }
std::string PlayerPrefsSave::DailyClaimedDays() { return Read(kDailyClaimedDays, kDailyClaimedDays.name); }
// The list is plain text to this class. Its layout is the caller's business; only its length, up
// to 200 bytes, is checked on reading.
void PlayerPrefsSave::DailyClaimedDays(const std::string& days) {
    PlayerPrefs::SetString(kDailyClaimedDays.name, days);
}
// Replaces the saved progress, so a caller that counts must read it, add to it and write the
// total.
void PlayerPrefsSave::SetMissionAchi(int idAchi, double value) {
    Write(kMissionAchivement, Key(kMissionAchivement.name, idAchi), value);
}
double PlayerPrefsSave::GetMissionAchi(int idAchi) {
    return Read(kMissionAchivement, Key(kMissionAchivement.name, idAchi));
}
int PlayerPrefsSave::GetLevelAchi(int idAchi) { return Read(kLevelAchi, Key(kLevelAchi.name, idAchi)); }
void PlayerPrefsSave::UpdateLevelAchi(int idAchi) { Increment(kLevelAchi, Key(kLevelAchi.name, idAchi)); }
void PlayerPrefsSave::SetCompliteMission(int idAchi) { SetOne(kCompliteMission, Key(kCompliteMission.name, idAchi)); }
bool PlayerPrefsSave::CheckCompliteMission(int idAchi) {
    return IsOne(kCompliteMission, Key(kCompliteMission.name, idAchi));
}

// ---- Rooms, decorations and accessories --------------------------------------------------
void PlayerPrefsSave::UnlockRoom(int idRoom) { SetOne(kUnlockRoom, Key(kUnlockRoom.name, idRoom)); }
bool PlayerPrefsSave::CheckUnlockRoom(int idRoom) { return IsOne(kUnlockRoom, Key(kUnlockRoom.name, idRoom)); }
int PlayerPrefsSave::_roomSelect() { return Read(kRoomSelect, kRoomSelect.name); }
void PlayerPrefsSave::_roomSelect(int idRoom) { Write(kRoomSelect, kRoomSelect.name, idRoom); }
void PlayerPrefsSave::UnlockDeco(int idRoom, int idDeco) { SetOne(kUnlockDeco, Key(kUnlockDeco.name, idRoom, idDeco)); }
bool PlayerPrefsSave::CheckUnlockDeco(int idRoom, int idDeco) {
    return IsOne(kUnlockDeco, Key(kUnlockDeco.name, idRoom, idDeco));
}
void PlayerPrefsSave::UnlockAcc(Gender gender, int idAcc) { SetOne(kUnlockAcc, Key(kUnlockAcc.name, gender, idAcc)); }
bool PlayerPrefsSave::CheckUnlockAcc(Gender gender, int idAcc) {
    return IsOne(kUnlockAcc, Key(kUnlockAcc.name, gender, idAcc));
}
void PlayerPrefsSave::EquipItemAcc(Gender gender, int idAcc, int value) {
    Write(kEquipItemAcc, Key(kEquipItemAcc.name, gender, idAcc), value);
}
// True only for a saved 1. EquipItemAcc stores whatever value it is given, so 0 takes the item
// off.
bool PlayerPrefsSave::GetEquipItemAcc(Gender gender, int idAcc) {
    return IsOne(kEquipItemAcc, Key(kEquipItemAcc.name, gender, idAcc));
}
int PlayerPrefsSave::CurrentShopNotiID(Gender gender) {
    return Read(kCurrentShopNotiID, Key(kCurrentShopNotiID.name, gender));
}
void PlayerPrefsSave::CurrentShopNotiID(Gender gender, int value) {
    Write(kCurrentShopNotiID, Key(kCurrentShopNotiID.name, gender), value);
}

// ---- Fight ------------------------------------------------------------------------------
int PlayerPrefsSave::CurrentOpponentID(int idChar) {
    return Read(kCurrentOpponentID, Key(kCurrentOpponentID.name, idChar));
}
void PlayerPrefsSave::CurrentOpponentID(int idChar, int value) {
    Write(kCurrentOpponentID, Key(kCurrentOpponentID.name, idChar), value);
}
int PlayerPrefsSave::IsWinAllOpponent() { return Read(kIsWinAllOpponent, kIsWinAllOpponent.name); }
void PlayerPrefsSave::IsWinAllOpponent(int value) { Write(kIsWinAllOpponent, kIsWinAllOpponent.name, value); }
int PlayerPrefsSave::TotalOpponentWin() { return Read(kTotalOpponentWin, kTotalOpponentWin.name); }
void PlayerPrefsSave::TotalOpponentWin(int value) { Write(kTotalOpponentWin, kTotalOpponentWin.name, value); }
int PlayerPrefsSave::CurrentCharLevel() { return Read(kCurrentCharLevel, kCurrentCharLevel.name); }
void PlayerPrefsSave::CurrentCharLevel(int value) { Write(kCurrentCharLevel, kCurrentCharLevel.name, value); }
// Stored as a float, unlike the balance, which is text. Large rewards keep about 7 significant
// digits.
float PlayerPrefsSave::CurrentMoneyReward() { return Read(kCurrentMoneyReward, kCurrentMoneyReward.name); }
void PlayerPrefsSave::CurrentMoneyReward(float value) { Write(kCurrentMoneyReward, kCurrentMoneyReward.name, value); }

// ---- First start and tutorials -------------------------------------------------------------
int PlayerPrefsSave::FirtOpen() { return Read(kFirtOpen, kFirtOpen.name); }
void PlayerPrefsSave::FirtOpen(int value) { Write(kFirtOpen, kFirtOpen.name, value); }
int PlayerPrefsSave::isShowTutorial() { return Read(kIsShowTutorial, kIsShowTutorial.name); }
void PlayerPrefsSave::isShowTutorial(int value) { Write(kIsShowTutorial, kIsShowTutorial.name, value); }
// This flag and isTutUpgradeWeight know only 0 and 1. Saving the 2 that the three-state tutorial
// flags use would be rejected at the next read and give 0.
int PlayerPrefsSave::isTutUpgradeSpeed() { return Read(kIsTutUpgradeSpeed, kIsTutUpgradeSpeed.name); }
void PlayerPrefsSave::isTutUpgradeSpeed(int value) { Write(kIsTutUpgradeSpeed, kIsTutUpgradeSpeed.name, value); }
int PlayerPrefsSave::isTutUpgradeWeight() { return Read(kIsTutUpgradeWeight, kIsTutUpgradeWeight.name); }
void PlayerPrefsSave::isTutUpgradeWeight(int value) { Write(kIsTutUpgradeWeight, kIsTutUpgradeWeight.name, value); }
int PlayerPrefsSave::isTutTapSpeed() { return Read(kIsTutTapSpeed, kIsTutTapSpeed.name); }
void PlayerPrefsSave::isTutTapSpeed(int value) { Write(kIsTutTapSpeed, kIsTutTapSpeed.name, value); }
int PlayerPrefsSave::isTutPassDay() { return Read(kIsTutPassDay, kIsTutPassDay.name); }
void PlayerPrefsSave::isTutPassDay(int value) { Write(kIsTutPassDay, kIsTutPassDay.name, value); }
int PlayerPrefsSave::isTutFillWater() { return Read(kIsTutFillWater, kIsTutFillWater.name); }
void PlayerPrefsSave::isTutFillWater(int value) { Write(kIsTutFillWater, kIsTutFillWater.name, value); }
int PlayerPrefsSave::isTutFillStamina() { return Read(kIsTutFillStamina, kIsTutFillStamina.name); }
void PlayerPrefsSave::isTutFillStamina(int value) { Write(kIsTutFillStamina, kIsTutFillStamina.name, value); }
int PlayerPrefsSave::isTutAchievement() { return Read(kIsTutAchievement, kIsTutAchievement.name); }
void PlayerPrefsSave::isTutAchievement(int value) { Write(kIsTutAchievement, kIsTutAchievement.name, value); }
int PlayerPrefsSave::isTutFighting() { return Read(kIsTutFighting, kIsTutFighting.name); }
void PlayerPrefsSave::isTutFighting(int value) { Write(kIsTutFighting, kIsTutFighting.name, value); }

// The caller supplies the complete key. The spec lends only its default of 0 and its range, which
// refuses negative numbers.
int PlayerPrefsSave::SwitchState(const std::string& key) { return Read(kSwitchState, key); }

// Meant for a store without progress. Money, water, stamina and day are overwritten for each
// gender, but diamonds are added to what is there, so a second run would leave 1200 money and 20
// diamonds.
void PlayerPrefsSave::WriteFirstStart(int timeFullWater, float timeFullStamina) {
    // A named local, so it lives until the function returns and spans all the writes below. An
    // unnamed temporary would end on this line.
    const Batch batch;
    // The genders are listed by hand, so a new one has to be added here to get its starting
    // balances.
    for (Gender g : {Gender::MaleScrawny, Gender::Female, Gender::MaleFat}) {
        SetMoneyCurent(g, 1200);
        SetDiamondCurent(g, 10);
        _SetWater(g, static_cast<float>(timeFullWater));
        _SetStamina(g, timeFullStamina);
        _SetDayGame(g, 1.f);
    }
    UnlockRoom(0);
    // Saves yesterday's day number, so it differs from today's: 14 on the 15th, and 0 on the 1st,
    // which is still inside the key's range.
    DayGame(eng::World::Get().clock().Now().day() - 1);
}

// ---- Text forms ------------------------------------------------------------------------------
std::string PlayerPrefsSave::MoneyToText(double value) {
    if (std::isnan(value)) return "NaN";
    // Infinity and NaN get texts for the log lines. The number writer refuses both, and
    // TryParseMoney would not read them back.
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // no "-0"
    // to_chars never consults the locale; printf-style "%.15G" would.
    char buf[48];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is saved as "0.3". 1200 stays
    // "1200", while 1e15 needs a sixteenth digit and switches to exponent form.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, ec == std::errc{} ? end : buf);
    // In a finite number the only letter is the exponent mark, so 1e+15 is saved as "1E+15". The
    // parser reads either case.
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// `value` is written only on success, so a caller may preset it and ignore a failure.
bool PlayerPrefsSave::TryParseMoney(std::string_view text, double& value) {
    std::string_view t;
    if (!SignedNumberText(text, t)) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The number must use up the whole text: "1,200" stops at the comma and fails. from_chars also
    // accepts "inf" and "nan", which the last test turns away.
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string PlayerPrefsSave::DateTimeToText(const eng::DateTime& moment) {
    // Any kind other than Utc is taken as wall-clock time in the clock's zone.
    int64_t utc = moment.kind == eng::DateTime::Kind::Utc ? moment.ticks : LocalToUtcTicks(moment.ticks);
    // A local moment in the first hours of year 1 east of Greenwich has no UTC
    // tick count of its own; it wraps into the spare range as the format expects.
    if (utc < 0) utc += kTicksCeiling;
    // The ticks are UTC even though the local mark is set; the mark tells the reader which branch
    // to take. As it is the sign bit, the saved number is always negative.
    const uint64_t bits = (static_cast<uint64_t>(utc) & kTicksMask) | kLocalMask;
    return std::to_string(static_cast<int64_t>(bits));
}

// Undoes DateTimeToText and also accepts texts marked UTC or not marked at all. The result is in
// UTC whatever the mark, and `utc` is left alone on failure.
bool PlayerPrefsSave::TryParseDateTime(std::string_view text, eng::DateTime& utc) {
    std::string_view t;
    if (!SignedNumberText(text, t)) return false;
    int64_t raw = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), raw);
    // Trailing characters and numbers too large for 64 bits both fail here.
    if (ec != std::errc{} || end != t.data() + t.size()) return false;

    const uint64_t bits = static_cast<uint64_t>(raw);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // Counts within a day of the ceiling are wrapped negatives: a field of 2 to the power of
        // 62 minus 1 becomes -1. Genuine dates end far lower, at kMaxTicks, so the two cannot be
        // confused.
        if (ticks > kTicksCeiling - eng::DateTime::TicksPerDay) ticks -= kTicksCeiling;
        const int64_t local = ticks + OffsetTicksAt(ticks);
        // The limit is tested on local time, because a slightly negative UTC count is still valid
        // when the offset lifts it to zero or more.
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
    // The offset is taken at the parsed instant, not at the present, so a summer moment read in
    // winter keeps its summer hour. With an offset of +2 hours, 10:00 UTC becomes 12:00.
    local = {utc.ticks + OffsetTicksAt(utc.ticks), eng::DateTime::Kind::Local};
    return true;
}

}  // namespace ironpulse
