// Achievements as game-level rules over the real game manager: what a row shows for a counter,
// counting through the event the taps and unlocks post, claiming each level once, the last level,
// and tables the rules cannot use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "data/PlayerPrefsSave.h"
#include "manage/AchivementManager.h"
#include "manage/Achievements.h"
#include "support/IdleGym.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using testing_support::IdleGym;

struct AchievementsTest : ::testing::Test {
    IdleGym gym;
    ItemAchi taps;  // "Train with # taps": 100, 500, 2000, ... for 5, 10, 20, ... diamonds

    void SetUp() override {
        gym.StartGym(false);
        gym.Object("Achievements")->AddComponent<AchivementManager>();
        gym.w.Step(testing_support::kFrame);
        const std::vector<ItemAchi> all = Achievements::Build(gym.data->dataItemAchivements, {"coin", "trophy"});
        ASSERT_EQ(all.size(), 2u);
        taps = all[1];
        ASSERT_EQ(taps.idChi, 1);
    }
    void Count(int id, int values) {
        EventDispatcher::Instance()->PostEvent(EventID::OnUpDateAchive, MessagerAchivement{id, values});
    }
};

TEST_F(AchievementsTest, ARowShowsItsThresholdProgressAndState) {
    struct Case {
        const char* counter;
        const char* mission;
        bool claimable;
        float fill;
    };
    for (const Case& c : {Case{"0", "0/100", false, 0.f}, Case{"37", "37/100", false, 0.37f},
                          Case{"100", "100/100", true, 1.f}, Case{"250", "100/100", true, 2.5f},
                          Case{"-5", "100/100", false, -0.05f}}) {
        gym.w.prefs().SetString("MissionAchivement1", c.counter);
        const AchievementView v = Achievements::ViewOf(taps);
        EXPECT_EQ(v.name, "Train with 100 taps") << c.counter;
        EXPECT_EQ(v.mission, c.mission) << c.counter;
        EXPECT_EQ(v.claimable, c.claimable) << c.counter;
        EXPECT_NEAR(v.fill, c.fill, 1e-6) << c.counter;
        EXPECT_EQ(v.reward, 5);
    }
    EXPECT_EQ(taps.spIcon, "coin") << "the icon of its kind (Money)";
}

TEST_F(AchievementsTest, CountingAddsEveryPostToItsOwnCounter) {
    for (int i = 0; i < 3; ++i) Count(1, 1);
    Count(0, 2);
    Count(7, 1);  // no such achievement: counted, never shown
    EXPECT_EQ(gym.w.prefs().GetString("MissionAchivement1", ""), "3");
    EXPECT_EQ(gym.w.prefs().GetString("MissionAchivement0", ""), "2");
    // A counter at the top of 32 bits stays there.
    gym.w.prefs().SetString("MissionAchivement1", "2147483647");
    Count(1, 1);
    EXPECT_EQ(gym.w.prefs().GetString("MissionAchivement1", ""), "2147483647");
}

TEST_F(AchievementsTest, EachLevelPaysOnceThenTheSameCounterMeetsTheNextThreshold) {
    const int diamonds = gym.Diamonds();
    EXPECT_FALSE(Achievements::Claim(taps)) << "locked at 0/100";
    EXPECT_EQ(gym.Diamonds(), diamonds);

    gym.w.prefs().SetString("MissionAchivement1", "600");
    ASSERT_TRUE(Achievements::Claim(taps));
    EXPECT_EQ(gym.Diamonds(), diamonds + 5);
    EXPECT_EQ(Prefs::GetLevelAchi(1), 1);
    // 600 is past the next threshold too: claimable again at once, for its own reward.
    AchievementView v = Achievements::ViewOf(taps);
    EXPECT_EQ(v.name, "Train with 500 taps");
    EXPECT_TRUE(v.claimable);
    ASSERT_TRUE(Achievements::Claim(taps));
    EXPECT_EQ(gym.Diamonds(), diamonds + 15);
    v = Achievements::ViewOf(taps);
    EXPECT_EQ(v.mission, "600/2K");
    EXPECT_FALSE(v.claimable);
    EXPECT_FALSE(Achievements::Claim(taps)) << "the same level never pays twice";
    EXPECT_EQ(gym.Diamonds(), diamonds + 15);
    EXPECT_EQ(gym.w.prefs().GetString("MissionAchivement1", ""), "600") << "claiming keeps the counter";
}

TEST_F(AchievementsTest, TheLastLevelFinishesTheAchievementForGood) {
    gym.w.prefs().SetString("MissionAchivement1", "30000");
    const int diamonds = gym.Diamonds();
    for (int level = 0; level < 6; ++level) ASSERT_TRUE(Achievements::Claim(taps)) << level;
    EXPECT_EQ(gym.Diamonds(), diamonds + 5 + 10 + 20 + 30 + 40 + 50);
    EXPECT_TRUE(Prefs::CheckCompliteMission(1));
    EXPECT_EQ(Prefs::GetLevelAchi(1), 5);
    const AchievementView v = Achievements::ViewOf(taps);
    EXPECT_TRUE(v.finished);
    EXPECT_FALSE(v.claimable);
    EXPECT_EQ(v.mission, "25K/25K");
    EXPECT_FLOAT_EQ(v.fill, 1.f);
    EXPECT_FALSE(Achievements::Claim(taps));
    EXPECT_EQ(gym.Diamonds(), diamonds + 155);
}

TEST_F(AchievementsTest, RowsTheRulesCannotUseAreLeftOutWithTheTableNamed) {
    std::vector<DataItemAchivement> rows = gym.data->dataItemAchivements;
    rows[0].mission.resize(2);  // fewer thresholds than rewards
    rows.push_back({9, "Nothing", "NoSuchKind", {1}, {1}});
    rows.push_back({10, "Empty", "Money", {}, {}});
    const std::vector<ItemAchi> built = Achievements::Build(rows, {});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].idChi, 1);
    EXPECT_EQ(gym.w.log.Count("Data_Achivement row"), 3);
    // A saved level beyond a table that has since shrunk reads as its last level.
    gym.w.prefs().SetInt("LevelAchi1", 40);
    EXPECT_EQ(Achievements::ViewOf(built[0]).level, 5);
}

}  // namespace
}  // namespace ironpulse
