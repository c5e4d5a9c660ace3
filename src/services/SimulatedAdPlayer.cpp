#include "services/SimulatedAdPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "services/AdCallbacks.h"

namespace ironpulse {

void SimulatedAdPlayer::Start() {
    // A copy of a started player (its button inside it) has the listener already, calling the copy.
    if (closeListener_) return;
    if (auto* b = btnClose ? btnClose->GetComponent<eng::Button>() : nullptr)
        closeListener_ = b->onClick.AddListener([self = eng::Ref<SimulatedAdPlayer>(this)] {
            if (self) self->Close();
        });
}

eng::RoutineHandle SimulatedAdPlayer::After(float seconds, std::function<void()> answer) {
    return StartCoroutine(CoAfter(seconds, std::move(answer)));
}

eng::Routine SimulatedAdPlayer::CoAfter(float seconds, std::function<void()> answer) {
    co_await eng::WaitForSecondsRealtime(seconds);
    RunAdCallback(answer, "A simulated ad answer");
}

bool SimulatedAdPlayer::Play(Video v) {
    if (playing_) return false;
    playing_ = true;
    // The previous video ended with this flag set; left so, the next one would close before its
    // first frame was drawn.
    closeAsked_ = false;
    StartCoroutine(CoPlay(std::move(v)));
    return true;
}

void SimulatedAdPlayer::Close() {
    // A call while the button is hidden is ignored, so closableAfter holds for callers in code
    // too.
    if (playing_ && btnClose && btnClose->activeSelf()) closeAsked_ = true;
}

eng::Routine SimulatedAdPlayer::CoPlay(Video v) {
    if (video) video->SetActive(true);
    RunAdCallback(v.onOpened, "A simulated ad opening");
    float elapsed = 0;
    bool rewarded = false;
    while (!closeAsked_) {
        // The loop condition comes first, so a close asked during the frame that reaches the
        // length still forfeits the reward.
        if (v.rewarded && !rewarded && elapsed >= v.length) {
            rewarded = true;
            RunAdCallback(v.onReward, "A simulated ad reward");
        }
        Draw(v, elapsed, rewarded);
        co_await eng::NextFrame{};
        elapsed += eng::Time::unscaledDeltaTime();
    }
    if (video) video->SetActive(false);
    // Cleared before onClosed runs, so that handler can start another video at once.
    playing_ = false;
    RunAdCallback(v.onClosed, "A simulated ad close");
}

void SimulatedAdPlayer::Draw(const Video& v, float elapsed, bool rewarded) {
    const float left = std::max(0.f, v.length - elapsed);
    const bool closable = elapsed >= v.closableAfter;
    // The big number counts down to what the player waits for: the reward of a rewarded
    // video, the close button of an interstitial (the line below gives the same number);
    // an interstitial that can be closed shows none, its bar runs on to the end.
    const float wait = std::max(0.f, (v.rewarded ? v.length : v.closableAfter) - elapsed);
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(wait)));
    if (txtTitle) txtTitle->text = v.rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    if (txtCountdown) txtCountdown->text = v.rewarded || !closable ? seconds : "";
    if (imgProgress) imgProgress->fillAmount = v.length > 0 ? std::min(1.f, elapsed / v.length) : 1.f;
    if (btnClose && btnClose->activeSelf() != closable) btnClose->SetActive(closable);
    if (!txtStatus) return;
    if (v.rewarded)
        txtStatus->text = rewarded ? "Reward earned! Close the video to collect it."
                                   : "Watch to the end for your reward. Closing now pays nothing.";
    else if (!closable)
        txtStatus->text = "You can close this ad in " + seconds + " s";
    else
        txtStatus->text = left > 0 ? "You may close this ad now." : "Thanks for watching.";
}

}  // namespace ironpulse
