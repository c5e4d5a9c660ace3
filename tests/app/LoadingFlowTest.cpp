// Start-up as a player sees it: the loading scene fetches the tables (or falls back
// to the built-in ones), fills its bar and hands over to the gym.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/Loading.h"
#include "data/RemoteFirebase.h"
#include "data/TableCatalog.h"
#include "engine/World.h"
#include "scenes/Scenes.h"
#include "services/NoRemoteConfig.h"

namespace ironpulse {
namespace {

using eng::World;

// A remote-configuration service whose answers the test controls. Answers arrive
// through the main-thread queue, after the number of frames the test chose.
class FakeRemoteConfig : public IRemoteConfigService {
public:
    explicit FakeRemoteConfig(World& w) : world_(w) {}
    // The answer to the dependency check; a test may change it before the check is made.
    DependencyStatus status = DependencyStatus::Available;
    std::optional<FetchOutcome> outcome = FetchOutcome::Completed;  // nullopt: never answers
    ConfigInfo info{LastFetchStatus::Success, FetchFailureReason::Invalid, "", "2026-12-23 09:00:00"};
    std::map<std::string, std::string> values;
    // Measured on the unscaled clock from the call to FetchAsync. The answer goes out at the first
    // Pump at or after that time, so it can be up to a frame late.
    float answerAfterSeconds = 0.5f;
    // Count the calls, so a test can prove that the service was left alone.
    int checks = 0, fetches = 0;
    std::function<void(FetchOutcome)> pending;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        ++checks;
        // Posted and not called directly, so the callback does not run inside the request. The
        // status is copied now; later changes do not affect this answer.
        world_.mainThread.Post([done, s = status] { done(s); });
    }
    void SetCollectionEnabled(bool, bool) override {}
    void FetchAsync(double, std::function<void(FetchOutcome)> done) override {
        ++fetches;
        // Holds one request at a time; another fetch would replace the waiting callback.
        pending = std::move(done);
        dueAt = world_.time.unscaledTime + answerAfterSeconds;
    }
    // Delivers the answer once its time has come (called by the test between frames).
    void Pump() {
        if (pending && outcome && world_.time.unscaledTime >= dueAt) {
            auto done = std::move(pending);
            // A moved-from function has no specified content, so it is cleared explicitly.
            // Otherwise the next Pump could deliver the same answer twice.
            pending = nullptr;
            // The outcome is read at delivery, not when the fetch starts, so a test can decide it
            // while the request is waiting.
            world_.mainThread.Post([done, o = *outcome] { done(o); });
        }
    }
    ConfigInfo Info() const override { return info; }
    void FetchAndActivateAsync() override {}
    std::string GetString(const std::string& key) const override {
        // A missing key reads as an empty string, so the game sees no difference between absent
        // and empty.
        auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }

private:
    World& world_;
    double dueAt = 0;
};

class LoadingFlow : public ::testing::Test {
protected:
    void SetUp() override { world.log.SetEcho(false); }
    // Registers the scenes with the given service and opens the loading scene. Tests that need the
    // service's fetch to answer must then call Pump between frames.
    void Start(std::shared_ptr<IRemoteConfigService> service, bool testConfig = false) {
        GameContext ctx;
        ctx.remoteConfig = std::move(service);
        ctx.testConfig = testConfig;
        RegisterScenes(world.scenes, ctx);
        world.scenes.LoadScene(kSceneLoading);
        // A step of zero length brings the scene up while the clock stays at 0, so the times in
        // the tests count from the start of loading.
        world.Step(0);
    }
    // Steps until the gym is active; returns the game time it took, or -1.
    double RunUntilGym(double limit, FakeRemoteConfig* fake = nullptr) {
        // The limit is a point on the game clock, not a duration: after 14 s of play a limit of 20
        // leaves 6 s. Pumping before the step lets a posted answer be handled in that same frame.
        while (world.time.time < limit) {
            if (fake) fake->Pump();
            world.Step(1.f / 60);
            if (world.scenes.GetActiveScene()->buildIndex == kSceneGym) return world.time.time;
        }
        return -1;
    }
    RemoteFirebase* Data() { return RemoteFirebase::Instance.get(); }

