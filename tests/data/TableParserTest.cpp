#include "data/TableParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace ironpulse {
namespace {

class BuiltinTables : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadAllBuiltin(t, error)) << error; }
    DataTables t;
    std::string error;
};

TEST(TableCatalog, EveryTableHasItsBuiltinText) {
    std::set<std::string> fields, files;
    for (std::size_t i = 0; i < AllTables().size(); ++i) {
        const TableInfo& info = AllTables()[i];
        EXPECT_EQ(static_cast<std::size_t>(info.id), i);
        EXPECT_EQ(std::string(info.assetFile), std::string(info.builtinName) + ".json");
        EXPECT_FALSE(BuiltinText(info.id).empty()) << info.assetFile;
        fields.insert(info.field);
        files.insert(info.assetFile);
    }
    EXPECT_EQ(fields.size(), kTableCount);
    EXPECT_EQ(files.size(), kTableCount);
    EXPECT_STREQ(InfoOf(TableId::ListRoom).remoteKey, "Data_RoomsDeco");
    EXPECT_EQ(InfoOf(TableId::ListOpponentMale).remoteKey, nullptr);
}

TEST_F(BuiltinTables, IdleTablesCoverEveryLevelAndEachGroupTakesLonger) {
    for (const auto* table : {&t.dataIdlesArm, &t.dataIdlesLeg, &t.dataIdlesBody}) {
        ASSERT_EQ(table->size(), kLevelCount);
        for (std::size_t lv = 0; lv < table->size(); ++lv) {
            const DataIdle& row = (*table)[lv];
            EXPECT_EQ(row.Level, static_cast<int32_t>(lv));
            EXPECT_GT(row.Speed, 0.f);
            if (lv == 0) continue;
            const DataIdle& prev = (*table)[lv - 1];
            EXPECT_GT(row.Speed_cost, prev.Speed_cost) << lv;
            EXPECT_GT(row.Weight_cost, prev.Weight_cost) << lv;
            EXPECT_GT(row.Final_Income, prev.Final_Income) << lv;
            EXPECT_GE(row.Speed, prev.Speed) << lv;
        }
        // Seconds of income one upgrade costs must grow from group to group.
        for (std::size_t g = 1; g < kGroupCount; ++g) {
            const auto secondsPerUpgrade = [&](std::size_t lv) { return (*table)[lv].Speed_cost / (*table)[lv].Final_Income; };
            EXPECT_GT(secondsPerUpgrade(20 * g), secondsPerUpgrade(20 * (g - 1))) << "group " << g;
        }
    }
}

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
                EXPECT_EQ(ex.idEx / 3, static_cast<int32_t>(g)) << ex.nameEx;
                ids.push_back(ex.idEx);
            }
        }
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int32_t>(i));
    }
}

TEST_F(BuiltinTables, ConfigCarriesTheReferenceTuning) {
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
    EXPECT_LT(c.maxRotate, c.minRotate - 10);
}

