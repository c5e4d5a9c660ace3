/*
 * Checks the game's data tables from two sides: the values of the built-in tables, and how the
 * parser treats texts it must accept, refuse or fill in. Tests on built-in values share a fixture
 * that loads the tables into t first. The refusal suites copy t, feed one bad text to ParseTable,
 * expect a reason in the error string and t unchanged, then expect TableProblems to put the same
 * reason first. Parsing and completeness are separate steps: a short table can pass ParseTable and
 * still fail CheckComplete. Remote texts go through ParseRemoteTable, which also takes the
 * built-in text as a source for missing members.
 */
#include "data/TableParser.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace ironpulse {
namespace {

// GoogleTest builds a new fixture object for every test, so a test may overwrite t without
// affecting the next one. RejectedText and RejectedValue build on this class because they need
// filled tables to show that a failed parse leaves them alone.
class BuiltinTables : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can assume that
    // loading succeeded. error holds the reason for the failure message and is reused by tests
    // that parse again.
    void SetUp() override { ASSERT_TRUE(LoadAllBuiltin(t, error)) << error; }
    DataTables t;
    std::string error;
};

// Guards the catalog that the other tests rely on when they turn a TableId into a name, a wrapper
// or a built-in text.
TEST(TableCatalog, EveryTableHasItsBuiltinText) {
    std::set<std::string> fields, files;
    for (std::size_t i = 0; i < AllTables().size(); ++i) {
        const TableInfo& info = AllTables()[i];
        // The position in the list has to equal the numeric id. Inserting or reordering entries on
        // one side only breaks this at the first entry that moved.
        EXPECT_EQ(static_cast<std::size_t>(info.id), i);
        EXPECT_EQ(std::string(info.assetFile), std::string(info.builtinName) + ".json");
        EXPECT_FALSE(BuiltinText(info.id).empty()) << info.assetFile;
        fields.insert(info.field);
        files.insert(info.assetFile);
    }
    // A set drops duplicates, so two entries that share a field or an asset file leave the set one
    // short of kTableCount. This catches an entry copied from another and not fully edited.
    EXPECT_EQ(fields.size(), kTableCount);
    EXPECT_EQ(files.size(), kTableCount);
    // STREQ compares the characters. The next check compares the pointer itself, since a table may
    // have no remote key at all, which is stored as a null pointer and not as an empty string.
    EXPECT_STREQ(InfoOf(TableId::ListRoom).remoteKey, "Data_RoomsDeco");
    EXPECT_EQ(InfoOf(TableId::ListOpponentMale).remoteKey, nullptr);
}

TEST_F(BuiltinTables, IdleTablesCoverEveryLevelAndEachGroupTakesLonger) {
    // The three tables share one row type and one set of rules, so the loop walks over pointers to
    // them and copies nothing.
    for (const auto* table : {&t.dataIdlesArm, &t.dataIdlesLeg, &t.dataIdlesBody}) {
        ASSERT_EQ(table->size(), kLevelCount);
        for (std::size_t lv = 0; lv < table->size(); ++lv) {
            const DataIdle& row = (*table)[lv];
            // The row index doubles as the level, so rows have to stay sorted by Level, start at 0
            // and leave no gap.
            EXPECT_EQ(row.Level, static_cast<int32_t>(lv));
            EXPECT_GT(row.Speed, 0.f);
            // Row 0 has no predecessor; without this skip, lv - 1 would wrap around to a huge
            // unsigned index.
            if (lv == 0) continue;
            const DataIdle& prev = (*table)[lv - 1];
            EXPECT_GT(row.Speed_cost, prev.Speed_cost) << lv;
            EXPECT_GT(row.Weight_cost, prev.Weight_cost) << lv;
            EXPECT_GT(row.Final_Income, prev.Final_Income) << lv;
            // Costs and income must rise strictly from row to row, while Speed may stay level,
            // hence GE here and GT above.
            EXPECT_GE(row.Speed, prev.Speed) << lv;
        }
        // Seconds of income one upgrade costs must grow from group to group.
        for (std::size_t g = 1; g < kGroupCount; ++g) {
            // Cost divided by income gives the seconds needed to earn one upgrade. A group spans
            // 20 levels and is sampled at its first row: g = 1 compares row 20 with row 0, g = 2
            // compares row 40 with row 20. A cost of 600 at an income of 20 would count as 30
            // seconds.
            const auto secondsPerUpgrade = [&](std::size_t lv) { return (*table)[lv].Speed_cost / (*table)[lv].Final_Income; };
            EXPECT_GT(secondsPerUpgrade(20 * g), secondsPerUpgrade(20 * (g - 1))) << "group " << g;
        }
    }
}

// Boy and girl lists are checked separately, so both may use the same ids. Within one list, the
// ids must run from 0 upwards without gaps or repeats.
TEST_F(BuiltinTables, ExerciseGroupsHoldOneExercisePerTypeAndEveryExerciseOnce) {
    for (const auto* groups : {&t.listGroupExerciseBoy, &t.listGroupExerciseGirl}) {
        ASSERT_EQ(groups->size(), kGroupCount);
        std::vector<int32_t> ids;
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const GroupEx& group = (*groups)[g];
            EXPECT_EQ(group.idGroup, static_cast<int32_t>(g));
            ASSERT_EQ(group.listGroup.size(), 3u);  // arm, leg, body: every type can climb every group
            for (const OderEx& ex : group.listGroup) {
                EXPECT_FALSE(ex.nameEx.empty());
                EXPECT_GE(ex.costEx, 0.0);
                // Integer division ties an id to its group: ids 0 to 2 belong to group 0, ids 3 to
                // 5 to group 1, and so on. An exercise moved to another group therefore needs a
                // new id.
                EXPECT_EQ(ex.idEx / 3, static_cast<int32_t>(g)) << ex.nameEx;
                ids.push_back(ex.idEx);
            }
        }
        // Once sorted, a gapless list has each id equal to its index. A repeat or a gap shows up
        // at the first mismatch: 0, 1, 1, 3 fails at index 2, where 1 stands instead of 2.
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int32_t>(i));
    }
}

