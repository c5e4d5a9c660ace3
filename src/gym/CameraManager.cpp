#include "gym/CameraManager.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/Wardrobe.h"

namespace ironpulse {

namespace {
float Wrap360(float a) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next line turns it into 330.
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}
}  // namespace

float CameraManager::ClampYaw(float yaw) const {
    // The allowed arc runs from minRotate up through 0 to maxRotate. With minRotate 320 and
    // maxRotate 40, 330 passes, 100 becomes 40, and 315 becomes 320 because the last 10 degrees
    // below minRotate snap forward. With both limits at 0 no yaw is changed.
    const float c = Wrap360(yaw);
    if (maxRotate < c && c < minRotate - 10) return maxRotate;
    if (minRotate - 10 <= c && c < minRotate) return minRotate;
    return c;
}

void CameraManager::Start() {
    if (RemoteFirebase* data = RemoteFirebase::Instance.get(); data && data->data_Config) {
        speedDrag = data->data_Config->SpeedDragRotateRoom;
        minRotate = static_cast<float>(data->data_Config->minRotate);
        maxRotate = static_cast<float>(data->data_Config->maxRotate);
    }
    isOnDrag = true;
}

void CameraManager::OnEnable() {
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::OnZoomCam, MakeCallback(this, &CameraManager::OnZoomCamHandle));
    bus->RegisterListener(EventID::OnResetCam, MakeCallback(this, &CameraManager::OnResetCamHandle));
    bus->RegisterListener(EventID::OnDragCam, MakeCallback(this, &CameraManager::OnDragCamHandle));
    bus->RegisterListener(EventID::OnCamLookAt, MakeCallback(this, &CameraManager::OnCamLookAtHandle));
    bus->RegisterListener(EventID::OnUseSkin, MakeCallback(this, &CameraManager::OnUseSkinHandle));
}

void CameraManager::OnDisable() {
    if (!EventDispatcher::HasInstance()) return;
    auto* bus = EventDispatcher::Instance();
    bus->RemoveListener(EventID::OnZoomCam, MakeCallback(this, &CameraManager::OnZoomCamHandle));
    bus->RemoveListener(EventID::OnResetCam, MakeCallback(this, &CameraManager::OnResetCamHandle));
    bus->RemoveListener(EventID::OnDragCam, MakeCallback(this, &CameraManager::OnDragCamHandle));
    bus->RemoveListener(EventID::OnCamLookAt, MakeCallback(this, &CameraManager::OnCamLookAtHandle));
    bus->RemoveListener(EventID::OnUseSkin, MakeCallback(this, &CameraManager::OnUseSkinHandle));
}

void CameraManager::Update() {
    eng::World& w = eng::World::Get();
    const eng::InputState& in = w.input;
    const bool held = in.pointerHeld || in.pointerDown;
    const eng::Vector2 p = in.pointerPosition;
    // Movement counts from the second frame of a press: the first has no previous point.
    const float dx = held && pointerWasHeld_ ? p.x - lastPointer_.x : 0.f;
    // A press on the character stops the drag so a tap does not turn the room; the room
    // is free again once the finger is up (else one tap would keep it still until a long
    // press). A zoom keeps it still on its own terms.
    if (!held && pointerWasHeld_ && heldByPress_) {
        heldByPress_ = false;
        if (!isZoom && isZoomComplete) isOnDrag = true;
    }
    // Updated before the early returns, so movement made while dragging is blocked does not pile
    // up into a jump once it is allowed.
    pointerWasHeld_ = held;
    lastPointer_ = p;
    // Cheapest test first: the UI raycast only matters while the pointer is held.
    if (!held || !isOnDrag) return;
    if (PlayerPrefsSave::FirtOpen() <= 0 || w.events().IsPointerOverGameObject()) return;
    tempAxis = dx * kAxisPerPixel;
    if (tempAxis == 0) return;
    // A drag takes over from any turn in progress.
    eng::DOKill(&transform());
    // Killing the tween is not enough: CoTurnTo writes its end yaw after its wait and would undo
    // the drag.
    StopCoroutine(turn_);
    // Dragging right lowers the yaw: 50 pixels give an axis of 5, so at speedDrag 1 a yaw of 30
    // becomes 25.
    const float c = ClampYaw(transform().localEulerAngles.y - tempAxis * speedDrag);
    transform().localEulerAngles = {0, c, 0};
    Y = c;
}

// ---------------------------------------------------------------- events

void CameraManager::OnZoomCamHandle(const std::any& payload) {
    const auto& msg = PayloadAs<MessagerCamera>(payload);
    isOnDrag = false;
    heldByPress_ = false;
    isZoom = msg.isZoom;
    isZoomComplete = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnShowUiMain, !isZoom);
    StopMoves();
    zoomChar_ = isZoom && msg.isZoomChar;
    feetView_ = false;  // every zoom on the character starts on the upper body
    if (!isZoom)
        zoom_ = StartCoroutine(CoZoomOut());
    else if (msg.isZoomChar)
        zoom_ = StartCoroutine(CoZoomChar());
    else
        zoom_ = StartCoroutine(CoZoomRoom());
}

