/*
 * Sets the overlay once on opening, then keeps a loop going that asks the ad layer afresh at each
 * pass.
 */
#include "ui/AdNotAvailableMarker.h"

#include "ui/VideoAds.h"

namespace ironpulse {

void AdNotAvailableMarker::Refresh() {
    if (imageAdNotAvailable) imageAdNotAvailable->SetActive(!videoads::RewardedVideoLoaded());
}

void AdNotAvailableMarker::OnEnable() {
    Refresh();
    StartCoroutine(CoCheck());
}

eng::Routine AdNotAvailableMarker::CoCheck() {
    while (true) {
        // A zero or negative period becomes 1 second.
        co_await eng::WaitForSeconds(period > 0 ? period : 1.f);
        Refresh();
    }
}

}  // namespace ironpulse