// Pins the configuration value by value, so a change to the built-in tuning has to be made here as
// well. Members with no fixed expected number are held to ranges at the end.
TEST_F(BuiltinTables, ConfigCarriesTheReferenceTuning) {
    // This must be a fatal check: dereferencing an empty optional on the next line is undefined
    // behaviour.
    ASSERT_TRUE(t.data_Config.has_value());
    const Data_Config& c = *t.data_Config;
    EXPECT_EQ(c.timeAutoTakeMoney, 1);
    EXPECT_FLOAT_EQ(c.timeResetAnimAfterTap, 1.f);
    EXPECT_EQ(c.timeFullWater, 45);
    EXPECT_FLOAT_EQ(c.timeDecreaseEndStamina, 480.f);
    EXPECT_FLOAT_EQ(c.timeIncreaseFullStamina, 480.f);
    EXPECT_EQ(c.timeDelayAdsStamina, 30);
    EXPECT_EQ(c.timeFullDay, 45);
    EXPECT_EQ(c.NumberPassWater, 10);
    // FLOAT_EQ tolerates a few units in the last place, which suits values such as 1.2 and 0.1
    // that have no exact binary form. The whole-number members are compared exactly.
    EXPECT_FLOAT_EQ(c.NumPassDay, 1.2f);
    EXPECT_FLOAT_EQ(c.NumAdsPassDay, 5.f);
    EXPECT_FLOAT_EQ(c.NumTapSpeedAmim, 1.5f);
    EXPECT_FLOAT_EQ(c.NumPassWarter, 0.1f);
    EXPECT_EQ(c.timeDelayItemAds, 20);
    EXPECT_EQ(c.timeDelayShowItemAds, 60);
    EXPECT_FLOAT_EQ(c.NumRewarded, 120.f);
    EXPECT_EQ(c.timeUseItemAdsWater, 180);
    EXPECT_EQ(c.timeUseItemAdsX2Money, 30);
    EXPECT_EQ(c.NumX2Money, 2);
    EXPECT_EQ(c.timeUseItemAdsAutoTap, 30);
    EXPECT_EQ(c.NumSpeedTakeMoneyAutoTap, 4);
    EXPECT_EQ(c.numPassMoney, 1);
    // Values with no reference still have to make the game run.
    EXPECT_GT(c.timeDelayTap, 0.f);
    EXPECT_GT(c.timePerReward, 0);
    EXPECT_GT(c.maxTimeOfflineEarning, c.timePerReward);
    // The names run against the numbers: maxRotate has to lie more than 10 below minRotate. With
    // minRotate at 50, 39 would pass and 40 would not.
    EXPECT_LT(c.maxRotate, c.minRotate - 10);
}

// Ties three tables together: the weight stored in a milestone must equal the weight the matching
// body table gives for that level. Editing a body table without updating the milestones fails
// here.
TEST_F(BuiltinTables, BodyTablesAndWeightMilestonesAgree) {
    ASSERT_EQ(t.bodyScoreMusclegains.size(), kLevelCount);
    ASSERT_EQ(t.bodyScoreLoseWeights.size(), kLevelCount);
    // Compares the two ends of each table: body weight rises over the muscle gain table and falls
    // over the weight loss table. The rows between are not held to any order here.
    EXPECT_GT(t.bodyScoreMusclegains.back().Body_Weight, t.bodyScoreMusclegains.front().Body_Weight);
    EXPECT_LT(t.bodyScoreLoseWeights.back().Body_Weight, t.bodyScoreLoseWeights.front().Body_Weight);
    ASSERT_EQ(t.dataCharacterWeights.size(), kCharacterCount);
    for (std::size_t c = 0; c < kCharacterCount; ++c) {
        const DataCharacterWeight& ch = t.dataCharacterWeights[c];
        EXPECT_EQ(ch.idCharacter, static_cast<int32_t>(c));
        ASSERT_GE(ch.dataWeights.size(), kMilestoneCount);
        for (std::size_t m = 0; m < ch.dataWeights.size(); ++m) {
            const DataWeight& w = ch.dataWeights[m];
            // Milestones come every 5 levels, starting at 5: index 0 is level 5, index 3 is level
            // 20.
            EXPECT_EQ(w.level, static_cast<int32_t>(5 * (m + 1)));
            // 4 is announced by the reward panel but grants nothing
            EXPECT_TRUE(w.rewardID >= 1 && w.rewardID <= 9 && w.rewardID != 4) << w.rewardID;
            // Character 0 follows the muscle gain table and any other character the weight loss
            // table. Milestone levels count from 1 and rows from 0, hence the - 1: level 5 reads
            // row 4, and level 100 reads row 99, the last of the 100 rows.
            const float atLevel = c == 0 ? t.bodyScoreMusclegains[w.level - 1].Body_Weight
                                         : t.bodyScoreLoseWeights[w.level - 1].Body_Weight;
            EXPECT_FLOAT_EQ(w.weight, atLevel) << "milestone " << m;
        }
    }
}

