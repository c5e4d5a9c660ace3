/*
 * Helpers for running a callback without letting its exceptions out, asking whether either ad
 * manager has an ad showing, and putting a notice where the player can see it. Managers are looked
 * up on each call, so one that does not exist counts as showing nothing.
 */
#include "services/AdCallbacks.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "fight/FightingManager.h"
#include "gym/GameManager.h"
#include "services/MobileFullVideo.h"
#include "services/MobileRewardVideoAd.h"

namespace ironpulse {

void RunAdCallback(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        // Catches thrown values that are not std::exception and so carry no message to log.
        eng::Debug::LogError(std::string(what) + " failed");
    }
}

bool AdOnScreen() {
    const MobileFullVideo* full = MobileFullVideo::instance.get();
    const MobileRewardVideoAd* video = MobileRewardVideoAd::instance.get();
    return (full && full->isShowing()) || (video && video->isShowing());
}

void ShowNoVideoNotice() {
    static constexpr const char* kText = "No video available";
    // The fight is asked first; the gym is used only without one, and the log when neither exists.
    if (FightingManager* fm = FightingManager::Instance.get()) {
        fm->ShowText(kText, {});
        return;
    }
    if (GameManager* gm = GameManager::Instance.get()) {
        const eng::Vector3 p = gm->tfText ? gm->tfText->transform.position() : eng::Vector3::zero();
        gm->ShowText(kText, p.x, p.y, p.z);
        return;
    }
    eng::Debug::Log(kText);
}

}  // namespace ironpulse
