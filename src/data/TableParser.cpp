#include "data/TableParser.h"

#include <cfloat>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ironpulse {

namespace {

using json = nlohmann::json;

// How a text is read. A built-in text is ours: a member it leaves out keeps its field's default.
// A remote text is checked against the built-in one: a member it leaves out is taken from the
// built-in table at the same place, so a forgotten price never reads as a free 0.
struct Context {
    bool remote = false;
    // Set while collecting every problem of a text (the checker) instead of stopping at the first.
    std::vector<std::string>* problems = nullptr;
    // Members of a remote text that were missing and taken from the built-in table, in words.
    std::vector<std::string>* filled = nullptr;
};

// Where a value sits in the text. Kept as a chain on the stack and only turned into words when
// something is wrong, so a clean parse builds no strings.
struct Place {
    enum class Kind { Root, Row, Member, Item };
    Kind kind = Kind::Root;
    const Place* parent = nullptr;
    const char* member = nullptr;
    std::size_t index = 0;
    const Context* ctx = nullptr;

    static Place Row(std::size_t i, const Place& in) { return {Kind::Row, &in, nullptr, i, in.ctx}; }
    static Place Member(const char* name, const Place& in) { return {Kind::Member, &in, name, 0, in.ctx}; }
    static Place Item(std::size_t i, const Place& in) { return {Kind::Item, &in, nullptr, i, in.ctx}; }
    bool Collecting() const { return ctx && ctx->problems; }
    bool Remote() const { return ctx && ctx->remote; }
};

// The value at the same place of the built-in text: the row or item of that index.
const nlohmann::json* Nth(const nlohmann::json* list, std::size_t i) {
    return list && list->is_array() && i < list->size() ? &(*list)[i] : nullptr;
}

// Builds the words from the inside out by following the parents. A bad cost in an exercise group
// reads: member "costEx" of item 2 of member "listGroup" of row 0. The walk ends at a row, so the
// wrapper around the rows is not named.
std::string Describe(const Place& at) {
    switch (at.kind) {
        case Place::Kind::Root:
            return {};
        case Place::Kind::Row:
            return "row " + std::to_string(at.index);
        case Place::Kind::Item:
            return "item " + std::to_string(at.index) + " of " + Describe(*at.parent);
        case Place::Kind::Member: {
            std::string text = "member \"" + std::string(at.member) + "\"";
            // The root describes itself as an empty text, so naming it would leave a dangling " of
            // " at the end. Members of the configuration object have the root as parent and take
            // this path.
            if (at.parent && at.parent->kind != Place::Kind::Root) text += " of " + Describe(*at.parent);
            return text;
        }
    }
    return {};
}

// Not derived from std::exception or the JSON library's exceptions, so a handler for those does
// not catch it. It must stay within this file, which is why both calls of MapTable are wrapped in
// a handler for it.
struct MappingError {
    std::string message;
};

// The words carry their own article so they fit straight after "is" in a message, as in "is a
// string, expected a number".
std::string KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// The problem text follows the place directly, so it has to start with a verb such as "is" or
// "has".
[[noreturn]] void Fail(const Place& at, const std::string& problem) {
    throw MappingError{Describe(at) + " " + problem};
}

[[noreturn]] void WrongType(const Place& at, const json& v, const char* expected) {
    Fail(at, "is " + KindOf(v) + ", expected " + expected);
}

// The library would wrap 9999999999 or truncate 5.9 into an int without a word; a table with
// such a value is wrong and must say so.
void Read(const json& v, int32_t& out, const Place& at, const json* = nullptr) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    switch (v.type()) {
        case json::value_t::number_integer: {
            const auto x = v.get<json::number_integer_t>();
            if (x < lo || x > hi) Fail(at, "is " + v.dump() + ", outside the 32-bit whole-number range");
            out = static_cast<int32_t>(x);
            return;
        }
        case json::value_t::number_unsigned: {
            const auto x = v.get<json::number_unsigned_t>();
            if (x > static_cast<json::number_unsigned_t>(hi))
                Fail(at, "is " + v.dump() + ", outside the 32-bit whole-number range");
            out = static_cast<int32_t>(x);
            return;
        }
        case json::value_t::number_float: {
            const double d = v.get<json::number_float_t>();
            if (d != std::trunc(d)) Fail(at, "is " + v.dump() + ", expected a whole number");
            if (d < lo || d > hi) Fail(at, "is " + v.dump() + ", outside the 32-bit whole-number range");
            out = static_cast<int32_t>(d);
            return;
        }
        default:
            WrongType(at, v, "a whole number");
    }
}

void Read(const json& v, double& out, const Place& at, const json* = nullptr) {
    if (!v.is_number()) WrongType(at, v, "a number");
    out = v.get<double>();
}

void Read(const json& v, float& out, const Place& at, const json* = nullptr) {
    if (!v.is_number()) WrongType(at, v, "a number");
    const double d = v.get<double>();
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) Fail(at, "is " + v.dump() + ", beyond the range of a float");
    out = static_cast<float>(d);
}

