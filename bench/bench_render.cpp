// The renderer on Mesa's llvmpipe (8 threads, pinned): a UI-heavy frame at the full
// 1080 x 1920 canvas (60 pictures, 25 labels, a painted room), the CPU half alone (scene
// walk and batching, no GL), reading a frame back for a screenshot, and the time from
// creating a window to its first drawn frame.
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/gl/FramePainter.h"
#include "platform/gl/TextRenderer.h"
#include "platform/gl/TextureAtlas.h"
#include "platform/sdl/FrontEnd.h"

using namespace eng;
using eng::sdl::FrontEnd;

namespace {

// llvmpipe's speed follows its thread count: pin it before the first context is made.
const bool kPinned = [] {
    setenv("LP_NUM_THREADS", "8", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// A room of floor tiles, a wall and a stick figure: a few hundred triangles.
class BenchRoom : public Behaviour<BenchRoom, WorldDrawable> {
public:
    void Draw(DrawList& d) const override {
        for (int x = -6; x < 6; ++x)
            for (int z = 0; z < 8; ++z) {
                const Color c = ((x + z) & 1) ? Color::Hex(0x8C5A3C) : Color::Hex(0x7A4C31);
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                d.Quad({fx, 0, fz}, {fx + 1, 0, fz}, {fx + 1, 0, fz + 1}, {fx, 0, fz + 1}, c);
            }
        d.GradientQuad({-6, 0, 8}, {6, 0, 8}, {6, 6, 8}, {-6, 6, 8}, Color::Hex(0x3E5C9A), Color::Hex(0x2B3A67));
        d.SetDepthAnchor({0, 1, 3});
        d.Capsule({-0.3f, 0, 3}, {-0.2f, 1, 3}, 0.12f, Color::Hex(0x2D3142));
        d.Capsule({0.3f, 0, 3}, {0.2f, 1, 3}, 0.12f, Color::Hex(0x2D3142));
        d.Capsule({0, 1, 3}, {0, 1.8f, 3}, 0.3f, Color::Hex(0xE94F37));
        d.Capsule({-0.35f, 1.7f, 3}, {-0.8f, 1.2f, 3}, 0.1f, Color::Hex(0xF2C9A0));
        d.Capsule({0.35f, 1.7f, 3}, {0.8f, 2.2f, 3}, 0.1f, Color::Hex(0xF2C9A0));
        d.Disc({0, 2.2f, 3}, 0.25f, Color::Hex(0xF2C9A0));
    }
};

GameObject* Box(GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create("Box", parent);
    g->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, size, pos);
    return g;
}

struct BenchScene {
    World world;
    std::vector<Text*> labels;
    int frame = 0;
    BenchScene() {
        world.log.SetEcho(false);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform.localPosition = {0, 2.5f, -3};
        cam->transform.localEulerAngles = {15, 0, 0};
        GameObject::Create("Room")->AddComponent<BenchRoom>();

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        static const char* sprites[] = {"roundrect", "icon_coin", "pill", "icon_diamond", "", "circle",
                                        "icon_star", "bar", "icon_lock", "gradient"};
        for (int i = 0; i < 60; ++i) {
            GameObject* g = Box(canvas, {90.f + static_cast<float>(i % 6) * 180.f, 200.f + static_cast<float>(i / 6) * 160.f},
                                {160, 140});
            auto* img = g->AddComponent<Image>();
            img->sprite = sprites[i % 10];
            img->color = i % 3 ? Color::white() : Color::Hex(0x35C759);
            img->cornerRadius = 20;
            if (img->sprite == "bar") {
                img->type = ImageType::Filled;
                img->fillAmount = 0.6f;
            }
        }
        for (int i = 0; i < 25; ++i) {
            GameObject* g = Box(canvas, {190.f + static_cast<float>(i % 3) * 350.f, 120.f + static_cast<float>(i / 3) * 210.f},
                                {320, 70});
            auto* t = g->AddComponent<Text>();
            t->text = "Level " + std::to_string(i + 1);
            t->fontSize = 44;
            t->bold = i % 2 == 0;
            t->outline = i % 4 == 0;
            labels.push_back(t);
        }
    }
    // A counter ticking on five labels: new text every frame.
    void Tick() {
        for (int i = 0; i < 5; ++i) labels[static_cast<std::size_t>(i)]->text = std::to_string(1000 + frame * 7 + i);
        ++frame;
    }
};

std::unique_ptr<FrontEnd> MakeHeadless(std::string* why) {
    FrontEnd::Options o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.probeAudio = false;
    return FrontEnd::Create(o, why);
}

void Report(benchmark::State& state, FrontEnd& fe) {
    const FrontEnd::Stats s = fe.lastFrame();
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["draw_calls"] = static_cast<double>(s.drawCalls);
    state.SetLabel(fe.rendererName());
}

// Painting and drawing one frame, timed until the GPU is done with it.
void BM_Frame(benchmark::State& state) {
    BenchScene scene;
    std::string why;
    auto fe = MakeHeadless(&why);
    if (!fe) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    const bool changing = state.range(0) != 0;
    fe->Render(scene.world);  // pictures rasterised once, as in a running game
    fe->Finish();
    for (auto _ : state) {
        if (changing) scene.Tick();
        fe->Render(scene.world);
        fe->Finish();
    }
    Report(state, *fe);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgName("changingLabels")->Unit(benchmark::kMillisecond);

// The renderer's CPU work alone: walking the scene, tessellating the world, batching the UI.
void BM_PaintCpu(benchmark::State& state) {
    BenchScene scene;
    if (TTF_Init() != 0) {
        state.SkipWithError("SDL_ttf does not start");
        return;
    }
    {
        gl::TextureAtlas atlas;
        gl::FontLibrary fonts("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        std::unordered_set<std::string> warned;
        gl::FramePainter painter(atlas, fonts, warned);
        gl::FrameData frame;
        const bool changing = state.range(0) != 0;
        painter.Paint(scene.world, 1.f, frame);
        for (auto _ : state) {
            if (changing) scene.Tick();
            painter.Paint(scene.world, 1.f, frame);
            atlas.TakeUploads();  // what the GL side would take
            benchmark::DoNotOptimize(frame.ui.vertices().data());
        }
        state.counters["triangles"] = static_cast<double>(frame.triangles());
    }
    TTF_Quit();
}
BENCHMARK(BM_PaintCpu)->Arg(0)->Arg(1)->ArgName("changingLabels")->Unit(benchmark::kMicrosecond);

// Reading a drawn 1080 x 1920 frame back from the renderer's own RGBA8 framebuffer.
void BM_Readback(benchmark::State& state) {
    BenchScene scene;
    std::string why;
    auto fe = MakeHeadless(&why);
    if (!fe) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        state.PauseTiming();
        fe->Render(scene.world);
        fe->Finish();
        state.ResumeTiming();
        fe->ReadBack(rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_Readback)->Unit(benchmark::kMillisecond)->Iterations(100);

// Creating a window with its context and renderer and drawing the first frame (the shader
// cache is warm after the first of these).
void BM_StartToFirstFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        FrontEnd::Options o;
        o.windowWidth = 540;
        o.windowHeight = 960;
        o.probeAudio = false;
        std::string why;
        auto fe = FrontEnd::Create(o, &why);
        if (!fe) {
            state.SkipWithError(("no OpenGL window: " + why).c_str());
            return;
        }
        fe->Render(scene.world);
        fe->Finish();
        state.PauseTiming();
        fe.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
