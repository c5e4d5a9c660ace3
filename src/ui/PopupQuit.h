#pragma once
// "Leave the gym?": the back key (Escape) asks before the game quits. Yes quits after an
// interstitial (at once when none is ready); No dismisses it.
#include "engine/Component.h"

namespace ironpulse {

class PopupQuit final : public eng::Behaviour<PopupQuit> {
public:
    void OnClickYes();
    void OnClickNo();
};

}  // namespace ironpulse
