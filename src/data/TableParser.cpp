#include "data/TableParser.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ironpulse {

namespace {

using json = nlohmann::json;

// Where a value sits in the text. Kept as a chain on the stack and only turned into words when
// something is wrong, so a clean parse builds no strings.
struct Place {
    enum class Kind { Root, Row, Member, Item };
    Kind kind = Kind::Root;
    const Place* parent = nullptr;
    const char* member = nullptr;
    std::size_t index = 0;

    static Place Row(std::size_t i) { return {Kind::Row, nullptr, nullptr, i}; }
    static Place Member(const char* name, const Place& in) { return {Kind::Member, &in, name, 0}; }
    static Place Item(std::size_t i, const Place& in) { return {Kind::Item, &in, nullptr, i}; }
};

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
            if (at.parent && at.parent->kind != Place::Kind::Root) text += " of " + Describe(*at.parent);
            return text;
        }
    }
    return {};
}

struct MappingError {
    std::string message;
};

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

[[noreturn]] void Fail(const Place& at, const std::string& problem) {
    throw MappingError{Describe(at) + " " + problem};
}

[[noreturn]] void WrongType(const Place& at, const json& v, const char* expected) {
    Fail(at, "is " + KindOf(v) + ", expected " + expected);
}

// The library would wrap 9999999999 or truncate 5.9 into an int without a word; a table with
// such a value is wrong and must say so.
void Read(const json& v, int32_t& out, const Place& at) {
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

void Read(const json& v, double& out, const Place& at) {
    if (!v.is_number()) WrongType(at, v, "a number");
    out = v.get<double>();
}

void Read(const json& v, float& out, const Place& at) {
    if (!v.is_number()) WrongType(at, v, "a number");
    const double d = v.get<double>();
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) Fail(at, "is " + v.dump() + ", beyond the range of a float");
    out = static_cast<float>(d);
}

void Read(const json& v, std::string& out, const Place& at) {
    if (!v.is_string()) WrongType(at, v, "a string");
    out = v.get_ref<const std::string&>();
}

// ---- Field lists: the member names are the field names, letter for letter -------------------

template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
};

template <class R, class T>
constexpr Field<R, T> MakeField(const char* name, T R::*member) {
    return {name, member};
}

#define IP_FIELD(Record, name) MakeField(#name, &Record::name)

