#include "platform/net/HttpRemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/World.h"
#include "platform/LocalHttpServer.h"
#include "services/NoRemoteConfig.h"

namespace ironpulse {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// One value of each kind the adapter has to tell apart: a string that itself holds JSON text, an
// empty string, an object, an array, a number and a null. The spaces inside the object and the
// array are deliberate, since they show that the text read back is written anew and not cut out of
// the body.
constexpr const char* kGoodDocument = R"({
  "Data_Config": "{\"timeAutoTakeMoney\":3}",
  "Data_Arm": "",
  "Data_Daily": {"dataItemDailys": [{"day": 1, "typeDay": "money"}]},
  "Data_Leg": [1, 2],
  "Data_Body": 5,
  "Data_Achivement": null
})";

// Builds the text that Info() is expected to give for a moment in time: local time, 19 characters,
// to the second. Expected and actual strings agree only if both use the same time zone.
std::string LocalTimeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Shared setup for the tests that need a server. Handlers run on server threads while the test
// runs on its own, so what they share with it is atomic.
class HttpRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        auto& s = http.server;
        s.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the failure switch, so a request answered with 500 counts as a hit
            // too.
            ++configHits;
            if (failNext) {
                res.status = 500;
                return;
            }
            res.set_content(kGoodDocument, "application/json");
        });
        s.Get("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        s.Get("/array", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"(["Data_Config"])", "application/json");
        });
        s.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
            // Well-formed JSON of about 200 KB, 100000 arrays deep. Only its depth can be the
            // reason to refuse it, and a parser recursing without a limit could exhaust the stack
            // here.
            res.set_content("{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                            "application/json");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for up to 1000 x 5 ms = 5 s, well beyond the 500 ms time-out
            // of the tests that use it. The release flag ends the wait early.
            for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(5ms);
            res.set_content(kGoodDocument, "application/json");
        });
        s.Get("/429", [](const httplib::Request&, httplib::Response& res) {
            res.status = 429;
            // Retry-After as a number of seconds; the /503 route below sends the other form HTTP
            // allows, a date.
            res.set_header("Retry-After", "120");
        });
        s.Get("/503", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            char date[64];
            const std::time_t when = std::time(nullptr) + 120;
            std::tm tm{};
            // HTTP dates are in GMT, so this needs gmtime_r; local time would shift the end of the
            // throttling by the zone's offset.
            gmtime_r(&when, &tm);
            std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
            res.set_header("Retry-After", date);
        });
        s.Get("/429-bare", [](const httplib::Request&, httplib::Response& res) { res.status = 429; });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Leading spaces are legal JSON, so this 4098-byte body would parse, and only its size
            // can get it refused.
            res.set_content(std::string(4096, ' ') + "{}", "application/json");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The same 8 x 512 + 2 = 4098 bytes, but a chunked answer announces no length. The cap
            // has to be enforced while the data arrives, not from a header.
            res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(512, ' ');
                for (int i = 0; i < 8; ++i) sink.write(chunk.data(), chunk.size());
                sink.write("{}", 2);
                sink.done();
                return true;
            });
        });
        // Started after the routes are registered, so no request can meet a half-built table. A
        // failed assertion here skips the test body.
        ASSERT_TRUE(http.Start());
        ASSERT_TRUE(truncated.Start());
        ASSERT_TRUE(silent.Start());
    }
    // Frees a /slow handler still in its loop, which then returns within one 5 ms sleep and does
    // not hold up the server's shutdown.
    void TearDown() override { release = true; }

    // Drains the queue the way the frame loop does until `until` holds or time runs out.
    template <class Pred>
    bool DrainUntil(Pred until, std::chrono::milliseconds limit = 5s) {
        // The limit only bounds a failing test; a passing one returns as soon as the condition
        // holds, checked about once a millisecond.
        const auto end = Steady::now() + limit;
        while (Steady::now() < end) {
            world.mainThread.Drain();
            if (until()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Turns the asynchronous fetch into a blocking call. The adapter must have been built on
    // world.mainThread, the only queue drained here. If no answer comes within 5 s the result is
    // empty, which equals no outcome and so fails the caller's comparison.
    std::optional<FetchOutcome> Fetch(IRemoteConfigService& rc, double cacheAge = 0) {
        std::optional<FetchOutcome> outcome;
        rc.FetchAsync(cacheAge, [&](FetchOutcome o) { outcome = o; });
        DrainUntil([&] { return outcome.has_value(); });
        return outcome;
    }

    // Members are destroyed in reverse order, so the world and the flags below outlive the servers
    // whose handlers use them.
    eng::World world;
    std::atomic<bool> release{false};
    std::atomic<bool> failNext{false};
    std::atomic<int> configHits{0};
    testnet::LocalHttpServer http;
    // Promises more body than it sends, then hangs up.
    testnet::RawServer truncated{[](int fd, const std::atomic<bool>& stop) {
        if (!testnet::RawServer::ReadRequestHead(fd, stop)) return;
        testnet::RawServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                        "Content-Length: 1000\r\n\r\n{\"Data_Config\": \"{\\\"time");
    }};
    // Takes the connection and the request, then says nothing.
    testnet::RawServer silent{[](int fd, const std::atomic<bool>& stop) {
        testnet::RawServer::ReadRequestHead(fd, stop);
        testnet::RawServer::WaitForStop(stop);
    }};
};

TEST_F(HttpRemoteConfigTest, GoodDocumentIsActiveWhenTheAnswerRuns) {
    HttpRemoteConfig rc(http.Url("/config.json"), world.mainThread, 2s);
    std::optional<FetchOutcome> outcome;
    std::thread::id answeredOn;
    std::string readInCallback;
    rc.FetchAsync(0, [&](FetchOutcome o) {
        outcome = o;
        answeredOn = std::this_thread::get_id();
        // Read inside the callback, because a caller will use the values right there: they have to
        // be active before the answer runs, not some time after.
        readInCallback = rc.GetString("Data_Config");
    });
    ASSERT_TRUE(DrainUntil([&] { return outcome.has_value(); }));

    EXPECT_EQ(*outcome, FetchOutcome::Completed);
    // The callback runs inside Drain, on the thread that drains, and not on a worker of the
    // adapter.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(readInCallback, R"({"timeAutoTakeMoney":3})");
    EXPECT_EQ(rc.GetString("Data_Arm"), "");
    // This key is not in the document. A missing key and a present but empty one both read as an
    // empty string.
    EXPECT_EQ(rc.GetString("Data_RoomsDeco"), "");
    const ConfigInfo info = rc.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    // The time itself cannot be predicted, so only the length of its format is compared.
    EXPECT_EQ(info.fetchTime.size(), std::string("2024-01-01 00:00:00").size());
    EXPECT_TRUE(info.throttledEndTime.empty());
}

TEST_F(HttpRemoteConfigTest, ObjectAndArrayValuesReadAsCompactTextOtherValuesAreIgnoredAndLogged) {
    HttpRemoteConfig rc(http.Url("/config.json"), world.mainThread, 2s);
    ASSERT_EQ(Fetch(rc), FetchOutcome::Completed);

    // Key order survives and the optional spaces are gone.
    EXPECT_EQ(rc.GetString("Data_Daily"), R"({"dataItemDailys":[{"day":1,"typeDay":"money"}]})");
    EXPECT_EQ(rc.GetString("Data_Leg"), "[1,2]");
    // A number or a null counts as no value: it reads as empty and leaves one log line, but the
    // fetch as a whole still completes.
    EXPECT_EQ(rc.GetString("Data_Body"), "");
    EXPECT_EQ(rc.GetString("Data_Achivement"), "");
    EXPECT_EQ(world.log.Count("key \"Data_Body\" ignored"), 1);
    EXPECT_EQ(world.log.Count("key \"Data_Achivement\" ignored"), 1);
    EXPECT_FALSE(world.log.Contains("key \"Data_Daily\" ignored"));
}

// One way for a fetch to fail. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct FailureCase {
    const char* name;
    const char* where;  // a path on the httplib server, or "truncated", "silent", "closed"
    const char* reason;  // part of the one error line
};