void Read(const json& v, std::string& out, const Place& at, const json* = nullptr) {
    if (!v.is_string()) WrongType(at, v, "a string");
    out = v.get_ref<const std::string&>();
}

// ---- Field lists: the member names are the field names, letter for letter -------------------
//
// Next to each field stands the range of values the game can use as it is. A value outside it
// would make a purchase pay out, a balance or the water go negative, a timer fire every frame or
// a division by zero: such a table is rejected whole. A member that is missing keeps its default
// (0, empty) and must be within the range too.

// Values a field may take: a number within lo..hi (lo itself excluded when `aboveLo`), a text of
// lo..hi characters, or a list whose every number is within lo..hi.
struct Limits {
    // Both bounds are doubles so that one type serves whole numbers, floats and text lengths; an
    // int32_t converts to double exactly.
    double lo = 0;
    double hi = 0;
    bool aboveLo = false;
    // Tells "no range given" apart from a real range of 0 to 0. It stays false in a default
    // Limits, which then accepts everything.
    bool checked = false;

    // The upper bound is always included, the lower one only without aboveLo. With Above(0, 20)
    // the value 0 fails while 0.5 and 20 pass; with Between(0, 20) all three pass.
    bool Allows(double v) const {
        if (!checked) return true;
        return (aboveLo ? v > lo : v >= lo) && v <= hi;
    }
};

constexpr Limits Between(double lo, double hi) { return {lo, hi, false, true}; }
constexpr Limits Above(double lo, double hi) { return {lo, hi, true, true}; }
// For lists of records, whose members carry their own ranges, and for the type words, which
// Incomplete compares with the known ones.
constexpr Limits kAny{};

// Ten significant digits print the whole-number bounds in full, 1000000000 for instance, where a
// very large bound appears as 1e+60. std::to_string would add six decimals to each.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Completes the phrase "the game needs ". Speed gives "above 0, up to 20", a name gives "a text of
// 1 to 32 characters", and a text range with equal ends names the one length allowed.
std::string Needs(const Limits& l, bool text) {
    if (text)
        return l.lo == l.hi ? "a text of " + Number(l.hi) + " characters"
                            : "a text of " + Number(l.lo) + " to " + Number(l.hi) + " characters";
    if (l.aboveLo) return "above " + Number(l.lo) + ", up to " + Number(l.hi);
    return Number(l.lo) + " to " + Number(l.hi);
}

// Shared ranges, by what the game does with the value.
constexpr Limits kCoins = Between(0, 1e60);          // prices and rewards in coins (doubles)
constexpr Limits kIncome = Between(0, 1e30);         // coins per tick (floats)
constexpr Limits kDiamonds = Between(0, 100000);     // prices and rewards in diamonds
constexpr Limits kFactor = Between(0, 1000);         // multipliers that may switch a payment off
constexpr Limits kDivisor = Between(1, 100000);      // counts the game divides by
constexpr Limits kSeconds = Between(0, 86400);       // durations that may be zero
// Starts at 1 rather than 0, which also makes these members mandatory, since a missing one stays
// at 0 and falls outside the range.
constexpr Limits kPeriod = Between(1, 86400);        // waits of a repeating timer, and fill levels
constexpr Limits kId = Between(0, 1000);
constexpr Limits kLevel = Between(0, 1000);
constexpr Limits kScore = Between(0, 100);            // gauges and percentages
constexpr Limits kBodyWeight = Above(0, 2000);       // pounds
// The minimum of 1 refuses an empty name and, by the same test, a missing one.
constexpr Limits kName = Between(1, 32);             // characters: names sit on small plates
constexpr Limits kLine = Between(0, 120);            // characters of a popup text (empty keeps the popup's own)
constexpr Limits kStrength = Between(1, 1000000000); // hit points and blow strength of a fighter

// Joins a JSON member name to a pointer to the record's member, so one generic loop can fill any
// record. T differs from field to field, which is why the lists are tuples and not arrays.
template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
    Limits limits;
};

// A function rather than a direct Field so that R and T are deduced from the member pointer.
template <class R, class T>
constexpr Field<R, T> MakeField(const char* name, T R::*member, Limits limits) {
    return {name, member, limits};
}

// The JSON name is the C++ name turned into text. Renaming a record's member therefore changes the
// key looked up in the tables, and texts with the old key then count as lacking that member.
#define IP_FIELD(Record, name, limits) MakeField(#name, &Record::name, limits)

