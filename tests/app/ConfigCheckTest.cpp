// The config checker reads a document the way the game does and names every problem.
#include "app/ConfigCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/TableCatalog.h"

namespace ironpulse {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parses a fresh copy on each call, so a test can spoil one table without touching the next use of
// it.
json Builtin(TableId id) { return json::parse(BuiltinText(id)); }

// Gives each test a scratch folder and runs the checker on files written there, keeping the exit
// code and the printed report apart so both can be checked.
class CheckConfigCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("ironpulse-check-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the checker opens the file.
        std::ofstream(p) << text;
        return p.string();
    }
    // Returns 0 when the input is usable, 1 when it has problems and 2 when the table name or path
    // itself is unusable. Each call replaces output, so look at the report before checking again.
    int Check(const std::string& path, const std::string& table = "") {
        std::ostringstream out;
        const int rc = CheckConfig(path, table, out);
        output = out.str();
        return rc;
    }
    fs::path dir;
    std::string output;
};

TEST_F(CheckConfigCommand, ListsEveryProblemOfADocumentByKeyRowAndMemberAndFails) {
    json doc;
    doc["Data_Config"] = Builtin(TableId::DataConfig);
    doc["Data_Config"]["timeFullWater"] = 0;
    doc["Data_Arm"] = Builtin(TableId::DataArm).dump();  // as a string, the usual form
    json arm = Builtin(TableId::DataArm);
    arm["DataIdle"][3]["Speed_cost"] = -30;
    // Zero is refused here though Speed_cost may be 0, because the range of Speed starts above 0.
    // With the row above, Data_Arm now has two problems.
    arm["DataIdle"][10]["Speed"] = 0;
    doc["Data_Arm"] = arm.dump();
    doc["Data_Leg"] = Builtin(TableId::DataLeg);  // sound: used
    doc["Data_Daily"] = 5;
    // An unknown key is reported but not counted: the 4 problems are two in Data_Arm and one each
    // in Data_Config and Data_Daily.
    doc["Data_Shop"] = "{}";
    EXPECT_EQ(Check(Write("remote.json", doc.dump())), 1);
    for (const char* line :
         {R"(  Data_Arm: member "Speed_cost" of row 3 is -30, the game needs 0 to 1e+60)",
          R"(  Data_Arm: member "Speed" of row 10 is 0, the game needs above 0, up to 20)",
          R"(  Data_Config: member "timeFullWater" is 0, the game needs 1 to 86400)",
          R"(  Data_Daily: the value is a JSON number, expected the table's JSON text (a string or an object))",
          R"(Not keys the game reads (ignored): "Data_Shop")",
          "4 problems: the game would use its built-in table for Data_Arm, Data_Config, Data_Daily"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    // The colon matters: it matches a problem line for the table, not a mere mention of its name.
    EXPECT_EQ(output.find("Data_Leg:"), std::string::npos) << output;
}

TEST_F(CheckConfigCommand, NamesEveryMissingMemberAndFails) {
    json doc;
    json config = Builtin(TableId::DataConfig);
    config.erase("NumPassDay");
    config.erase("diamondCostFillWater");
    doc["Data_Config"] = config.dump();
    json daily = Builtin(TableId::ListDaily);
    daily["dataItemDailys"][3].erase("reward");
    doc["Data_Daily"] = daily;
    json girls = Builtin(TableId::GroupExerciseGirl);
    // This gap lies in a list nested inside a row, and it costs the whole table. The gaps in
    // Data_Config and Data_Daily are only filled with built-in values, so the summary names the
    // two groups separately.
    girls["ListGroupExercise"][0]["listGroup"][1].erase("costEx");
    doc["Data_GroupExercise_Girl"] = girls;
    doc["Data_Leg"] = Builtin(TableId::DataLeg);
    // Missing members fail the check even where the game could fill them in.
    EXPECT_EQ(Check(Write("remote.json", doc.dump())), 1);
    for (const char* line :
         {R"(  Data_Config: member "NumPassDay" is missing; the game takes the built-in value)",
          R"(  Data_Config: member "diamondCostFillWater" is missing; the game takes the built-in value)",
          R"(  Data_Daily: member "reward" of row 3 is missing; the game takes the built-in value)",
          R"(  Data_GroupExercise_Girl: member "costEx" of item 1 of member "listGroup" of row 0 is missing; rows)",
          "4 problems: the game would use its built-in table for Data_GroupExercise_Girl, and built-in values for "
          "the missing members of Data_Config, Data_Daily"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    EXPECT_EQ(output.find("Data_Leg:"), std::string::npos) << output;
}

TEST_F(CheckConfigCommand, PassesWhatTheGameWouldUseAndTellsDocumentsFromTables) {
    struct Case { std::string file, text, table; int rc; std::string says; };
    json good;
    good["Data_Config"] = Builtin(TableId::DataConfig).dump();
    good["Data_Body"] = Builtin(TableId::DataBody);
    json leg = Builtin(TableId::DataLeg);
    // Row 99 is the last of the 100 rows, so this also shows that the check reaches the end of the
    // table.
    leg["DataIdle"][99]["Weight_cost"] = -1;
    // With no table named, a lone table is recognised by its file name (Data_Leg.json) or, when
    // the name tells nothing, by its members (rows.json, config.json). A named table is taken as
    // given: Data_Nope ends in 2 even though the file is called Data_Arm.json.
    const Case cases[] = {
        {"good.json", good.dump(), "", 0, "OK: the game would use the 2 tables of the document as given"},
        {"Data_Leg.json", std::string(BuiltinText(TableId::DataLeg)), "", 0, "table Data_Leg\nOK"},
        {"data_ListDaily_Default.json", std::string(BuiltinText(TableId::ListDaily)), "", 0, "table Data_Daily\n"},
        {"leg.json", leg.dump(), "Data_Leg", 1, R"(Data_Leg: member "Weight_cost" of row 99 is -1)"},
        {"rows.json", std::string(BuiltinText(TableId::ListDataCharFight)), "", 0, "table data_ListDataCharFight_Default\n"},
        {"config.json", R"({"timeFullWater": 45})", "", 1, R"(Data_Config: member "timeAutoTakeMoney" is missing)"},
        {"other.json", R"({"Data_Foo": "{}"})", "", 1, "none of the keys the game reads (Data_Arm,"},
        {"broken.json", "{\"Data_Arm\": ", "", 1, "the body is not a JSON object"},
        {"Data_Arm.json", std::string(BuiltinText(TableId::DataArm)), "Data_Nope", 2, "--table Data_Nope is not a table"},
    };
    for (const Case& c : cases) {
        // This call fills output, which the next expectation searches, so the two must stay in
        // this order.
        EXPECT_EQ(Check(Write(c.file, c.text), c.table), c.rc) << c.file << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.file << "\n" << output;
    }
    // The scratch folder itself serves as the path that exists but can't be read as a file.
    EXPECT_EQ(Check(dir.string()), 2);
    EXPECT_NE(output.find("is a folder, not a file"), std::string::npos) << output;
}

}  // namespace
}  // namespace ironpulse