TEST_F(BuiltinTables, BodyTablesAndWeightMilestonesAgree) {
    ASSERT_EQ(t.bodyScoreMusclegains.size(), kLevelCount);
    ASSERT_EQ(t.bodyScoreLoseWeights.size(), kLevelCount);
    EXPECT_GT(t.bodyScoreMusclegains.back().Body_Weight, t.bodyScoreMusclegains.front().Body_Weight);
    EXPECT_LT(t.bodyScoreLoseWeights.back().Body_Weight, t.bodyScoreLoseWeights.front().Body_Weight);
    ASSERT_EQ(t.dataCharacterWeights.size(), kCharacterCount);
    for (std::size_t c = 0; c < kCharacterCount; ++c) {
        const DataCharacterWeight& ch = t.dataCharacterWeights[c];
        EXPECT_EQ(ch.idCharacter, static_cast<int32_t>(c));
        ASSERT_GE(ch.dataWeights.size(), kMilestoneCount);
        for (std::size_t m = 0; m < ch.dataWeights.size(); ++m) {
            const DataWeight& w = ch.dataWeights[m];
            EXPECT_EQ(w.level, static_cast<int32_t>(5 * (m + 1)));
            // 4 is announced by the reward panel but grants nothing
            EXPECT_TRUE(w.rewardID >= 1 && w.rewardID <= 9 && w.rewardID != 4) << w.rewardID;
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
        EXPECT_EQ(t.roomDecors[r].itemDecorations.size(), t.roomDecors[0].itemDecorations.size());
        EXPECT_LE(t.roomDecors[r].itemDecorations.size(), 6u);
    }
    EXPECT_EQ(t.roomDecors[0].priceRoom, 0);  // owned from the first start
    for (const auto* accs : {&t.dataItemAccsBoy, &t.dataItemAccsGirl}) {
        ASSERT_EQ(accs->size(), kAccessoryCount);
        for (std::size_t i = 0; i < accs->size(); ++i) {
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
        EXPECT_EQ(a.mission.size(), a.reward.size());
        EXPECT_TRUE(std::is_sorted(a.mission.begin(), a.mission.end()));
        EXPECT_NE(a.name.find('#'), std::string::npos);
    }
    EXPECT_EQ(achievementIds, (std::set<int32_t>{0, 1}));
    // Achievement 0 counts bought exercises: 14 can be bought, the first one is given.
    EXPECT_LE(t.dataItemAchivements[0].mission.back(), 14);
}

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
            EXPECT_EQ(o.leagueID, static_cast<int32_t>(k / 5 + 1));
            EXPECT_EQ(o.matchID, static_cast<int32_t>(k % 5 + 1));
            EXPECT_FALSE(o.oppName.empty());
            EXPECT_GE(o.skinID, 1);
            EXPECT_GE(o.hairID, male ? 2 : 1);
            if (!male) {
                EXPECT_EQ(o.beardID, 0);
            }
            if (k > 0) {
                EXPECT_GT(o.levelUnlock, (*ladder)[k - 1].levelUnlock);
            }
            ASSERT_GE(o.levelUnlock, 1);
            ASSERT_LE(o.levelUnlock, static_cast<int32_t>(kLevelCount));
            // The match opens at character level levelUnlock - 1: the player must outlast three
            // blows and be able to win with four full-power blows.
            const DataCharFight& me = t.dataCharFight[o.levelUnlock - 1];
            EXPECT_LT(3 * o.oppPower, me.charHealth) << o.oppName;
            EXPECT_LE(o.oppHealth, 4 * me.charPower) << o.oppName;
        }
    }
}

// ---- Rejected texts -------------------------------------------------------------------------

struct BadText {
    TableId id;
    const char* text;
    const char* message;  // expected in the error
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.text; }

class RejectedText : public BuiltinTables, public ::testing::WithParamInterface<BadText> {};