auto FieldsOf(const DataIdle*) {
    using R = DataIdle;
    return std::make_tuple(IP_FIELD(R, Level, kLevel), IP_FIELD(R, Weight_cost, kCoins),
                           IP_FIELD(R, Speed_cost, kCoins),
                           IP_FIELD(R, Speed, Above(0, 20)),  // animation speed: 0 would freeze the exercise
                           IP_FIELD(R, Final_Income, kIncome), IP_FIELD(R, Income_per_sec, kIncome));
}
auto FieldsOf(const OderEx*) {
    using R = OderEx;
    return std::make_tuple(IP_FIELD(R, idEx, kId), IP_FIELD(R, nameEx, kName),
                           IP_FIELD(R, costEx, Between(0, 1e9)));  // times the group's base price
}
auto FieldsOf(const GroupEx*) {
    using R = GroupEx;
    return std::make_tuple(IP_FIELD(R, idGroup, Between(0, kGroupCount - 1)), IP_FIELD(R, listGroup, kAny));
}
auto FieldsOf(const Data_Config*) {
    using R = Data_Config;
    return std::make_tuple(
        IP_FIELD(R, timeAutoTakeMoney, Between(1, 3600)),     // income period; the auto-tap divides it
        IP_FIELD(R, timeDelayTap, Between(0, 10)),
        IP_FIELD(R, timeResetAnimAfterTap, Between(0, 60)),
        IP_FIELD(R, timeFullWater, kPeriod),                  // the water bar divides by it
        IP_FIELD(R, timeDelayAdsStamina, Between(0, 3600)),
        IP_FIELD(R, timeDecreaseEndStamina, kDivisor),        // stamina per tap = full / this
        IP_FIELD(R, timeIncreaseFullStamina, kDivisor),       // refill step = full / this
        IP_FIELD(R, timeFullDay, kPeriod),                    // the day bar divides by it
        IP_FIELD(R, NumberPassWater, Between(1, 1000)),       // water per purchase = full / this
        IP_FIELD(R, NumPassDay, kFactor), IP_FIELD(R, NumAdsPassDay, Between(1, 1000)),
        IP_FIELD(R, NumTapSpeedAmim, Above(0, 10)), IP_FIELD(R, NumPassWarter, kFactor),
        IP_FIELD(R, timeDelayItemAds, kPeriod),               // the fly-in item's crossing
        IP_FIELD(R, timeDelayShowItemAds, kPeriod),           // between fly-in items
        IP_FIELD(R, NumRewarded, Between(0, 100000)), IP_FIELD(R, timeUseItemAdsWater, kSeconds),
        IP_FIELD(R, timeUseItemAdsX2Money, kPeriod), IP_FIELD(R, NumX2Money, Between(1, 100)),
        IP_FIELD(R, timeUseItemAdsAutoTap, kPeriod),
        IP_FIELD(R, NumSpeedTakeMoneyAutoTap, Between(1, 100)),  // divides the income period
        IP_FIELD(R, SpeedAutoRotateRoom, Between(0, 360)), IP_FIELD(R, SpeedDragRotateRoom, Between(0, 100)),
        IP_FIELD(R, maxRotate, Between(0, 360)), IP_FIELD(R, minRotate, Between(0, 360)),
        IP_FIELD(R, numPassMoney, Between(1, 1000)),          // 0 would stop every income
        IP_FIELD(R, idRoomCurrent, Between(0, 99)),
        IP_FIELD(R, diamondRewardFlyItem, kDiamonds), IP_FIELD(R, diamondRewardShop, kDiamonds),
        IP_FIELD(R, diamondCostFillWater, kDiamonds), IP_FIELD(R, diamondCostRehydrateWater, kDiamonds),
        IP_FIELD(R, diamondCostFillMuchStamina, kDiamonds), IP_FIELD(R, diamondCostFillLittleStamina, kDiamonds),
        IP_FIELD(R, timePerReward, kPeriod),                  // offline periods = time away / this
        IP_FIELD(R, balanceFactorOfflineEarning, kFactor),
        IP_FIELD(R, maxTimeOfflineEarning, Between(0, 30 * 86400)),
        IP_FIELD(R, minTimeBetweenFullAds, kSeconds));
}
auto FieldsOf(const BodyScoreMusclegain*) {
    using R = BodyScoreMusclegain;
    return std::make_tuple(IP_FIELD(R, Arm_score, kScore), IP_FIELD(R, Leg_score, kScore),
                           IP_FIELD(R, CHEST_ABS_score, kScore), IP_FIELD(R, Body_Weight, kBodyWeight));
}
auto FieldsOf(const BodyScoreLoseWeight*) {
    using R = BodyScoreLoseWeight;
    return std::make_tuple(IP_FIELD(R, BODY_FAT_score, kScore), IP_FIELD(R, BMI_score, Above(0, 100)),
                           IP_FIELD(R, VISCERAL_FAT_score, kScore), IP_FIELD(R, Body_Weight, kBodyWeight),
                           IP_FIELD(R, Body_Score, kScore));
}
auto FieldsOf(const DataItemPopupAds*) {
    using R = DataItemPopupAds;
    return std::make_tuple(IP_FIELD(R, namePopup, Between(0, 32)), IP_FIELD(R, decriptions, kLine),
                           IP_FIELD(R, txtDecDiamond, Between(0, 32)), IP_FIELD(R, diamond, kDiamonds));
}
auto FieldsOf(const DataItemDecoration*) {
    using R = DataItemDecoration;
    return std::make_tuple(IP_FIELD(R, idDeco, kId), IP_FIELD(R, priceDeco, kDiamonds));
}
auto FieldsOf(const RoomsDeco*) {
    using R = RoomsDeco;
    return std::make_tuple(IP_FIELD(R, idRoom, Between(0, kRoomCount - 1)), IP_FIELD(R, priceRoom, kDiamonds),
                           IP_FIELD(R, itemDecorations, kAny));
}
auto FieldsOf(const DataItemAcc*) {
    using R = DataItemAcc;
    return std::make_tuple(IP_FIELD(R, idAcc, kId), IP_FIELD(R, nameAcc, kName),
                           IP_FIELD(R, typeAccessories, kAny), IP_FIELD(R, price, kDiamonds),
                           IP_FIELD(R, levelSale, kLevel));
}
auto FieldsOf(const DataItemAchivement*) {
    using R = DataItemAchivement;
    return std::make_tuple(IP_FIELD(R, idAchi, kId), IP_FIELD(R, name, Between(1, 40)),
                           IP_FIELD(R, typeAchivement, kAny), IP_FIELD(R, reward, kDiamonds),
                           IP_FIELD(R, mission, Between(1, 2e9)));  // targets: progress divides by them
}
auto FieldsOf(const DataItemDaily*) {
    using R = DataItemDaily;
    return std::make_tuple(IP_FIELD(R, day, Between(0, 1000)), IP_FIELD(R, reward, kCoins),
                           IP_FIELD(R, typeDay, kAny), IP_FIELD(R, rewardDiamond, kDiamonds));
}
auto FieldsOf(const DataWeight*) {
    using R = DataWeight;
    return std::make_tuple(IP_FIELD(R, level, kLevel), IP_FIELD(R, weight, kBodyWeight),
                           IP_FIELD(R, rewardID, Between(0, 99)));
}
auto FieldsOf(const DataCharacterWeight*) {
    using R = DataCharacterWeight;
    return std::make_tuple(IP_FIELD(R, idCharacter, Between(0, kCharacterCount - 1)),
                           IP_FIELD(R, dataWeights, kAny));
}
auto FieldsOf(const DataOpponent*) {
    using R = DataOpponent;
    // The looks are 1-based indexes into the opponent model's lists (a beard of 0 is none).
    return std::make_tuple(IP_FIELD(R, opponentID, kId), IP_FIELD(R, leagueID, Between(1, 3)),
                           IP_FIELD(R, leagueName, kName), IP_FIELD(R, matchID, Between(1, 5)),
                           IP_FIELD(R, oppName, kName), IP_FIELD(R, oppHealth, kStrength),
                           IP_FIELD(R, oppPower, kStrength), IP_FIELD(R, levelUnlock, Between(0, kLevelCount)),
                           IP_FIELD(R, hairID, Between(1, 20)), IP_FIELD(R, skinID, Between(1, 20)),
                           IP_FIELD(R, beardID, Between(0, 20)));
}
auto FieldsOf(const DataCharFight*) {
    using R = DataCharFight;
    return std::make_tuple(IP_FIELD(R, charLevel, kLevel), IP_FIELD(R, charPower, kStrength),
                           IP_FIELD(R, charHealth, kStrength));
}

