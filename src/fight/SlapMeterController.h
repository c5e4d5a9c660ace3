#pragma once
// The tap meter: a needle swinging between +73 and -73 degrees over a board of coloured
// sections. A tap stops it, and the section under the needle decides the blow. The board
// is made of box colliders on its own layer, each tagged with its colour; a physics ray from
// just beyond the needle's tip back along the needle finds the box under it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEngine.h"
#include "fight/FightTypes.h"

namespace ironpulse {

class SlapMeterController : public eng::Behaviour<SlapMeterController> {
public:
    static inline eng::Ref<SlapMeterController> Instance;
    static constexpr float kCheerEvery = 5;
    static constexpr float kShortestSweep = 0.1f;

    eng::Ref<eng::GameObject> pointerHolder, pointer;
    eng::Ease easeType = eng::Ease::InOutSine;
    float moveDuration = 0.9f;
    int slapMeterBoardLayer = 0;  // mask of the board's layers
    eng::Vector3 rotationLeftRight{73, -73, 0};
    bool isOnLeft = true;
    bool stoppingRotating = false;
    float timeToCheers = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Stops the needle and reads the section under it.
    ColorSection getPlayerTapColorSection();
    // The section under the needle now, without stopping it.
    ColorSection SectionUnderNeedle() const;
    void Appear();
    void Disappear();
    void stopRotating();
    void keepRotating();

private:
    eng::Tween sweep_;
};

}  // namespace ironpulse