TEST_P(RejectedText, FailsWithAReasonAndKeepsTheTables) {
    const BadText& bad = GetParam();
    const DataTables before = t;
    std::string why;
    EXPECT_FALSE(ParseTable(bad.id, bad.text, t, why));
    EXPECT_NE(why.find(bad.message), std::string::npos) << why;
    EXPECT_TRUE(t == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedText,
    ::testing::Values(
        BadText{TableId::DataArm, R"({"DataIdle": [)", "Data_Arm: not valid JSON"},
        BadText{TableId::DataArm, "", "Data_Arm: not valid JSON"},
        BadText{TableId::DataArm, R"({"DataIdle": [{"Level": 1e400}]})", "not valid JSON"},
        BadText{TableId::DataArm, R"({"DataIdle": [{}, {}, {}, {"Level": 3, "Speed_cost": "12"}]})",
                R"(Data_Arm: member "Speed_cost" of row 3 is a string, expected a number)"},
        BadText{TableId::DataLeg, R"({"DataIdle": [{"Speed": null}]})",
                R"(Data_Leg: member "Speed" of row 0 is null, expected a number)"},
        BadText{TableId::DataConfig, R"({"timeFullWater": true})",
                R"(Data_Config: member "timeFullWater" is a boolean, expected a whole number)"},
        BadText{TableId::DataConfig, R"({"NumPassDay": {"value": 1.2}})",
                R"(member "NumPassDay" is an object, expected a number)"},
        BadText{TableId::DataBody, R"({"DataIdle": [{"Level": 5.9}]})",
                R"(member "Level" of row 0 is 5.9, expected a whole number)"},
        BadText{TableId::ListDataCharFight, R"({"dataCharFight": [{"charHealth": 9999999999}]})",
                R"(data_ListDataCharFight_Default: member "charHealth" of row 0 is 9999999999, outside the 32-bit)"},
        BadText{TableId::ListDataCharFight, R"({"dataCharFight": [{"charPower": -2147483649}]})",
                R"(member "charPower" of row 0 is -2147483649, outside the 32-bit)"},
        BadText{TableId::ListDataCharFight, R"({"dataCharFight": [{"charPower": 18446744073709551615}]})",
                R"(member "charPower" of row 0 is 18446744073709551615, outside)"},
        BadText{TableId::ListDataCharFight, R"({"dataCharFight": [{"charPower": 3e10}]})",
                R"(member "charPower" of row 0 is 30000000000.0, outside)"},
        BadText{TableId::BodyScoreLoseWeight, R"({"listBSLoseWeight": [{"BMI_score": 1e39}]})",
                R"(member "BMI_score" of row 0 is 1e+39, beyond the range of a float)"},
        BadText{TableId::ListOpponentMale, R"({"dataOpponents": [{"oppName": 7}]})",
                R"(member "oppName" of row 0 is a number, expected a string)"},
        BadText{TableId::DataArm, R"({"DataIdle": {"Level": 1}})",
                R"(Data_Arm: member "DataIdle" is an object, expected an array)"},
        BadText{TableId::ListDaily, R"({"dataItemDailys": [1]})", "Data_Daily: row 0 is a number, expected an object"},
        BadText{TableId::DataArm, R"([{"Level": 0}])", "Data_Arm: the text is an array, expected an object"},
        BadText{TableId::DataConfig, "45", "Data_Config: the text is a number, expected an object"},
        BadText{TableId::ListAchivement, R"({"dataItemAchivements": [{"reward": 5}]})",
                R"(member "reward" of row 0 is a number, expected an array)"},
        BadText{TableId::ListAchivement, R"({"dataItemAchivements": [{"reward": [5, "10"]}]})",
                R"(item 1 of member "reward" of row 0 is a string, expected a whole number)"},
        BadText{TableId::GroupExerciseBoy,
                R"({"ListGroupExercise": [{"idGroup": 0, "listGroup": [{"idEx": 0}, {"costEx": "9"}]}]})",
                R"(member "costEx" of item 1 of member "listGroup" of row 0 is a string, expected a number)"},
        BadText{TableId::ListWeight, R"({"dataCharacterWeights": [{"dataWeights": [{"level": 5, "rewardID": false}]}]})",
                R"(member "rewardID" of item 0 of member "dataWeights" of row 0 is a boolean)"}));

// ---- Accepted texts -------------------------------------------------------------------------

TEST(ParseTable, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    DataTables t;
    std::string error;
    ASSERT_TRUE(ParseTable(TableId::DataConfig,
                           R"({"timeFullWater": 45, "NumPassDay": 1.5, "futureSetting": [1, {"a": null}]})", t, error))
        << error;
    Data_Config expected;
    expected.timeFullWater = 45;
    expected.NumPassDay = 1.5f;
    ASSERT_TRUE(t.data_Config.has_value());
    EXPECT_TRUE(*t.data_Config == expected);

    ASSERT_TRUE(ParseTable(TableId::ListRoom,
                           R"({"roomsDecos": [{"idRoom": 3, "note": "new"}, {}], "version": 2})", t, error))
        << error;
    ASSERT_EQ(t.roomDecors.size(), 2u);
    EXPECT_EQ(t.roomDecors[0].idRoom, 3);
    EXPECT_TRUE(t.roomDecors[0].itemDecorations.empty());
    EXPECT_TRUE(t.roomDecors[1] == RoomsDeco{});
}

TEST(ParseTable, NumbersThatFitTheirFieldAreAccepted) {
    DataTables t;
    std::string error;
    ASSERT_TRUE(ParseTable(TableId::ListDataCharFight,
                           R"({"dataCharFight": [{"charLevel": 2.0, "charPower": 1e3, "charHealth": 2147483647},
                                                  {"charLevel": -2147483648, "charPower": -0}]})",
                           t, error))
        << error;
    ASSERT_EQ(t.dataCharFight.size(), 2u);
    EXPECT_EQ(t.dataCharFight[0].charLevel, 2);
    EXPECT_EQ(t.dataCharFight[0].charPower, 1000);
    EXPECT_EQ(t.dataCharFight[0].charHealth, 2147483647);
    EXPECT_EQ(t.dataCharFight[1].charLevel, -2147483648);

    ASSERT_TRUE(ParseTable(TableId::DataArm, R"({"DataIdle": [{"Weight_cost": 1e300, "Speed": 3, "Final_Income": 1e-50}]})",
                           t, error))
        << error;
    EXPECT_DOUBLE_EQ(t.dataIdlesArm[0].Weight_cost, 1e300);  // doubles take the full range
    EXPECT_FLOAT_EQ(t.dataIdlesArm[0].Speed, 3.f);
    EXPECT_EQ(t.dataIdlesArm[0].Final_Income, 0.f);
}