auto FieldsOf(const DataIdle*) {
    using R = DataIdle;
    return std::make_tuple(IP_FIELD(R, Level), IP_FIELD(R, Weight_cost), IP_FIELD(R, Speed_cost),
                           IP_FIELD(R, Speed), IP_FIELD(R, Final_Income), IP_FIELD(R, Income_per_sec));
}
auto FieldsOf(const OderEx*) {
    using R = OderEx;
    return std::make_tuple(IP_FIELD(R, idEx), IP_FIELD(R, nameEx), IP_FIELD(R, costEx));
}
auto FieldsOf(const GroupEx*) {
    using R = GroupEx;
    return std::make_tuple(IP_FIELD(R, idGroup), IP_FIELD(R, listGroup));
}
auto FieldsOf(const Data_Config*) {
    using R = Data_Config;
    return std::make_tuple(
        IP_FIELD(R, timeAutoTakeMoney), IP_FIELD(R, timeDelayTap), IP_FIELD(R, timeResetAnimAfterTap),
        IP_FIELD(R, timeFullWater), IP_FIELD(R, timeDelayAdsStamina), IP_FIELD(R, timeDecreaseEndStamina),
        IP_FIELD(R, timeIncreaseFullStamina), IP_FIELD(R, timeFullDay), IP_FIELD(R, NumberPassWater),
        IP_FIELD(R, NumPassDay), IP_FIELD(R, NumAdsPassDay), IP_FIELD(R, NumTapSpeedAmim),
        IP_FIELD(R, NumPassWarter), IP_FIELD(R, timeDelayItemAds), IP_FIELD(R, timeDelayShowItemAds),
        IP_FIELD(R, NumRewarded), IP_FIELD(R, timeUseItemAdsWater), IP_FIELD(R, timeUseItemAdsX2Money),
        IP_FIELD(R, NumX2Money), IP_FIELD(R, timeUseItemAdsAutoTap), IP_FIELD(R, NumSpeedTakeMoneyAutoTap),
        IP_FIELD(R, SpeedAutoRotateRoom), IP_FIELD(R, SpeedDragRotateRoom), IP_FIELD(R, maxRotate),
        IP_FIELD(R, minRotate), IP_FIELD(R, numPassMoney), IP_FIELD(R, idRoomCurrent),
        IP_FIELD(R, diamondRewardFlyItem), IP_FIELD(R, diamondRewardShop), IP_FIELD(R, diamondCostFillWater),
        IP_FIELD(R, diamondCostRehydrateWater), IP_FIELD(R, diamondCostFillMuchStamina),
        IP_FIELD(R, diamondCostFillLittleStamina), IP_FIELD(R, timePerReward),
        IP_FIELD(R, balanceFactorOfflineEarning), IP_FIELD(R, maxTimeOfflineEarning),
        IP_FIELD(R, minTimeBetweenFullAds));
}
auto FieldsOf(const BodyScoreMusclegain*) {
    using R = BodyScoreMusclegain;
    return std::make_tuple(IP_FIELD(R, Arm_score), IP_FIELD(R, Leg_score), IP_FIELD(R, CHEST_ABS_score),
                           IP_FIELD(R, Body_Weight));
}
auto FieldsOf(const BodyScoreLoseWeight*) {
    using R = BodyScoreLoseWeight;
    return std::make_tuple(IP_FIELD(R, BODY_FAT_score), IP_FIELD(R, BMI_score), IP_FIELD(R, VISCERAL_FAT_score),
                           IP_FIELD(R, Body_Weight), IP_FIELD(R, Body_Score));
}
auto FieldsOf(const DataItemPopupAds*) {
    using R = DataItemPopupAds;
    return std::make_tuple(IP_FIELD(R, namePopup), IP_FIELD(R, decriptions), IP_FIELD(R, txtDecDiamond),
                           IP_FIELD(R, diamond));
}
auto FieldsOf(const DataItemDecoration*) {
    using R = DataItemDecoration;
    return std::make_tuple(IP_FIELD(R, idDeco), IP_FIELD(R, priceDeco));
}
auto FieldsOf(const RoomsDeco*) {
    using R = RoomsDeco;
    return std::make_tuple(IP_FIELD(R, idRoom), IP_FIELD(R, priceRoom), IP_FIELD(R, itemDecorations));
}
auto FieldsOf(const DataItemAcc*) {
    using R = DataItemAcc;
    return std::make_tuple(IP_FIELD(R, idAcc), IP_FIELD(R, nameAcc), IP_FIELD(R, typeAccessories),
                           IP_FIELD(R, price), IP_FIELD(R, levelSale));
}
auto FieldsOf(const DataItemAchivement*) {
    using R = DataItemAchivement;
    return std::make_tuple(IP_FIELD(R, idAchi), IP_FIELD(R, name), IP_FIELD(R, typeAchivement),
                           IP_FIELD(R, reward), IP_FIELD(R, mission));
}
auto FieldsOf(const DataItemDaily*) {
    using R = DataItemDaily;
    return std::make_tuple(IP_FIELD(R, day), IP_FIELD(R, reward), IP_FIELD(R, typeDay), IP_FIELD(R, rewardDiamond));
}
auto FieldsOf(const DataWeight*) {
    using R = DataWeight;
    return std::make_tuple(IP_FIELD(R, level), IP_FIELD(R, weight), IP_FIELD(R, rewardID));
}
auto FieldsOf(const DataCharacterWeight*) {
    using R = DataCharacterWeight;
    return std::make_tuple(IP_FIELD(R, idCharacter), IP_FIELD(R, dataWeights));
}
auto FieldsOf(const DataOpponent*) {
    using R = DataOpponent;
    return std::make_tuple(IP_FIELD(R, opponentID), IP_FIELD(R, leagueID), IP_FIELD(R, leagueName),
                           IP_FIELD(R, matchID), IP_FIELD(R, oppName), IP_FIELD(R, oppHealth),
                           IP_FIELD(R, oppPower), IP_FIELD(R, levelUnlock), IP_FIELD(R, hairID),
                           IP_FIELD(R, skinID), IP_FIELD(R, beardID));
}
auto FieldsOf(const DataCharFight*) {
    using R = DataCharFight;
    return std::make_tuple(IP_FIELD(R, charLevel), IP_FIELD(R, charPower), IP_FIELD(R, charHealth));
}

#undef IP_FIELD

template <class R>
concept Record = requires { FieldsOf(static_cast<const R*>(nullptr)); };

// Declared before the definitions so lists of records and records holding lists find each other.
template <class T>
void Read(const json& v, std::vector<T>& out, const Place& at);
template <Record R>
void Read(const json& v, R& out, const Place& at);

template <class T>
void Read(const json& v, std::vector<T>& out, const Place& at) {
    if (!v.is_array()) WrongType(at, v, "an array");
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < items.size(); ++i) Read(v[i], items[i], Place::Item(i, at));
    out = std::move(items);
}

template <Record R>
void Read(const json& v, R& out, const Place& at) {
    if (!v.is_object()) WrongType(at, v, "an object");
    std::apply(
        [&](const auto&... field) {
            const auto one = [&](const auto& f) {
                const auto it = v.find(f.name);
                if (it != v.end()) Read(*it, out.*(f.member), Place::Member(f.name, at));
            };
            (one(field), ...);
        },
        FieldsOf(static_cast<const R*>(nullptr)));
}