#undef IP_FIELD

// True for a type that has a FieldsOf overload. It steers records to the member-by-member Read and
// to the empty CheckRange for lists, while numbers and texts go to their own overloads.
template <class R>
concept Record = requires { FieldsOf(static_cast<const R*>(nullptr)); };

// Declared before the definitions so lists of records and records holding lists find each other.
template <class T>
void Read(const json& v, std::vector<T>& out, const Place& at, const json* ref = nullptr);
template <Record R>
void Read(const json& v, R& out, const Place& at, const json* ref = nullptr);

template <class T>
void Read(const json& v, std::vector<T>& out, const Place& at, const json* ref) {
    if (!v.is_array()) WrongType(at, v, "an array");
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < items.size(); ++i) Read(v[i], items[i], Place::Item(i, at), Nth(ref, i));
    out = std::move(items);
}

// ---- Ranges, checked on the value a field ends up with (given or left at its default) --------

template <class T>
    requires std::is_arithmetic_v<T>
void CheckRange(const T& value, const Limits& l, const json* given, const Place& at) {
    if (l.Allows(static_cast<double>(value))) return;
    Fail(at, (given ? "is " + given->dump() : std::string("is missing")) + ", the game needs " + Needs(l, false));
}

// The limits count the length of the text, and the message gives that length rather than the text
// itself: "has 40 characters, the game needs a text of 1 to 32 characters".
void CheckRange(const std::string& value, const Limits& l, const json* given, const Place& at) {
    if (l.Allows(static_cast<double>(value.size()))) return;
    Fail(at, (given ? "has " + std::to_string(value.size()) + " characters" : std::string("is missing")) +
                 ", the game needs " + Needs(l, true));
}