TEST_F(BuiltinTables, ShopRoomsAndRewardsAreComplete) {
    ASSERT_EQ(t.roomDecors.size(), 5u);
    for (std::size_t r = 0; r < t.roomDecors.size(); ++r) {
        EXPECT_EQ(t.roomDecors[r].idRoom, static_cast<int32_t>(r));
        // Every room must offer as many decorations as room 0, with at most 6. Adding an item to
        // one room means adding one to all of them.
        EXPECT_EQ(t.roomDecors[r].itemDecorations.size(), t.roomDecors[0].itemDecorations.size());
        EXPECT_LE(t.roomDecors[r].itemDecorations.size(), 6u);
    }
    EXPECT_EQ(t.roomDecors[0].priceRoom, 0);  // owned from the first start
    for (const auto* accs : {&t.dataItemAccsBoy, &t.dataItemAccsGirl}) {
        ASSERT_EQ(accs->size(), kAccessoryCount);
        for (std::size_t i = 0; i < accs->size(); ++i) {
            // As with the rooms above, the id of an accessory is its position in the list, for the
            // boy and the girl list alike.
            EXPECT_EQ((*accs)[i].idAcc, static_cast<int32_t>(i));
            EXPECT_EQ((*accs)[i].typeAccessories, "Diamond");  // the only kind a player can own
            EXPECT_LE((*accs)[i].levelSale, 15);
        }
    }
    ASSERT_EQ(t.dataItemDailies.size(), kDailySlots);
    EXPECT_EQ(t.listItemAds.size(), 5u);
    std::set<int32_t> achievementIds;
    for (const DataItemAchivement& a : t.dataItemAchivements) {
        achievementIds.insert(a.idAchi);
        // Targets and rewards are parallel lists: the reward at index i belongs to the target at
        // index i, so their lengths have to match.
        EXPECT_EQ(a.mission.size(), a.reward.size());
        // Ascending targets also make mission.back() the largest one, which the limit of 14 at the
        // end of this test depends on.
        EXPECT_TRUE(std::is_sorted(a.mission.begin(), a.mission.end()));
        EXPECT_NE(a.name.find('#'), std::string::npos);
    }
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(achievementIds, (std::set<int32_t>{0, 1}));
    // Achievement 0 counts bought exercises: 14 can be bought, the first one is given.
    EXPECT_LE(t.dataItemAchivements[0].mission.back(), 14);
}

// Checks the balance between two tables: the fight stats per character level and the opponents per
// unlock level. Changing either one can make an opponent unbeatable at the moment it unlocks.
TEST_F(BuiltinTables, LaddersAreWinnableAtTheirUnlockLevel) {
    ASSERT_EQ(t.dataCharFight.size(), kLevelCount);
    for (std::size_t lv = 0; lv < t.dataCharFight.size(); ++lv) {
        EXPECT_EQ(t.dataCharFight[lv].charLevel, static_cast<int32_t>(lv));
        EXPECT_GT(t.dataCharFight[lv].charPower, 48);  // a weak blow never heals the opponent
    }
    for (const auto* ladder : {&t.dataOpponentsMale, &t.dataOpponentsFemale}) {
        const bool male = ladder == &t.dataOpponentsMale;
        ASSERT_EQ(ladder->size(), kLadderLength);
        for (std::size_t k = 0; k < ladder->size(); ++k) {
            const DataOpponent& o = (*ladder)[k];
            // Leagues hold five matches and both numbers count from 1: k = 7 gives league 7 / 5 +
            // 1 = 2 and match 7 % 5 + 1 = 3.
            EXPECT_EQ(o.leagueID, static_cast<int32_t>(k / 5 + 1));
            EXPECT_EQ(o.matchID, static_cast<int32_t>(k % 5 + 1));
            EXPECT_FALSE(o.oppName.empty());
            EXPECT_GE(o.skinID, 1);
            // Male hair ids start at 2 and female ones at 1. CheckComplete applies the same lower
            // limit, as the hairID case in the last test of this suite shows. Female opponents
            // also have to carry beard id 0.
            EXPECT_GE(o.hairID, male ? 2 : 1);
            if (!male) {
                EXPECT_EQ(o.beardID, 0);
            }
            if (k > 0) {
                EXPECT_GT(o.levelUnlock, (*ladder)[k - 1].levelUnlock);
            }
            // These two bounds are fatal checks because levelUnlock - 1 is used as a row index
            // just below: 0 would index before the first row, and kLevelCount + 1 past the last.
            ASSERT_GE(o.levelUnlock, 1);
            ASSERT_LE(o.levelUnlock, static_cast<int32_t>(kLevelCount));
            // The match opens at character level levelUnlock - 1: the player must outlast three
            // blows and be able to win with four full-power blows.
            const DataCharFight& me = t.dataCharFight[o.levelUnlock - 1];
            // The first comparison is strict because three blows must leave some health: with 300
            // health, an opponent power of 100 fails and 99 passes. The second allows equality,
            // since four blows of 100 exactly finish an opponent with 400 health.
            EXPECT_LT(3 * o.oppPower, me.charHealth) << o.oppName;
            EXPECT_LE(o.oppHealth, 4 * me.charPower) << o.oppName;
        }
    }
}

// ---- Rejected texts -------------------------------------------------------------------------

// A text whose shape is wrong as a whole.
struct BadText {
    TableId id;
    const char* text;
    const char* message;  // expected in the error
};
// GoogleTest finds PrintTo through the parameter's namespace, so it has to stay next to the
// struct. Without it, a failing case would be listed as raw bytes and not as its text.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.text; }

// WithParamInterface adds the parameter without a second Test base. TestWithParam would bring in
// its own copy of Test beside the one that BuiltinTables already inherits.
class RejectedText : public BuiltinTables, public ::testing::WithParamInterface<BadText> {};

