// Drawing cost of a UI-heavy frame (60 images, 25 labels, ~400 world triangles) at the
// full 1080 x 1920 canvas: SDL's software renderer on a surface, and SDL's OpenGL renderer
// under the offscreen video driver when it can be made; and the time from creating the
// front end to the first drawn frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/sdl/FrontEnd.h"

using namespace eng;
using eng::sdl::FrontEnd;

namespace {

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
};

std::unique_ptr<FrontEnd> MakeHeadless() {
    FrontEnd::Options o;
    o.headless = true;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    return FrontEnd::Create(o, nullptr);
}

std::unique_ptr<FrontEnd> MakeOffscreenGl(std::string* why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card here: skip ALSA's complaints
    FrontEnd::Options o;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    auto fe = FrontEnd::Create(o, why);
    if (fe && fe->rendererName().find("opengl") == std::string::npos) {
        *why = "the offscreen driver gave the " + fe->rendererName() + " renderer, not OpenGL";
        return nullptr;
    }
    return fe;
}

// GL queues its work; wait for it so that a frame's time is the time it takes. Looked up
// each time: the GL library goes away with the front end that loaded it.
void FinishGl() {
    using Finish = void (*)();
    if (auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))) finish();
}

void DrawFrames(benchmark::State& state, FrontEnd& fe, BenchScene& scene, bool gl, bool changingLabels) {
    int frame = 0;
    fe.Render(scene.world);  // textures made once, as in a running game
    if (gl) FinishGl();
    for (auto _ : state) {
        if (changingLabels)  // a counter ticking on five labels: new text every frame
            for (int i = 0; i < 5; ++i) scene.labels[static_cast<std::size_t>(i)]->text = std::to_string(1000 + frame * 7 + i);
        fe.Render(scene.world);
        if (gl) FinishGl();
        ++frame;
    }
}

void BM_FrameSoftware(benchmark::State& state) {
    BenchScene scene;
    auto fe = MakeHeadless();
    if (!fe) {
        state.SkipWithError("no headless front end");
        return;
    }
    DrawFrames(state, *fe, scene, false, state.range(0) != 0);
}
BENCHMARK(BM_FrameSoftware)->Arg(0)->Arg(1)->ArgName("changingLabels")->Unit(benchmark::kMillisecond);

void BM_FrameOpenGlOffscreen(benchmark::State& state) {
    BenchScene scene;
    std::string why;
    auto fe = MakeOffscreenGl(&why);
    if (!fe) {
        state.SkipWithError(("OpenGL renderer not available: " + why).c_str());
        return;
    }
    DrawFrames(state, *fe, scene, true, state.range(0) != 0);
}
BENCHMARK(BM_FrameOpenGlOffscreen)->Arg(0)->Arg(1)->ArgName("changingLabels")->Unit(benchmark::kMillisecond);

// Creating the front end (SDL, fonts, renderer) and drawing the first frame, textures and all.
void BM_StartToFirstFrameSoftware(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        auto fe = MakeHeadless();
        if (!fe) {
            state.SkipWithError("no headless front end");
            return;
        }
        fe->Render(scene.world);
        state.PauseTiming();
        fe.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameOpenGlOffscreen(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        std::string why;
        auto fe = MakeOffscreenGl(&why);
        if (!fe) {
            state.SkipWithError(("OpenGL renderer not available: " + why).c_str());
            return;
        }
        fe->Render(scene.world);
        FinishGl();
        state.PauseTiming();
        fe.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameOpenGlOffscreen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