// The index into given matches the index into items because Read copied the array entry by entry
// before this runs. The first number out of range ends the check.
void CheckRange(const std::vector<int32_t>& items, const Limits& l, const json* given, const Place& at) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!l.Allows(items[i]))
            Fail(Place::Item(i, at), "is " + (given ? (*given)[i].dump() : std::to_string(items[i])) +
                                         ", the game needs " + Needs(l, false));
}

// Read calls CheckRange for every field, so lists of records need an overload too, even though
// there is nothing left to test.
template <Record R>
void CheckRange(const std::vector<R>&, const Limits&, const json*, const Place&) {}  // rows check themselves

// Runs one step; while collecting, a problem is written down and the next step runs.
template <class Fn>
void Step(const Place& at, Fn&& fn) {
    if (!at.Collecting()) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const MappingError& e) {
        at.ctx->problems->push_back(e.message);
    }
}

// Rows found by their place in the list (a level, a day slot, a milestone) can take a missing
// member from the built-in row at that place. Rows that name themselves by an id (an exercise,
// a room, an achievement, an accessory, an opponent) may sit anywhere: the built-in row at the
// same place can be another one, so a missing member there makes the table fall back whole.
template <class R>
constexpr bool kKeyedRows = std::is_same_v<R, OderEx> || std::is_same_v<R, RoomsDeco> ||
                            std::is_same_v<R, DataItemDecoration> || std::is_same_v<R, DataItemAchivement> ||
                            std::is_same_v<R, DataItemAcc> || std::is_same_v<R, DataOpponent>;

// A member a remote text leaves out: the built-in value in its place, written down once.
template <class T>
void TakeBuiltin(T& out, const json* ref, const char* name, const Place& here) {
    const auto it = ref->find(name);
    if (it == ref->end()) return;  // the built-in row leaves it out too: its default is the built-in value
    // The built-in text is read as a built-in one (its own missing members keep their defaults).
    const Context builtin{};
    Place inBuiltin = here;
    inBuiltin.ctx = &builtin;
    Read(*it, out, inBuiltin);
    const std::string note = Describe(here) + " is missing; the game takes the built-in value " + it->dump();
    if (here.ctx->filled) here.ctx->filled->push_back(note);
    if (here.ctx->problems) here.ctx->problems->push_back(note);
}

template <Record R>
void Read(const json& v, R& out, const Place& at, const json* ref) {
    if (!v.is_object()) WrongType(at, v, "an object");
    std::apply(
        [&](const auto&... field) {
            const auto one = [&](const auto& f) {
                const auto it = v.find(f.name);
                const json* given = it != v.end() ? &*it : nullptr;
                const Place here = Place::Member(f.name, at);
                Step(here, [&] {
                    if (given) {
                        const auto r = ref && ref->is_object() ? ref->find(f.name) : json::const_iterator{};
                        Read(*given, out.*(f.member), here, ref && ref->is_object() && r != ref->end() ? &*r : nullptr);
                    } else if (here.Remote()) {
                        if constexpr (kKeyedRows<R>)
                            Fail(here, "is missing; rows of this table are found by their id, so each needs all its members");
                        if (!ref || !ref->is_object())
                            Fail(here, "is missing, and the built-in table has no row in its place to take it from");
                        TakeBuiltin(out.*(f.member), ref, f.name, here);
                    }
                    CheckRange(out.*(f.member), f.limits, given, here);
                });
            };
            (one(field), ...);
        },
        FieldsOf(static_cast<const R*>(nullptr)));
}

// The rows of a table text: the array under `wrapper`; a text without that member is an empty table.
template <Record R>
std::vector<R> ReadRows(const json& doc, const char* wrapper, const Place& root, const json* ref) {
    std::vector<R> rows;
    const auto it = doc.find(wrapper);
    if (it == doc.end()) return rows;
    const Place list = Place::Member(wrapper, root);
    if (!it->is_array()) WrongType(list, *it, "an array");
    const json* refRows = nullptr;
    if (ref && ref->is_object())
        if (const auto r = ref->find(wrapper); r != ref->end()) refRows = &*r;
    rows.resize(it->size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Place row = Place::Row(i, root);
        Step(row, [&] { Read((*it)[i], rows[i], row, Nth(refRows, i)); });
    }
    return rows;
}

// Names the table in messages by its remote key if it has one: DataArm appears as "Data_Arm",
// while ListWeight, which has none, appears as "data_ListWeight_Default".
const char* LabelOf(TableId id) {
    const TableInfo& info = InfoOf(id);
    return info.remoteKey ? info.remoteKey : info.builtinName;
}

// "[json.exception.parse_error.101] parse error at ..." reads better without the bracketed id.
std::string Reason(const json::exception& e) {
    std::string text = e.what();
    const auto cut = text.find("] ");
    return cut == std::string::npos ? text : text.substr(cut + 2);
}