// Adds the parameter through WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class HttpRemoteConfigFailureTest : public HttpRemoteConfigTest,
                                    public ::testing::WithParamInterface<FailureCase> {
protected:
    // Maps the three special words to servers of their own; anything else is taken as a path on
    // the HTTP server.
    std::string UrlOf(const std::string& where) {
        if (where == "truncated") return truncated.Url("/config.json");
        if (where == "silent") return silent.Url("/config.json");
        if (where == "closed") return testnet::LocalUrl(testnet::ClosedPort(), "/config.json");
        return http.Url(where);
    }
};

TEST_P(HttpRemoteConfigFailureTest, FaultsWithOneClearLogLineWithinTheTimeOut) {
    const FailureCase& c = GetParam();
    constexpr auto kTimeout = 500ms;
    HttpRemoteConfig rc(UrlOf(c.where), world.mainThread, kTimeout);
    const auto start = Steady::now();
    const auto outcome = Fetch(rc);
    const auto elapsed = Steady::now() - start;

    ASSERT_EQ(outcome, FetchOutcome::Faulted);
    // A hung transfer would only end with the slow server (5 s) or never.
    EXPECT_LT(elapsed, kTimeout + 2s);
    const ConfigInfo info = rc.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
    // No fetch has succeeded on this adapter yet, so there is no time to report.
    EXPECT_TRUE(info.fetchTime.empty());
    EXPECT_EQ(rc.GetString("Data_Config"), "");
    // Counts errors over the whole log, so a second error line for the same failure would be
    // caught even if its text were different.
    int errors = 0;
    for (const auto& line : world.log.Lines())
        if (line.level == eng::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(world.log.Count("Remote config: GET http://127.0.0.1:"), 1);
    EXPECT_EQ(world.log.Count(c.reason), 1) << "log: " << (world.log.Lines().empty() ? "" : world.log.Lines()[0].text);
}

// A 429 without Retry-After is listed here and not with the throttled answers: there is no end
// time to report, so it counts as an ordinary error. The two redirect cases check that a server
// cannot lead the fetch to another protocol or around in circles for ever.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpRemoteConfigFailureTest,
    ::testing::Values(FailureCase{"ConnectionRefused", "closed", "Connection refused"},
                      FailureCase{"SlowAnswer", "/slow", "timed out"},
                      FailureCase{"NeverAnswers", "silent", "timed out"},
                      FailureCase{"Http500", "/500", "failed: HTTP 500"},
                      FailureCase{"TooManyRequestsWithoutRetryAfter", "/429-bare", "failed: HTTP 429"},
                      FailureCase{"TruncatedBody", "truncated", "transfer closed"},
                      FailureCase{"NotJson", "/notjson", "the body is not a JSON object"},
                      FailureCase{"JsonButNotAnObject", "/array", "the body is not a JSON object"},
                      FailureCase{"NestedTooDeep", "/deep", "nests deeper than"},
                      FailureCase{"RedirectToFile", "/to-file", "failed: Protocol \"file\""},
                      FailureCase{"RedirectLoop", "/loop", "redirects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpRemoteConfigTest, ThrottledAnswerCarriesItsEndTime) {
    for (const char* path : {"/429", "/503"}) {
        SCOPED_TRACE(path);
        HttpRemoteConfig rc(http.Url(path), world.mainThread, 2s);
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(Fetch(rc), FetchOutcome::Faulted);
        const std::time_t after = std::time(nullptr);

        const ConfigInfo info = rc.Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
        std::set<std::string> expected;
        // The 120 s start at some moment between before and after, and rounding to whole seconds
        // can move the result slightly, so each second in a small window is accepted. With before
        // = after = 1000 that is 1118 to 1121, four texts.
        for (std::time_t t = before + 118; t <= after + 121; ++t) expected.insert(LocalTimeText(t));
        EXPECT_TRUE(expected.count(info.throttledEndTime)) << info.throttledEndTime;
        // path + 1 skips the slash, so "/429" gives the status number 429 expected in the message.
        EXPECT_EQ(world.log.Count("throttled (HTTP " + std::string(path + 1) + ") until " + info.throttledEndTime), 1);
    }
}

TEST_F(HttpRemoteConfigTest, BodyOverTheCapIsRefused) {
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        // Both paths log the same message, so without clearing, the second round would count 2.
        world.log.Clear();
        // The last argument is the cap in bytes; both bodies are about four times as large.
        HttpRemoteConfig rc(http.Url(path), world.mainThread, 2s, 1024);
        ASSERT_EQ(Fetch(rc), FetchOutcome::Faulted);
        EXPECT_EQ(world.log.Count("failed: the body is larger than 1024 bytes"), 1);
    }
}

TEST_F(HttpRemoteConfigTest, FailedFetchKeepsTheActiveValues) {
    HttpRemoteConfig rc(http.Url("/config.json"), world.mainThread, 2s);
    ASSERT_EQ(Fetch(rc), FetchOutcome::Completed);
    // Kept for comparison: a failure changes the status but must leave the time of the last good
    // fetch alone.
    const std::string fetchTime = rc.Info().fetchTime;
    // The same adapter asks the same address again, and the server now answers 500. Cache age 0 in
    // Fetch makes sure this request is really sent.
    failNext = true;
    ASSERT_EQ(Fetch(rc), FetchOutcome::Faulted);

    EXPECT_EQ(rc.GetString("Data_Config"), R"({"timeAutoTakeMoney":3})");
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().fetchTime, fetchTime);
}

