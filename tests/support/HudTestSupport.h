#pragma once
// The HUD controller's panels for fixtures that build the controller by hand: every
// panel on the controller's own object, wired to it, with nothing else filled in.
#include "engine/GameObject.h"
#include "ui/ExerciseList.h"
#include "ui/HudBadges.h"
#include "ui/ItemAds.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"

namespace ironpulse::testing_support {

inline void AddHudPanels(UIController* ui) {
    eng::GameObject* g = ui->gameObject();
    ui->upgradePanel = g->AddComponent<UpgradePanel>();
    ui->exerciseList = g->AddComponent<ExerciseList>();
    ui->resourceBars = g->AddComponent<ResourceBars>();
    ui->badges = g->AddComponent<HudBadges>();
    ui->itemAds = g->AddComponent<ItemAds>();
}

}  // namespace ironpulse::testing_support
