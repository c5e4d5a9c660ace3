// The slap duel's scene as it loads: the fighters come dressed, the portraits show no blank layer,
// and a damage label stays on screen and clear of the HP bar while it rises.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "fight/ClientFightController.h"
#include "fight/OpponentFightController.h"
#include "manage/Equipment.h"
#include "scenes/Scenes.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using testing_support::kFrame;

class DuelScene : public ::testing::Test {
protected:
    // The scene played on for `frames` frames: 1 is the first frame drawn of it, before any
    // of its components has started.
    void Load(int charCurent, int frames = 2) {
        world.reset();  // one world at a time
        world = std::make_unique<eng::World>();
        world->log.SetEcho(false);
        testing_support::LoadBuiltinTables(*world);
        PlayerPrefsSave::CharCurent(charCurent);
        GameContext context;
        RegisterScenes(world->scenes, context);
        world->scenes.LoadScene(kSceneDuel);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    eng::GameObject* Find(const std::string& path) const { return world->scenes.GetActiveScene()->Find(path); }
    eng::Rect RectOf(const std::string& path) const {
        return Find(path)->GetComponent<eng::RectTransform>()->WorldRect();
    }
    std::unique_ptr<eng::World> world;
};

// From the first frame drawn of the duel on.
TEST_F(DuelScene, BothFightersWearAnOutfitAndAHaircut) {
    for (int charCurent : {0, 1}) {
        Load(charCurent, 1);
        for (const char* fighter : {"Fighters/Player", "Fighters/Opponent"}) {
            const auto* equipment = Find(fighter)->GetComponentInChildren<Equipment>(true);
            ASSERT_NE(equipment, nullptr) << fighter;
            int worn = 0;
            for (int slot = 0; slot < kOutfitSlotCount; ++slot) worn += equipment->WornObject(slot) != nullptr;
            EXPECT_GE(worn, 2) << fighter << " of client " << charCurent << " is bare";
        }
    }
}

TEST_F(DuelScene, NoPortraitShowsALayerLeftUntinted) {
    for (int charCurent : {0, 1}) {
        Load(charCurent);
        for (const char* panel : {"Canvas/HUD/PlayerPanel", "Canvas/HUD/OpponentPanel"})
            for (const eng::Image* image : Find(panel)->GetComponentsInChildren<eng::Image>(false)) {
                const std::string name = image->gameObject()->name;
                if (name != "Hair" && name != "Beard") continue;
                const eng::Color c = image->color;
                EXPECT_FALSE(c.r == 1 && c.g == 1 && c.b == 1) << panel << "/" << name << " of client " << charCurent;
            }
    }
}

TEST_F(DuelScene, TheDamageLabelRisesOnScreenAndComesToRestBelowTheBar) {
    Load(0);
    const eng::Rect screen = RectOf("Canvas");
    for (const char* panel : {"Canvas/HUD/PlayerPanel", "Canvas/HUD/OpponentPanel"}) {
        PlayerFightController* struck = std::string(panel).find("Player") != std::string::npos
                                            ? static_cast<PlayerFightController*>(ClientFightController::instance.get())
                                            : OpponentFightController::instance.get();
        ASSERT_NE(struck, nullptr);
        struck->getHit(HitInfo::leftNormalPunch, 22);
        const std::string label = std::string(panel) + "/HPBar/DamageFrom/textHPLost";
        for (float t = 0; t < 3; t += 0.25f) {
            const eng::Rect r = RectOf(label);
            EXPECT_LE(r.yMax(), screen.yMax()) << panel << " at " << t << " s";
            EXPECT_GE(r.yMin(), screen.yMin()) << panel << " at " << t << " s";
            world->Advance(0.25f, kFrame);
        }
        EXPECT_LE(RectOf(label).yMax(), RectOf(std::string(panel) + "/HPBar").yMin()) << panel;
        EXPECT_EQ(Find(label)->GetComponent<eng::Text>()->text, "-22");
    }
}

}  // namespace
}  // namespace ironpulse