TEST_F(HttpRemoteConfigTest, CacheAgeZeroAlwaysAsksTheServer) {
    HttpRemoteConfig rc(http.Url("/config.json"), world.mainThread, 2s);
    ASSERT_EQ(Fetch(rc, 0), FetchOutcome::Completed);
    // The document was fetched a moment ago and is younger than 3600, so this completes without a
    // request and the hit count stays at 1. Going back to age 0 raises it to 2.
    ASSERT_EQ(Fetch(rc, 3600), FetchOutcome::Completed);
    EXPECT_EQ(configHits.load(), 1);
    ASSERT_EQ(Fetch(rc, 0), FetchOutcome::Completed);
    EXPECT_EQ(configHits.load(), 2);
}

TEST_F(HttpRemoteConfigTest, SecondFetchWhileOneRunsIsRefusedAndTheFirstStillAnswers) {
    // The slow path keeps the first fetch running while the second is asked for, and the short
    // time-out keeps the test brief.
    HttpRemoteConfig rc(http.Url("/slow"), world.mainThread, 500ms);
    std::optional<FetchOutcome> first, second;
    rc.FetchAsync(0, [&](FetchOutcome o) { first = o; });
    rc.FetchAsync(0, [&](FetchOutcome o) { second = o; });
    // Waits for both callbacks: the refused call gets an answer as well, and refusing it must not
    // swallow the answer of the first.
    ASSERT_TRUE(DrainUntil([&] { return first && second; }));
    EXPECT_EQ(*second, FetchOutcome::Faulted);
    EXPECT_EQ(world.log.Count("the previous fetch is still running"), 1);
    EXPECT_EQ(*first, FetchOutcome::Faulted);  // the slow server outlasts the time-out
}