// The rows of a table text: the array under `wrapper`; a text without that member is an empty table.
template <Record R>
std::vector<R> ReadRows(const json& doc, const char* wrapper) {
    std::vector<R> rows;
    const auto it = doc.find(wrapper);
    if (it == doc.end()) return rows;
    const Place root;
    const Place list = Place::Member(wrapper, root);
    if (!it->is_array()) WrongType(list, *it, "an array");
    rows.resize(it->size());
    for (std::size_t i = 0; i < rows.size(); ++i) Read((*it)[i], rows[i], Place::Row(i));
    return rows;
}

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
void MapTable(TableId id, const json& doc, DataTables& into) {
    switch (id) {
        case TableId::DataArm: into.dataIdlesArm = ReadRows<DataIdle>(doc, "DataIdle"); return;
        case TableId::DataLeg: into.dataIdlesLeg = ReadRows<DataIdle>(doc, "DataIdle"); return;
        case TableId::DataBody: into.dataIdlesBody = ReadRows<DataIdle>(doc, "DataIdle"); return;
        case TableId::GroupExerciseBoy:
            into.listGroupExerciseBoy = ReadRows<GroupEx>(doc, "ListGroupExercise");
            return;
        case TableId::GroupExerciseGirl:
            into.listGroupExerciseGirl = ReadRows<GroupEx>(doc, "ListGroupExercise");
            return;
        case TableId::DataConfig: {
            Data_Config config;
            Read(doc, config, Place{});
            into.data_Config = config;
            return;
        }
        case TableId::BodyScoreMusclegain:
            into.bodyScoreMusclegains = ReadRows<BodyScoreMusclegain>(doc, "listBSMusclegain");
            return;
        case TableId::BodyScoreLoseWeight:
            into.bodyScoreLoseWeights = ReadRows<BodyScoreLoseWeight>(doc, "listBSLoseWeight");
            return;
        case TableId::ListItemAds: into.listItemAds = ReadRows<DataItemPopupAds>(doc, "listItemAds"); return;
        case TableId::ListRoom: into.roomDecors = ReadRows<RoomsDeco>(doc, "roomsDecos"); return;
        case TableId::ListAchivement:
            into.dataItemAchivements = ReadRows<DataItemAchivement>(doc, "dataItemAchivements");
            return;
        case TableId::ListDaily: into.dataItemDailies = ReadRows<DataItemDaily>(doc, "dataItemDailys"); return;
        case TableId::ListAccBoy: into.dataItemAccsBoy = ReadRows<DataItemAcc>(doc, "dataItemAccs"); return;
        case TableId::ListAccGirl: into.dataItemAccsGirl = ReadRows<DataItemAcc>(doc, "dataItemAccs"); return;
        case TableId::ListWeight:
            into.dataCharacterWeights = ReadRows<DataCharacterWeight>(doc, "dataCharacterWeights");
            return;
        case TableId::ListOpponentMale:
            into.dataOpponentsMale = ReadRows<DataOpponent>(doc, "dataOpponents");
            return;
        case TableId::ListOpponentFemale:
            into.dataOpponentsFemale = ReadRows<DataOpponent>(doc, "dataOpponents");
            return;
        case TableId::ListDataCharFight: into.dataCharFight = ReadRows<DataCharFight>(doc, "dataCharFight"); return;
    }
    throw MappingError{"unknown table"};
}

// ---- Completeness ---------------------------------------------------------------------------

