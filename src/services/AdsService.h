#pragma once
// The mobile ads service as the game sees it: ad objects made per ad unit, each loaded
// once and shown once. Which network stands behind it (a real one, the simulated one
// of the desktop build, none at all) is the adapter's business.
//
// An adapter may raise the events of an ad on any thread. The two ad managers move
// every event to the main thread before game code sees it (AdRelay below), so an
// adapter must stop raising events before the world it was made in goes away.
#include <functional>
#include <memory>
#include <string>

#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace ironpulse {

enum class AdFormat { Rewarded, Interstitial };

// Set by the manager before it loads the ad; empty handlers are not called.
struct AdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onUserEarnedReward;      // rewarded ads only
    std::function<void()> onAdLeavingApplication;  // the player followed the ad out of the game
};

class IAd {
public:
    virtual ~IAd() = default;
    AdEvents events;

    // Sends an empty request (default options); answers with loaded or failed-to-load.
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad full screen; throws when it cannot.
    virtual void Show() = 0;
    // The ad answers nothing more after this.
    virtual void Destroy() = 0;
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    // `done` may be called on any thread; the game does not wait for it.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& adUnitId) = 0;
    // Whether the app pauses while an ad covers it (one platform asks for it).
    virtual void SetAppPauseOnBackground(bool) {}
};

// Wraps a handler of manager `M` for one ad so that the service's event reaches the
// manager on the main thread, and only while the manager still exists. The ad travels
// as a plain pointer: the manager only compares it with the ads it holds.
template <class M>
std::function<void()> AdRelay(M* manager, void (M::*handler)(const IAd*), const IAd* ad) {
    eng::MainThreadQueue* queue = &eng::World::Get().mainThread;
    eng::Ref<M> self(manager);
    return [queue, self, handler, ad] {
        queue->Post([self, handler, ad] {
            if (M* m = self.get()) (m->*handler)(ad);
        });
    };
}

template <class M>
std::function<void(const std::string&)> AdRelay(M* manager, void (M::*handler)(const IAd*, const std::string&),
                                                const IAd* ad) {
    eng::MainThreadQueue* queue = &eng::World::Get().mainThread;
    eng::Ref<M> self(manager);
    return [queue, self, handler, ad](const std::string& message) {
        queue->Post([self, handler, ad, message] {
            if (M* m = self.get()) (m->*handler)(ad, message);
        });
    };
}

// After a failed load the managers ask again after 3 s, then after twice as long each
// time, never waiting more than a minute; a load that succeeds starts the count again.
struct AdRetrySchedule {
    static constexpr float kFirst = 3.f;
    static constexpr float kLongest = 60.f;
    int failures = 0;  // failed loads in a row

    float NextDelay() const {
        float d = kFirst;
        for (int i = 1; i < failures && d < kLongest; ++i) d *= 2;
        return d < kLongest ? d : kLongest;
    }
};

}  // namespace ironpulse
