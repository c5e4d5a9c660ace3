#pragma once
#include <functional>
// The HUD controller's panels for fixtures that build the controller by hand: every
// panel on the controller's own object, wired to it, with nothing else filled in.
#include <gtest/gtest.h>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/hud/GymHud.h"
#include "ui/ExerciseList.h"
#include "ui/FloatingTexts.h"
#include "ui/HudBadges.h"
#include "ui/ItemAds.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"

#include "support/GymTestSupport.h"

namespace ironpulse::testing_support {

inline void AddHudPanels(UIController* ui) {
    eng::GameObject* g = ui->gameObject();
    ui->upgradePanel = g->AddComponent<UpgradePanel>();
    ui->exerciseList = g->AddComponent<ExerciseList>();
    ui->resourceBars = g->AddComponent<ResourceBars>();
    ui->badges = g->AddComponent<HudBadges>();
    ui->itemAds = g->AddComponent<ItemAds>();
    ui->floatingTexts = g->AddComponent<FloatingTexts>();
}

// The gym HUD exactly as the game builds it, over the built-in tables, one frame in.
class BuiltHudTest : public ::testing::Test {
protected:
    eng::World w;
    hud::GymHud built;

    BuiltHudTest() : BuiltHudTest([] {}) {}
    // `before` runs in the new world just before the HUD is built (scene content it expects).
    explicit BuiltHudTest(const std::function<void()>& before) {
        w.log.SetEcho(false);
        LoadBuiltinTables(w);
        PlayerPrefsSave::FirtOpen(2);
        PlayerPrefsSave::isShowTutorial(1);
        before();
        built = hud::BuildGymHud();
        w.Step(kFrame);
    }
    static eng::Rect RectOf(const eng::GameObject* g) { return g->GetComponent<eng::RectTransform>()->WorldRect(); }
};

}  // namespace ironpulse::testing_support
