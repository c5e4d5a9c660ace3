// The analytics file against a real folder: what goes in must come back out with its
// kinds, however hostile the texts, and a file that cannot be written must cost the
// game nothing but one log line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/World.h"
#include "platform/analytics/JsonLinesAnalytics.h"

namespace fs = std::filesystem;
using ironpulse::AnalyticsParam;
using ironpulse::JsonLinesAnalytics;
using Json = nlohmann::ordered_json;
using P = AnalyticsParam;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ironpulse-analytics-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    JsonLinesAnalyticsTest() { world.log.SetEcho(false); }

    int ErrorLines() const {
        int n = 0;
        for (const auto& l : world.log.Lines())
            if (l.level == eng::LogLevel::Error) ++n;
        return n;
    }

    eng::World world;
    TempDir dir;
    // 2026-03-04 05:06:07.089 UTC, an hour ahead locally.
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>(
        eng::DateTime{eng::DateTime::FromCivil(2026, 3, 4, 5, 6, 7, eng::DateTime::Kind::Utc).ticks + 890'000,
                      eng::DateTime::Kind::Utc},
        3600);
};

TEST_F(JsonLinesAnalyticsTest, LinesParseBackWithTheirKindsAndOrder) {
    const fs::path file = dir.path() / "data" / "analytics.jsonl";  // the folder does not exist yet
    const std::string hostile = "say \"hi\"\\ \n\tnext line \x01 Kr\xC3\xA4" "ftig \xF0\x9F\x92\xAA";
    {
        JsonLinesAnalytics sink(file.string(), clock);
        sink.LogEvent("spent_coin", {P::Text("gender", "Female"), P::Integer("amount", 2147483647),
                                     P::Integer("big", std::numeric_limits<int64_t>::min()),
                                     P::Double("level_speed", 2.0), P::Double("ratio", 0.1),
                                     P::Text("note", hostile)});
    }
    // A second session appends to the same file rather than starting it over.
    clock->Advance(1.5);
    JsonLinesAnalytics sink(file.string(), clock);
    sink.LogEvent("videoads_click", {});
    EXPECT_EQ(ErrorLines(), 0);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u) << ReadAll(file);
    const Json first = Json::parse(lines[0]);
    EXPECT_EQ(first["time"], "2026-03-04T06:06:07.089+01:00");
    EXPECT_EQ(first["name"], "spent_coin");
    const Json& params = first["params"];
    std::vector<std::string> keys;
    for (const auto& item : params.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"gender", "amount", "big", "level_speed", "ratio", "note"}));
    EXPECT_TRUE(params["gender"].is_string());
    EXPECT_EQ(params["gender"], "Female");
    EXPECT_TRUE(params["amount"].is_number_integer());
    EXPECT_EQ(params["amount"].get<int64_t>(), 2147483647);
    EXPECT_EQ(params["big"].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(params["level_speed"].is_number_float()) << lines[0];  // 2.0 must not come back as 2
    EXPECT_EQ(params["level_speed"].get<double>(), 2.0);
    EXPECT_EQ(params["ratio"].get<double>(), 0.1);
    EXPECT_EQ(params["note"].get<std::string>(), hostile);

    const Json second = Json::parse(lines[1]);
    EXPECT_EQ(second["time"], "2026-03-04T06:06:08.589+01:00");
    EXPECT_EQ(second["name"], "videoads_click");
    EXPECT_TRUE(second["params"].is_object());
    EXPECT_TRUE(second["params"].empty());
}

TEST_F(JsonLinesAnalyticsTest, TimesCarryTheirOffsetSoTheyNeverRunBackwardsWhenSummerTimeEnds) {
    const fs::path file = dir.path() / "analytics.jsonl";
    // 00:59:30 UTC on the last Sunday of October: 02:59:30 summer time, then the clocks go
    // back an hour while the game runs.
    clock->Set(eng::DateTime::FromCivil(2026, 10, 25, 0, 59, 30, eng::DateTime::Kind::Utc));
    clock->SetOffset(7200);
    JsonLinesAnalytics sink(file.string(), clock);
    sink.LogEvent("before", {});
    clock->Advance(60);
    clock->SetOffset(3600);
    sink.LogEvent("after", {});
    clock->SetOffset(-(3 * 3600 + 30 * 60));  // and a zone west of Greenwich, in half hours
    sink.LogEvent("west", {});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const std::string before = Json::parse(lines[0])["time"], after = Json::parse(lines[1])["time"];
    EXPECT_EQ(before, "2026-10-25T02:59:30.000+02:00");
    EXPECT_EQ(after, "2026-10-25T02:00:30.000+01:00");  // earlier on the wall, a minute later in fact
    EXPECT_EQ(Json::parse(lines[2])["time"], "2026-10-24T21:30:30.000-03:30");
}

