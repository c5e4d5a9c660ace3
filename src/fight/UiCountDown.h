#pragma once
// The 3-2-1 before a match: each digit pops in large, shrinks to size and fades over its
// second; the display hides itself after the third.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

class UiCountDown : public eng::Behaviour<UiCountDown> {
public:
    eng::Ref<eng::GameObject> timeCountDown;  // the digit: a text with an outline

    void OnEnable() override;

private:
    eng::Routine CoCount();
};

}  // namespace ironpulse
