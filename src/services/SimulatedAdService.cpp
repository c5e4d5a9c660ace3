/*
 * Hands out single-use ads that load on a timer and play on one shared overlay. LoadAd fixes the
 * outcome from the service's fill setting and schedules Answer, which marks the ad loaded or
 * failed; Show then passes a video with its handlers to the player. Ads hold the service weakly
 * and the callbacks hold the ad weakly, so a pending timer or a running video keeps neither alive.
 */
#include "services/SimulatedAdService.h"

#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "services/SimulatedAdPlayer.h"

namespace ironpulse {

namespace {

// Calls one of the ad's handlers, if the game set it.
template <class Fn, class... A>
void Raise(const Fn& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}

class SimulatedAd final : public IAd, public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(std::weak_ptr<SimulatedAdService> service, AdFormat format, std::string unit)
        : service_(std::move(service)), format_(format), unit_(std::move(unit)) {}

    void LoadAd() override {
        auto service = service_.lock();
        SimulatedAdPlayer* player = service ? service->Player() : nullptr;
        // A refused request leaves the state alone: a second call while loading raises a failure,
        // yet the first load still answers later.
        if (state_ != State::Idle || !player) {
            Raise(events.onAdFailedToLoad, std::string(player ? "The ad was already requested" : "No ad screen"));
            return;
        }
        state_ = State::Loading;
        // Read once and captured by value, so changing the setting during the delay does not alter
        // this answer.
        const SimulatedAdFill fill = service->fill;
        const float delay = fill == SimulatedAdFill::Fail ? service->timing.failDelay : service->timing.loadDelay;
        std::weak_ptr<SimulatedAd> self = weak_from_this();
        timer_ = player->After(delay, [self, fill] {
            if (auto ad = self.lock()) ad->Answer(fill);
        });
    }

    bool IsLoaded() const override { return state_ == State::Loaded; }

    void Show() override {
        auto service = service_.lock();
        SimulatedAdPlayer* player = service ? service->Player() : nullptr;
        if (state_ != State::Loaded || !player) throw std::logic_error("the ad is not loaded");
        SimulatedAdPlayer::Video v;
        v.rewarded = format_ == AdFormat::Rewarded;
        v.length = v.rewarded ? service->timing.rewardedLength : service->timing.interstitialLength;
        // With 0 a rewarded video can be closed from its first frame; an interstitial of 5 seconds
        // with 3 here shows the button with 2 left.
        v.closableAfter = v.rewarded ? 0.f : service->timing.interstitialClosableAfter;
        std::weak_ptr<SimulatedAd> self = weak_from_this();
        v.onOpened = [self] {
            if (auto ad = self.lock()) Raise(ad->events.onAdOpening);
        };
        v.onReward = [self] {
            if (auto ad = self.lock()) Raise(ad->events.onUserEarnedReward);
        };
        v.onClosed = [self] {
            if (auto ad = self.lock()) {
                // Set before the handler runs, so a Destroy called from it ends in Destroyed
                // instead of being ignored as still showing.
                ad->state_ = State::Shown;
                Raise(ad->events.onAdClosed);
            }
        };
        // When the player is busy the ad stays Loaded, so Show can be tried again; the handlers
        // are built anew each time.
        if (!player->Play(std::move(v))) throw std::logic_error("another ad is playing");
        state_ = State::Showing;
        eng::Debug::Log("Simulated ad: playing " + Kind() + " of " + unit_);
    }

    void Destroy() override {
        if (auto service = service_.lock())
            if (SimulatedAdPlayer* player = service->Player(); player && timer_) player->Cancel(timer_);
        // A playing video is not stopped: the ad stays Showing until its close handler marks it
        // Shown.
        if (state_ != State::Showing) state_ = State::Destroyed;
    }

private:
    // No path leads back to Idle, so another load needs a new ad from CreateAd.
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

    std::string Kind() const { return format_ == AdFormat::Rewarded ? "a rewarded video" : "an interstitial"; }

    void Answer(SimulatedAdFill fill) {
        // The timer has fired; dropping the handle keeps a later Destroy from cancelling a
        // finished routine.
        timer_ = {};
        // Destroy cannot cancel the timer without a player, so an answer that still arrives
        // afterwards is dropped here.
        if (state_ != State::Loading) return;
        switch (fill) {
            case SimulatedAdFill::Fill:
                state_ = State::Loaded;
                Raise(events.onAdLoaded);
                return;
            case SimulatedAdFill::NoFill:
                state_ = State::Failed;
                Raise(events.onAdFailedToLoad, std::string("No fill"));
                return;
            case SimulatedAdFill::Fail:
                state_ = State::Failed;
                Raise(events.onAdFailedToLoad, std::string("Network error"));
                return;
        }
    }

    std::weak_ptr<SimulatedAdService> service_;
    AdFormat format_;
    std::string unit_;
    State state_ = State::Idle;
    eng::RoutineHandle timer_;
};

}  // namespace

// The match is exact and case-sensitive: "Fill" gives nullopt.
std::optional<SimulatedAdFill> ParseSimulatedAdFill(std::string_view text) {
    if (text == "fill") return SimulatedAdFill::Fill;
    if (text == "nofill") return SimulatedAdFill::NoFill;
    if (text == "fail") return SimulatedAdFill::Fail;
    return std::nullopt;
}

SimulatedAdService::SimulatedAdService(SimulatedAdFill fill_, OverlayFactory makeOverlay, Timing timing_)
    : fill(fill_), timing(timing_), makeOverlay_(std::move(makeOverlay)) {}

void SimulatedAdService::Initialize(std::function<void()> done) {
    // Runs before Initialize returns, so the caller must be ready for it by then.
    if (done) done();
}

std::shared_ptr<IAd> SimulatedAdService::CreateAd(AdFormat format, const std::string& adUnitId) {
    // The service must itself be owned by a shared_ptr; otherwise the ad gets an empty weak
    // pointer and its load fails with "No ad screen".
    return std::make_shared<SimulatedAd>(weak_from_this(), format, adUnitId);
}

SimulatedAdPlayer* SimulatedAdService::Player() {
    // A failed build is not remembered: the next call runs the factory and logs the error again.
    // Without a factory the result is null and nothing is logged.
    if (!player_ && makeOverlay_) {
        player_ = makeOverlay_();
        if (!player_) eng::Debug::LogError("Simulated ads: the ad screen could not be built; no ad will load");
    }
    return player_.get();
}

}  // namespace ironpulse