TEST_P(RejectedText, FailsWithAReasonAndKeepsTheTables) {
    const BadText& bad = GetParam();
    // A full copy taken before the call, so the comparison below also notices damage to tables
    // other than the one being parsed.
    const DataTables before = t;
    std::string why;
    EXPECT_FALSE(ParseTable(bad.id, bad.text, t, why));
    EXPECT_NE(why.find(bad.message), std::string::npos) << why;
    EXPECT_TRUE(t == before);
    // TableProblems reads the text on its own and returns a list where ParseTable returns one
    // error. The first entry has to give the same reason, so both report a fault in the same
    // words.
    const std::vector<std::string> problems = TableProblems(bad.id, bad.text);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find(bad.message), std::string::npos) << problems.front();
}

// The first three texts are refused as JSON: one is cut off, one is empty, and 1e400 is too large
// for a double. The others are valid JSON whose outer shape is wrong, and the message has to name
// both the type found and the type expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedText,
    ::testing::Values(
        BadText{TableId::DataArm, R"({"DataIdle": [)", "Data_Arm: not valid JSON"},
        BadText{TableId::DataArm, "", "Data_Arm: not valid JSON"},
        BadText{TableId::DataArm, R"({"DataIdle": [{"Level": 1e400}]})", "not valid JSON"},
        BadText{TableId::DataArm, R"({"DataIdle": {"Level": 1}})",
                R"(Data_Arm: member "DataIdle" is an object, expected an array)"},
        BadText{TableId::ListDaily, R"({"dataItemDailys": [1]})", "Data_Daily: row 0 is a number, expected an object"},
        BadText{TableId::DataArm, R"([{"Level": 0}])", "Data_Arm: the text is an array, expected an object"},
        BadText{TableId::DataConfig, "45", "Data_Config: the text is a number, expected an object"}));

// The built-in text of a table with one value changed (or removed, for a null `value`) at a JSON
// pointer into its rows (into the object itself for the configuration): a table that is right in
// every other way, so the one fault is all there is to find.
std::string Patched(TableId id, const char* pointer, const char* value) {
    nlohmann::json doc = nlohmann::json::parse(BuiltinText(id));
    // Starts at the whole document and moves to the member that holds an array, if there is one.
    // That lets pointers begin at the row number, as in /3/Speed_cost, without the wrapper's name,
    // while the configuration keeps pointers such as /timeFullWater.
    nlohmann::json* rows = &doc;
    for (auto& [key, member] : doc.items())
        if (member.is_array()) rows = &member;
    const nlohmann::json::json_pointer at(pointer);
    // The value is parsed as JSON, so the text "12" with its quotes becomes a string and null
    // becomes a JSON null, which differs from a null pointer here. Assigning through a pointer
    // creates a member that does not exist, so the path has to be spelled exactly for an existing
    // value to change.
    if (value) {
        (*rows)[at] = nlohmann::json::parse(value);
    } else {
        rows->at(at.parent_pointer()).erase(at.back());
    }
    return doc.dump();
}

// One fault in an otherwise good table: where it goes, the JSON to put there, and a part of the
// message it must cause.
struct BadValue {
    TableId id;
    const char* pointer;
    const char* value;
    const char* message;
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.pointer << " = " << (c.value ? c.value : "(removed)"); }

class RejectedValue : public BuiltinTables, public ::testing::WithParamInterface<BadValue> {};

// The message has to lead a table editor to the exact spot, so the expected texts spell out the
// path from the inside out: member, item, outer member, row.
TEST_P(RejectedValue, FailsNamingTheKeyRowAndMemberAndKeepsTheTables) {
    const BadValue& bad = GetParam();
    const std::string text = Patched(bad.id, bad.pointer, bad.value);
    const DataTables before = t;
    std::string why;
    EXPECT_FALSE(ParseTable(bad.id, text, t, why));
    EXPECT_NE(why.find(bad.message), std::string::npos) << why;
    EXPECT_TRUE(t == before);
    // The checker finds the same fault first (a list of the wrong type also leaves its row short).
    const std::vector<std::string> problems = TableProblems(bad.id, text);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(bad.message), std::string::npos) << problems[0];
    // Two leaves room for that one follow-on report. More would mean that a single wrong value
    // sets off a chain of messages that hides the real cause.
    EXPECT_LE(problems.size(), 2u) << ::testing::PrintToString(problems);
}

