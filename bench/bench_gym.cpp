// The gym's game logic without drawing: one frame of every component, and an hour of
// play on the manual clock (income loop running, a tap every 0.3 s, an upgrade whenever
// one is affordable). The hour reports the balances and levels it reaches. And one drawn
// gym frame at 1080 x 1920 on llvmpipe with 8 threads, and the simulator's hour.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>


#include <unordered_set>
#include <vector>

#include "DrawingFrontEnd.h"
#include "FrameTimes.h"
#include "platform/gl/FramePainter.h"
#include "platform/gl/MeshBatcher.h"
#include "platform/gl/TextRenderer.h"
#include "platform/gl/TextureAtlas.h"

#include "app/Game.h"
#include "app/Simulator.h"
#include "data/EnumGame.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/UI.h"
#include "platform/sdl/FrontEnd.h"
#include "gym/PlayerController.h"
#include "gym/GameManager.h"
#include "ui/ItemAds.h"
#include "ui/MouseDownItemAds.h"
#include "ui/PopupItemDialog.h"
#include "ui/PopupItemDiamond.h"
#include "ui/PopupWeightControll.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"
#include "manage/RoomManager.h"
#include "manage/ShopDialog.h"
#include "ui/PopupWeightControll.h"

namespace {

using namespace ironpulse;

struct GymRun {
    std::filesystem::path dir;
    std::unique_ptr<Game> game;

    // `before` writes what the save holds before the gym opens (which client, say).
    explicit GymRun(const char* name, const char* ads = "fill", const std::function<void(eng::World&)>& before = {})
        : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        AppSettings s;
        s.ads = ads;
        s.headless = true;
        s.dataDir = dir.string();
        s.testConfig = true;
        game = std::make_unique<Game>(s);
        eng::World& w = game->world();
        w.log.SetEcho(false);
        w.log.SetKeepLines(2000);
        // A returning boy with a full tank, so the hour is spent training.
        w.prefs().SetInt("FirtOpen", 1);
        w.prefs().SetFloat("_FillWaterMaleScrawny", 45.f);
        w.prefs().SetFloat("_StaminaMaleScrawny", 100.f);
        if (before) before(w);
        for (int i = 0; i < 60 * 10 && w.scenes.GetActiveScene()->buildIndex != kSceneGym; ++i) game->Step(1.f / 60);
        for (int i = 0; i < 60; ++i) game->Step(1.f / 60);
    }
    ~GymRun() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
};

// The simulated player's hands: a tap on the client, and every upgrade it can pay for.
void TapTheClient(eng::World& w) {
    auto* pc = PlayerController::Instance.get();
    auto* cam = eng::Camera::main();
    if (!pc || !cam) return;
    const eng::Vector3 p = cam->WorldToScreenPoint(pc->transform().position() + eng::Vector3{0, 1, 0});
    w.input.QueuePointerDown({p.x, p.y});
    w.input.QueuePointerUp({p.x, p.y});
}

void BuyAffordableUpgrades(UIController& ui) {
    if (!ui.upgradePanel) return;
    const UpgradePanel& panel = *ui.upgradePanel;
    if (panel.btnUpgrateSpeed && panel.btnUpgrateSpeed->interactable) ui.btnSpeedUpdate();
    if (panel.btnUpgrateWeight && panel.btnUpgrateWeight->interactable) ui.btnWeightUpdate();
}

void BM_GymFrame(benchmark::State& state) {
    GymRun run("ironpulse-bench-gym-frame");
    for (auto _ : state) run.game->Step(1.f / 60);
}
BENCHMARK(BM_GymFrame)->Unit(benchmark::kMicrosecond);

