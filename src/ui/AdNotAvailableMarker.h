#pragma once
// The "no video" overlay of an offer: while its popup is shown, `imageAdNotAvailable` is
// shown exactly when no rewarded video is loaded, checked when the popup opens and then
// every `period` seconds.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

class AdNotAvailableMarker : public eng::Behaviour<AdNotAvailableMarker> {
public:
    eng::Ref<eng::GameObject> imageAdNotAvailable;
    float period = 1;

    void Refresh();
    void OnEnable() override;

private:
    eng::Routine CoCheck();
};

}  // namespace ironpulse
