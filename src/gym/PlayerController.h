#pragma once
// Tap input on the character: a press that lifts quickly where it went down is a
// tap, paid at most once per `timeDelayTap`; a press that lingers or moves hands the
// pointer to the camera drag.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace ironpulse {

class Exercise;

class PlayerController : public eng::Behaviour<PlayerController> {
public:
    static inline eng::Ref<PlayerController> Instance;

    int CharLevel = 0;
    float timeDelayTap = 0;
    eng::Vector3 vitricu{};
    float mouseTime = 0;
    float tempTimeTap = -1e9f;  // no tap counted yet

    // Hit volume of the character: an upright box standing on `hitCenter` in this
    // object's space, `hitRadius` to each side, `hitDepth` to the front and back (a
    // character lying down stretches that way) and `hitHeight` tall.
    eng::Vector3 hitCenter{0, 0, 0};
    float hitRadius = 0.45f;
    float hitDepth = 0.9f;
    float hitHeight = 1.9f;

    // Presses and releases farther apart than this (world units at the character) are no tap.
    static constexpr float kTapDistance = 0.2f;
    // Presses held longer than this (seconds) are no tap.
    static constexpr float kTapTime = 0.2f;
    // After this long a still press counts as the start of a camera drag.
    static constexpr float kDragDelay = 0.1f;

    void SetStartRotate(Exercise* exercise);
    int LevelMuscle() const;

    // Pointer handlers (driven from Update for presses that hit the character).
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();

    // Whether a screen point hits the character as seen by the main camera.
    bool HitsCharacter(eng::Vector2 screen) const;
    // The pointer's world point at the character's depth.
    eng::Vector3 PointerWorldPoint() const;

    void Start() override;
    void Update() override;

private:
    bool pressed_ = false;
};

}  // namespace ironpulse