    World world;
};

TEST_F(LoadingFlow, TestConfigLoadsEveryTableInTheFirstFrameWithoutTheService) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    // Nobody pumps the fake here, so a game that waited for its answer would not have the tables
    // after one frame.
    Start(fake, true);
    world.Step(1.f / 60);
    ASSERT_NE(Data(), nullptr);
    EXPECT_TRUE(Data()->loadComplite);
    EXPECT_EQ(fake->checks, 0);
    EXPECT_EQ(fake->fetches, 0);
    EXPECT_EQ(Data()->dataIdlesArm.size(), 100u);
    EXPECT_TRUE(Data()->data_Config.has_value());
}

TEST_F(LoadingFlow, NoServiceFallsBackToBuiltInTablesAndShowsTheGymAtAboutSevenPointSixSeconds) {
    Start(std::make_shared<NoRemoteConfig>(world.mainThread));
    world.Advance(0.15f);
    EXPECT_FALSE(Data()->loadComplite);  // the service is asked 0.2 s in
    // Brings the clock to 0.25 s, just past the moment the service is asked.
    world.Advance(0.1f);
    EXPECT_TRUE(world.log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_TRUE(Data()->loadComplite);
    double shownAt = RunUntilGym(20);
    // The tables have been ready since 0.25 s, so it is the bar's own pace that sets this time.
    EXPECT_NEAR(shownAt, 7.6, 0.1);
    // The data holder survives the change of scene; the loading screen does not.
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->dataOpponentsMale.size(), 15u);
    EXPECT_EQ(world.FindByPath("Loading"), nullptr);
}

TEST_F(LoadingFlow, BarAndLabelAnimateWhileLoading) {
    Start(std::make_shared<NoRemoteConfig>(world.mainThread));
    auto* loading = world.FindObjectOfType<Loading>();
    ASSERT_NE(loading, nullptr);
    // The label cycles through four texts; six samples also cover the return to the first one.
    const char* expected[] = {"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."};
    world.Advance(0.25f);  // sample between the half-second changes
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(loading->txtLoading->text, expected[i]) << "after " << i * 0.5 << " s";
        world.Advance(0.5f);
    }
    // 3.25 s in: the fast half (50 steps of 0.05 s) is done, the slow half is under way.
    EXPECT_GT(loading->imageLoading->fillAmount, 0.5f);
    EXPECT_LT(loading->imageLoading->fillAmount, 0.6f);
    EXPECT_NE(loading->asyncOperation, nullptr);  // the gym loads in the background from the half-way mark
    // The operation has begun but must not be complete, since the gym may not take over before the
    // bar is full.
    EXPECT_FALSE(loading->asyncOperation->isDone);
}

