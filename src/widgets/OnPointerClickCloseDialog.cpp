/*
 * Tells a tap from a drag: OnPointerDown records where and when the press began, and
 * OnPointerClick measures against both before it posts the camera event and hides the dialog.
 */
#include "widgets/OnPointerClickCloseDialog.h"

#include "core/EventDispatcherExtension.h"
#include "core/EventID.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ironpulse {

eng::Vector3 OnPointerClickCloseDialog::WorldPoint(eng::Vector2 screen) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    return cam->ScreenToWorldPoint({screen.x, screen.y, kPointerDepth});
}

void OnPointerClickCloseDialog::OnPointerDown(eng::PointerEventData& e) {
    pressPoint_ = WorldPoint(e.position);
    pressTime_ = eng::Time::time();
    EventDispatcherExtension::PostEvent(this, EventID::OnDragCam, false);
}

void OnPointerClickCloseDialog::OnPointerClick(eng::PointerEventData& e) {
    if ((WorldPoint(e.position) - pressPoint_).magnitude() >= kTapDistance) return;
    // Both limits are exclusive: a release 0.25 units away or 0.3 seconds later closes nothing.
    if (eng::Time::time() - pressTime_ >= kTapTime) return;
    EventDispatcherExtension::PostEvent(this, EventID::OnZoomCam, MessagerCamera{false, false, 0});
    // Without a dialog this object hides at once, with no closing animation.
    if (!dialog) {
        gameObject()->SetActive(false);
        return;
    }
    if (animator) animator->SetBool("show", false);
    StartCoroutine(CoHide());
}

eng::Routine OnPointerClickCloseDialog::CoHide() {
    co_await eng::WaitForSeconds(kCloseDelay);
    // Checked again because the dialog may be gone after the wait.
    if (dialog) dialog->SetActive(false);
}

}  // namespace ironpulse