TEST_F(HttpRemoteConfigTest, DestroyingTheAdapterMidTransferStopsItAndDropsItsAnswers) {
    bool answered = false;
    auto rc = std::make_unique<HttpRemoteConfig>(silent.Url("/config.json"), world.mainThread, 30s);
    // Queues a second kind of answer. Nothing drains the queue before the adapter is gone, so this
    // one has to be dropped as well.
    rc->CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
    rc->FetchAsync(0, [&](FetchOutcome) { answered = true; });
    // Waits until the server has taken the connection. Destroying the adapter earlier could pass
    // without ever interrupting a transfer.
    const auto waitEnd = Steady::now() + 5s;
    while (silent.Accepted() == 0 && Steady::now() < waitEnd) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(silent.Accepted(), 1);

    const auto start = Steady::now();
    rc.reset();
    // Far below the 30 s time-out: the worker was woken, not waited out.
    EXPECT_LT(Steady::now() - start, 5s);
    // Several rounds with pauses, so that an answer posted late by a leftover thread would still
    // be seen; a single drain could miss it.
    for (int i = 0; i < 20; ++i) {
        world.mainThread.Drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(answered);
}

TEST_F(HttpRemoteConfigTest, AnswerPostedJustBeforeDestructionIsDropped) {
    bool answered = false;
    auto rc = std::make_unique<HttpRemoteConfig>(http.Url("/config.json"), world.mainThread, 2s);
    rc->FetchAsync(0, [&](FetchOutcome) { answered = true; });
    // Watches the queue without draining it. Once it is no longer empty, the finished answer is
    // waiting there and has not run.
    const auto waitEnd = Steady::now() + 5s;
    while (world.mainThread.Empty() && Steady::now() < waitEnd) std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(world.mainThread.Empty());
    // The order matters: the adapter goes first, then the queue runs. The queued answer has to
    // notice that its owner is gone and must not call back.
    rc.reset();
    world.mainThread.Drain();
    EXPECT_FALSE(answered);
}

TEST_F(HttpRemoteConfigTest, AKeyInTheAddressNeverReachesTheLogWhetherTheAddressIsTakenOrNot) {
    const std::string closed = std::to_string(testnet::ClosedPort());
    for (const std::string& url : {std::string("http://user:secret@exa mple.com/?key=SECRET"),
                                  std::string("config.example/c?key=SECRET"),
                                  "http://user:secret@127.0.0.1:" + closed + "/c?key=SECRET#secret"}) {
        SCOPED_TRACE(url);
        HttpRemoteConfig rc(url, world.mainThread, 500ms);
        std::optional<DependencyStatus> status;
        rc.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
        ASSERT_EQ(Fetch(rc), FetchOutcome::Faulted);
        ASSERT_TRUE(status.has_value());
    }
    ASSERT_GE(world.log.Lines().size(), 5u);  // two refusals of each bad address, one failed GET
    for (const auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    }
    EXPECT_EQ(world.log.Count("Remote config: GET http://127.0.0.1:" + closed + "/c failed: "), 1);
}

// An address and the verdict expected from the dependency check.
struct AddressCase {
    const char* url;
    DependencyStatus status;
};

// Starts no server, because none of these cases makes a connection.
class HttpRemoteConfigAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    void SetUp() override { world.log.SetEcho(false); }
    eng::World world;
};