void CameraManager::OnResetCamHandle(const std::any&) { ResetRotateCam(); }

void CameraManager::OnDragCamHandle(const std::any& payload) {
    // Ignored while a zoom is under way, since a late release would unlock the room in the middle
    // of the move.
    if (!isZoomComplete) return;
    isOnDrag = PayloadAs<bool>(payload);
    heldByPress_ = !isOnDrag && !isZoom;
}

void CameraManager::OnCamLookAtHandle(const std::any& payload) {
    StopCoroutine(turn_);
    turn_ = StartCoroutine(CoTurnTo(PayloadAs<float>(payload), 0.5f));
}

// A piece put on while the shop looks at the character is shown where it is worn: a
// piece for the legs brings the camera down to the feet, any other takes it back up.
void CameraManager::OnUseSkinHandle(const std::any& payload) {
    const auto& msg = PayloadAs<MessagerSkin>(payload);
    if (msg.isUse || !isZoom || !zoomChar_) return;  // taking a piece off keeps the view
    const bool feet = Wardrobe::IsWornOnLegs(msg.idSkin);
    if (feet == feetView_) return;
    feetView_ = feet;
    if (!isZoomComplete) return;  // still turning: the zoom goes to the new view itself
    StopCoroutine(zoom_);  // past its turn, the zoom is only moving the camera
    StopCoroutine(move_);
    move_ = StartCoroutine(CoShopView(0.5f));
}

void CameraManager::ResetRotateCam() {
    StopCoroutine(delay_);
    delay_ = StartCoroutine(CoResetCam());
}

void CameraManager::DelayRotate() {
    // The shop keeps the room still until it zooms out.
    if (!isZoom) isOnDrag = true;
}

// ---------------------------------------------------------------- moves

void CameraManager::StopMoves() {
    // Each of these routines may still have an end value to write, so all are stopped before a new
    // zoom begins.
    StopCoroutine(zoom_);
    StopCoroutine(turn_);
    StopCoroutine(move_);
    StopCoroutine(delay_);
}

eng::Routine CameraManager::CoTurnTo(float yaw, float duration) {
    eng::DOKill(&transform());
    eng::DOLocalRotate(&transform(), {0, yaw, 0}, duration);
    co_await eng::WaitForSeconds(duration);
    // Written after the wait so the rig ends exactly on the requested yaw, wherever the tween's
    // last step left it.
    transform().localEulerAngles = {0, yaw, 0};
    Y = Wrap360(yaw);
}

eng::Routine CameraManager::CoMoveCamera(eng::Vector3 localTarget, float duration) {
    eng::Camera* cam = camMain.get();
    if (!cam) co_return;
    eng::DOKill(&cam->transform());
    eng::DOLocalMove(&cam->transform(), localTarget, duration);
    co_await eng::WaitForSeconds(duration);
    cam->transform().localPosition = localTarget;
}

eng::Routine CameraManager::CoZoomChar() {
    co_await CoTurnTo(0, 0.5f);
    isZoomComplete = true;
    co_await CoShopView(0.5f);
}

eng::Routine CameraManager::CoShopView(float duration) {
    eng::GameObject* anchor = feetView_ && posCamShopFeet ? posCamShopFeet.get() : posCamShop.get();
    if (!anchor) co_return;
    if (camMain) eng::DOLocalRotate(&camMain->transform(), anchor->transform.localEulerAngles, duration);
    co_await CoMoveCamera(anchor->transform.localPosition, duration);
}

// The room is shown from where the client trains, even after a look at the character.
eng::Routine CameraManager::CoZoomRoom() {
    co_await CoTurnTo(0, 0.2f);
    if (posCamPlay) {
        if (camMain) eng::DOLocalRotate(&camMain->transform(), posCamPlay->transform.localEulerAngles, 0.2f);
        co_await CoMoveCamera(posCamPlay->transform.localPosition, 0.2f);
    }
}

eng::Routine CameraManager::CoZoomOut() {
    co_await CoTurnTo(0, 0.5f);
    if (posCamPlay) {
        if (camMain) eng::DOLocalRotate(&camMain->transform(), posCamPlay->transform.localEulerAngles, 0.2f);
        co_await CoMoveCamera(posCamPlay->transform.localPosition, 0.2f);
    }
    isZoom = false;
    // Set only once the camera is back at the play anchor, because CameraFraming starts to move
    // the camera as soon as this is true and isZoom is false.
    isZoomComplete = true;
    co_await eng::WaitForSeconds(timeDelayRotate);
    DelayRotate();
}

eng::Routine CameraManager::CoResetCam() {
    StopCoroutine(turn_);
    // The turn runs under its own handle so a drag can cancel it without cancelling the delayed
    // unlock.
    turn_ = StartCoroutine(CoTurnTo(0, 0.5f));
    co_await eng::WaitForSeconds(timeDelayRotate);
    DelayRotate();
}

}  // namespace ironpulse
