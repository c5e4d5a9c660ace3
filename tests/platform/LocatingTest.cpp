// The country lookup against real servers on 127.0.0.1: a good answer fills the three labels;
// whatever else comes back (not JSON, the wrong shape or kinds, too much, too late, nobody
// there) leaves them empty with one log line, and a failed transfer says so on the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/net/CurlHttpClient.h"
#include "services/Locating.h"

namespace ironpulse {
namespace {

class LocatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        server.server.Get("/good/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":"success","continent":"Europe","country":"Portugal","city":"Porto",)"
                            R"("lat":41.15,"lon":-8.61,"query":"127.0.0.1"})",
                            "application/json");
        });
        server.server.Get("/html/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>hello</html>", "text/html");
        });
        server.server.Get("/list/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"(["Europe","Portugal"])", "application/json");
        });
        server.server.Get("/kinds/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"continent":"Europe","country":{"name":"Portugal"},"city":"Porto"})",
                            "application/json");
        });
        server.server.Get("/huge/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"city\":\"" + std::string(1 << 20, 'x') + "\"}", "application/json");
        });
        server.server.Get("/slow/json", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(R"({"city":"Late"})", "application/json");
        });
        server.server.Get("/broken/json", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        ASSERT_TRUE(server.Start());
    }

    // Runs a panel against `url` until its routine has finished (or 5 s of real time pass).
    Locating* Lookup(const std::string& url, bool answerAwaited = true) {
        eng::GameObject* panel = eng::GameObject::Create("Locating");
        panel->SetActive(false);
        auto* l = panel->AddComponent<Locating>();
        auto label = [panel](const char* name) {
            return eng::GameObject::Create(name, panel)->AddComponent<eng::Text>();
        };
        l->textState = label("textState");
        l->textContinent = label("textContinent");
        l->textCountry = label("textCountry");
        l->textCity = label("textCity");
        l->http = http;
        l->serviceUrl = url;
        l->limits.timeoutMs = 500;
        l->textState->text = "stale";
        panel->SetActive(true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answerAwaited && std::chrono::steady_clock::now() < until && world.log.Lines().size() == logLines &&
               l->textCity->text.empty()) {
            world.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        world.Step(1 / 60.f);
        return l;
    }
    std::string Labels(Locating* l) const {
        return l->textContinent->text + "|" + l->textCountry->text + "|" + l->textCity->text;
    }

    eng::World world;
    testnet::LocalHttpServer server;
    std::shared_ptr<CurlHttpClient> http = std::make_shared<CurlHttpClient>(world.mainThread);
    std::size_t logLines = 0;
};

TEST_F(LocatingTest, AGoodAnswerFillsTheLabelsAndClearsTheState) {
    Locating* l = Lookup(server.Url("/good/"));  // a trailing slash is not doubled
    EXPECT_EQ(Labels(l), "Europe|Portugal|Porto");
    EXPECT_EQ(l->textState->text, "");
}

TEST_F(LocatingTest, AnAnswerOfAnyOtherShapeLeavesTheLabelsEmptyWithOneLogLine) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {{"/html", "not JSON"},
                          {"/list", "JSON array, not an object"},
                          {"/kinds", "member \"country\" is a JSON object"},
                          {"/huge", "larger than"},
                          {"/slow", "timed out"},
                          {"/broken", "HTTP 503"}};
    for (const Case& c : cases) {
        world.log.Clear();
        Locating* l = Lookup(server.Url(c.path));
        EXPECT_EQ(Labels(l), "||") << c.path;
        ASSERT_EQ(world.log.Lines().size(), 1u) << c.path;
        EXPECT_NE(world.log.Lines()[0].text.find(c.logged), std::string::npos) << world.log.Lines()[0].text;
    }
}

TEST_F(LocatingTest, NobodyListeningShowsTheErrorOnThePanel) {
    Locating* l = Lookup(testnet::LocalUrl(testnet::ClosedPort(), ""));
    EXPECT_EQ(Labels(l), "||");
    EXPECT_EQ(l->textState->text.rfind("error : ", 0), 0u) << l->textState->text;
    EXPECT_GT(l->textState->text.size(), std::string("error : ").size());
}

TEST_F(LocatingTest, AKeyInTheAddressNeverReachesTheLog) {
    world.log.Clear();
    Lookup("http://user:secret@127.0.0.1:" + std::to_string(testnet::ClosedPort()) + "/?key=SECRET2");
    ASSERT_EQ(world.log.Lines().size(), 1u);
    EXPECT_EQ(world.log.Lines()[0].text.find("secret"), std::string::npos) << world.log.Lines()[0].text;
    EXPECT_EQ(world.log.Lines()[0].text.find("SECRET2"), std::string::npos) << world.log.Lines()[0].text;
}

TEST_F(LocatingTest, NoAddressMeansNoLookup) {
    Locating* l = Lookup("", false);
    world.Advance(0.5f);
    EXPECT_EQ(l->textState->text, "");
    EXPECT_TRUE(world.log.Lines().empty());
}

}  // namespace
}  // namespace ironpulse
