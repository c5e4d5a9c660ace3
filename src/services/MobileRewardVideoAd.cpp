/*
 * Loads rewarded videos one after another and turns the service's reward and close events, which
 * may come in either order, into one orderly ending for each show. The ad being loaded or ready
 * sits in rewardBasedVideoAd, and ShowVideoAds copies it to shown_ for the length of the show.
 * Load events are checked against the first and show events against the second, so late events of
 * older ads fall away. FinishShow ends the show, runs onClose and requests the next video, while
 * failed loads go through the retry timer.
 */
#include "services/MobileRewardVideoAd.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdCallbacks.h"
#include "services/SendEventFirebase.h"

namespace ironpulse {

using eng::Debug;

MobileRewardVideoAd* MobileRewardVideoAd::Create(eng::GameObject* holder, std::shared_ptr<IAdsService> ads,
                                                 std::string idAndroid, std::string idIos) {
    auto* m = holder->AddComponent<MobileRewardVideoAd>();
    m->service = std::move(ads);
    m->IdRewardedVideoAndroid = std::move(idAndroid);
    m->IdRewardedVideoIOs = std::move(idIos);
    return m;
}

void MobileRewardVideoAd::Awake() {
    if (!instance) instance = this;
}

void MobileRewardVideoAd::Start() {
    if (instance.get() != this) return;  // a second manager stays idle
    if (service) service->Initialize([] {});
    // Until this is set, a failed load is counted but schedules no retry.
    initialized_ = true;
    RequestReward();
}

void MobileRewardVideoAd::OnDestroy() {
    // Events already posted hold only a weak way back through AdRelay; clearing the handlers stops
    // new ones from being posted.
    StopListening(rewardBasedVideoAd);
    StopListening(shown_);
}

bool MobileRewardVideoAd::IsLoaded() const { return rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded(); }

void MobileRewardVideoAd::StopListening(const std::shared_ptr<IAd>& ad) {
    if (ad) ad->events = {};
}

void MobileRewardVideoAd::RequestReward() {
    if (!service) return;
    std::shared_ptr<IAd> ad;
    try {
        ad = service->CreateAd(AdFormat::Rewarded, IdRewardedVideoAndroid);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MobileRewardVideoAd: the ads service made no video: ") + e.what());
    }
    // A throw from CreateAd and a null result both end here, and the ad held so far stays in
    // place.
    if (!ad) {
        // Counts as a failed load: the retry asks again later.
        HandleRewardedAdFailedToLoad(nullptr, "no ad object");
        return;
    }
    // An ad still on show keeps its handlers, because its reward and close are yet to come.
    if (rewardBasedVideoAd != shown_) StopListening(rewardBasedVideoAd);
    // Stored before LoadAd, because the load handlers accept only the ad held here.
    rewardBasedVideoAd = ad;
    ad->events.onAdLoaded = AdRelay(this, &MobileRewardVideoAd::HandleRewardedAdLoaded, ad.get());
    ad->events.onAdFailedToLoad = AdRelay(this, &MobileRewardVideoAd::HandleRewardedAdFailedToLoad, ad.get());
    ad->events.onAdClosed = AdRelay(this, &MobileRewardVideoAd::HandleRewardedAdClosed, ad.get());
    ad->events.onUserEarnedReward = AdRelay(this, &MobileRewardVideoAd::HandleUserEarnedReward, ad.get());
    try {
        ad->LoadAd();
    } catch (const std::exception& e) {
        HandleRewardedAdFailedToLoad(ad.get(), e.what());
    }
}

void MobileRewardVideoAd::ShowVideoAds(std::function<void()> onComplite_, std::function<void()> onClose_,
                                       std::function<void()> onFailed_) {
    SendEventFirebase::SendEvent_videoads_show_ready();
    onComplite = std::move(onComplite_);
    onClose = std::move(onClose_);
    onFailed = std::move(onFailed_);
    // A call made while another show is under way takes the missing-video path below, even if an
    // ad reports itself loaded.
    if (IsLoaded() && !shown_) {
        SendEventFirebase::SendEvent_videoads_show();
        // Set before Show so that the reward and close events find the ad they are compared with.
        // The flags start afresh for each show.
        shown_ = rewardBasedVideoAd;
        shownRewarded_ = shownClosed_ = false;
        try {
            shown_->Show();
            return;
        } catch (const std::exception& e) {
            // Nothing is on screen, so nothing will close: the caller hears of a failure.
            Debug::LogError(std::string("MobileRewardVideoAd: the video could not be shown: ") + e.what());
            // Emptied before the new request; a leftover shown_ would block every later show and
            // retry. Control then falls through to the missing-video path.
            shown_.reset();
            RequestReward();
        }
    }
    SendEventFirebase::SendEvent_videoads_show_notready();
    ShowNoVideoNotice();
    RunAdCallback(onFailed, "The missing-video callback");
}

void MobileRewardVideoAd::HandleRewardedAdLoaded(const IAd* ad) {
    if (ad != rewardBasedVideoAd.get()) return;
    retry_.failures = 0;
}

void MobileRewardVideoAd::HandleRewardedAdFailedToLoad(const IAd* ad, const std::string& message) {
    if (ad && ad != rewardBasedVideoAd.get()) return;
    SendEventFirebase::SendEvent_videoads_show_failed();
    Debug::Log("MobileRewardVideoAd: no video loaded (" + message + ")");
    // Left alone, a single failure (no connection for a moment) would leave the player
    // without videos until the next scene; ask again, a little later each time.
    ++retry_.failures;
    if (initialized_) RequestRewardAd();
}

void MobileRewardVideoAd::RequestRewardAd() {
    // Replaces a retry already waiting, so a single timer is pending at a time.
    if (retryRoutine_) StopCoroutine(retryRoutine_);
    retryRoutine_ = StartCoroutine(CoRequestRewardAd(retry_.NextDelay()));
}

eng::Routine MobileRewardVideoAd::CoRequestRewardAd(float delay) {
    co_await eng::WaitForSecondsRealtime(delay);
    // Cleared first: RequestReward can fail at once and schedule another retry, which must not
    // stop this running routine.
    retryRoutine_ = {};
    if (!IsLoaded() && !shown_) RequestReward();
}

void MobileRewardVideoAd::HandleUserEarnedReward(const IAd* ad) {
    // Only the show under way pays, and only once, whatever the service repeats.
    if (!ad || ad != shown_.get() || shownRewarded_) return;
    // Set before the callback runs, so a repeated reward event finds the show already paid.
    shownRewarded_ = true;
    RunAdCallback(onComplite, "The video reward");
    SendEventFirebase::SendEvent_videoads_rewardReceived();
    // With a close at 10.0 s and the reward at 10.3 s, the show ends here at 10.3 s and FinishShow
    // cancels the grace timer. A reward at 10.6 s comes too late: shown_ is already empty and the
    // event is ignored.
    if (shownClosed_) FinishShow();  // the close came first and was waiting for this
}

void MobileRewardVideoAd::HandleRewardedAdClosed(const IAd* ad) {
    if (!ad || ad != shown_.get() || shownClosed_) return;
    shownClosed_ = true;
    SendEventFirebase::SendEvent_videoads_finish();
    if (shownRewarded_) {
        FinishShow();
        return;
    }
    // No reward yet, so shown_ stays set and can still match one during the grace time.
    finishRoutine_ = StartCoroutine(CoFinishShowAfterGrace());
}

eng::Routine MobileRewardVideoAd::CoFinishShowAfterGrace() {
    co_await eng::WaitForSecondsRealtime(kLateRewardGrace);
    // Cleared so that FinishShow does not try to stop the routine it is called from.
    finishRoutine_ = {};
    if (shown_) FinishShow();
}

void MobileRewardVideoAd::FinishShow() {
    if (finishRoutine_) StopCoroutine(finishRoutine_);
    // The local copy keeps the ad alive for the comparison below, while shown_ is already empty
    // when onClose runs. isShowing is therefore false inside that callback.
    std::shared_ptr<IAd> closed = std::move(shown_);
    shown_.reset();
    StopListening(closed);
    RunAdCallback(onClose, "The video close callback");
    // Skipped when a new ad took the place of the closed one during onClose, which would otherwise
    // be thrown away half loaded.
    if (!rewardBasedVideoAd || rewardBasedVideoAd == closed) RequestReward();
}

}  // namespace ironpulse