// Every branch reads the whole table into a fresh value before assigning it.
void MapTable(TableId id, const json& doc, DataTables& into, const Place& root, const json* ref) {
    switch (id) {
        case TableId::DataArm: into.dataIdlesArm = ReadRows<DataIdle>(doc, "DataIdle", root, ref); return;
        case TableId::DataLeg: into.dataIdlesLeg = ReadRows<DataIdle>(doc, "DataIdle", root, ref); return;
        case TableId::DataBody: into.dataIdlesBody = ReadRows<DataIdle>(doc, "DataIdle", root, ref); return;
        case TableId::GroupExerciseBoy:
            into.listGroupExerciseBoy = ReadRows<GroupEx>(doc, "ListGroupExercise", root, ref);
            return;
        case TableId::GroupExerciseGirl:
            into.listGroupExerciseGirl = ReadRows<GroupEx>(doc, "ListGroupExercise", root, ref);
            return;
        case TableId::DataConfig: {
            Data_Config config;
            Read(doc, config, root, ref);
            into.data_Config = config;
            return;
        }
        case TableId::BodyScoreMusclegain:
            into.bodyScoreMusclegains = ReadRows<BodyScoreMusclegain>(doc, "listBSMusclegain", root, ref);
            return;
        case TableId::BodyScoreLoseWeight:
            into.bodyScoreLoseWeights = ReadRows<BodyScoreLoseWeight>(doc, "listBSLoseWeight", root, ref);
            return;
        case TableId::ListItemAds: into.listItemAds = ReadRows<DataItemPopupAds>(doc, "listItemAds", root, ref); return;
        case TableId::ListRoom: into.roomDecors = ReadRows<RoomsDeco>(doc, "roomsDecos", root, ref); return;
        case TableId::ListAchivement:
            into.dataItemAchivements = ReadRows<DataItemAchivement>(doc, "dataItemAchivements", root, ref);
            return;
        case TableId::ListDaily: into.dataItemDailies = ReadRows<DataItemDaily>(doc, "dataItemDailys", root, ref); return;
        case TableId::ListAccBoy: into.dataItemAccsBoy = ReadRows<DataItemAcc>(doc, "dataItemAccs", root, ref); return;
        case TableId::ListAccGirl: into.dataItemAccsGirl = ReadRows<DataItemAcc>(doc, "dataItemAccs", root, ref); return;
        case TableId::ListWeight:
            into.dataCharacterWeights = ReadRows<DataCharacterWeight>(doc, "dataCharacterWeights", root, ref);
            return;
        case TableId::ListOpponentMale:
            into.dataOpponentsMale = ReadRows<DataOpponent>(doc, "dataOpponents", root, ref);
            return;
        case TableId::ListOpponentFemale:
            into.dataOpponentsFemale = ReadRows<DataOpponent>(doc, "dataOpponents", root, ref);
            return;
        case TableId::ListDataCharFight: into.dataCharFight = ReadRows<DataCharFight>(doc, "dataCharFight", root, ref); return;
    }
    throw MappingError{"unknown table"};
}

// ---- Completeness ---------------------------------------------------------------------------