// One drawn frame of the gym at the full 1080 x 1920 canvas: the world (room, character)
// and the HUD, on the headless renderer, timed until the GPU is done. Game logic runs
// between frames but is not timed; the median and 90th percentile of the frames are the
// figures to read (Mesa's thread count is pinned, it changes everything several times over).
// Argument shadow_map: 1 the light's soft shadow map, 0 the blob under the figure.
void BM_GymDrawnFrame(benchmark::State& state) {
    auto fe = DrawingFrontEnd(state);
    if (!fe) return;
    GymRun run("ironpulse-bench-gym-draw");
    if (eng::Light* sun = eng::Light::main())
        sun->shadows = state.range(0) ? eng::LightShadows::Soft : eng::LightShadows::None;
    fe->Render(run.game->world());
    fe->Finish();
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        run.game->Step(1.f / 60);
        state.ResumeTiming();
        times.Time([&] {
            fe->Render(run.game->world());
            fe->Finish();
        });
    }
    times.Report(state);
    const auto stats = fe->lastFrame();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["shadow_casters"] = static_cast<double>(stats.shadowCasters);
    state.counters["shadow_triangles"] = static_cast<double>(stats.shadowTriangles);
    state.SetLabel(fe->rendererName());
}
BENCHMARK(BM_GymDrawnFrame)->ArgName("shadow_map")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(240);

// The renderer's CPU work on the gym frame: the scene walk, bone palettes and blob shadows of
// the 3D world, the alike pieces sorted into merged draws (their buffers made only when they
// change), and the HUD batched into atlas quads; everything before the GL driver.
void BM_GymRendererCpu(benchmark::State& state) {
    {
        GymRun run("ironpulse-bench-gym-cpu");
        eng::gl::TextureAtlas atlas;
        eng::gl::FontLibrary fonts("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        std::unordered_set<std::string> warned;
        eng::gl::FramePainter painter(atlas, fonts, warned);
        eng::gl::FrameData frame;
        eng::gl::MeshBatcher batcher;
        std::uint64_t frames = 0;
        painter.Paint(run.game->world(), 1.f, frame);
        for (auto _ : state) {
            state.PauseTiming();
            run.game->Step(1.f / 60);
            state.ResumeTiming();
            painter.Paint(run.game->world(), 1.f, frame);
            batcher.Group(frame.meshes, ++frames);
            atlas.TakeUploads();
            benchmark::DoNotOptimize(frame.ui.vertices().data());
        }
        state.counters["mesh_items"] = static_cast<double>(frame.meshes.count);
        state.counters["merged_draws"] = static_cast<double>(batcher.surfaces().size());
        state.counters["palettes"] = static_cast<double>(frame.meshes.palettes.size() / eng::gl::MeshFrame::kPaletteBones);
    }
}
BENCHMARK(BM_GymRendererCpu)->Unit(benchmark::kMicrosecond);

// One hour in steps of `step` seconds of game time.
void BM_GymHour(benchmark::State& state) {
    const float step = 1.f / static_cast<float>(state.range(0));
    double money = 0, levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GymRun run("ironpulse-bench-gym-hour");
        eng::World& w = run.game->world();
        state.ResumeTiming();
        double sinceTap = 0;
        for (double t = 0; t < 3600.0; t += step) {
            sinceTap += step;
            if (sinceTap >= 0.3) {
                sinceTap = 0;
                TapTheClient(w);
            }
            if (auto* ui = UIController::Instance.get()) BuyAffordableUpgrades(*ui);
            run.game->Step(step);
        }
        money = PlayerPrefsSave::GetMoneyCurent(EnumGame::Gender::MaleScrawny);
        levels = w.prefs().GetInt("LevelSpeedExcerciseMaleScrawnyArm", 0) +
                 w.prefs().GetInt("LevelWeightExcerciseMaleScrawnyArm", 0);
    }
    state.counters["coins"] = money;
    state.counters["arm_speed_plus_weight"] = levels;
}
BENCHMARK(BM_GymHour)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// The idle loop's share of a frame: every bar loop (stamina, water, day), a double-money
// boost with its countdown and the fly-in loop with an item crossing, on top of the gym. The
// run covers far more game time than a boost or a tank of water lasts: both are renewed as
// they run out (a rare step, inside the timing), so every timed frame has them running.
void BM_GymFrameIdleLoops(benchmark::State& state) {
    GymRun run("ironpulse-bench-gym-idle-frame");
    UIController* ui = UIController::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    if (!ui || !ui->itemAds || !gm) {
        state.SkipWithError("no HUD");
        return;
    }
    for (int i = 0; i < 60 * 11; ++i) run.game->Step(1.f / 60);  // the first fly-in item is under way
    double boosted = 0, training = 0, frames = 0;
    for (auto _ : state) {
        if (!ui->itemAds->boostCountdownShowing()) ui->UseItemAds(EnumGame::TypeRewardVideoAd::ItemX2MoneyPlay);
        if (!gm->_isPracticing) ui->FullWater();
        run.game->Step(1.f / 60);
        boosted += ui->itemAds->boostCountdownShowing() ? 1 : 0;
        training += gm->_isPracticing ? 1 : 0;
        ++frames;
    }
    state.counters["boost_share"] = frames > 0 ? boosted / frames : 0;      // frames with the countdown shown
    state.counters["training_share"] = frames > 0 ? training / frames : 0;  // frames with water, bars running
}
BENCHMARK(BM_GymFrameIdleLoops)->Unit(benchmark::kMicrosecond);