// Several cases sit on type limits. 5.9 is refused and not cut to 5; -2147483649 is one below the
// smallest 32-bit integer; 18446744073709551615 is the largest unsigned 64-bit value and would
// turn into -1 if it were simply narrowed. 1e39 fits a double, so it gets past the JSON parser and
// is refused for the float field. Numbers are quoted as the JSON library prints them, so 3e10
// appears as 30000000000.0.
INSTANTIATE_TEST_SUITE_P(
    WrongType, RejectedValue,
    ::testing::Values(
        BadValue{TableId::DataArm, "/3/Speed_cost", R"("12")",
                 R"(Data_Arm: member "Speed_cost" of row 3 is a string, expected a number)"},
        BadValue{TableId::DataLeg, "/0/Speed", "null", R"(Data_Leg: member "Speed" of row 0 is null, expected a number)"},
        BadValue{TableId::DataConfig, "/timeFullWater", "true",
                 R"(Data_Config: member "timeFullWater" is a boolean, expected a whole number)"},
        BadValue{TableId::DataConfig, "/NumPassDay", R"({"value": 1.2})",
                 R"(member "NumPassDay" is an object, expected a number)"},
        BadValue{TableId::DataBody, "/0/Level", "5.9", R"(member "Level" of row 0 is 5.9, expected a whole number)"},
        BadValue{TableId::ListDataCharFight, "/0/charHealth", "9999999999",
                 R"(data_ListDataCharFight_Default: member "charHealth" of row 0 is 9999999999, outside the 32-bit)"},
        BadValue{TableId::ListDataCharFight, "/0/charPower", "-2147483649",
                 R"(member "charPower" of row 0 is -2147483649, outside the 32-bit)"},
        BadValue{TableId::ListDataCharFight, "/0/charPower", "18446744073709551615",
                 R"(member "charPower" of row 0 is 18446744073709551615, outside)"},
        BadValue{TableId::ListDataCharFight, "/0/charPower", "3e10", R"(member "charPower" of row 0 is 30000000000.0, outside)"},
        BadValue{TableId::BodyScoreLoseWeight, "/0/BMI_score", "1e39",
                 R"(member "BMI_score" of row 0 is 1e+39, beyond the range of a float)"},
        BadValue{TableId::ListOpponentMale, "/0/oppName", "7", R"(member "oppName" of row 0 is a number, expected a string)"},
        BadValue{TableId::ListAchivement, "/0/reward", "5", R"(member "reward" of row 0 is a number, expected an array)"},
        BadValue{TableId::ListAchivement, "/0/reward/1", R"("10")",
                 R"(item 1 of member "reward" of row 0 is a string, expected a whole number)"},
        BadValue{TableId::GroupExerciseBoy, "/0/listGroup/1/costEx", R"("9")",
                 R"(member "costEx" of item 1 of member "listGroup" of row 0 is a string, expected a number)"},
        BadValue{TableId::ListWeight, "/0/dataWeights/0/rewardID", "false",
                 R"(member "rewardID" of item 0 of member "dataWeights" of row 0 is a boolean)"}));

// Values of the right type that the game cannot use: a price that pays out, a zero it divides
// by, a timer that would fire every frame, an absurd size.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RejectedValue,
    ::testing::Values(
        BadValue{TableId::DataArm, "/3/Speed_cost", "-5",
                 R"(Data_Arm: member "Speed_cost" of row 3 is -5, the game needs 0 to 1e+60)"},
        BadValue{TableId::DataLeg, "/40/Weight_cost", "1e61", R"(member "Weight_cost" of row 40 is 1e+61, the game needs)"},
        BadValue{TableId::DataBody, "/7/Final_Income", "-1", R"(Data_Body: member "Final_Income" of row 7 is -1)"},
        BadValue{TableId::DataArm, "/0/Speed", "0", R"(member "Speed" of row 0 is 0, the game needs above 0, up to 20)"},
        BadValue{TableId::DataConfig, "/timeFullWater", "0",
                 R"(Data_Config: member "timeFullWater" is 0, the game needs 1 to 86400)"},
        BadValue{TableId::DataConfig, "/NumberPassWater", "0", R"(member "NumberPassWater" is 0, the game needs 1 to 1000)"},
        BadValue{TableId::DataConfig, "/timeAutoTakeMoney", "0", R"(member "timeAutoTakeMoney" is 0, the game needs 1 to)"},
        BadValue{TableId::DataConfig, "/timeDecreaseEndStamina", "0.0", R"(member "timeDecreaseEndStamina" is 0.0)"},
        BadValue{TableId::DataConfig, "/timeIncreaseFullStamina", "-480", R"(member "timeIncreaseFullStamina" is -480)"},
        BadValue{TableId::DataConfig, "/timeFullDay", "-45", R"(member "timeFullDay" is -45)"},
        BadValue{TableId::DataConfig, "/NumSpeedTakeMoneyAutoTap", "0", R"(member "NumSpeedTakeMoneyAutoTap" is 0)"},
        BadValue{TableId::DataConfig, "/numPassMoney", "-1", R"(member "numPassMoney" is -1)"},
        BadValue{TableId::DataConfig, "/NumPassWarter", "-0.1", R"(member "NumPassWarter" is -0.1)"},
        BadValue{TableId::DataConfig, "/diamondCostFillWater", "-3", R"(member "diamondCostFillWater" is -3)"},
        BadValue{TableId::DataConfig, "/timeDelayShowItemAds", "0", R"(member "timeDelayShowItemAds" is 0)"},
        BadValue{TableId::DataConfig, "/timePerReward", "0", R"(member "timePerReward" is 0)"},
        BadValue{TableId::DataConfig, "/maxTimeOfflineEarning", "2000000000", R"(member "maxTimeOfflineEarning" is 2000000000)"},
        BadValue{TableId::GroupExerciseBoy, "/1/listGroup/0/costEx", "-60",
                 R"(Data_GroupExercise_Boy: member "costEx" of item 0 of member "listGroup" of row 1 is -60)"},
        BadValue{TableId::GroupExerciseGirl, "/2/listGroup/1/nameEx", R"("")",
                 R"(member "nameEx" of item 1 of member "listGroup" of row 2 has 0 characters, the game needs a text of 1 to 32 characters)"},
        BadValue{TableId::ListAchivement, "/1/mission/0", "0",
                 R"(Data_Achivement: item 0 of member "mission" of row 1 is 0, the game needs 1 to 2000000000)"},
        BadValue{TableId::ListDaily, "/2/rewardDiamond", "-5", R"(Data_Daily: member "rewardDiamond" of row 2 is -5)"},
        BadValue{TableId::ListRoom, "/1/itemDecorations/2/priceDeco", "-20",
                 R"(Data_RoomsDeco: member "priceDeco" of item 2 of member "itemDecorations" of row 1 is -20)"},
        BadValue{TableId::ListOpponentFemale, "/4/oppHealth", "0", R"(member "oppHealth" of row 4 is 0)"},
        BadValue{TableId::ListOpponentMale, "/4/leagueID", "0", R"(member "leagueID" of row 4 is 0, the game needs 1 to 3)"},
        BadValue{TableId::ListDataCharFight, "/9/charHealth", "-500", R"(member "charHealth" of row 9 is -500)"},
        BadValue{TableId::BodyScoreMusclegain, "/0/Body_Weight", "0", R"(member "Body_Weight" of row 0 is 0)"}));

