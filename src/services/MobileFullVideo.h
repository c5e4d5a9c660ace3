#pragma once
// Interstitials: full-screen ads placed at the end of a few actions (an exercise bought,
// the day passed without a video, a fight won, quitting). One is kept loading or loaded
// at all times. ShowFullNormal takes the caller's continuation and runs it exactly once:
// at once when no ad is ready, otherwise when the ad closes or the player leaves the game
// through it, whichever comes first. Lives for the whole run.
//
// A studio may space interstitials out with `minTimeBetweenFullAds` in the remote
// configuration (seconds from one shown interstitial to the next; 0, the default, means
// every request shows one when it is ready).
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

class MobileFullVideo final : public eng::Behaviour<MobileFullVideo> {
public:
    static inline eng::Ref<MobileFullVideo> instance;
    // The current interstitial; replaced at every request, cleared with the manager.
    static inline std::shared_ptr<IAd> interstitial;

    std::string adUnitIdAndroid, adUnitIdIos;  // settings; requests use the Android one
    std::shared_ptr<IAdsService> service;      // null: no interstitial is ever loaded
    std::function<void()> onComplite;          // the pending continuation, if any

    static MobileFullVideo* Create(eng::GameObject* holder, std::shared_ptr<IAdsService> ads, std::string idAndroid,
                                   std::string idIos);

    void ShowFullNormal(std::function<void()> onComplite);
    bool IsLoaded() const;
    void RequestRewardAd();  // asks again after the retry delay unless one is loaded by then
    float retryDelay() const { return retry_.NextDelay(); }
    bool isShowing() const { return showing_; }
    // Seconds the remote configuration asks between two interstitials (0: no limit).
    static float MinTimeBetweenFullAds();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HandleOnAdLoaded(const IAd* ad);
    void HandleOnAdFailedToLoad(const IAd* ad, const std::string& message);
    void HandleOnAdOpened(const IAd* ad);
    void HandleOnAdClosed(const IAd* ad);
    void HandleOnAdLeavingApplication(const IAd* ad);

private:
    void RequestInterstitial();
    void RunPending();
    eng::Routine CoRequestRewardAd(float delay);

    bool showing_ = false;
    bool everShown_ = false;
    double lastShownAt_ = 0;  // real seconds of the run
    AdRetrySchedule retry_;
    eng::RoutineHandle retryRoutine_;
};

}  // namespace ironpulse
