#pragma once
// The HUD's way to the two ad managers. Where the run has no manager (a test fixture,
// a build without ads) a rewarded video fails at once after the "No video available"
// notice and an interstitial's continuation runs at once, as they do with no fill.
#include <functional>

namespace ironpulse::videoads {

bool RewardedVideoLoaded();
// onComplite when the reward is earned, onClose whenever a shown video closes (after
// onComplite when there was one), onFailed alone when no video is loaded.
void ShowRewardedVideo(std::function<void()> onComplite, std::function<void()> onClose,
                       std::function<void()> onFailed);
// Runs `then` once: after the interstitial, or at once when none is ready.
void ShowInterstitial(std::function<void()> then);

}  // namespace ironpulse::videoads