TEST(TableProblems, ListsEveryProblemOfATextAndNoneForTheBuiltInTables) {
    // First the negative case: a built-in table that drew even one report would make the checker
    // useless for spotting real faults in edited texts.
    for (const TableInfo& info : AllTables())
        EXPECT_TRUE(TableProblems(info.id, BuiltinText(info.id)).empty())
            << ::testing::PrintToString(TableProblems(info.id, BuiltinText(info.id)));

    // Plants four faults of different kinds in one table: two values out of range, one wrong type
    // and one missing row.
    nlohmann::json doc = nlohmann::json::parse(BuiltinText(TableId::DataArm));
    doc["DataIdle"][2]["Speed_cost"] = -1;
    doc["DataIdle"][5]["Speed"] = "fast";
    doc["DataIdle"][5]["Final_Income"] = -4;
    // Removes the last row, so rows 2 and 5 keep their numbers in the expected messages.
    doc["DataIdle"].erase(99);
    const std::vector<std::string> problems = TableProblems(TableId::DataArm, doc.dump());
    // The order is part of the contract: faults by row, then the row count. Within row 5, Speed
    // comes before Final_Income although the JSON library writes keys alphabetically, so the order
    // follows the checker's fields and not the text. The wrong type of Speed does not stop the
    // check of the rest of its row.
    const std::vector<std::string> expected = {
        R"(Data_Arm: member "Speed_cost" of row 2 is -1, the game needs 0 to 1e+60)",
        R"(Data_Arm: member "Speed" of row 5 is a string, expected a number)",
        R"(Data_Arm: member "Final_Income" of row 5 is -4, the game needs 0 to 1e+30)",
        "Data_Arm: holds 99 rows, the game needs 100"};
    EXPECT_EQ(problems, expected);
}

// ---- Accepted texts -------------------------------------------------------------------------

TEST(ParseTable, MissingMembersKeepDefaultsWhereTheGameCanUseThemAndUnknownOnesAreIgnored) {
    DataTables t;
    std::string error;
    nlohmann::json config = nlohmann::json::parse(BuiltinText(TableId::DataConfig));
    config.erase("idRoomCurrent");  // 0 is a room
    // The unknown member holds a nested null on purpose: content under a key the parser does not
    // know must not be checked for type either.
    config["futureSetting"] = nlohmann::json::parse(R"([1, {"a": null}])");
    ASSERT_TRUE(ParseTable(TableId::DataConfig, config.dump(), t, error)) << error;
    ASSERT_TRUE(t.data_Config.has_value());
    EXPECT_EQ(t.data_Config->idRoomCurrent, 0);
    EXPECT_EQ(t.data_Config->timeFullWater, 45);

    // Unknown keys appear here both beside the rows and inside one. The empty second row must come
    // out equal to a default RoomsDeco, and two rooms are enough because ParseTable does not judge
    // completeness.
    ASSERT_TRUE(ParseTable(TableId::ListRoom,
                           R"({"roomsDecos": [{"idRoom": 3, "note": "new"}, {}], "version": 2})", t, error))
        << error;
    ASSERT_EQ(t.roomDecors.size(), 2u);
    EXPECT_EQ(t.roomDecors[0].idRoom, 3);
    EXPECT_TRUE(t.roomDecors[0].itemDecorations.empty());
    EXPECT_TRUE(t.roomDecors[1] == RoomsDeco{});
}

