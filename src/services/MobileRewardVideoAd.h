#pragma once
// Rewarded videos: the player chooses to watch and gets a reward. One video is kept
// loading or loaded at all times; ShowVideoAds hands the outcome back to the caller:
//
//   onComplite  the video was watched far enough; at most once per show
//   onClose     the video closed; after every shown video, after onComplite when
//               there was one
//   onFailed    no video was loaded: called before ShowVideoAds returns, after the
//               floating notice "No video available"; neither of the others follows
//
// Every callback runs on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/AdsService.h"

namespace eng {
class GameObject;
}

namespace ironpulse {

class MobileRewardVideoAd final : public eng::Behaviour<MobileRewardVideoAd> {
public:
    // The first live manager; a second one leaves it in place.
    static inline eng::Ref<MobileRewardVideoAd> instance;

    // Some networks report the reward a moment after the close. A close without a
    // reward waits this long (real seconds) for it before onClose runs.
    static constexpr float kLateRewardGrace = 0.5f;

    // Ad unit identifiers (settings); requests use the Android one on every platform.
    std::string IdRewardedVideoAndroid, IdRewardedVideoIOs;
    std::shared_ptr<IAdsService> service;  // null: no video is ever loaded
    // The current ad; a new one after every close.
    std::shared_ptr<IAd> rewardBasedVideoAd;
    std::function<void()> onComplite, onClose, onFailed;  // of the show asked for last

    // A manager on `holder` over `ads`; it starts loading when its object starts.
    static MobileRewardVideoAd* Create(eng::GameObject* holder, std::shared_ptr<IAdsService> ads,
                                       std::string idAndroid, std::string idIos);

    void ShowVideoAds(std::function<void()> onComplite, std::function<void()> onClose,
                      std::function<void()> onFailed);
    // Whether a video is ready: the popups poll this for their missing-video markers.
    bool IsLoaded() const;
    // Asks again for a video after the retry delay, unless one is loaded by then.
    void RequestRewardAd();
    // Seconds the next retry waits.
    float retryDelay() const { return retry_.NextDelay(); }
    bool isShowing() const { return shown_ != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Events of the ads service, on the main thread.
    void HandleRewardedAdLoaded(const IAd* ad);
    void HandleRewardedAdFailedToLoad(const IAd* ad, const std::string& message);
    void HandleRewardedAdClosed(const IAd* ad);
    void HandleUserEarnedReward(const IAd* ad);

private:
    void RequestReward();
    void FinishShow();
    void StopListening(const std::shared_ptr<IAd>& ad);
    eng::Routine CoRequestRewardAd(float delay);
    eng::Routine CoFinishShowAfterGrace();

    bool initialized_ = false;
    // The show under way: its ad stays here until onClose has run.
    std::shared_ptr<IAd> shown_;
    bool shownRewarded_ = false, shownClosed_ = false;
    AdRetrySchedule retry_;
    eng::RoutineHandle retryRoutine_, finishRoutine_;
};

}  // namespace ironpulse
