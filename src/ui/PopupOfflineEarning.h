#pragma once
// Coins for the time away: 0.5 s after the gym starts the HUD asks this popup whether
// the player was gone long enough (at least 30 s, measured between real instants and
// capped by the remote `maxTimeOfflineEarning`); if so it waits its turn in the dialog
// queue and offers the coins, or twice as many for a video.
//
// Every way out pays exactly once. The coins fly to the counter as usual; when they
// land, the exit time moves to that moment in the same save, so a crash after paying
// cannot pay the same time away again.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class GameManager;

class PopupOfflineEarning final : public eng::Behaviour<PopupOfflineEarning> {
public:
    static inline eng::Ref<PopupOfflineEarning> Instance;
    static constexpr int kMinSecondsAway = 30;
    static constexpr float kAdCheckPeriod = 1.f;

    eng::Ref<eng::Text> textOfflineTime, textOfflineEarning;
    eng::Ref<eng::GameObject> imageAdNotAvailable;  // shown while no video is ready
    double moneyReward = 0;
    eng::Ref<GameManager> gameManager;  // the live one when not set

    // Whole seconds since the saved exit time, 0 when none is saved or the clock was set
    // back, at most `maxTimeOfflineEarning`.
    static int OfflineSeconds();
    // Queues the popup when the time away counts; once per gym scene (the HUD's start).
    void CheckOfflineEarning();
    void ShowPopupOffline(int seconds);
    void SetInfo(int seconds);
    void OnClose();     // collect
    void OnWatchAds();  // collect twice as much after a video
    void OnVideoRewarded();  // the video of OnWatchAds ran to its end
    bool collected() const { return collected_; }

    void Awake() override;
    void OnEnable() override;

private:
    GameManager* manager() const;
    void Pay(double amount);
    void Hide();
    eng::Routine CoCheckAds();

    bool collected_ = true;  // nothing to pay until SetInfo
};

}  // namespace ironpulse