TEST_F(LoadingFlow, RemoteValuesReplaceTablesAndBadOnesFallBackPerKey) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    std::string config(BuiltinText(TableId::DataConfig));
    auto pos = config.find("\"timeAutoTakeMoney\"");
    ASSERT_NE(pos, std::string::npos);
    // Replaces everything from the key up to the next comma, whatever the built-in number is. The
    // rest of the document stays valid, so only the new value 7 tells it from the built-in table.
    config.replace(pos, config.find(',', pos) - pos, "\"timeAutoTakeMoney\": 7");
    fake->values["Data_Config"] = config;                                  // good: used
    fake->values["Data_Arm"] = "{\"DataIdle\": [{\"Level\": \"zero\"}]}";  // wrong type: built-in
    fake->values["Data_Leg"] = "{\"DataIdle\": [{\"Level\": 0}]}";         // one row of 100: built-in
    fake->values["Data_Body"] = "{not json";                               // does not parse: built-in
    fake->values["Data_Daily"] = "";                                       // empty: built-in
    std::string boys(BuiltinText(TableId::GroupExerciseBoy));               // a price that pays: built-in
    // The 12 characters are exactly the searched text, from the opening quote through 60. It is
    // the first match, which the expected log line places at item 0 of row 1.
    boys.replace(boys.find("\"costEx\": 60"), 12, "\"costEx\": -60");
    fake->values["Data_GroupExercise_Boy"] = boys;
    Start(fake);
    // Used only to run one second of frames with pumping; the gym is not due yet, so the result is
    // ignored. The answer comes at about 0.7 s, the 0.2 s start plus the 0.5 s delay.
    RunUntilGym(1.0, fake.get());
    ASSERT_TRUE(Data()->loadComplite);
    EXPECT_TRUE(world.log.Contains("Remote Config configured and ready!"));
    EXPECT_TRUE(world.log.Contains("Fetching data..."));
    EXPECT_TRUE(world.log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(world.log.Contains("Remote data loaded and ready (last fetch time 2026-12-23 09:00:00)."));
    EXPECT_EQ(Data()->data_Config->timeAutoTakeMoney, 7);
    for (const char* key : {"\"Data_Arm\"", "\"Data_Leg\"", "\"Data_Body\""})
        EXPECT_TRUE(world.log.Contains(std::string("Remote table ") + key + " rejected")) << key;
    EXPECT_TRUE(world.log.Contains("\"Level\" of row 0 is a string"));  // the reason names the member
    // An empty value counts as missing, not as rejected, and has its own message.
    EXPECT_FALSE(world.log.Contains("\"Data_Daily\" rejected"));
    EXPECT_TRUE(world.log.Contains(R"(Remote table "Data_Daily" is missing or empty; using the built-in table)"));
    EXPECT_TRUE(world.log.Contains(R"(Remote table "Data_Achivement" is missing or empty)"));
    EXPECT_TRUE(world.log.Contains(R"(Remote table "Data_GroupExercise_Boy" rejected (Data_GroupExercise_Boy: member "costEx" of item 0 of member "listGroup" of row 1 is -60, the game needs 0 to 1000000000))"));
    // One bad price discards the whole remote table, so the built-in 60 is back.
    EXPECT_EQ(Data()->listGroupExerciseBoy[1].listGroup[0].costEx, 60);
    // The summary line is for documents with no known key at all; here several keys had values,
    // even if most were unusable.
    EXPECT_FALSE(world.log.Contains("none of the keys"));
    EXPECT_EQ(Data()->dataIdlesArm.size(), 100u);
    EXPECT_EQ(Data()->dataIdlesLeg.size(), 100u);
    EXPECT_EQ(Data()->dataIdlesBody.size(), 100u);
    EXPECT_EQ(Data()->dataItemDailies.size(), 5u);
}

