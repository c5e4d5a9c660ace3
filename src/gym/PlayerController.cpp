/*
 * Turns pointer input on the character into taps and camera-drag events. Update hit-tests each new
 * press and, while the press is its own, passes holding and release to the handlers below. The
 * press handler stores a world point and a time, and the drag and release handlers measure
 * distance and duration against them. Taps end up at the GameManager and as achievement events;
 * camera control leaves only as OnDragCam events.
 */
#include "gym/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace ironpulse {

namespace {
bool PointerOverUi() { return eng::World::Get().events().IsPointerOverGameObject(); }
}  // namespace

void PlayerController::Start() {
    Instance = this;
    if (RemoteFirebase* data = RemoteFirebase::Instance.get(); data && data->data_Config)
        timeDelayTap = data->data_Config->timeDelayTap;
}

void PlayerController::SetStartRotate(Exercise* exercise) {
    if (!exercise) return;
    transform().localEulerAngles = {0, exercise->angleDefault, 0};
}

// Bands are 20 levels wide with the lower bound included: 19 gives 0, 20 gives 1, 79 gives 3, and
// 80 or more gives 4.
int PlayerController::LevelMuscle() const {
    if (CharLevel < 20) return 0;
    if (CharLevel < 40) return 1;
    if (CharLevel < 60) return 2;
    if (CharLevel < 80) return 3;
    return 4;
}

bool PlayerController::HitsCharacter(eng::Vector2 screen) const {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Ray ray = cam->ScreenPointToRay(screen);
    // Slab test in this object's space, where the box is axis aligned.
    const eng::Matrix4 toLocal = transform().worldToLocalMatrix();
    const eng::Vector3 o = toLocal.MultiplyPoint(ray.origin);
    const eng::Vector3 d = toLocal.MultiplyVector(ray.direction);
    const eng::Vector3 lo{hitCenter.x - hitRadius, hitCenter.y, hitCenter.z - hitDepth};
    const eng::Vector3 hi{hitCenter.x + hitRadius, hitCenter.y + hitHeight, hitCenter.z + hitDepth};
    // Starting at 0 rather than at minus infinity rejects a box that lies wholly behind the ray's
    // origin.
    float tMin = 0, tMax = std::numeric_limits<float>::max();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so dividing would be
        // meaningless; it can only hit if it already runs between them.
        if (std::fabs(ds[i]) < 1e-8f) {
            if (os[i] < los[i] || os[i] > his[i]) return false;
            continue;
        }
        float t0 = (los[i] - os[i]) / ds[i], t1 = (his[i] - os[i]) / ds[i];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        // The ray must be inside all three slabs at once. With x covered for t 2 to 3 and y for t
        // 4 to 5, tMin becomes 4 and tMax 3, a miss.
        if (tMin > tMax) return false;
    }
    return true;
}

eng::Vector3 PlayerController::PointerWorldPoint() const {
    const eng::Vector2 p = eng::World::Get().input.pointerPosition;
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return {p.x, p.y, 0};
    // At the character's depth, so distances read in the character's own units.
    const eng::Vector3 centre = transform().TransformPoint(hitCenter + eng::Vector3{0, hitHeight * 0.5f, 0});
    // Clamped to the near plane so that a character at or behind the camera still gives a usable
    // depth.
    const float depth = std::max(cam->transform().InverseTransformPoint(centre).z, cam->nearClipPlane);
    return cam->ScreenToWorldPoint({p.x, p.y, depth});
}

void PlayerController::Update() {
    const eng::InputState& in = eng::World::Get().input;
    if (in.pointerDown) {
        if (HitsCharacter(in.pointerPosition)) {
            pressed_ = true;
            OnMouseDown();
        }
    } else if (in.pointerHeld && pressed_) {
        OnMouseDrag();
    }
    // Tested apart from the branches above, so a press and release arriving in the same frame
    // still reach both handlers.
    if (in.pointerUp && pressed_) {
        pressed_ = false;
        OnMouseUp();
    }
}

void PlayerController::OnMouseDown() {
    if (!PointerOverUi()) {
        vitricu = PointerWorldPoint();
        mouseTime = eng::Time::time();
        EventDispatcherExtension::PostEvent(this, EventID::OnDragCam, false);
    }
    if (PlayerPrefsSave::isTutTapSpeed() == 1)
        if (TutorialManager* tut = TutorialManager::Instance.get()) tut->CompleteTutTap();
}

void PlayerController::OnMouseDrag() {
    if (PointerOverUi()) return;
    // Both points are taken at the character's depth, so the limit is in world units, not pixels.
    if (eng::Vector3::Distance(PointerWorldPoint(), vitricu) > kTapDistance) return;
    if (eng::Time::time() - mouseTime <= kDragDelay) return;
    if (PlayerPrefsSave::FirtOpen() <= 0) return;
    EventDispatcherExtension::PostEvent(this, EventID::OnDragCam, true);
}

void PlayerController::OnMouseUp() {
    if (PointerOverUi()) return;
    if (eng::Vector3::Distance(PointerWorldPoint(), vitricu) > kTapDistance) return;
    const float now = eng::Time::time();
    // The drag delay is shorter than this limit: a still press of 0.15 s has already posted the
    // camera drag and still counts as a tap here.
    if (now - mouseTime >= kTapTime) return;
    if (PlayerPrefsSave::FirtOpen() <= 0) return;
    const PlayerPrefsSave::Batch batch;  // one tap, one save: its stamina and its count together
    GameManager* gm = GameManager::Instance.get();
    // Only the speed-up is throttled. With a delay of 0.3 s, taps at 1.0, 1.2 and 1.35 s speed up
    // at the first and third; the effect and the achievement below ignore the delay.
    if (now - tempTimeTap >= timeDelayTap) {
        if (gm) gm->ChangeSpeedAmim();
        tempTimeTap = now;
    }
    if (gm) gm->PlayEffectTabScreen();
    const UIController* ui = UIController::Instance.get();
    if (ui && ui->fillWater() > 0 && ui->fillStamina() > 0)
        EventDispatcherExtension::PostEvent(this, EventID::OnUpDateAchive, MessagerAchivement{1, 1});
}

}  // namespace ironpulse
