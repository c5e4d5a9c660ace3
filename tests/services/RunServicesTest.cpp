// The services beside the game: install attribution, the device check and the window's toasts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "services/Analytics.h"
#include "services/AnalyticsAttribution.h"
#include "services/CheckDevice.h"
#include "services/TenjinManager.h"
#include "services/ToastFactoryAndroid.h"
#include "scenes/ServiceObjects.h"

namespace ironpulse {
namespace {

// Every call the manager makes on the service, in order.
class RecordingAttribution final : public IAttributionService {
public:
    std::vector<std::string> calls;
    void SetAppStoreType(AppStoreType t) override { calls.push_back(std::string("store ") + AppStoreTypeName(t)); }
    void Connect() override { calls.push_back("connect"); }
    void SendEvent(const std::string& n) override { calls.push_back("event " + n); }
    void SendEvent(const std::string& n, const std::string& v) override { calls.push_back("event " + n + "=" + v); }
};

class AllLines final : public IAnalytics {
public:
    std::string text;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
        text += name;
        for (const auto& p : params)
            if (p.kind() == AnalyticsParam::Kind::Text) text += " " + p.name + "=" + std::get<std::string>(p.value);
        text += "\n";
    }
};

class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override { world.log.SetEcho(false); }
    // Made inactive so its settings are in place when it wakes, as a scene builds it.
    TenjinManager* Make(const std::string& key) {
        eng::GameObject* g = eng::GameObject::Create("TenjinManager");
        g->SetActive(false);
        auto* m = g->AddComponent<TenjinManager>();
        m->API_KEY = key;
        m->provider = [this](const std::string& k) {
            keysAsked.push_back(k);
            return service;
        };
        g->SetActive(true);
        world.Step(1 / 60.f);
        return m;
    }
    eng::World world;
    std::shared_ptr<RecordingAttribution> service = std::make_shared<RecordingAttribution>();
    std::vector<std::string> keysAsked;
};

TEST_F(AttributionTest, ConnectsOnceAtStartAndAgainOnEachResumeWithTheStoreSetFirst) {
    TenjinManager* m = Make("KEY1");
    EXPECT_EQ(TenjinManager::_instance.get(), m);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"store googleplay", "connect"}));
    EXPECT_EQ(keysAsked, std::vector<std::string>{"KEY1"});
    world.SendApplicationPause(true);
    EXPECT_EQ(service->calls.size(), 2u);
    world.SendApplicationPause(false);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"store googleplay", "connect", "store googleplay", "connect"}));
    EXPECT_EQ(world.log.Count("connect tenjin"), 2);

    m->SendEvent("Tenjin_game_start");
    m->SendEvent("level", std::string("7"));
    EXPECT_EQ(service->calls.back(), "event level=7");
    EXPECT_EQ(service->calls[service->calls.size() - 2], "event Tenjin_game_start");
    EXPECT_TRUE(world.log.Contains("SendEvent Tenjin: Tenjin_game_start"));
}

TEST_F(AttributionTest, ASecondManagerRemovesItselfAndTheFirstStaysConnectedOnce) {
    TenjinManager* first = Make("KEY1");
    TenjinManager* second = Make("KEY1");
    world.Step(1 / 60.f);
    EXPECT_EQ(TenjinManager::_instance.get(), first);
    (void)second;
    EXPECT_EQ(world.FindObjectsOfType<TenjinManager>().size(), 1u);
    EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "connect"), 1);
    world.SendApplicationPause(false);
    EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "connect"), 2);
}

TEST_F(AttributionTest, WithoutAKeyNothingIsConnectedOrSentButTheLineIsLogged) {
    TenjinManager* m = Make("");
    m->SendEvent("Tenjin_game_start");
    EXPECT_TRUE(service->calls.empty());
    EXPECT_TRUE(keysAsked.empty());
    EXPECT_EQ(world.log.Count("connect tenjin"), 1);
    EXPECT_FALSE(world.log.Contains("SendEvent Tenjin"));
}