TEST_F(BuiltinTables, AGoodTextReplacesTheWholeTable) {
    ASSERT_TRUE(ParseTable(TableId::DataLeg, R"({"DataIdle": [{"Level": 7, "Speed": 2.5}]})", t, error)) << error;
    ASSERT_EQ(t.dataIdlesLeg.size(), 1u);  // no merging with the rows that were there
    EXPECT_EQ(t.dataIdlesLeg[0].Level, 7);
    EXPECT_EQ(t.dataIdlesArm.size(), kLevelCount);
}

// ---- Completeness ---------------------------------------------------------------------------

struct ShortTable {
    TableId id;
    const char* text;
    const char* message;
};
void PrintTo(const ShortTable& c, std::ostream* os) { *os << c.text; }

class IncompleteTable : public ::testing::TestWithParam<ShortTable> {};

TEST_P(IncompleteTable, ParsesButIsReported) {
    const ShortTable& c = GetParam();
    DataTables t;
    std::string error;
    ASSERT_TRUE(ParseTable(c.id, c.text, t, error)) << error;
    EXPECT_FALSE(CheckComplete(c.id, t, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncompleteTable,
    ::testing::Values(
        ShortTable{TableId::DataArm, "{}", "Data_Arm: holds 0 rows, the game needs 100"},
        ShortTable{TableId::DataBody, R"({"DataIdle": [{}, {}]})", "holds 2 rows, the game needs 100"},
        ShortTable{TableId::ListOpponentFemale, R"({"dataOpponents": [{}]})", "holds 1 rows, the game needs 15"},
        ShortTable{TableId::GroupExerciseGirl,
                   R"({"ListGroupExercise": [{"idGroup": 0, "listGroup": [{"idEx": 0}, {"idEx": 1}, {"idEx": 1}]},
                       {"idGroup": 1, "listGroup": [{}]}, {"idGroup": 2, "listGroup": [{}]},
                       {"idGroup": 3, "listGroup": [{}]}, {"idGroup": 4, "listGroup": [{}]}]})",
                   "row 0 repeats idEx 1"},
        ShortTable{TableId::GroupExerciseBoy,
                   R"({"ListGroupExercise": [{"idGroup": 0, "listGroup": [{"idEx": 0}]}, {"idGroup": 1}, {"idGroup": 2},
                       {"idGroup": 3}, {"idGroup": 4}]})",
                   "row 0 holds 1 exercises, the game needs 3"},
        ShortTable{TableId::ListAchivement, R"({"dataItemAchivements": [{"typeAchivement": "Money", "reward": [1, 2], "mission": [5]}]})",
                   "row 0 has 1 mission targets for 2 rewards"},
        ShortTable{TableId::ListDaily,
                   R"({"dataItemDailys": [{"typeDay": "money"}, {"typeDay": "money"}, {"typeDay": "gold"},
                       {"typeDay": "money"}, {"typeDay": "money"}]})",
                   "row 2 has the unknown typeDay \"gold\""},
        ShortTable{TableId::ListWeight, R"({"dataCharacterWeights": [{"dataWeights": []}, {"dataWeights": []}]})",
                   "row 0 holds 0 milestones, the game needs 20"}));

}  // namespace
}  // namespace ironpulse
