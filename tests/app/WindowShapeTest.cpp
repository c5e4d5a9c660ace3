// Windows of other shapes: the game lays its HUD out on a canvas of the window's shape, so the
// top bar sits at the top edge, the upgrade panel and exercise list at the bottom, the side
// buttons at the sides, and nothing that shows runs off the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Settings.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/Camera.h"
#include "gym/BaseCharacter.h"
#include "gym/CameraFraming.h"
#include "gym/GameManager.h"

namespace ironpulse {
namespace {

eng::Rect RectOf(eng::World& w, const char* path) {
    eng::GameObject* g = w.scenes.GetActiveScene()->Find(path);
    EXPECT_NE(g, nullptr) << path;
    auto* rt = g ? g->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->WorldRect() : eng::Rect{};
}

TEST(WindowShape, SizeIsReadAsWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"1536x2048", true, 1536, 2048}, {"1x1", true, 1, 1},       {"1080", false, 0, 0},
        {"1080x", false, 0, 0},          {"0x1920", false, 0, 0},   {"-5x100", false, 0, 0},
        {"100x100x", false, 0, 0},       {"20000x100", false, 0, 0}, {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

// The start canvas (0 x 0: no window size given), a 9:20 phone and a 3:4 tablet.
constexpr std::pair<int, int> kShapes[] = {{0, 0}, {1080, 2400}, {1536, 2048}};

// A press at screen point p and its release a frame later, then `after` frames more for
// what the tap sets going.
void Tap(Game& game, eng::Vector2 p, int after = 1) {
    game.world().input.QueuePointerDown(p);
    game.Step(1.f / 60);
    game.world().input.QueuePointerUp(p);
    for (int i = 0; i < after; ++i) game.Step(1.f / 60);
}

// The game in a window of winW x winH, played on to the gym with its HUD slid in.
std::unique_ptr<Game> GymInWindow(int winW, int winH) {
    AppSettings settings;
    settings.headless = true;
    settings.testConfig = true;
    settings.windowWidth = winW;
    settings.windowHeight = winH;
    GameOverrides memory;
    memory.memoryStore = true;
    auto game = std::make_unique<Game>(settings, memory);
    eng::World& w = game->world();
    w.log.SetEcho(false);
    w.prefs().SetInt("FirtOpen", 1);
    w.prefs().SetInt("isShowTutorial", 0);
    for (int i = 0; i < 60 * 20 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game->Step(1.f / 60);
    EXPECT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
    for (int i = 0; i < 90; ++i) game->Step(1.f / 60);  // the HUD slides in
    return game;
}

// The gym played on to at each window shape, one test run per shape.
class GymAtShape : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        game = GymInWindow(GetParam().first, GetParam().second);
        ASSERT_EQ(game->world().scenes.GetActiveScene()->buildIndex, kSceneGym);
    }
    std::unique_ptr<Game> game;
};

std::string ShapeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    const int winW = info.param.first, winH = info.param.second;
    return winW == 0 ? std::string("StartCanvas") : std::to_string(winW) + "x" + std::to_string(winH);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GymAtShape, ::testing::ValuesIn(kShapes), ShapeName);

TEST_P(GymAtShape, HudTouchesTheEdgesOfTheCanvas) {
    // The canvas rule itself has its own table (CanvasTest); here the HUD follows it.
    const auto [winW, winH] = GetParam();
    eng::World& w = game->world();
    const eng::CanvasSize canvas = eng::CanvasForWindow(winW, winH);
    ASSERT_FLOAT_EQ(w.screenWidth, canvas.width);
    ASSERT_FLOAT_EQ(w.screenHeight, canvas.height);

    const float near = 40;  // the margins the panels keep from the edges
    const eng::Rect top = RectOf(w, "Canvas/HUD/TopBar");
    EXPECT_NEAR(top.yMax(), canvas.height, near);
    EXPECT_NEAR(top.center().x, canvas.width / 2, 1);
    EXPECT_NEAR(RectOf(w, "Canvas/HUD/ExerciseList").yMin(), 0, near);
    EXPECT_GT(RectOf(w, "Canvas/HUD/UpgradePanel").yMin(), RectOf(w, "Canvas/HUD/ExerciseList").yMax() - 1);
    EXPECT_NEAR(RectOf(w, "Canvas/HUD/LeftNav").xMin(), 0, near);
    EXPECT_NEAR(RectOf(w, "Canvas/HUD/RightNav").xMax(), canvas.width, near);

    // The coin banner waits past the edge until it slides in (its own test follows it).
    const eng::GameObject* banner = w.scenes.GetActiveScene()->Find("Canvas/HUD/RightNav/adsRewardCoin");
    auto inBanner = [&](const eng::GameObject* g) {
        for (; g; g = g->parent())
            if (g == banner) return true;
        return false;
    };
    for (eng::Graphic* g : w.scenes.GetActiveScene()->Find("Canvas/HUD")->GetComponentsInChildren<eng::Graphic>()) {
        const eng::RectTransform* rt = g->rectTransform();
        if (!rt || g->EffectiveAlpha() <= 0 || g->color.a <= 0 || inBanner(g->gameObject())) continue;
        const eng::Rect r = rt->WorldRect();
        const std::string name = g->gameObject()->name;
        EXPECT_GE(r.xMin(), -1) << name;
        EXPECT_LE(r.xMax(), canvas.width + 1) << name;
        EXPECT_GE(r.yMin(), -1) << name;
        EXPECT_LE(r.yMax(), canvas.height + 1) << name;
    }
}

// The camera's framing band is the room the HUD leaves: its bottom clears the upgrade panel
// and its top the bars at the top, at every shape (the figure's fit in the band has its own
// tests in CameraFramingTest).
TEST_P(GymAtShape, TheFramingBandLiesBetweenTheUpgradePanelAndTheTopBars) {
    eng::World& w = game->world();
    auto* framing = w.scenes.GetActiveScene()->Find("CameraRig")->GetComponent<CameraFraming>();
    ASSERT_NE(framing, nullptr);
    EXPECT_GE(framing->bandBottom() * w.screenHeight, RectOf(w, "Canvas/HUD/UpgradePanel").yMax());
    for (const char* bar : {"Canvas/HUD/TopBar", "Canvas/HUD/Resources"})
        EXPECT_LE(framing->bandTop() * w.screenHeight, RectOf(w, bar).yMin()) << bar;
    EXPECT_GT(framing->bandTop() - framing->bandBottom(), 0.4f) << "hardly any room left for the client";
    // The boost countdown hangs below the bars while a boost runs: the band's top comes down
    // under it, and goes back up when it hides.
    const float clear = framing->bandTop();
    eng::GameObject* countdown = w.scenes.GetActiveScene()->Find("Canvas/HUD/uiUseItem");
    ASSERT_NE(countdown, nullptr);
    countdown->SetActive(true);
    EXPECT_LE(framing->bandTop() * w.screenHeight, RectOf(w, "Canvas/HUD/uiUseItem").yMin());
    EXPECT_GT(framing->bandTop() - framing->bandBottom(), 0.35f) << "hardly any room left for the client";
    countdown->SetActive(false);
    EXPECT_FLOAT_EQ(framing->bandTop(), clear);
}

// The screen rect of each shown button of the HUD's bars, columns and upgrade panel, its
// caption included.
std::vector<std::pair<std::string, eng::Rect>> HudButtonRects(eng::World& w) {
    std::vector<std::pair<std::string, eng::Rect>> out;
    eng::GameObject* hud = w.scenes.GetActiveScene()->Find("Canvas/HUD");
    for (const char* part : {"TopBar", "Resources", "LeftNav", "GoalsNav", "RightNav", "UpgradePanel"})
        for (eng::Button* b : hud->Find(part)->GetComponentsInChildren<eng::Button>()) {
            eng::Rect r = b->gameObject()->GetComponent<eng::RectTransform>()->WorldRect();
            for (eng::Text* t : b->gameObject()->GetComponentsInChildren<eng::Text>()) {
                const eng::Rect c = t->gameObject()->GetComponent<eng::RectTransform>()->WorldRect();
                const float x0 = std::min(r.xMin(), c.xMin()), y0 = std::min(r.yMin(), c.yMin());
                r = {x0, y0, std::max(r.xMax(), c.xMax()) - x0, std::max(r.yMax(), c.yMax()) - y0};
            }
            out.emplace_back(b->gameObject()->name, r);
        }
    return out;
}

// Payments (a tap on the client, the income) send "+" coin labels to the counter: each
// starts beside the client's face, never over it nor over a button of the HUD or its
// caption, at every shape, quick ones fanning out.
TEST_P(GymAtShape, CoinLabelsStartBesideTheClientsFaceNeverOverIt) {
    eng::World& w = game->world();
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm && gm->baseCharacter && gm->tfEffMoney);
    const auto buttons = HudButtonRects(w);
    ASSERT_GE(buttons.size(), 6u);
    const eng::GameObject* head = nullptr;
    std::vector<const eng::GameObject*> stack{gm->baseCharacter->gameObject()};
    while (!stack.empty() && !head) {
        const eng::GameObject* g = stack.back();
        stack.pop_back();
        if (g->name == "Head") head = g;
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    ASSERT_NE(head, nullptr);
    eng::Camera* cam = eng::Camera::main();
    const eng::Vector3 face = cam->WorldToScreenPoint(head->transform.position() + eng::Vector3{0, 0.1f, 0});
    const float half = std::fabs(cam->WorldToScreenPoint(head->transform.position() + eng::Vector3{0.2f, 0.1f, 0}).x - face.x);
    const eng::Rect faceRect{face.x - half, face.y - half * 1.3f, 2 * half, 2.6f * half};
    int seen = 0;
    for (int tap = 0; tap < 5; ++tap) {  // one in each lane
        std::vector<const eng::GameObject*> flying;  // labels of earlier payments, on their way
        for (const auto& label : gm->tfEffMoney->children())
            if (label->activeSelf()) flying.push_back(label.get());
        gm->ShowTextMoney(25);  // what a tap or the income pays through
        game->Step(1.f / 60);
        for (const auto& label : gm->tfEffMoney->children()) {
            if (!label->activeSelf() || std::find(flying.begin(), flying.end(), label.get()) != flying.end()) continue;
            ++seen;
            const eng::Rect r = label->GetComponent<eng::RectTransform>()->WorldRect();
            EXPECT_FALSE(r.Overlaps(faceRect)) << "a label over the face at tap " << tap;
            for (const auto& [name, button] : buttons)
                EXPECT_FALSE(r.Overlaps(button)) << "a label over " << name << " at tap " << tap;
            for (const eng::GameObject* earlier : flying)
                EXPECT_FALSE(r.Overlaps(earlier->GetComponent<eng::RectTransform>()->WorldRect()))
                    << "a label over an earlier one at tap " << tap;
            // At the face's height, the quick ones lower each (or beside), down to the chest
            // where the buttons leave no room nearer.
            EXPECT_LT(r.center().y - face.y, 50) << "above the client";
            EXPECT_GT(r.center().y - face.y, -500) << "far below the face";
            EXPECT_GE(r.xMin(), -15);  // the label pops to 1.1 times its size as it starts
            EXPECT_LE(r.xMax(), w.screenWidth + 15);
        }
        for (int i = 0; i < 6; ++i) game->Step(1.f / 60);
    }
    EXPECT_GE(seen, 5);
}

// On a tablet the canvas is wider than the exercise list: the first card of the next list
// page lies beside the panel, on the screen. It must take no tap there (nor show, which the
// renderer's mask tests cover); a card of the page shown still does.
TEST(WindowShape, ACardOfTheNextListPageTakesNoTapBesideThePanel) {
    auto game = GymInWindow(1536, 2048);
    eng::World& w = game->world();
    ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
    const std::string content = "Canvas/HUD/ExerciseList/Viewport/Content/";
    eng::GameObject* card = w.scenes.GetActiveScene()->Find(content + "GroupEx1/Item0");
    eng::GameObject* shown = w.scenes.GetActiveScene()->Find(content + "GroupEx0/Item0");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(shown, nullptr);
    const eng::Rect view = RectOf(w, "Canvas/HUD/ExerciseList/Viewport");
    const eng::Rect at = card->GetComponent<eng::RectTransform>()->WorldRect();
    const eng::Vector2 beside{(std::max(at.xMin(), view.xMax()) + std::min(at.xMax(), w.screenWidth)) / 2, at.center().y};
    ASSERT_GT(beside.x, view.xMax()) << "the card lies beside the list";
    ASSERT_LT(beside.x, w.screenWidth) << "and on the screen";

    auto hits = [&](eng::Vector2 p, const eng::GameObject* target) {
        eng::Graphic* hit = w.events().Raycast(w, p);
        for (eng::GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent())
            if (g == target) return true;
        return false;
    };
    EXPECT_FALSE(hits(beside, card));
    EXPECT_TRUE(hits(shown->GetComponent<eng::RectTransform>()->WorldRect().center(), shown));

    int clicks = 0;
    card->GetComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    w.input.QueuePointerDown(beside);
    w.input.QueuePointerUp(beside);
    for (int i = 0; i < 3; ++i) game->Step(1.f / 60);
    EXPECT_EQ(clicks, 0) << "a tap beside the panel pressed a card of the next page";
}


// At every window shape, each button of the bars and the top bar opens its dialog when
// pressed where it is drawn, the full day's collect button too: no button that shows does
// nothing, and none lies under another.
TEST_P(GymAtShape, TheIdleButtonsOpenTheirDialogsWhenPressed) {
    eng::World& w = game->world();
    eng::GameObject* canvas = w.scenes.GetActiveScene()->Find("Canvas");
    auto press = [&](const std::string& path) {
        eng::Vector2 p;
        ASSERT_TRUE(eng::EventSystem::ScreenCenter(canvas->Find(path), p)) << path;
        Tap(*game, p, 3);
    };
    // A fresh save starts without water: its popup comes up and is closed.
    w.prefs().SetFloat("_TimeDayGameMaleScrawny", 45);
    w.prefs().SetFloat("_StaminaMaleScrawny", 50);  // a full bar only says so
    for (int i = 0; i < 120; ++i) game->Step(1.f / 60);  // and the day loop finds the day full
    ASSERT_TRUE(canvas->Find("Popups/PopupWater")->activeSelf());
    press("Popups/PopupWater/Window/btnClose");
    for (int i = 0; i < 30; ++i) game->Step(1.f / 60);
    struct Row { const char* button; const char* dialog; };
    const Row rows[] = {{"HUD/Resources/Water/btnAdsWater", "Popups/PopupWater"},
                        {"HUD/Resources/Stamina/btnStamina", "Popups/PopupStamina"},
                        {"HUD/Resources/Day/objRecice", "Popups/PopupItem"},
                        {"HUD/TopBar/DiamondBar/btnAddDiamond", "Popups/PopupItemDiamond"},
                        {"HUD/LeftNav/btnStatistics", "Popups/PanelBodyScore"},
                        {"HUD/TopBar/btnSetting", "Popups/PanelSetting"}};
    for (const Row& r : rows) {
        eng::GameObject* dialog = canvas->Find(r.dialog);
        ASSERT_NE(dialog, nullptr) << r.dialog;
        ASSERT_FALSE(dialog->activeSelf()) << r.dialog;
        press(r.button);
        EXPECT_TRUE(dialog->activeSelf()) << r.button << " did not open " << r.dialog;
        dialog->SetActive(false);
        game->Step(1.f / 60);
    }
}

// At every window shape a fly-in item crosses the screen between the button columns and the
// upgrade panel, never over a button a player may be about to press, and ends past the right
// edge instead of staying parked on screen.
TEST_P(GymAtShape, AFlyInItemCrossesClearOfTheButtonsAndLeavesTheScreen) {
    eng::World& w = game->world();
    eng::GameObject* hud = w.scenes.GetActiveScene()->Find("Canvas/HUD");
    auto flying = [&]() -> eng::GameObject* {
        for (const auto& item : hud->Find("GroupItem")->children())
            if (item->activeSelf()) return item.get();
        return nullptr;
    };
    for (int i = 0; i < 60 * 12 && !flying(); ++i) game->Step(1.f / 60);
    eng::GameObject* item = flying();
    ASSERT_NE(item, nullptr) << "no item came";
    std::vector<eng::Button*> buttons;
    for (const char* part : {"TopBar", "Resources", "LeftNav", "RightNav", "UpgradePanel", "ExerciseList/Header"})
        for (eng::Button* b : hud->Find(part)->GetComponentsInChildren<eng::Button>()) buttons.push_back(b);
    bool onScreen = false;
    for (int f = 0; f < 60 * 21; f += 6) {
        for (int i = 0; i < 6; ++i) game->Step(1.f / 60);
        const eng::Rect at = item->GetComponent<eng::RectTransform>()->WorldRect();
        onScreen = onScreen || (at.xMin() > 0 && at.xMax() < w.screenWidth);
        for (eng::Button* b : buttons) {
            if (!b->gameObject()->activeInHierarchy()) continue;
            const eng::Rect r = b->GetComponent<eng::RectTransform>()->WorldRect();
            const bool overlap = at.xMin() < r.xMax() && r.xMin() < at.xMax() && at.yMin() < r.yMax() && r.yMin() < at.yMax();
            EXPECT_FALSE(overlap) << b->gameObject()->name << " at " << f / 60.f << " s";
        }
    }
    EXPECT_TRUE(onScreen);
    EXPECT_GE(item->GetComponent<eng::RectTransform>()->WorldRect().xMin(), w.screenWidth) << "parked on screen";
}

// The coins-for-a-video banner waits past the right edge, slides wholly onto the screen now
// and then, and after its video has paid slides wholly off again, to come back later: never
// left half on the screen.
TEST(WindowShape, TheCoinBannerSlidesWhollyInAndOut) {
    const std::pair<int, int> windows[] = {{0, 0}, {1536, 2048}};
    for (auto [winW, winH] : windows) {
        SCOPED_TRACE(std::to_string(winW) + "x" + std::to_string(winH));
        auto game = GymInWindow(winW, winH);
        eng::World& w = game->world();
        ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneGym);
        eng::GameObject* canvas = w.scenes.GetActiveScene()->Find("Canvas");
        eng::GameObject* coins = canvas->Find("HUD/RightNav/adsRewardCoin");
        // A fresh save starts without water: its popup comes up first, and is closed.
        for (int i = 0; i < 120; ++i) game->Step(1.f / 60);
        eng::Vector2 p;
        ASSERT_TRUE(eng::EventSystem::ScreenCenter(canvas->Find("Popups/PopupWater/Window/btnClose"), p));
        Tap(*game, p);
        ASSERT_TRUE(coins && coins->activeInHierarchy());
        auto rect = [&] { return coins->GetComponent<eng::RectTransform>()->WorldRect(); };
        auto seconds = [&](float s) {
            for (int i = 0; i < static_cast<int>(s * 60); ++i) game->Step(1.f / 60);
        };
        auto onScreen = [&] { return rect().xMin() >= 0 && rect().xMax() <= w.screenWidth; };
        auto offScreen = [&] { return rect().xMin() >= w.screenWidth; };
        EXPECT_TRUE(offScreen());
        float waited = 0;
        while (!onScreen() && waited < 20) {
            seconds(0.5f);
            waited += 0.5f;
        }
        ASSERT_TRUE(onScreen()) << "the banner never came in";
        seconds(1);  // it rests in its place, off the weight button
        EXPECT_TRUE(onScreen());
        for (const auto& other : canvas->Find("HUD/RightNav")->children())
            if (other.get() != coins && other->activeSelf()) {
                const eng::Rect r = other->GetComponent<eng::RectTransform>()->WorldRect();
                EXPECT_TRUE(r.yMax() <= rect().yMin() || r.yMin() >= rect().yMax()) << other->name;
            }

        // Watched to the end: the coins come and the banner goes wholly off.
        Tap(*game, rect().center());
        eng::GameObject* video = nullptr;
        for (int i = 0; i < 600 && !(video && video->activeInHierarchy()); ++i) {
            game->Step(1.f / 60);
            video = w.FindByPath("AdsOverlay/Video");
        }
        ASSERT_TRUE(video && video->activeInHierarchy()) << "no video played";
        const std::string before = w.prefs().GetString("MoneyCurentMaleScrawny", "");
        seconds(8);
        eng::GameObject* close = w.FindByPath("AdsOverlay/Video/btnClose");
        ASSERT_TRUE(close);
        ASSERT_TRUE(eng::EventSystem::ScreenCenter(close, p));
        Tap(*game, p);
        seconds(2);
        EXPECT_NE(w.prefs().GetString("MoneyCurentMaleScrawny", ""), before) << "the video paid nothing";
        EXPECT_TRUE(offScreen());
        waited = 0;  // it comes back when its loop brings it in again: within a stay and a pause
        while (!onScreen() && waited < 45) {
            seconds(0.5f);
            waited += 0.5f;
        }
        EXPECT_TRUE(onScreen()) << "the banner never came back";
    }
}

}  // namespace
}  // namespace ironpulse