// A member left out of a remote table is never a free 0: it takes the built-in value in its
// place with a line naming it, and where the built-in table has nothing in its place the
// table falls back whole.
TEST_F(LoadingFlow, MissingRemoteMembersTakeTheBuiltInValueOrTheTableFallsBack) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    using nlohmann::json;
    json config = json::parse(BuiltinText(TableId::DataConfig));
    const json builtinConfig = config;
    config["timeAutoTakeMoney"] = 7;
    config.erase("NumPassDay");             // the day would pay 0
    config.erase("NumPassWarter");          // water would cost 0 coins
    config.erase("diamondRewardFlyItem");
    fake->values["Data_Config"] = config.dump();
    json daily = json::parse(BuiltinText(TableId::ListDaily));
    const json builtinDaily = daily;
    daily["dataItemDailys"][2].erase("reward");
    daily["dataItemDailys"][2]["rewardDiamond"] = 9;
    fake->values["Data_Daily"] = daily.dump();
    json boys = json::parse(BuiltinText(TableId::GroupExerciseBoy));
    boys["ListGroupExercise"][1]["listGroup"][0].erase("costEx");  // exercises are found by id
    fake->values["Data_GroupExercise_Boy"] = boys.dump();
    json arm = json::parse(BuiltinText(TableId::DataArm));
    arm["DataIdle"].push_back({{"Level", 100}});  // a row the built-in table has not
    fake->values["Data_Arm"] = arm.dump();
    Start(fake);
    RunUntilGym(1.0, fake.get());
    ASSERT_TRUE(Data()->loadComplite);

    const Data_Config& used = *Data()->data_Config;
    EXPECT_EQ(used.timeAutoTakeMoney, 7);  // the rest of the remote table is used
    EXPECT_FLOAT_EQ(used.NumPassDay, builtinConfig["NumPassDay"].get<float>());
    EXPECT_FLOAT_EQ(used.NumPassWarter, builtinConfig["NumPassWarter"].get<float>());
    EXPECT_EQ(used.diamondRewardFlyItem, builtinConfig["diamondRewardFlyItem"].get<int>());
    EXPECT_GT(used.NumPassWarter, 0.f);
    EXPECT_DOUBLE_EQ(Data()->dataItemDailies[2].reward, builtinDaily["dataItemDailys"][2]["reward"].get<double>());
    EXPECT_EQ(Data()->dataItemDailies[2].rewardDiamond, 9);
    for (const std::string& line :
         {"Remote table Data_Config: member \"NumPassDay\" is missing; the game takes the built-in value " +
              builtinConfig["NumPassDay"].dump(),
          std::string(R"(Remote table Data_Config: member "NumPassWarter" is missing)"),
          std::string(R"(Remote table Data_Config: member "diamondRewardFlyItem" is missing)"),
          R"(Remote table Data_Daily: member "reward" of row 2 is missing; the game takes the built-in value )" +
              builtinDaily["dataItemDailys"][2]["reward"].dump()})
        EXPECT_EQ(world.log.Count(line), 1) << line;
    EXPECT_FALSE(world.log.Contains("\"Data_Config\" rejected"));
    EXPECT_TRUE(world.log.Contains(R"(Remote table "Data_GroupExercise_Boy" rejected (Data_GroupExercise_Boy: member "costEx" of item 0 of member "listGroup" of row 1 is missing)"));
    EXPECT_GT(Data()->listGroupExerciseBoy[1].listGroup[0].costEx, 0);
    EXPECT_TRUE(world.log.Contains(R"(Remote table "Data_Arm" rejected (Data_Arm: member "Weight_cost" of row 100 is missing, and the built-in table has no row)"));
    EXPECT_EQ(Data()->dataIdlesArm.size(), 100u);
}

TEST_F(LoadingFlow, ADocumentWithoutAnyKnownKeySaysSoInOneLine) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    fake->values["data_config"] = "{}";  // keys are case-sensitive
    // Well-formed, but not among the keys the game asks for, so it must not count as a value.
    fake->values["Data_Opponents"] = "{}";
    Start(fake);
    RunUntilGym(1.0, fake.get());
    ASSERT_TRUE(Data()->loadComplite);
    EXPECT_TRUE(world.log.Contains("Remote config: none of the keys Data_Arm, Data_Leg, Data_Body, "
                                   "Data_GroupExercise_Boy, Data_GroupExercise_Girl, Data_Config, "
                                   "Data_BodyScoreMusclegain, Data_BodyScoreLoseWeight, Data_ListItemAds, "
                                   "Data_RoomsDeco, Data_Achivement, Data_Daily has a value; using the built-in tables"));
    EXPECT_FALSE(world.log.Contains("is missing or empty"));  // not twelve more lines
    EXPECT_EQ(Data()->dataIdlesArm.size(), 100u);
}