bool OneOf(const std::string& text, std::initializer_list<const char*> names) {
    // The comparison is exact and case matters: an achievement needs "Money" where a daily reward
    // needs "money".
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

std::string TooShort(std::size_t have, std::size_t need, const char* what) {
    return "holds " + std::to_string(have) + " " + what + ", the game needs " + std::to_string(need);
}

// Writes down every way the table falls short of what the game looks up in it.
void Incomplete(TableId id, const DataTables& t, std::vector<std::string>& out) {
    const auto rows = [&](std::size_t have, std::size_t need) {
        if (have < need) out.push_back(TooShort(have, need, "rows"));
    };
    const auto rowText = [](std::size_t i) { return "row " + std::to_string(i); };
    switch (id) {
        case TableId::DataArm: return rows(t.dataIdlesArm.size(), kLevelCount);
        case TableId::DataLeg: return rows(t.dataIdlesLeg.size(), kLevelCount);
        case TableId::DataBody: return rows(t.dataIdlesBody.size(), kLevelCount);
        case TableId::GroupExerciseBoy:
        case TableId::GroupExerciseGirl: {
            const auto& groups = id == TableId::GroupExerciseBoy ? t.listGroupExerciseBoy : t.listGroupExerciseGirl;
            if (groups.size() < kGroupCount) out.push_back(TooShort(groups.size(), kGroupCount, "groups"));
            std::set<int32_t> seen;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const std::string row = rowText(g);
                if (groups[g].idGroup != static_cast<int32_t>(g))
                    out.push_back(row + " has idGroup " + std::to_string(groups[g].idGroup) + ", expected " +
                                  std::to_string(g));
                const std::size_t need = g == 0 ? kFirstGroupSize : 1;
                if (groups[g].listGroup.size() < need)
                    out.push_back(row + " " + TooShort(groups[g].listGroup.size(), need, "exercises"));
                for (const OderEx& ex : groups[g].listGroup) {
                    if (ex.idEx < 0) out.push_back(row + " has the negative idEx " + std::to_string(ex.idEx));
                    else if (!seen.insert(ex.idEx).second) out.push_back(row + " repeats idEx " + std::to_string(ex.idEx));
                }
            }
            return;
        }
        case TableId::DataConfig:
            if (!t.data_Config) {
                out.push_back("is missing");
            } else if (t.data_Config->timeFullWater >= 1 &&
                       t.data_Config->NumberPassWater > t.data_Config->timeFullWater) {
                // Water per purchase is the full tank divided by the purchases to fill it, in whole units.
                out.push_back("member \"NumberPassWater\" is " + std::to_string(t.data_Config->NumberPassWater) +
                              ", more than timeFullWater (" + std::to_string(t.data_Config->timeFullWater) +
                              "): a water purchase would buy nothing; the game needs 1 to timeFullWater");
            }
            return;
        case TableId::BodyScoreMusclegain: return rows(t.bodyScoreMusclegains.size(), kLevelCount);
        case TableId::BodyScoreLoseWeight: return rows(t.bodyScoreLoseWeights.size(), kLevelCount);
        case TableId::ListItemAds:  // fewer texts leave the popup's own texts in place
            return;
        case TableId::ListRoom: {  // every room priced once, each with a price for every decoration
            const auto& rooms = t.roomDecors;
            rows(rooms.size(), kRoomCount);
            std::set<int32_t> seen;
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                if (!seen.insert(rooms[i].idRoom).second)
                    out.push_back(rowText(i) + " repeats idRoom " + std::to_string(rooms[i].idRoom));
                if (rooms[i].itemDecorations.size() < kDecorationCount)
                    out.push_back(rowText(i) + " " + TooShort(rooms[i].itemDecorations.size(), kDecorationCount, "decorations"));
            }
            return;
        }
        case TableId::ListAchivement: {
            std::set<int32_t> ids;  // progress is saved by id: two rows with one id would share it
            for (std::size_t i = 0; i < t.dataItemAchivements.size(); ++i) {
                const auto& a = t.dataItemAchivements[i];
                const std::string row = rowText(i);
                if (!ids.insert(a.idAchi).second) out.push_back(row + " repeats idAchi " + std::to_string(a.idAchi));
                if (a.reward.empty()) out.push_back(row + " has no reward tiers");
                if (a.mission.size() < a.reward.size())
                    out.push_back(row + " has " + std::to_string(a.mission.size()) + " mission targets for " +
                                  std::to_string(a.reward.size()) + " rewards");
                if (!OneOf(a.typeAchivement, {"Money", "Champion", "UseAdsAutoTap", "UseAdsStamina", "UseAdsWater"}))
                    out.push_back(row + " has the unknown typeAchivement \"" + a.typeAchivement + "\"");
            }
            return;
        }
        case TableId::ListDaily: {
            const auto& days = t.dataItemDailies;
            rows(days.size(), kDailySlots);
            for (std::size_t i = 0; i < days.size(); ++i)
                if (!OneOf(days[i].typeDay, {"money", "stamina", "water", "autotap", "diamond", "x2money"}))
                    out.push_back(rowText(i) + " has the unknown typeDay \"" + days[i].typeDay + "\"");
            return;
        }
        case TableId::ListAccBoy:
        case TableId::ListAccGirl: {
            const auto& accs = id == TableId::ListAccBoy ? t.dataItemAccsBoy : t.dataItemAccsGirl;
            rows(accs.size(), kAccessoryCount);
            for (std::size_t i = 0; i < accs.size(); ++i)
                if (!OneOf(accs[i].typeAccessories, {"Diamond", "Ads", "Mission"}))
                    out.push_back(rowText(i) + " has the unknown typeAccessories \"" + accs[i].typeAccessories + "\"");
            return;
        }
        case TableId::ListWeight: {
            const auto& chars = t.dataCharacterWeights;
            if (chars.size() < kCharacterCount) out.push_back(TooShort(chars.size(), kCharacterCount, "characters"));
            for (std::size_t i = 0; i < chars.size(); ++i)
                if (chars[i].dataWeights.size() < kMilestoneCount)
                    out.push_back(rowText(i) + " " + TooShort(chars[i].dataWeights.size(), kMilestoneCount, "milestones"));
            return;
        }
        case TableId::ListOpponentMale:
            rows(t.dataOpponentsMale.size(), kLadderLength);
            // The male model's hair list starts at id 2 (id 1 is the female default).
            for (std::size_t i = 0; i < t.dataOpponentsMale.size(); ++i)
                if (t.dataOpponentsMale[i].hairID < 2)
                    out.push_back("member \"hairID\" of " + rowText(i) + " is " +
                                  std::to_string(t.dataOpponentsMale[i].hairID) + ", the game needs 2 to 20");
            return;
        case TableId::ListOpponentFemale: return rows(t.dataOpponentsFemale.size(), kLadderLength);
        case TableId::ListDataCharFight: return rows(t.dataCharFight.size(), kLevelCount);
    }
    out.push_back("is unknown");
}