TEST(DesktopAttribution, WritesConnectionsAndEventsToAnalyticsButNeverTheKey) {
    eng::World world;
    world.log.SetEcho(false);
    auto lines = std::make_shared<AllLines>();
    Analytics::SetSink(lines);
    GameContext context;
    context.attribution = AnalyticsAttribution::Provider();
    context.attributionKey = TenjinManager::kDefaultApiKey;
    EnsureRunServices(context);
    world.Step(1 / 60.f);
    ASSERT_TRUE(TenjinManager::_instance);
    TenjinManager::_instance->SendEvent("Tenjin_game_start");
    Analytics::SetSink(nullptr);
    EXPECT_EQ(lines->text, "attribution_connect store=googleplay\nattribution_event name=Tenjin_game_start\n");
    EXPECT_EQ(lines->text.find(TenjinManager::kDefaultApiKey), std::string::npos);
    for (const auto& line : world.log.Lines()) EXPECT_EQ(line.text.find(TenjinManager::kDefaultApiKey), std::string::npos);
}

TEST(CheckDeviceTest, ShadowsFollowTheMemoryOfTheDevice) {
    struct Case {
        int ram, graphics;
        eng::LightShadows expected;
    };
    const Case cases[] = {{1536, 4096, eng::LightShadows::None},
                          {3072, 2048, eng::LightShadows::Soft},
                          {2048, 1024, eng::LightShadows::Soft},  // exactly what is needed is enough
                          {8192, 512, eng::LightShadows::None}};
    for (const Case& c : cases) {
        eng::World world;
        world.log.SetEcho(false);
        world.systemInfo = {c.ram, c.graphics};
        eng::GameObject* room = eng::GameObject::Create("Room");
        room->SetActive(false);
        auto* light = eng::GameObject::Create("Sun", room)->AddComponent<eng::Light>();
        AddCheckDevice(room, light);
        room->SetActive(true);
        EXPECT_EQ(light->shadows, c.expected) << c.ram << " MB, " << c.graphics << " MB";
        EXPECT_TRUE(world.log.Contains("devicesystemMem =" + std::to_string(c.ram)));
        EXPECT_TRUE(world.log.Contains("graphicsMem =" + std::to_string(c.graphics)));
    }
}

TEST(ToastTest, ToastsShowOneAfterAnotherForTheirLengthAndLeaveNothingOnScreen) {
    eng::World world;
    world.log.SetEcho(false);
    EnsureRunServices(GameContext{});
    world.Step(1 / 60.f);
    ToastFactoryAndroid* toasts = ToastFactoryAndroid::Instance.get();
    ASSERT_TRUE(toasts);
    ASSERT_TRUE(toasts->currentActivity);
    ToastView* view = toasts->currentActivity.get();

    toasts->SendToastyToast("first");
    toasts->ToggleToastLength();
    toasts->SendToastyToast("second, a long one");
    world.Advance(0.5f);
    EXPECT_TRUE(view->plate->activeSelf());
    EXPECT_EQ(view->label->text, "first");
    EXPECT_FLOAT_EQ(view->group->alpha, 1.f);
    // Short: 0.2 s in, 2 s shown, 0.2 s out; then the long one for 3.5 s.
    world.Advance(2.2f);
    EXPECT_EQ(view->label->text, "second, a long one");
    world.Advance(3.5f);
    EXPECT_TRUE(view->plate->activeSelf());
    world.Advance(0.5f);
    EXPECT_FALSE(view->plate->activeSelf());
    // Slow motion does not hold a toast on screen.
    world.time.timeScale = 0.1f;
    toasts->ToggleToastLength();
    toasts->SendToastyToast("third, a short one");
    world.Advance(2.6f);
    EXPECT_FALSE(view->plate->activeSelf());
}

TEST(ToastTest, WithoutAToastLayerAToastIsDroppedAndTheFailureLogged) {
    eng::World world;
    world.log.SetEcho(false);
    auto* toasts = eng::GameObject::Create("Toaster")->AddComponent<ToastFactoryAndroid>();
    world.Step(1 / 60.f);
    EXPECT_FALSE(toasts->currentActivity);
    EXPECT_TRUE(world.log.Contains("no toast layer"));
    toasts->SendToastyToast("nobody sees this");  // must not crash
}

}  // namespace
}  // namespace ironpulse
