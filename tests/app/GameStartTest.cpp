// Start-up of a whole game on a data folder: the save store is opened (or a damaged
// one moved aside) and progress set in one run is there in the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "data/RemoteFirebase.h"
#include "gym/GameManager.h"
#include "gym/ItemExercise.h"
#include "gym/PlayerController.h"
#include "engine/UI.h"
#include "manage/CustomerDialog.h"
#include "manage/ItemDatabase.h"
#include "services/SoundController.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace ironpulse {
namespace {

namespace fs = std::filesystem;

// Runs each test on its own data folder, named by process and test, so no save store is shared.
// The game is built headless from these settings.
class GameStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ironpulse-game-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left; an old
        // prefs.db would change the result.
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings.headless = true;
        settings.dataDir = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    AppSettings settings;
};

TEST_F(GameStart, ProgressSetInOneRunIsThereInTheNext) {
    {
        // The inner scope destroys the first game before the second opens the same folder, so the
        // values must come from disk and not from memory.
        Game game(settings);
        game.world().log.SetEcho(false);
        game.world().prefs().SetString("MoneyCurentMaleScrawny", "1234.5");
        game.world().prefs().SetInt("FirtOpen", 1);
    }
    Game again(settings);
    again.world().log.SetEcho(false);
    // The fallbacks here differ from the stored values, so a lost key cannot pass as a saved one.
    EXPECT_EQ(again.world().prefs().GetString("MoneyCurentMaleScrawny", ""), "1234.5");
    EXPECT_EQ(again.world().prefs().GetInt("FirtOpen", 0), 1);
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
}

TEST_F(GameStart, DamagedSaveStoreIsMovedAsideAndAFreshOneStarts) {
    {
        // The scope closes the stream, so the bytes are written out before the game opens the
        // store.
        std::ofstream garbage(dir / "prefs.db", std::ios::binary);
        garbage << "this is not a database, just bytes left by a broken disk";
    }
    // Capturing starts before construction because the store is opened, and the damage reported,
    // while the game is being built.
    testing::internal::CaptureStderr();
    Game game(settings);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("is damaged"), std::string::npos) << errors;

    int movedAside = 0;
    // Finding the text at position 0 is a prefix test; the rest of the name is left open. Exactly
    // one such file is expected.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) ++movedAside;
    EXPECT_EQ(movedAside, 1);

    // The fresh store works and the game still reaches the gym.
    game.world().prefs().SetInt("FirtOpen", 0);
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(game.world().prefs().GetInt("FirtOpen", 7), 0);
    // Allows at most 540 frames, or 9 s of game time, and stops as soon as the gym is active. The
    // check after the loop fails if the limit ran out first.
    for (int i = 0; i < 60 * 9 && game.world().scenes.GetActiveScene()->buildIndex != kSceneGym; ++i)
        game.Step(1.f / 60);
    EXPECT_EQ(game.world().scenes.GetActiveScene()->buildIndex, kSceneGym);
}

TEST_F(GameStart, GymManagersReadNullOnceTheGymIsUnloaded) {
    {
        // A returning player, so the HUD builds its exercise list and selects an item.
        Game first(settings);
        first.world().log.SetEcho(false);
        first.world().prefs().SetInt("FirtOpen", 1);
    }
    Game game(settings);
    eng::World& w = game.world();
    w.log.SetEcho(false);
    for (int i = 0; i < 60 * 9 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game.Step(1.f / 60);
    for (int i = 0; i < 30; ++i) game.Step(1.f / 60);
    ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
    EXPECT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_NE(UIController::Instance.get(), nullptr);
    EXPECT_NE(PlayerController::Instance.get(), nullptr);
    EXPECT_NE(TutorialManager::Instance.get(), nullptr);
    EXPECT_NE(ItemDatabase::instance.get(), nullptr);
    EXPECT_NE(OpenDialogSequentially::instance.get(), nullptr);
    EXPECT_NE(ExerciseSelection::itemExerciseSelect.get(), nullptr);

    w.scenes.LoadScene(kSceneFight);
    game.Step(1.f / 60);
    ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneFight);
    EXPECT_EQ(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(UIController::Instance.get(), nullptr);
    EXPECT_EQ(PlayerController::Instance.get(), nullptr);
    EXPECT_EQ(TutorialManager::Instance.get(), nullptr);
    // The fight dresses its fighters from a catalogue of its own.
    ASSERT_NE(ItemDatabase::instance.get(), nullptr);
    EXPECT_EQ(ItemDatabase::instance->gameObject()->scene()->buildIndex, kSceneFight);
    EXPECT_EQ(OpenDialogSequentially::instance.get(), nullptr);
    EXPECT_EQ(ExerciseSelection::itemExerciseSelect.get(), nullptr);
    // What lives for the whole run is still there.
    EXPECT_NE(RemoteFirebase::Instance.get(), nullptr);
    EXPECT_NE(SoundController::Instance.get(), nullptr);
}

// From the choice to the trained client's gym: whenever any of the HUD can be seen (the fade
// between the scenes not wholly black), its coin counter shows the client's coins, never a
// blank 0, and its coin icon is there.
TEST_F(GameStart, NoFrameShowsABlankHudBetweenTheChoiceAndTheGym) {
    settings.testConfig = true;
    Game game(settings);
    eng::World& w = game.world();
    w.log.SetEcho(false);
    auto step = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game.Step(1.f / 60);
    };
    for (int i = 0; i < 60 * 12 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game.Step(1.f / 60);
    step(1.f);
    ASSERT_NE(TutorialManager::Instance.get(), nullptr);
    TutorialManager::Instance->OnClickTutWelcome();
    step(1.f);
    std::vector<CustomerDialog*> dialogs = eng::FindObjectsOfType<CustomerDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->btnChooseCharClick(1);
    dialogs[0]->btnOkChooseCharClick();
    int seen = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        game.Step(1.f / 60);
        eng::Scene* scene = w.scenes.GetActiveScene();
        eng::GameObject* fade = scene->Find("Canvas/panelFadeEffect");
        eng::GameObject* money = scene->Find("Canvas/HUD/TopBar/MoneyBar/txtMoney");
        if (!fade || !money) continue;
        const eng::Image* black = fade->GetComponent<eng::Image>();
        if (fade->activeInHierarchy() && black && black->color.a >= 0.99f) continue;  // nothing shows yet
        if (!money->activeInHierarchy()) continue;
        ++seen;
        EXPECT_EQ(money->GetComponent<eng::Text>()->text, "1.2K") << "frame " << frame;
        const eng::GameObject* icon = scene->Find("Canvas/HUD/TopBar/MoneyBar/IconMoney");
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->GetComponent<eng::Image>()->sprite.empty()) << "frame " << frame;
    }
    EXPECT_GT(seen, 30) << "the gym never came up";
}

}  // namespace
}  // namespace ironpulse
