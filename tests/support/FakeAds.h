#pragma once
// An ads service a test steers by hand: every ad it makes stays in `ads`, loads only when
// the test says so, and raises whatever events the test asks for, in any order.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/AdsService.h"

namespace ironpulse::testing_support {

class FakeAd final : public IAd {
public:
    FakeAd(AdFormat format_, std::string unit_) : format(format_), unit(std::move(unit_)) {}
    AdFormat format;
    std::string unit;
    bool requested = false, loaded = false, shown = false, destroyed = false;
    bool throwOnShow = false;

    void LoadAd() override { requested = true; }
    bool IsLoaded() const override { return loaded && !shown; }
    void Show() override {
        if (throwOnShow) throw std::runtime_error("show refused");
        shown = true;
    }
    void Destroy() override { destroyed = true; }

    // The service's answers (the managers see them on the next frame).
    void Load() {
        loaded = true;
        if (events.onAdLoaded) events.onAdLoaded();
    }
    void FailLoad(const std::string& message = "No fill") {
        if (events.onAdFailedToLoad) events.onAdFailedToLoad(message);
    }
    void Open() {
        if (events.onAdOpening) events.onAdOpening();
    }
    void Reward() {
        if (events.onUserEarnedReward) events.onUserEarnedReward();
    }
    void Close() {
        if (events.onAdClosed) events.onAdClosed();
    }
    void LeaveApp() {
        if (events.onAdLeavingApplication) events.onAdLeavingApplication();
    }
};

class FakeAdService final : public IAdsService {
public:
    std::vector<std::shared_ptr<FakeAd>> ads;  // every ad made, oldest first
    int initialized = 0;

    void Initialize(std::function<void()> done) override {
        ++initialized;
        if (done) done();
    }
    std::shared_ptr<IAd> CreateAd(AdFormat format, const std::string& unit) override {
        ads.push_back(std::make_shared<FakeAd>(format, unit));
        return ads.back();
    }
    // The newest ad of a format (nullptr before the first).
    FakeAd* Last(AdFormat format) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it)
            if ((*it)->format == format) return it->get();
        return nullptr;
    }
    int Count(AdFormat format) const {
        int n = 0;
        for (auto& a : ads) n += a->format == format;
        return n;
    }
};

}  // namespace ironpulse::testing_support