TEST_F(LoadingFlow, FetchThatNeverAnswersFallsBackAfterFifteenSecondsAndLaterAnswerIsIgnored) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    fake->outcome = std::nullopt;
    // A value that would show up in the tables if the late answer were applied after all.
    fake->values["Data_Config"] = "{\"timeAutoTakeMoney\": 99}";
    Start(fake);
    world.Advance(14.f);
    EXPECT_FALSE(Data()->loadComplite);
    // The bar is full by now and waits for the data.
    EXPECT_EQ(world.FindObjectOfType<Loading>()->dem, 100);
    EXPECT_EQ(world.scenes.GetActiveScene()->buildIndex, kSceneLoading);
    double shownAt = RunUntilGym(20, fake.get());
    // The fake is pumped all the while but holds its answer back, so only the game's own time
    // limit can end the wait.
    EXPECT_NEAR(shownAt, 15.2, 0.1);  // 0.2 s before the fetch starts, then 15 s
    EXPECT_NE(Data()->data_Config->timeAutoTakeMoney, 99);

    // The answer arrives at last: nothing changes.
    fake->outcome = FetchOutcome::Completed;
    // The request is still held and its time is long past, so this call posts the answer at once
    // and the next step runs the callback.
    fake->Pump();
    world.Step(1.f / 60);
    EXPECT_NE(Data()->data_Config->timeAutoTakeMoney, 99);
}

TEST_F(LoadingFlow, FailedOrThrottledFetchStillLoadsAndLogsTheReason) {
    struct Case { FetchOutcome outcome; ConfigInfo info; const char* first; const char* second; };
    const Case cases[] = {
        {FetchOutcome::Faulted, {LastFetchStatus::Failure, FetchFailureReason::Error, "", ""},
         "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {FetchOutcome::Faulted, {LastFetchStatus::Failure, FetchFailureReason::Throttled, "2026-12-23 10:00:00", ""},
         "Fetch encountered an error.", "Fetch throttled until 2026-12-23 10:00:00"},
        {FetchOutcome::Canceled, {LastFetchStatus::Pending, FetchFailureReason::Invalid, "", ""},
         "Fetch canceled.", "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        // A world of its own for each case keeps the logs apart; a message from an earlier case
        // could otherwise satisfy a later check. It is declared before the fake, which holds a
        // reference to it.
        World w;
        w.log.SetEcho(false);
        auto fake = std::make_shared<FakeRemoteConfig>(w);
        fake->outcome = c.outcome;
        fake->info = c.info;
        GameContext ctx;
        ctx.remoteConfig = fake;
        RegisterScenes(w.scenes, ctx);
        w.scenes.LoadScene(kSceneLoading);
        // One second of frames is enough: the fetch starts at 0.2 s and is answered 0.5 s later.
        for (int i = 0; i < 60; ++i) {
            fake->Pump();
            w.Step(1.f / 60);
        }
        EXPECT_TRUE(w.log.Contains(c.first)) << c.first;
        EXPECT_TRUE(w.log.Contains(c.second)) << c.second;
        ASSERT_NE(RemoteFirebase::Instance.get(), nullptr);
        // A failed fetch still has to finish loading, with the built-in tables in place, or the
        // player would never leave the loading screen.
        EXPECT_TRUE(RemoteFirebase::Instance->loadComplite);
        EXPECT_EQ(RemoteFirebase::Instance->dataIdlesArm.size(), 100u);
    }
}

// The bar alone would be done at about 7.6 s, so a start after 10 s shows that the hand-over waits
// for both the bar and the data.
TEST_F(LoadingFlow, SlowDataKeepsTheFullBarUntilTheTablesArrive) {
    auto fake = std::make_shared<FakeRemoteConfig>(world);
    fake->answerAfterSeconds = 10.f;
    Start(fake);
    double shownAt = RunUntilGym(20, fake.get());
    // 0.2 s + 10 s answer, then the next frame's check releases the activation.
    EXPECT_GT(shownAt, 10.1);
    EXPECT_LT(shownAt, 10.4);
}

}  // namespace
}  // namespace ironpulse