TEST_F(JsonLinesAnalyticsTest, RunawayAndBrokenTextsStayOneValidLine) {
    const fs::path file = dir.path() / "analytics.jsonl";
    std::string huge;
    for (int i = 0; i < 5000; ++i) huge += "\xC3\xA9";  // two bytes each: the cap falls inside none of them
    huge.insert(huge.begin(), 'x');                     // ...unless the text is shifted by one byte
    JsonLinesAnalytics sink(file.string(), clock);
    sink.LogEvent("buy_decoration_item", {P::Text("decoration_item_name", huge), P::Text("bad", "ok\xFF\xFE!")});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 2 * JsonLinesAnalytics::MaxTextBytes);
    const Json line = Json::parse(lines[0]);  // throws on broken UTF-8
    const std::string kept = line["params"]["decoration_item_name"];
    EXPECT_LE(kept.size(), JsonLinesAnalytics::MaxTextBytes);
    EXPECT_GE(kept.size(), JsonLinesAnalytics::MaxTextBytes - 1);
    EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(line["params"]["bad"], "ok\xEF\xBF\xBD\xEF\xBF\xBD!");  // U+FFFD for each stray byte
}

TEST_F(JsonLinesAnalyticsTest, ALineLeftHalfWrittenIsClosedBeforeTheNextOne) {
    const fs::path file = dir.path() / "analytics.jsonl";
    std::ofstream(file, std::ios::binary) << "{\"time\":\"2026-03-04T06:00:00.000\",\"name\":\"ok\",\"params\":{}}\n"
                                          << "{\"time\":\"2026-03-04T06:01";
    JsonLinesAnalytics sink(file.string(), clock);
    sink.LogEvent("fullads_show", {});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << ReadAll(file);
    EXPECT_EQ(Json::parse(lines[0])["name"], "ok");
    EXPECT_EQ(lines[1], "{\"time\":\"2026-03-04T06:01");
    EXPECT_EQ(Json::parse(lines[2])["name"], "fullads_show");
}

TEST_F(JsonLinesAnalyticsTest, AnUnopenableFileLogsOnceAndIsRetriedEveryThirtySeconds) {
    // A regular file where the folder should be: no open can succeed, even for root.
    const fs::path blocker = dir.path() / "data";
    std::ofstream(blocker) << "not a folder";
    const fs::path file = blocker / "analytics.jsonl";

    JsonLinesAnalytics sink(file.string(), clock);
    for (int minute = 0; minute < 3; ++minute) {
        clock->Advance(31);  // each round's first event is a retry, and fails again
        for (int i = 0; i < 50; ++i) EXPECT_NO_THROW(sink.LogEvent("videoads_click", {P::Integer("i", i)}));
    }
    EXPECT_FALSE(sink.IsWriting());
    ASSERT_EQ(ErrorLines(), 1);
    EXPECT_NE(world.log.Lines()[0].text.find(file.string()), std::string::npos) << world.log.Lines()[0].text;

    // Fixed: the next try waits out the thirty seconds since the last one, and what was
    // dropped meanwhile stays dropped.
    fs::remove(blocker);
    sink.LogEvent("fullads_request", {});  // the last try was just now
    EXPECT_FALSE(fs::exists(file));
    clock->Advance(20);
    sink.LogEvent("fullads_request", {});
    EXPECT_FALSE(fs::exists(file));
    clock->Advance(11);
    sink.LogEvent("fullads_finish", {});
    EXPECT_TRUE(sink.IsWriting());
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Json::parse(lines[0])["name"], "fullads_finish");
    EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(JsonLinesAnalyticsTest, AFullDiskLogsOnceAndNeverThrows) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    JsonLinesAnalytics sink("/dev/full", clock);  // opens fine, every write fails with ENOSPC
    for (int i = 0; i < 20; ++i) {
        EXPECT_NO_THROW(sink.LogEvent("spent_gem", {P::Text("gender", "MaleFat"), P::Integer("amount", i)}));
        clock->Advance(i % 2 ? 31 : 1);  // retried and failing again stays quiet
    }
    EXPECT_FALSE(sink.IsWriting());
    ASSERT_EQ(ErrorLines(), 1);
    const std::string text = world.log.Lines()[0].text;
    EXPECT_NE(text.find("/dev/full"), std::string::npos) << text;
    EXPECT_NE(text.find("No space left"), std::string::npos) << text;
}

}  // namespace