TEST_P(HttpRemoteConfigAddressTest, DependencyCheckAnswersThroughTheQueue) {
    HttpRemoteConfig rc(GetParam().url, world.mainThread, 500ms);
    std::optional<DependencyStatus> status;
    rc.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    // Still empty before the drain: the answer may not come from inside the call, even though
    // nothing has to be waited for.
    EXPECT_FALSE(status.has_value());
    world.mainThread.Drain();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, GetParam().status) << DependencyStatusName(*status);

    if (GetParam().status != DependencyStatus::Available) {
        // Fetching anyway is answered, not crashed on and not sent anywhere.
        std::optional<FetchOutcome> outcome;
        rc.FetchAsync(0, [&](FetchOutcome o) { outcome = o; });
        // One drain without waiting is enough only because the refusal is queued before FetchAsync
        // returns. Handing a bad address to a worker first would make this check unreliable.
        world.mainThread.Drain();
        EXPECT_EQ(outcome, FetchOutcome::Faulted);
        EXPECT_TRUE(world.log.Contains("not an http or https address"));
    }
}

// The check looks at the form of the address and not at whether anything answers there. The scheme
// may be in capitals, while other schemes, a missing scheme and an empty address are invalid.
INSTANTIATE_TEST_SUITE_P(Addresses, HttpRemoteConfigAddressTest,
                         ::testing::Values(AddressCase{"http://127.0.0.1:1/config.json", DependencyStatus::Available},
                                           AddressCase{"HTTPS://config.example/c", DependencyStatus::Available},
                                           AddressCase{"file:///etc/passwd", DependencyStatus::UnavailableInvalid},
                                           AddressCase{"ftp://example.com/c", DependencyStatus::UnavailableInvalid},
                                           AddressCase{"config.example/c", DependencyStatus::UnavailableInvalid},
                                           AddressCase{"", DependencyStatus::UnavailableInvalid}));

TEST(NoRemoteConfigTest, AnswersThroughTheQueueLikeAMissingService) {
    eng::MainThreadQueue queue;
    NoRemoteConfig rc(queue);
    std::optional<DependencyStatus> status;
    std::optional<FetchOutcome> outcome;
    rc.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    rc.FetchAsync(0, [&](FetchOutcome o) { outcome = o; });
    // Neither callback may have run yet.
    EXPECT_FALSE(status || outcome);
    queue.Drain();

    EXPECT_EQ(status, DependencyStatus::UnavailableOther);
    EXPECT_STREQ(DependencyStatusName(*status), "UnavailableOther");
    EXPECT_EQ(outcome, FetchOutcome::Faulted);
    // The record shows a failure as well, so code that reads Info() and ignores the outcome
    // reaches the same conclusion.
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.GetString("Data_Config"), "");
}

}  // namespace
}  // namespace ironpulse