// An hour of the whole idle loop in 1/60 s steps on the real save store: taps every 0.3 s, an
// upgrade whenever one is affordable, water bought whenever it runs out, stamina refilled when
// it cools down, every full day collected, every fly-in item taken for diamonds (a diamond offer,
// which needs a video, closed) and every weight milestone's reward collected (these popups cover
// the client until then). Reports the balances.
void BM_GymIdleHour(benchmark::State& state) {
    double coins = 0, diamonds = 0, water = 0, day = 0, taken = 0, refills = 0, bought = 0, milestones = 0,
           levels = 0, tapCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GymRun run("ironpulse-bench-gym-idle-hour", "nofill");
        eng::World& w = run.game->world();
        const auto g = EnumGame::Gender::MaleScrawny;
        PlayerPrefsSave::SetDiamondCurent(g, 100000);
        const int diamondsAtStart = PlayerPrefsSave::GetDiamondCurent(g);
        taken = refills = bought = milestones = 0;
        state.ResumeTiming();
        double sinceTap = 0;
        for (double t = 0; t < 3600.0; t += 1.0 / 60) {
            sinceTap += 1.0 / 60;
            if (sinceTap >= 0.3) {
                sinceTap = 0;
                TapTheClient(w);
            }
            UIController* ui = UIController::Instance.get();
            GameManager* gm = GameManager::Instance.get();
            if (ui && gm) {
                BuyAffordableUpgrades(*ui);
                ResourceBars& bars = *ui->resourceBars;
                if (!gm->_isPracticing) {
                    ui->btnBuyWaterClick();
                    ++bought;
                    if (bars.popupWater) bars.popupWater->SetActive(false);
                }
                if (bars._isShowAdsStamina) {
                    ui->FullStamina();
                    ++refills;
                }
                // Like a player, tap the collect button only once the item popup has closed:
                // tapping it again while "no thanks" closes the popup reopens it, the closing
                // routine that pays the day never ends, and every tap logs another event.
                ItemAds* dayAds = ui->itemAds.get();
                const bool popupShown =
                    dayAds && dayAds->popupItemDialog && dayAds->popupItemDialog->gameObject()->activeSelf();
                if (bars.objRecice && bars.objRecice->activeInHierarchy() && !popupShown) {
                    ui->btnReceiveDayGameClick();
                    if (ItemAds* ads = dayAds; ads && ads->popupItemDialog) {
                        ads->ShowPopupItem(EnumGame::TypeRewardVideoAd::X5MoneyDay);
                        ads->popupItemDialog->btnNothankClick();
                    }
                }
                // A diamond item flying over the client takes the tap meant for it and opens its
                // offer; with no video to watch, the player closes it.
                if (PopupItemDiamond* offer = PopupItemDiamond::Instance.get();
                    offer && offer->gameObject()->activeInHierarchy())
                    offer->OnClose();
                if (PopupWeightControll* weight = ui->popupWeightControll.get();
                    weight && weight->isShow && weight->rewardPending()) {
                    weight->OnClickCollect();
                    ++milestones;
                }
                if (ItemAds* ads = ui->itemAds.get(); ads && ads->tfGroupItem)
                    for (int i = 0; i < ads->tfGroupItem->childCount(); ++i) {
                        eng::GameObject* item = ads->tfGroupItem->GetChild(i);
                        if (!item->activeSelf()) continue;  // a pooled item waiting for its next flight
                        auto* fly = item->GetComponent<MouseDownItemAds>();
                        if (!fly || fly->typePopupItem == EnumGame::TypeRewardVideoAd::RewardDiamond) continue;
                        const auto kind = fly->typePopupItem;
                        fly->itemClick();
                        ads->ShowPopupItem(kind);
                        ads->popupItemDialog->btnDiamondClick();
                        ++taken;
                    }
            }
            run.game->Step(1.f / 60);
        }
        coins = PlayerPrefsSave::GetMoneyCurent(g);
        diamonds = diamondsAtStart - PlayerPrefsSave::GetDiamondCurent(g);
        water = PlayerPrefsSave::_GetWater(g);
        day = PlayerPrefsSave::_GetDayGame(g);
        tapCount = PlayerPrefsSave::GetMissionAchi(1);  // the tap achievement's counter, fed by every tap
        levels = 0;
        for (auto t : {EnumGame::TypeExercise::Arm, EnumGame::TypeExercise::Leg, EnumGame::TypeExercise::Body})
            levels += PlayerPrefsSave::GetLevelSpeedExcercise(g, t) + PlayerPrefsSave::GetLevelWeightExcercise(g, t);
    }
    state.counters["coins"] = coins;
    state.counters["diamonds_spent"] = diamonds;
    state.counters["water_left"] = water;
    state.counters["day"] = day;
    state.counters["days_collected"] = day - 1;  // the first day is day 1
    state.counters["levels"] = levels;            // speed and weight levels of the three body areas
    state.counters["weight_rewards"] = milestones;
    state.counters["items_taken"] = taken;
    state.counters["stamina_refills"] = refills;
    state.counters["water_purchases"] = bought;
    state.counters["achievement_taps"] = tapCount;
}
BENCHMARK(BM_GymIdleHour)->Unit(benchmark::kMillisecond)->Iterations(1);

