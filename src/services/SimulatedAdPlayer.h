#pragma once
// The screen of the simulated ad service: a full-screen "video" drawn with UI objects on
// a canvas above every other one, with the ad's kind, a countdown, a progress bar and a
// close button. It also keeps the service's load timers, so every wait of the simulated
// service runs on the world's real (or, headless, manual) clock and ignores time scale.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class SimulatedAdPlayer final : public eng::Behaviour<SimulatedAdPlayer> {
public:
    struct Video {
        bool rewarded = false;
        float length = 6;       // seconds until the video ends (and a rewarded one pays)
        float closableAfter = 0;  // the close button appears after this many seconds
        std::function<void()> onOpened, onReward, onClosed;
    };

    // Filled by the overlay's builder.
    eng::Ref<eng::GameObject> video;  // shown while an ad plays
    eng::Ref<eng::Text> txtTitle, txtCountdown, txtStatus;
    eng::Ref<eng::Image> imgProgress;  // filled horizontally with the video's progress
    eng::Ref<eng::GameObject> btnClose;

    // Calls `answer` after `seconds` of real time; Cancel stops it.
    eng::RoutineHandle After(float seconds, std::function<void()> answer);
    void Cancel(eng::RoutineHandle& timer) { StopCoroutine(timer); }
    // Plays one video; false (and nothing shown) while another one plays.
    bool Play(Video v);
    bool playing() const { return playing_; }
    // What the close button does.
    void Close();

    void Start() override;

private:
    eng::Routine CoAfter(float seconds, std::function<void()> answer);
    eng::Routine CoPlay(Video v);
    void Draw(const Video& v, float elapsed, bool rewarded);

    bool playing_ = false;
    bool closeAsked_ = false;
    int closeListener_ = 0;
};

}  // namespace ironpulse
