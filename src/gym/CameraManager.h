#pragma once
// The camera rig: dragging turns the room about the vertical axis within the allowed
// arc; the shop zooms the main camera in on the character; a new decoration turns the
// rig to look at it.
#include <any>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

class CameraManager : public eng::Behaviour<CameraManager> {
public:
    eng::Ref<eng::Camera> camMain;
    eng::Ref<eng::GameObject> posCamPlay, posCamShop;
    // Where the shop looks while a piece worn on the legs (sneakers, knee pads) is put on:
    // the shop's own anchor frames the upper body, where such a piece cannot be seen.
    eng::Ref<eng::GameObject> posCamShopFeet;
    float speedDrag = 1;
    float minRotate = 0, maxRotate = 0;
    float timeDelayRotate = 2;
    bool isZoom = false;
    bool isOnDrag = false;
    bool isZoomComplete = true;
    float Y = 0;
    float tempAxis = 0;

    // Horizontal drag in canvas pixels per axis unit (the pointer axis of a device).
    static constexpr float kAxisPerPixel = 0.1f;

    void ResetRotateCam();
    void DelayRotate();
    // Puts the yaw (degrees, any range) into 0..360 and out of the forbidden arc.
    float ClampYaw(float yaw) const;

    void OnZoomCamHandle(const std::any& payload);
    void OnResetCamHandle(const std::any& payload);
    void OnDragCamHandle(const std::any& payload);
    void OnCamLookAtHandle(const std::any& payload);
    void OnUseSkinHandle(const std::any& payload);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine CoZoomChar();
    eng::Routine CoShopView(float duration);
    eng::Routine CoZoomRoom();
    eng::Routine CoZoomOut();
    eng::Routine CoResetCam();
    eng::Routine CoTurnTo(float yaw, float duration);
    eng::Routine CoMoveCamera(eng::Vector3 localTarget, float duration);
    void StopMoves();
    eng::RoutineHandle turn_, move_, zoom_, delay_;
    bool pointerWasHeld_ = false;
    bool heldByPress_ = false;
    bool zoomChar_ = false;  // the zoom is on the character, not on the room
    bool feetView_ = false;  // the last piece put on in the shop is worn on the legs  // a press on the character stopped the drag, not a zoom
    eng::Vector2 lastPointer_{};
};

}  // namespace ironpulse
