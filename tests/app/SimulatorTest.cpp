// The simulator plays the real gym: its purchases follow the game's own prices and rules,
// and a document's tables change the outcome the way the game would use them.
#include "app/Simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/TableCatalog.h"

namespace ironpulse {
namespace {

namespace fs = std::filesystem;

double When(const SimulationRun& run, const std::string& what) {
    for (const SimulationEvent& e : run.events)
        if (e.what.rfind(what, 0) == 0) return e.seconds;
    return -1;
}

// Long enough for group 0 to complete with the water bought along the way (16-20 min).
SimulateOptions Short(double hours = 0.45) {
    SimulateOptions o;
    o.hours = hours;
    o.tapsPerSecond = 3;
    return o;
}

TEST(Simulator, BuysTheGroupInOrderOnTheGamesOwnPricesAndNeverOverspends) {
    const SimulationRun run = Simulate(Short(), nullptr, "built-in");
    ASSERT_TRUE(run.ok) << run.error;
    const double squat = When(run, "bought Squat (Leg, group 0) for 1K");  // 50 x (4 + 6.4 + 9.6)
    const double situp = When(run, "bought Sit-up (Body, group 0) for 3K");
    const double group1 = When(run, "group 0 complete, group 1 open");
    EXPECT_GT(squat, 0);
    EXPECT_GT(situp, squat);
    EXPECT_GT(group1, situp);  // all three types at the top first
    EXPECT_GE(When(run, "body stage 1"), group1);

    ASSERT_GT(run.samples.size(), 30u);
    EXPECT_EQ(run.samples.front().coins, 1200);  // the first start's balance
    for (std::size_t i = 1; i < run.samples.size(); ++i) {
        const SimulationSample &a = run.samples[i - 1], &b = run.samples[i];
        EXPECT_GT(b.seconds, a.seconds);
        EXPECT_GE(b.coins, 0);
        EXPECT_GE(b.earned, a.earned);          // coins only come in
        EXPECT_GE(b.incomePerSecond, a.incomePerSecond);  // every purchase raises the income
    }
    EXPECT_GT(run.samples.back().lvArm, 19);  // past group 0
}

TEST(Simulator, ADocumentChangesThePlayWhereTheGameWouldUseItAndNamesWhatItRejected) {
    nlohmann::json config = nlohmann::json::parse(BuiltinText(TableId::DataConfig));
    config["numPassMoney"] = 3;  // three times the income
    nlohmann::json doc;
    doc["Data_Config"] = config.dump();
    doc["Data_Leg"] = R"({"DataIdle": []})";  // rejected: the built-in table plays instead
    auto document = std::make_shared<RemoteDocument>(ParseRemoteDocument(doc.dump()));
    ASSERT_TRUE(document->ok);

    const SimulationRun base = Simulate(Short(), nullptr, "built-in");
    const SimulationRun tuned = Simulate(Short(), document, "tuned");
    ASSERT_TRUE(base.ok && tuned.ok) << base.error << tuned.error;
    EXPECT_LT(When(tuned, "group 0 complete"), When(base, "group 0 complete"));
    EXPECT_GT(tuned.samples.back().earned, base.samples.back().earned);
    ASSERT_EQ(tuned.tableNotes.size(), 1u) << ::testing::PrintToString(tuned.tableNotes);
    EXPECT_NE(tuned.tableNotes[0].find(R"(Remote table "Data_Leg" rejected)"), std::string::npos);
    EXPECT_TRUE(base.tableNotes.empty());
}

TEST(Simulator, TheCommandWritesTheCsvAndThePlotAndRefusesBadOptions) {
    const fs::path dir = fs::temp_directory_path() / ("ironpulse-sim-" + std::to_string(::getpid()));
    SimulateOptions o = Short(0.15);  // the squat comes after about 7 min
    o.outDir = (dir / "out").string();
    std::ostringstream out;
    ASSERT_EQ(RunSimulate(o, out), 0) << out.str();
    EXPECT_NE(out.str().find("bought Squat"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("h of play simulated in"), std::string::npos);
    std::ifstream csv(dir / "out" / "simulation.csv");
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(header, "seconds,coins,income_per_second,earned,body_stage,level_arm,level_leg,level_body");
    EXPECT_EQ(first.rfind("0,1200.00,", 0), 0u) << first;
    std::ifstream svg(dir / "out" / "simulation.svg");
    std::stringstream svgText;
    svgText << svg.rdbuf();
    EXPECT_NE(svgText.str().find("<svg"), std::string::npos);
    EXPECT_NE(svgText.str().find("<path"), std::string::npos);

    struct Bad { double hours, taps; std::string config; };
    for (const Bad& b : {Bad{0, 3, ""}, Bad{1, -1, ""}, Bad{1, 3, (dir / "none.json").string()}}) {
        SimulateOptions bad = o;
        bad.hours = b.hours;
        bad.tapsPerSecond = b.taps;
        bad.configFile = b.config;
        std::ostringstream err;
        EXPECT_EQ(RunSimulate(bad, err), 2) << err.str();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ironpulse
