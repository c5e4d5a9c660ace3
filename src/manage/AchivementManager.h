#pragma once
// Counts achievement progress: every OnUpDateAchive adds its amount to the counter of its
// achievement, saves it, and has the achievement dialog's rows and the HUD badge look again.
#include <any>

#include "engine/Component.h"

namespace ironpulse {

class AchivementManager : public eng::Behaviour<AchivementManager> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnUpDateAchiveHandle(const std::any& payload);
};

}  // namespace ironpulse