// A remote text is read over the built-in one: what it leaves out is the built-in value at the
// same place, never a 0 that happens to be in range.
TEST(ParseRemoteTable, MissingMembersTakeTheBuiltInValueInTheirPlaceOrRefuseTheTable) {
    // One removed member per case. used tells whether the table is still taken with the built-in
    // value filled in, or refused.
    struct Case {
        TableId id;
        const char* pointer;  // the member removed from the built-in text
        bool used;
        const char* says;
    };
    // The last three tables are refused because their rows are looked up by id. A row's position
    // then does not prove which built-in row it matches, so even a missing price cannot be filled
    // in, not just a missing id. The tables before them are matched by place.
    const Case cases[] = {
        {TableId::DataConfig, "/NumPassWarter", true, R"(Data_Config: member "NumPassWarter" is missing; the game takes the built-in value )"},
        {TableId::DataLeg, "/57/Speed_cost", true, R"(Data_Leg: member "Speed_cost" of row 57 is missing; the game takes the built-in value )"},
        {TableId::ListDaily, "/4/rewardDiamond", true, R"(Data_Daily: member "rewardDiamond" of row 4 is missing)"},
        {TableId::ListWeight, "/1/dataWeights/3/rewardID", true,
         R"(member "rewardID" of item 3 of member "dataWeights" of row 1 is missing; the game takes the built-in value)"},
        {TableId::ListItemAds, "/0/diamond", true, R"(Data_ListItemAds: member "diamond" of row 0 is missing)"},
        {TableId::GroupExerciseGirl, "/0/listGroup/2/costEx", false,
         R"(member "costEx" of item 2 of member "listGroup" of row 0 is missing; rows of this table are found by their id)"},
        {TableId::ListRoom, "/1/priceRoom", false, R"(Data_RoomsDeco: member "priceRoom" of row 1 is missing; rows)"},
        {TableId::ListAchivement, "/0/idAchi", false, R"(Data_Achivement: member "idAchi" of row 0 is missing)"},
    };
    for (const Case& c : cases) {
        // Adds the pointer to any failure inside this iteration, as the cases share the same
        // assertions.
        SCOPED_TRACE(c.pointer);
        nlohmann::json doc = nlohmann::json::parse(BuiltinText(c.id));
        std::string path = c.pointer;
        // The configuration has no wrapper, so its pointer is used as it stands. For the other
        // tables the wrapper goes in front: /57/Speed_cost becomes /DataIdle/57/Speed_cost.
        if (const char* rows = InfoOf(c.id).wrapper) path.insert(0, std::string("/").append(rows));
        const nlohmann::json::json_pointer member(path);
        // Copied by value because the next statement erases the member, and a reference to it
        // would dangle.
        const nlohmann::json builtinValue = doc.at(member);
        doc.at(member.parent_pointer()).erase(member.back());
        // Both start empty. expected receives the untouched built-in text, so comparing it with
        // from shows that filling the gap gives the same table as if nothing had been removed.
        DataTables from, expected;
        std::string error;
        ASSERT_TRUE(ParseTable(c.id, BuiltinText(c.id), expected, error)) << error;
        std::vector<std::string> filled;
        const bool parsed = ParseRemoteTable(c.id, doc.dump(), BuiltinText(c.id), from, error, filled);
        EXPECT_EQ(parsed, c.used) << error;
        // CheckTable describes the same text for an editor: the problem line, plus whether the
        // game would fall back from this table altogether. fallsBack therefore has to be the
        // opposite of used.
        const TableCheck check = CheckTable(c.id, doc.dump());
        ASSERT_EQ(check.problems.size(), 1u) << ::testing::PrintToString(check.problems);
        EXPECT_NE(check.problems[0].find(c.says), std::string::npos) << check.problems[0];
        EXPECT_EQ(check.fallsBack, !c.used);
        if (c.used) {
            ASSERT_EQ(filled.size(), 1u);
            EXPECT_EQ(filled[0], check.problems[0]);  // the game's line and the checker's agree
            EXPECT_NE(filled[0].find(builtinValue.dump()), std::string::npos) << filled[0];
            EXPECT_TRUE(from == expected);  // as if the member had been given its built-in value
        } else {
            EXPECT_TRUE(filled.empty());
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            EXPECT_TRUE(from == DataTables{});  // nothing replaced
        }
    }
    // A row beyond the built-in rows has nothing to take a missing member from.
    nlohmann::json arm = nlohmann::json::parse(BuiltinText(TableId::DataArm));
    // The built-in rows are 0 to 99, so this one gets index 100. It leaves out its costs, and the
    // whole table is refused where a gap in row 57 would have been filled.
    arm["DataIdle"].push_back({{"Level", 100}, {"Speed", 1.5}});
    std::vector<std::string> filled;
    DataTables t;
    std::string error;
    EXPECT_FALSE(ParseRemoteTable(TableId::DataArm, arm.dump(), BuiltinText(TableId::DataArm), t, error, filled));
    EXPECT_NE(error.find(R"(member "Weight_cost" of row 100 is missing, and the built-in table has no row in its place)"),
              std::string::npos) << error;
}

TEST(ParseTable, NumbersThatFitTheirFieldAreAccepted) {
    DataTables t;
    std::string error;
    // What counts is the value, not the spelling: 2.0 and 1e3 are whole numbers and fit an integer
    // field, and -0 reads as 0.
    ASSERT_TRUE(ParseTable(TableId::ListDataCharFight,
                           R"({"dataCharFight": [{"charLevel": 2.0, "charPower": 1e3, "charHealth": 1000000000},
                                                  {"charLevel": -0, "charPower": 1, "charHealth": 1}]})",
                           t, error))
        << error;
    ASSERT_EQ(t.dataCharFight.size(), 2u);
    EXPECT_EQ(t.dataCharFight[0].charLevel, 2);
    EXPECT_EQ(t.dataCharFight[0].charPower, 1000);
    EXPECT_EQ(t.dataCharFight[0].charHealth, 1000000000);
    EXPECT_EQ(t.dataCharFight[1].charLevel, 0);

    ASSERT_TRUE(ParseTable(TableId::DataArm,
                           R"({"DataIdle": [{"Weight_cost": 1e60, "Speed": 20, "Final_Income": 1e-50}]})", t, error))
        << error;
    EXPECT_DOUBLE_EQ(t.dataIdlesArm[0].Weight_cost, 1e60);  // the ends of a range are inside it
    EXPECT_FLOAT_EQ(t.dataIdlesArm[0].Speed, 20.f);
    // 1e-50 is below the smallest value a float can hold, so it rounds to 0. That is accepted,
    // unlike a number too large for its field.
    EXPECT_EQ(t.dataIdlesArm[0].Final_Income, 0.f);
}

TEST_F(BuiltinTables, AGoodTextReplacesTheWholeTable) {
    // The new text has a single row, and the old rows must not survive behind it. The arm table
    // has the same row type and is checked last to show that parsing one table leaves its
    // neighbour alone.
    ASSERT_TRUE(ParseTable(TableId::DataLeg, R"({"DataIdle": [{"Level": 7, "Speed": 2.5}]})", t, error)) << error;
    ASSERT_EQ(t.dataIdlesLeg.size(), 1u);  // no merging with the rows that were there
    EXPECT_EQ(t.dataIdlesLeg[0].Level, 7);
    EXPECT_EQ(t.dataIdlesArm.size(), kLevelCount);
}