bool OneOf(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

std::string TooShort(std::size_t have, std::size_t need, const char* what) {
    return "holds " + std::to_string(have) + " " + what + ", the game needs " + std::to_string(need);
}

// Returns the problem, or an empty text when the table is complete.
std::string Incomplete(TableId id, const DataTables& t) {
    const auto rows = [](std::size_t have, std::size_t need) {
        return have < need ? TooShort(have, need, "rows") : std::string();
    };
    switch (id) {
        case TableId::DataArm: return rows(t.dataIdlesArm.size(), kLevelCount);
        case TableId::DataLeg: return rows(t.dataIdlesLeg.size(), kLevelCount);
        case TableId::DataBody: return rows(t.dataIdlesBody.size(), kLevelCount);
        case TableId::GroupExerciseBoy:
        case TableId::GroupExerciseGirl: {
            const auto& groups = id == TableId::GroupExerciseBoy ? t.listGroupExerciseBoy : t.listGroupExerciseGirl;
            if (groups.size() < kGroupCount) return TooShort(groups.size(), kGroupCount, "groups");
            std::set<int32_t> seen;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const std::string row = "row " + std::to_string(g);
                if (groups[g].idGroup != static_cast<int32_t>(g))
                    return row + " has idGroup " + std::to_string(groups[g].idGroup) + ", expected " +
                           std::to_string(g);
                const std::size_t need = g == 0 ? kFirstGroupSize : 1;
                if (groups[g].listGroup.size() < need)
                    return row + " " + TooShort(groups[g].listGroup.size(), need, "exercises");
                for (const OderEx& ex : groups[g].listGroup) {
                    if (ex.idEx < 0) return row + " has the negative idEx " + std::to_string(ex.idEx);
                    if (!seen.insert(ex.idEx).second)
                        return row + " repeats idEx " + std::to_string(ex.idEx);
                }
            }
            return {};
        }
        case TableId::DataConfig: return t.data_Config ? std::string() : "is missing";
        case TableId::BodyScoreMusclegain: return rows(t.bodyScoreMusclegains.size(), kLevelCount);
        case TableId::BodyScoreLoseWeight: return rows(t.bodyScoreLoseWeights.size(), kLevelCount);
        case TableId::ListItemAds:  // fewer texts leave the popup's own texts in place
        case TableId::ListRoom:     // rooms without a row keep their own prices
            return {};
        case TableId::ListAchivement:
            for (std::size_t i = 0; i < t.dataItemAchivements.size(); ++i) {
                const auto& a = t.dataItemAchivements[i];
                const std::string row = "row " + std::to_string(i);
                if (a.reward.empty()) return row + " has no reward tiers";
                if (a.mission.size() < a.reward.size())
                    return row + " has " + std::to_string(a.mission.size()) + " mission targets for " +
                           std::to_string(a.reward.size()) + " rewards";
                if (!OneOf(a.typeAchivement, {"Money", "Champion", "UseAdsAutoTap", "UseAdsStamina", "UseAdsWater"}))
                    return row + " has the unknown typeAchivement \"" + a.typeAchivement + "\"";
            }
            return {};
        case TableId::ListDaily: {
            const auto& days = t.dataItemDailies;
            if (days.size() < kDailySlots) return TooShort(days.size(), kDailySlots, "rows");
            for (std::size_t i = 0; i < days.size(); ++i)
                if (!OneOf(days[i].typeDay, {"money", "stamina", "water", "autotap", "diamond", "x2money"}))
                    return "row " + std::to_string(i) + " has the unknown typeDay \"" + days[i].typeDay + "\"";
            return {};
        }
        case TableId::ListAccBoy:
        case TableId::ListAccGirl: {
            const auto& accs = id == TableId::ListAccBoy ? t.dataItemAccsBoy : t.dataItemAccsGirl;
            if (accs.size() < kAccessoryCount) return TooShort(accs.size(), kAccessoryCount, "rows");
            for (std::size_t i = 0; i < accs.size(); ++i)
                if (!OneOf(accs[i].typeAccessories, {"Diamond", "Ads", "Mission"}))
                    return "row " + std::to_string(i) + " has the unknown typeAccessories \"" +
                           accs[i].typeAccessories + "\"";
            return {};
        }
        case TableId::ListWeight: {
            const auto& chars = t.dataCharacterWeights;
            if (chars.size() < kCharacterCount) return TooShort(chars.size(), kCharacterCount, "characters");
            for (std::size_t i = 0; i < chars.size(); ++i)
                if (chars[i].dataWeights.size() < kMilestoneCount)
                    return "row " + std::to_string(i) + " " +
                           TooShort(chars[i].dataWeights.size(), kMilestoneCount, "milestones");
            return {};
        }
        case TableId::ListOpponentMale: return rows(t.dataOpponentsMale.size(), kLadderLength);
        case TableId::ListOpponentFemale: return rows(t.dataOpponentsFemale.size(), kLadderLength);
        case TableId::ListDataCharFight: return rows(t.dataCharFight.size(), kLevelCount);
    }
    return "is unknown";
}

}  // namespace

bool ParseTable(TableId id, std::string_view text, DataTables& into, std::string& error) {
    const std::string label = LabelOf(id);
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = label + ": not valid JSON (" + Reason(e) + ")";
        return false;
    }
    if (!doc.is_object()) {
        error = label + ": the text is " + KindOf(doc) + ", expected an object";
        return false;
    }
    // Each table is read whole into a fresh value and only then assigned, so a failure half-way
    // leaves `into` as it was.
    try {
        MapTable(id, doc, into);
    } catch (const MappingError& e) {
        error = label + ": " + e.message;
        return false;
    }
    return true;
}

bool CheckComplete(TableId id, const DataTables& tables, std::string& error) {
    const std::string problem = Incomplete(id, tables);
    if (problem.empty()) return true;
    error = std::string(LabelOf(id)) + ": " + problem;
    return false;
}

bool LoadAllBuiltin(DataTables& into, std::string& error) {
    std::string problems;
    const auto note = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    for (const TableInfo& info : AllTables()) {
        const std::string_view text = BuiltinText(info.id);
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
