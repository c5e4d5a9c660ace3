// The quit confirmation and the pop-in of a popup's parts.
#include "ui/PopupQuit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/Analytics.h"
#include "services/MobileFullVideo.h"
#include "support/FakeAds.h"
#include "support/GymTestSupport.h"
#include "ui/PopupShowAnim.h"

namespace ironpulse {
namespace {

using testing_support::FakeAdService;
using testing_support::kFrame;

// Keeps the event names in order of arrival and drops their parameters, so back() is the latest
// event.
class Names : public IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>&) override { names.push_back(name); }
    std::vector<std::string> names;
};

TEST(PopupQuit, YesQuitsOnceTheInterstitialClosesAndNoDismisses) {
    for (bool adReady : {false, true}) {
        SCOPED_TRACE(adReady ? "an interstitial is ready" : "no interstitial");
        eng::World w;
        w.log.SetEcho(false);
        auto events = std::make_shared<Names>();
        Analytics::SetSink(events);
        auto ads = std::make_shared<FakeAdService>();
        MobileFullVideo::Create(eng::GameObject::Create("Ads"), ads, "unit", "unit-ios");
        auto* quit = eng::GameObject::Create("PopupQuit")->AddComponent<PopupQuit>();
        w.Step(kFrame);
        // Loading is what makes the interstitial ready. Without it the same click on yes has
        // nothing to show and must quit by itself.
        if (adReady) {
            ads->Last(AdFormat::Interstitial)->Load();
            w.Step(kFrame);
        }

        // No hides the popup by deactivating it, which is why it is switched on again before yes
        // is pressed.
        quit->OnClickNo();
        EXPECT_FALSE(quit->gameObject()->activeSelf());
        EXPECT_FALSE(w.quitRequested());

        quit->gameObject()->SetActive(true);
        quit->OnClickYes();
        EXPECT_EQ(events->names.back(), "fullads_click");
        EXPECT_EQ(w.quitRequested(), !adReady) << "quits at once only without an ad";
        if (adReady) {
            // Until the ad closes, the quit request stays unset; closing it and running one frame
            // must raise it.
            ads->Last(AdFormat::Interstitial)->Close();
            w.Step(kFrame);
            EXPECT_TRUE(w.quitRequested());
        }
        // The sink is set through a static call and would outlive this run's world, so it is taken
        // out before the next run.
        Analytics::SetSink(nullptr);
    }
}

// The popup is inactive while the component is added and its list filled, so the first show
// already finds the three parts. The second show starts with the scales left at 1 by the first, so
// the zero expected of the second part proves that each show resets them.
TEST(PopupShowAnim, PartsPopInOneAfterAnotherEachTimeThePopupShows) {
    eng::World w;
    w.log.SetEcho(false);
    eng::GameObject* popup = eng::GameObject::Create("Popup");
    popup->SetActive(false);
    std::vector<eng::GameObject*> parts;
    for (const char* name : {"Title", "Amount", "Button"}) parts.push_back(eng::GameObject::Create(name, popup));
    auto* anim = popup->AddComponent<PopupShowAnim>();
    anim->listObject = {parts[0], parts[1], parts[2]};
    auto scales = [&] {
        std::vector<float> s;
        for (auto* p : parts) s.push_back(p->transform.localScale.x);
        return s;
    };
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show == 0 ? "first show" : "shown again");
        popup->SetActive(true);
        w.Step(kFrame);
        EXPECT_LT(scales()[0], 0.2f);
        EXPECT_EQ(scales()[1], 0.f);
        w.Advance(0.26f, kFrame);
        EXPECT_FLOAT_EQ(scales()[0], 1.f);
        EXPECT_LT(scales()[1], 1.f);
        EXPECT_EQ(scales()[2], 0.f) << "waits for the part before it";
        w.Advance(0.45f, kFrame);
        EXPECT_EQ(scales(), (std::vector<float>{1.f, 1.f, 1.f}));
        popup->SetActive(false);
    }
}

}  // namespace
}  // namespace ironpulse
