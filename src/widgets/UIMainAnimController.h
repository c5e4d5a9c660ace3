#pragma once
// Hooks the HUD's slide calls when it has come fully in (Show) or gone fully out (Hide).
#include "engine/Component.h"

namespace ironpulse {

class UIMainAnimController final : public eng::Behaviour<UIMainAnimController> {
public:
    UIMainAnimController() { ticks_ = false; }
    void Show();
    void Hide();
};

}  // namespace ironpulse