std::string Joined(const std::string& label, const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) {
        if (!text.empty()) text += "; ";
        text += p;
    }
    return label + ": " + text;
}

// Parses the text into `doc`; false with the reason when it is not a JSON object.
bool ParseObject(std::string_view text, json& doc, std::string& reason) {
    // Parsing from a pair of iterators respects the length of the view, which need not end in a
    // null character. The base exception also covers numbers too large for a double.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        reason = "not valid JSON (" + Reason(e) + ")";
        return false;
    }
    // Valid JSON may also be a list or a bare number, and the mapping looks its members up by
    // name, which needs an object.
    if (!doc.is_object()) {
        reason = "the text is " + KindOf(doc) + ", expected an object";
        return false;
    }
    return true;
}

}  // namespace

namespace {

bool Parse(TableId id, std::string_view text, const std::string_view* builtin, DataTables& into, std::string& error,
           std::vector<std::string>* filled) {
    const std::string label = LabelOf(id);
    json doc;
    std::string reason;
    if (!ParseObject(text, doc, reason)) {
        error = label + ": " + reason;
        return false;
    }
    json ref;
    const Context ctx{builtin != nullptr, nullptr, filled};
    if (builtin && !ParseObject(*builtin, ref, reason)) ref = nullptr;
    // Each table is read whole into a fresh value and only then assigned, so a failure half-way
    // leaves `into` as it was.
    const std::size_t before = filled ? filled->size() : 0;
    try {
        Place root;
        root.ctx = &ctx;
        MapTable(id, doc, into, root, ref.is_object() ? &ref : nullptr);
    } catch (const MappingError& e) {
        error = label + ": " + e.message;
        if (filled) filled->resize(before);  // nothing was taken after all
        return false;
    }
    if (filled)
        for (std::size_t i = before; i < filled->size(); ++i) (*filled)[i] = label + ": " + (*filled)[i];
    return true;
}

}  // namespace

bool ParseTable(TableId id, std::string_view text, DataTables& into, std::string& error) {
    return Parse(id, text, nullptr, into, error, nullptr);
}

bool ParseRemoteTable(TableId id, std::string_view text, std::string_view builtin, DataTables& into,
                      std::string& error, std::vector<std::string>& filled) {
    return Parse(id, text, &builtin, into, error, &filled);
}

// Looks only at the table named by id and puts all its shortfalls into one message, separated by
// semicolons. error is left alone on success.
bool CheckComplete(TableId id, const DataTables& tables, std::string& error) {
    std::vector<std::string> problems;
    Incomplete(id, tables, problems);
    if (problems.empty()) return true;
    error = Joined(LabelOf(id), problems);
    return false;
}

TableCheck CheckTable(TableId id, std::string_view text) {
    const std::string label = LabelOf(id);
    TableCheck check;
    json doc;
    std::string reason;
    if (!ParseObject(text, doc, reason)) {
        check.problems = {label + ": " + reason};
        check.fallsBack = true;
        return check;
    }
    json ref;
    const std::string_view builtin = BuiltinText(id);
    if (!ParseObject(builtin, ref, reason)) ref = nullptr;
    std::vector<std::string> filled;
    const Context ctx{true, &check.problems, &filled};
    DataTables scratch;
    Place root;
    root.ctx = &ctx;
    try {
        MapTable(id, doc, scratch, root, ref.is_object() ? &ref : nullptr);
    } catch (const MappingError& e) {  // the table's own wrapper has the wrong shape
        check.problems.push_back(e.message);
    }
    Incomplete(id, scratch, check.problems);
    check.fallsBack = check.problems.size() > filled.size();
    for (std::string& p : check.problems) p = label + ": " + p;
    return check;
}

std::vector<std::string> TableProblems(TableId id, std::string_view text) { return CheckTable(id, text).problems; }

// Carries on after a failing table so that one message names them all. When it returns false, the
// tables that parsed are still stored in into, including any that were found incomplete.
bool LoadAllBuiltin(DataTables& into, std::string& error) {
    std::string problems;
    const auto note = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    for (const TableInfo& info : AllTables()) {
        const std::string_view text = BuiltinText(info.id);
        // Filled by whichever of the two checks fails; CheckComplete is not run on a table that
        // did not parse.
        std::string problem;
        if (text.empty())
            note(std::string(info.builtinName) + ": the built-in text " + info.assetFile + " is missing");
        else if (!ParseTable(info.id, text, into, problem) || !CheckComplete(info.id, into, problem))
            note(problem);
    }
    if (problems.empty()) return true;
    error = std::move(problems);
    return false;
}

}  // namespace ironpulse
