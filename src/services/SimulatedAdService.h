#pragma once
// The desktop stand-in for a mobile ads network. Ads "load" after a short delay and
// "play" as a full-screen video drawn in the window (SimulatedAdPlayer). A tester steers
// it with the fill setting: every request filled, none (no fill) or every load failing.
//
// A rewarded video pays only when it runs to its end; closing it early pays nothing.
// An interstitial can be closed after a few seconds. Everything answers on the main
// thread, timed by the world's unscaled clock (manual when headless).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "services/AdsService.h"

namespace ironpulse {

class SimulatedAdPlayer;

enum class SimulatedAdFill { Fill, NoFill, Fail };

// "fill", "nofill", "fail"; nothing for any other text.
std::optional<SimulatedAdFill> ParseSimulatedAdFill(std::string_view text);

class SimulatedAdService final : public IAdsService, public std::enable_shared_from_this<SimulatedAdService> {
public:
    struct Timing {
        float loadDelay = 1.5f;             // request to loaded (or to no fill)
        float failDelay = 0.5f;             // request to a failed load
        float rewardedLength = 6;           // a rewarded video's length
        float interstitialLength = 5;       // an interstitial's length
        float interstitialClosableAfter = 3;  // its close button appears after this
    };
    // Builds the video screen in the current world the first time an ad needs it.
    using OverlayFactory = std::function<SimulatedAdPlayer*()>;

    SimulatedAdService(SimulatedAdFill fill, OverlayFactory makeOverlay, Timing timing);
    SimulatedAdService(SimulatedAdFill fill, OverlayFactory makeOverlay)
        : SimulatedAdService(fill, std::move(makeOverlay), Timing{}) {}

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& adUnitId) override;

    // May be changed while the game runs; it applies from the next request.
    SimulatedAdFill fill;
    Timing timing;

    // The video screen, built on first use; null when it cannot be built.
    SimulatedAdPlayer* Player();

private:
    OverlayFactory makeOverlay_;
    eng::Ref<SimulatedAdPlayer> player_;
};

}  // namespace ironpulse
