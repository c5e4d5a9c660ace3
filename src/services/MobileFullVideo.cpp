/*
 * Keeps one interstitial in a static slot and takes it through request, load, show and close,
 * while the caller's continuation waits in onComplite for the moment that releases it. Service
 * events come back through AdRelay to the HandleOn methods, which ignore an ad that has since left
 * the slot. A close requests the next ad at once, and a failed request goes to a delayed retry
 * through RequestRewardAd. Create fills in the service and the ids after adding the component, so
 * only Start and later code may rely on them.
 */
#include "services/MobileFullVideo.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "data/RemoteFirebase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdCallbacks.h"
#include "services/SendEventFirebase.h"

namespace ironpulse {

using eng::Debug;

MobileFullVideo* MobileFullVideo::Create(eng::GameObject* holder, std::shared_ptr<IAdsService> ads,
                                         std::string idAndroid, std::string idIos) {
    auto* m = holder->AddComponent<MobileFullVideo>();
    m->service = std::move(ads);
    m->adUnitIdAndroid = std::move(idAndroid);
    m->adUnitIdIos = std::move(idIos);
    return m;
}

// The last manager to wake takes the instance, whereas the rewarded manager keeps the first.
void MobileFullVideo::Awake() { instance = this; }

void MobileFullVideo::Start() {
    eng::DontDestroyOnLoad(gameObject());
    if (service) {
        service->SetAppPauseOnBackground(true);
        // Nothing waits for initialization: the callback is empty and the first request follows at
        // once.
        service->Initialize([] {});
    }
    RequestInterstitial();
}

void MobileFullVideo::OnDestroy() {
    if (interstitial) {
        // The slot is static and would outlive this manager, so the handlers are cut and the ad is
        // released here.
        interstitial->events = {};
        interstitial.reset();
    }
}

bool MobileFullVideo::IsLoaded() const { return interstitial && interstitial->IsLoaded(); }

float MobileFullVideo::MinTimeBetweenFullAds() {
    const RemoteFirebase* remote = RemoteFirebase::Instance.get();
    if (!remote || !remote->data_Config) return 0.f;
    // A negative setting counts as 0, so -5 means no spacing, just like a missing configuration.
    return static_cast<float>(std::max(0, remote->data_Config->minTimeBetweenFullAds));
}

void MobileFullVideo::RequestInterstitial() {
    if (!service) return;
    // Nothing of the ads service may take the game down: whatever it throws ends the request.
    try {
        // The handlers go first, so nothing Destroy raises comes back here. The slot is emptied
        // before CreateAd, so a throw there reaches the catch with a null ad.
        if (interstitial) {
            interstitial->events = {};
            interstitial->Destroy();
            interstitial.reset();
        }
        std::shared_ptr<IAd> ad = service->CreateAd(AdFormat::Interstitial, adUnitIdAndroid);
        if (!ad) throw std::runtime_error("no ad object");
        // Fill the slot before LoadAd: the handlers accept only the ad they find in it.
        interstitial = ad;
        ad->events.onAdLoaded = AdRelay(this, &MobileFullVideo::HandleOnAdLoaded, ad.get());
        ad->events.onAdFailedToLoad = AdRelay(this, &MobileFullVideo::HandleOnAdFailedToLoad, ad.get());
        ad->events.onAdOpening = AdRelay(this, &MobileFullVideo::HandleOnAdOpened, ad.get());
        ad->events.onAdClosed = AdRelay(this, &MobileFullVideo::HandleOnAdClosed, ad.get());
        ad->events.onAdLeavingApplication = AdRelay(this, &MobileFullVideo::HandleOnAdLeavingApplication, ad.get());
        ad->LoadAd();
        SendEventFirebase::SendEvent_fullads_request();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MobileFullVideo: the interstitial request failed: ") + e.what());
        // Called directly rather than through the queue, so the retry is already scheduled when
        // this method returns.
        HandleOnAdFailedToLoad(interstitial.get(), e.what());
    }
}

void MobileFullVideo::ShowFullNormal(std::function<void()> onComplite_) {
    if (showing_) {
        // One interstitial at a time. The new action waits for the one on screen to close,
        // after the continuation already waiting: neither is dropped.
        if (!onComplite) {
            onComplite = std::move(onComplite_);
            return;
        }
        // Both actions are moved into one closure that guards each separately, so a throw in the
        // first still lets the second run.
        onComplite = [first = std::move(onComplite), then = std::move(onComplite_)] {
            RunAdCallback(first, "The interstitial continuation");
            RunAdCallback(then, "The interstitial continuation");
        };
        return;
    }
    onComplite = std::move(onComplite_);
    const float gap = MinTimeBetweenFullAds();
    const double now = eng::Time::unscaledTimeAsDouble();
    // With a gap of 60, a last show at 100 s and a call at 130 s, 30 < 60 holds and the action
    // runs without an ad. The first show of the run is never held back.
    if (IsLoaded() && everShown_ && gap > 0 && now - lastShownAt_ < gap) {
        Debug::Log("MobileFullVideo: the last interstitial was " + std::to_string(static_cast<int>(now - lastShownAt_)) +
                   " s ago; the next one waits " + std::to_string(static_cast<int>(gap)) + " s");
        RunPending();
        return;
    }
    if (!IsLoaded()) {
        RunPending();
        return;
    }
    SendEventFirebase::SendEvent_fullads_show_ready();
    try {
        // Set before Show and taken back in the catch; left true after a failed show, it would
        // make later actions wait for a close that never comes.
        showing_ = true;
        everShown_ = true;
        lastShownAt_ = now;
        interstitial->Show();
    } catch (const std::exception& e) {
        // Nothing is on screen and nothing will close: the action goes on without the ad.
        showing_ = false;
        Debug::LogError(std::string("MobileFullVideo: the interstitial could not be shown: ") + e.what());
        SendEventFirebase::SendEvent_fullads_show_failed();
        RunPending();
        RequestInterstitial();
    }
}

void MobileFullVideo::RunPending() {
    // Emptied before the call, because the continuation may itself call ShowFullNormal and store a
    // new action, which clearing afterwards would lose. It also makes a second trigger, such as a
    // close after leaving the app, find nothing to repeat.
    std::function<void()> next = std::move(onComplite);
    onComplite = nullptr;
    RunAdCallback(next, "The interstitial continuation");
}

void MobileFullVideo::HandleOnAdLoaded(const IAd* ad) {
    if (ad != interstitial.get()) return;
    Debug::Log("HandleAdLoaded event received");
    SendEventFirebase::SendEvent_fullads_request_success();
    retry_.failures = 0;
}

void MobileFullVideo::HandleOnAdFailedToLoad(const IAd* ad, const std::string& message) {
    // A null ad means the request failed before an ad object existed, so it is not treated as
    // stale.
    if (ad && ad != interstitial.get()) return;
    Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    SendEventFirebase::SendEvent_fullads_request_failed();
    RunPending();
    // As with rewarded videos, one failure must not end interstitials for the whole run.
    ++retry_.failures;
    // The delays for successive failures are 3, 6, 12, 24, 48 and then 60 s.
    RequestRewardAd();
}

void MobileFullVideo::HandleOnAdOpened(const IAd* ad) {
    if (ad != interstitial.get()) return;
    Debug::Log("HandleAdOpened event received");
    SendEventFirebase::SendEvent_fullads_show();
}

void MobileFullVideo::HandleOnAdClosed(const IAd* ad) {
    if (ad != interstitial.get()) return;
    Debug::Log("HandleAdClosed event received");
    SendEventFirebase::SendEvent_fullads_finish();
    // Cleared before RunPending, so a continuation that asks for another interstitial is handled
    // as a fresh call instead of being queued behind the closed ad.
    showing_ = false;
    RequestInterstitial();
    RunPending();
}

void MobileFullVideo::HandleOnAdLeavingApplication(const IAd* ad) {
    if (ad != interstitial.get()) return;
    Debug::Log("HandleAdLeavingApplication event received");
    // The player has left, so the action runs now, but showing_ stays set until the close arrives.
    // An action passed in meanwhile waits for that close.
    RunPending();
}

void MobileFullVideo::RequestRewardAd() {
    // At most one retry timer runs; a newer failure replaces the older wait.
    if (retryRoutine_) StopCoroutine(retryRoutine_);
    retryRoutine_ = StartCoroutine(CoRequestRewardAd(retry_.NextDelay()));
}

eng::Routine MobileFullVideo::CoRequestRewardAd(float delay) {
    co_await eng::WaitForSecondsRealtime(delay);
    // Forgotten before the request, since a request that fails at once schedules a new retry and
    // would otherwise stop the routine it is running in.
    retryRoutine_ = {};
    if (!IsLoaded() && !showing_) RequestInterstitial();
}

}  // namespace ironpulse
