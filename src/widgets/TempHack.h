#pragma once
// The developer panel's switch for the test mode of the remote-data holder (every coin credit
// a hundred times, extra coins and diamonds when the gym starts). The second switch does nothing.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class TempHack final : public eng::Behaviour<TempHack> {
public:
    eng::Ref<eng::GameObject> toggleHack;    // the switch's "on" mark
    eng::Ref<eng::GameObject> toggleTestUi;

    TempHack() { ticks_ = false; }
    void OnEnable() override;
    void ToggleHackClick();
    void ToggleTestUiClick() {}

private:
    void ShowHack();
};

}  // namespace ironpulse