// One UI raycast at the client, the query every tap makes twice, over the gym's whole UI.
// Arg 1 evicts the caches before each query (a tap comes 18 frames after the last one,
// and the frames between push the UI tree out); arg 0 runs it warm.
void BM_GymTapRaycast(benchmark::State& state) {
    GymRun run("ironpulse-bench-gym-raycast");
    eng::World& w = run.game->world();
    auto* pc = PlayerController::Instance.get();
    auto* cam = eng::Camera::main();
    if (!pc || !cam) {
        state.SkipWithError("no client in the gym");
        return;
    }
    const eng::Vector3 p = cam->WorldToScreenPoint(pc->transform().position() + eng::Vector3{0, 1, 0});
    std::vector<char> flush(state.range(0) ? 32u << 20 : 0);
    long long hits = 0;
    for (auto _ : state) {
        if (!flush.empty()) {
            state.PauseTiming();
            for (std::size_t i = 0; i < flush.size(); i += 64) flush[i] = static_cast<char>(flush[i] + 1);
            benchmark::ClobberMemory();
            state.ResumeTiming();
        }
        eng::Graphic* hit = w.events().Raycast(w, {p.x, p.y});
        benchmark::DoNotOptimize(hit);
        hits += hit != nullptr;
    }
    state.counters["hit_share"] = state.iterations() > 0 ? static_cast<double>(hits) / state.iterations() : 0;
}
BENCHMARK(BM_GymTapRaycast)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The studio's simulator: an hour of play at 3 taps a second on the built-in tables, start-up
// included (the goal is well under 2 s).
void BM_SimulateHour(benchmark::State& state) {
    SimulateOptions o;
    o.hours = 1;
    o.tapsPerSecond = 3;
    std::size_t events = 0;
    for (auto _ : state) {
        const SimulationRun run = Simulate(o, nullptr, "built-in");
        if (!run.ok) state.SkipWithError(run.error.c_str());
        events = run.events.size();
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_SimulateHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// The weight gallery opened from the HUD button: the page and its eleven figures built,
// shaped and dressed (0.2 s of frames), then closed at once. And one frame of the gym's
// logic while the gallery stands open, to set beside BM_GymFrame (gallery closed).
void BM_WeightGalleryOpen(benchmark::State& state) {
    GymRun run("ironpulse-bench-weight-open");
    for (auto _ : state) {
        UIController::Instance->OnClickButtonWeightProgress();
        for (int i = 0; i < 12; ++i) run.game->Step(1.f / 60);
        PopupWeightControll::Instance->btnCloseClick();
        run.game->Step(1.f / 60);
    }
}
BENCHMARK(BM_WeightGalleryOpen)->Unit(benchmark::kMillisecond);

void BM_GymFrameWeightGalleryOpen(benchmark::State& state) {
    GymRun run("ironpulse-bench-weight-frame");
    UIController::Instance->OnClickButtonWeightProgress();
    for (int i = 0; i < 30; ++i) run.game->Step(1.f / 60);
    for (auto _ : state) run.game->Step(1.f / 60);
}
BENCHMARK(BM_GymFrameWeightGalleryOpen)->Unit(benchmark::kMicrosecond);

// Opening the shop with every row laid out: both tabs built from their templates (five
// accessory cards, six decoration cards on two pages each) and the frame that lays them out,
// the game's logic only. Between iterations the rows are taken down again.
void BM_ShopOpen(benchmark::State& state) {
    GymRun run("ironpulse-bench-shop-open");
    UIController* ui = UIController::Instance.get();
    ShopDialog* shop = ui && ui->panelStore ? ui->panelStore->GetComponent<ShopDialog>() : nullptr;
    if (!shop) {
        state.SkipWithError("no shop");
        return;
    }
    auto takeDown = [&] {
        shop->gameObject()->SetActive(false);
        for (eng::GameObject* content : {shop->tfContenDeco.get(), shop->tfContenAcc.get()})
            for (const auto& page : content->children()) eng::Destroy(page.get());
        shop->listItemDecors.clear();
        shop->listItemAccessories.clear();
        shop->isInstanceItemRoom = shop->isInstanceItemAcc = false;
        run.game->Step(1.f / 60);
    };
    for (auto _ : state) {
        state.PauseTiming();
        takeDown();
        state.ResumeTiming();
        shop->gameObject()->SetActive(true);
        shop->btnAccessoriesClick();
        shop->btnDecorationClick();
        run.game->Step(1.f / 60);
    }
    state.counters["rows"] = static_cast<double>(shop->listItemDecors.size() + shop->listItemAccessories.size());
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);

// A drawn gym frame (shadow map on) in room `room` with all six of its decorations, the boy
// or the girl training, beside the default room as a fresh game shows it (room 0, nothing
// bought), both timed in the same run: the ratio of their medians, and the triangles and draw
// calls (the shadow pass's included) of the decorated room's frame.
void BM_GymDrawnFrameDecorated(benchmark::State& state) {
    auto fe = DrawingFrontEnd(state);
    if (!fe) return;
    const bool girl = state.range(1) != 0;
    GymRun run("ironpulse-bench-gym-rooms", "fill", [&](eng::World& w) {
        w.prefs().SetInt("CharCurent", girl ? 1 : 0);
        w.prefs().SetFloat("_FillWaterFemale", 45.f);
        w.prefs().SetFloat("_StaminaFemale", 100.f);
    });
    RoomManager* rooms = RoomManager::Instance.get();
    const int room = static_cast<int>(state.range(0));
    eng::World& w = run.game->world();
    auto show = [&](int id, bool decorated) {
        for (int k = 0; k < 6; ++k) w.prefs().SetInt("UnlockDeco" + std::to_string(id) + std::to_string(k), decorated);
        rooms->ShowRoom(id);
        run.game->Step(1.f / 60);
    };
    FrameTimes plain, decorated;
    auto frame = [&](FrameTimes& into) {
        state.PauseTiming();
        run.game->Step(1.f / 60);
        state.ResumeTiming();
        into.Time([&] {
            fe->Render(w);
            fe->Finish();
        });
    };
    show(room, true);
    fe->Render(w);
    fe->Finish();
    for (auto _ : state) {
        // Alternating blocks of frames, so both rooms meet the same load on the machine.
        show(0, false);
        for (int i = 0; i < 8; ++i) frame(plain);
        show(room, true);
        for (int i = 0; i < 8; ++i) frame(decorated);
    }
    decorated.Report(state);
    const auto stats = fe->lastFrame();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["shadow_casters"] = static_cast<double>(stats.shadowCasters);
    state.counters["default_median_ms"] = plain.Median();
    state.counters["ratio_to_default"] = decorated.Median() / plain.Median();
}
BENCHMARK(BM_GymDrawnFrameDecorated)
    ->ArgNames({"room", "girl"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
