/*
 * Passes each request to its ad manager when there is one, and otherwise settles it on the spot,
 * so a caller waiting on a failure callback or continuation is not left hanging.
 */
#include "ui/VideoAds.h"

#include "services/AdCallbacks.h"
#include "services/MobileFullVideo.h"
#include "services/MobileRewardVideoAd.h"

namespace ironpulse::videoads {

bool RewardedVideoLoaded() {
    const MobileRewardVideoAd* ads = MobileRewardVideoAd::instance.get();
    return ads && ads->IsLoaded();
}

void ShowRewardedVideo(std::function<void()> onComplite, std::function<void()> onClose,
                       std::function<void()> onFailed) {
    if (MobileRewardVideoAd* ads = MobileRewardVideoAd::instance.get()) {
        ads->ShowVideoAds(std::move(onComplite), std::move(onClose), std::move(onFailed));
        return;
    }
    // Only the failure callback runs on this path; onComplite and onClose are dropped.
    ShowNoVideoNotice();
    RunAdCallback(onFailed, "The rewarded video's failure callback");
}

void ShowInterstitial(std::function<void()> then) {
    if (MobileFullVideo* ads = MobileFullVideo::instance.get()) {
        ads->ShowFullNormal(std::move(then));
        return;
    }
    RunAdCallback(then, "The interstitial's continuation");
}

}  // namespace ironpulse::videoads
