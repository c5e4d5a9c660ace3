// Every sprite name the game shows is one the front end can draw: a shape of its own, a
// picture of the game's art, or a HUD look that a skin draws in the image's place. A
// misspelt name would otherwise show as the magenta placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "art/icons/GameIcons.h"
#include "engine/Picture.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/Exercise.h"
#include "platform/raster/SpriteShapes.h"
#include "scenes/Scenes.h"
#include "scenes/hud/HudArt.h"

namespace ironpulse {
namespace {

namespace fs = std::filesystem;

bool Drawable(const std::string& name, const eng::PictureLibrary& pictures) {
    return eng::raster::LookupSprite(name, pictures).known || hud::FindLook(name) != nullptr;
}

std::string Problems(const std::set<std::string>& names, const eng::PictureLibrary& pictures) {
    std::string out;
    for (const auto& n : names)
        if (!Drawable(n, pictures)) out += " \"" + n + "\"";
    return out;
}

// The live scenes: every image and every exercise's icon, active or not.
TEST(SpriteNames, EveryImageOfTheScenesCanBeDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("ironpulse-sprites-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    AppSettings s;
    s.headless = true;
    s.testConfig = true;
    s.dataDir = dir.string();
    std::set<std::string> names, exerciseIcons;
    {
        Game game(s);
        eng::World& w = game.world();
        w.log.SetEcho(false);
        w.prefs().SetInt("FirtOpen", 1);
        auto collect = [&] {
            w.ForEachComponent(
                [&](eng::Component& c) {
                    if (auto* img = dynamic_cast<eng::Image*>(&c)) names.insert(img->sprite);
                    if (auto* ex = dynamic_cast<Exercise*>(&c)) {
                        exerciseIcons.insert(ex->_spIcon);
                        exerciseIcons.insert(ex->_spIconUnlock);
                    }
                },
                true);
        };
        collect();  // the loading scene
        for (int i = 0; i < 60 * 12 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game.Step(1.f / 60);
        ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
        game.Step(1.f / 60);
        collect();
        EXPECT_GT(names.size(), 10u);
        // Both clients stand in the gym: fifteen exercises each, squat and lunges shared.
        EXPECT_EQ(exerciseIcons.size(), 28u) << "each exercise has an icon of its own";
        EXPECT_EQ(Problems(names, w.pictures), "") << "sprites the front end cannot draw";
        for (const auto& n : exerciseIcons) EXPECT_TRUE(w.pictures.Find(n)) << "no picture for the exercise icon " << n;
    }
    fs::remove_all(dir);
}

// Names written in the scene builders, also those only shown later (a locked button, a
// full tank): every quoted sprite-like name must resolve.
TEST(SpriteNamesInSource, EveryNameTheBuildersWriteCanBeDrawn) {
    eng::PictureLibrary pictures;
    art::AddGameIcons(pictures);
    const fs::path root = fs::path(IRONPULSE_SOURCE_DIR) / "src";
    const std::regex quoted("\"((?:icon|portrait|hud)_[A-Za-z0-9_]+|logo|glow|ring|circle|roundrect|pill|bar|gradient)\"");
    std::set<std::string> names;
    int files = 0;
    for (const char* folder : {"scenes", "ui", "gym", "widgets", "manage", "services", "data"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string text = ss.str();
            ++files;
            for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
        }
    ASSERT_GT(files, 20);
    EXPECT_GT(names.size(), 20u);
    EXPECT_EQ(Problems(names, pictures), "");
}

TEST(SpriteNamesInSource, AMisspeltNameIsCaught) {
    eng::PictureLibrary pictures;
    art::AddGameIcons(pictures);
    EXPECT_EQ(Problems({"icon_coin", "roundrect", "hud_btn_lock"}, pictures), "");
    EXPECT_EQ(Problems({"icon_cion"}, pictures), " \"icon_cion\"");
}

}  // namespace
}  // namespace ironpulse