// ---- Completeness ---------------------------------------------------------------------------

struct ShortTable {
    // A text with valid members that does not add up to a playable table, with part of the message
    // that CheckComplete must give.
    TableId id;
    const char* text;
    const char* message;
};
void PrintTo(const ShortTable& c, std::ostream* os) { *os << c.text; }

class IncompleteTable : public ::testing::TestWithParam<ShortTable> {};

// Shows the split between the two steps: ParseTable must succeed first, otherwise the test would
// prove nothing about CheckComplete, which looks at the filled tables and not at the text.
TEST_P(IncompleteTable, ParsesButIsReported) {
    const ShortTable& c = GetParam();
    DataTables t;
    std::string error;
    ASSERT_TRUE(ParseTable(c.id, c.text, t, error)) << error;
    EXPECT_FALSE(CheckComplete(c.id, t, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Each text gets past the earlier checks to reach the one it is for. The exercise texts list all
// five groups so the row count passes, and the daily text has five rows so that the unknown
// typeDay in row 2 is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncompleteTable,
    ::testing::Values(
        ShortTable{TableId::DataArm, "{}", "Data_Arm: holds 0 rows, the game needs 100"},
        ShortTable{TableId::DataBody, R"({"DataIdle": [{"Speed": 1}, {"Speed": 1}]})", "holds 2 rows, the game needs 100"},
        ShortTable{TableId::ListOpponentFemale,
                   R"({"dataOpponents": [{"leagueID": 1, "leagueName": "City", "matchID": 1, "oppName": "Mia",
                       "oppHealth": 300, "oppPower": 100, "hairID": 1, "skinID": 1}]})",
                   "holds 1 rows, the game needs 15"},
        ShortTable{TableId::GroupExerciseGirl,
                   R"({"ListGroupExercise": [{"idGroup": 0, "listGroup": [{"idEx": 0, "nameEx": "A"}, {"idEx": 1, "nameEx": "B"},
                       {"idEx": 1, "nameEx": "C"}]}, {"idGroup": 1, "listGroup": [{"idEx": 3, "nameEx": "D"}]},
                       {"idGroup": 2, "listGroup": [{"idEx": 4, "nameEx": "E"}]},
                       {"idGroup": 3, "listGroup": [{"idEx": 5, "nameEx": "F"}]},
                       {"idGroup": 4, "listGroup": [{"idEx": 6, "nameEx": "G"}]}]})",
                   "row 0 repeats idEx 1"},
        ShortTable{TableId::GroupExerciseBoy,
                   R"({"ListGroupExercise": [{"idGroup": 0, "listGroup": [{"idEx": 0, "nameEx": "A"}]}, {"idGroup": 1}, {"idGroup": 2},
                       {"idGroup": 3}, {"idGroup": 4}]})",
                   "row 0 holds 1 exercises, the game needs 3"},
        ShortTable{TableId::ListAchivement, R"({"dataItemAchivements": [{"name": "Earn #", "typeAchivement": "Money", "reward": [1, 2], "mission": [5]}]})",
                   "row 0 has 1 mission targets for 2 rewards"},
        ShortTable{TableId::ListAchivement,
                   R"({"dataItemAchivements": [{"idAchi": 1, "name": "A #", "typeAchivement": "Money", "reward": [1], "mission": [5]},
                       {"idAchi": 1, "name": "B #", "typeAchivement": "Money", "reward": [1], "mission": [5]}]})",
                   "Data_Achivement: row 1 repeats idAchi 1"},
        ShortTable{TableId::ListDaily,
                   R"({"dataItemDailys": [{"typeDay": "money"}, {"typeDay": "money"}, {"typeDay": "gold"},
                       {"typeDay": "money"}, {"typeDay": "money"}]})",
                   "row 2 has the unknown typeDay \"gold\""},
        ShortTable{TableId::ListWeight, R"({"dataCharacterWeights": [{"dataWeights": []}, {"dataWeights": []}]})",
                   "row 0 holds 0 milestones, the game needs 20"}));

// Each value is within its own range and fails through something else. NumberPassWater may go up
// to 1000, but 46 exceeds the 45 of timeFullWater; hairID 1 is fine for a female opponent but not
// in the male table. So ParseTable accepts both and CheckComplete has to refuse them.
TEST(IncompleteTable, ValuesThatOnlyFailTogetherAreReported) {
    struct Case { TableId id; const char* pointer; const char* value; const char* message; };
    const Case cases[] = {
        {TableId::DataConfig, "/NumberPassWater", "46",
         R"(Data_Config: member "NumberPassWater" is 46, more than timeFullWater (45): a water purchase would buy nothing)"},
        {TableId::ListOpponentMale, "/3/hairID", "1", R"(member "hairID" of row 3 is 1, the game needs 2 to 20)"},
    };
    for (const Case& c : cases) {
        const std::string text = Patched(c.id, c.pointer, c.value);
        DataTables t;
        std::string error;
        ASSERT_TRUE(ParseTable(c.id, text, t, error)) << error;
        EXPECT_FALSE(CheckComplete(c.id, t, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        const std::vector<std::string> problems = TableProblems(c.id, text);
        // Exactly one entry: TableProblems covers both steps, and the built-in text around the
        // patched value must add nothing of its own.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace ironpulse
