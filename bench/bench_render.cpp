// The renderer on Mesa's llvmpipe (8 threads, pinned): a UI-heavy frame at the full
// 1080 x 1920 canvas (60 pictures, 25 labels, a painted room), the same with a 3D room of
// meshes and both clients skinned with their outfit pieces and blend shapes, the CPU half
// alone (scene walk, bone palettes, batching; no GL), reading a frame back for a
// screenshot, one client drawn in a figure view, and the time from creating a window to its
// first drawn frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "FrameTimes.h"
#include "art/character/CharacterModel.h"
#include "art/character/CharacterRig.h"
#include "art/character/OutfitLook.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/DrawList.h"
#include "engine/FigureView.h"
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

// A box of half size h, faces wound outwards.
MeshPtr BoxMesh(Vector3 h) {
    Mesh m;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.f, 1.f}) {
            const Vector3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const Vector3 c{n.x * h.x, n.y * h.y, n.z * h.z}, du{u.x * h.x, u.y * h.y, u.z * h.z}, dv{v.x * h.x, v.y * h.y, v.z * h.z};
            const auto b = static_cast<std::uint32_t>(m.positions.size());
            for (Vector3 q : {c - du - dv, c + du - dv, c + du + dv, c - du + dv}) {
                m.positions.push_back(q);
                m.normals.push_back(n);
            }
            const bool out = Vector3::Dot(Vector3::Cross(m.positions[b + 1] - m.positions[b], m.positions[b + 2] - m.positions[b]), n) > 0;
            if (out) m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            else m.indices.insert(m.indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        }
    return Mesh::Finish(std::move(m));
}

// A stand-in 3D gym: floor, walls and 40 pieces of equipment, a light, and both clients
// with body, hair, outfit and shoes on their skeletons, at a middle body stage.
void AddMeshWorld() {
    GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 30, 0};
    auto prop = [](Vector3 at, Vector3 half, Color c) {
        auto* r = GameObject::Create("Prop")->AddComponent<MeshRenderer>();
        r->mesh = BoxMesh(half);
        r->material.color = c;
        r->transform().localPosition = at;
    };
    prop({0, -0.05f, 4}, {6, 0.05f, 6}, Color::Hex(0xC8955F));
    prop({0, 3, 10}, {6, 3, 0.1f}, Color::Hex(0xE8D8C0));
    prop({-6, 3, 4}, {0.1f, 3, 6}, Color::Hex(0xD8C8B0));
    prop({6, 3, 4}, {0.1f, 3, 6}, Color::Hex(0xD8C8B0));
    for (int i = 0; i < 40; ++i)
        prop({-5.f + static_cast<float>(i % 10) * 1.1f, 0.3f + static_cast<float>(i / 10) * 0.2f, 8.f + static_cast<float>(i / 10) * 0.4f},
             {0.3f, 0.3f, 0.3f}, Color::Hex(i % 2 ? 0x3060C0 : 0xE04040));
    for (bool girl : {false, true}) {
        const auto& model = ironpulse::art::ModelFor(girl);
        GameObject* fig = GameObject::Create(girl ? "Girl" : "Boy");
        fig->transform.localPosition = {girl ? 0.7f : -0.7f, 0, 3};
        fig->transform.localEulerAngles = {0, 180, 0};
        ironpulse::art::BuildSkeleton(fig, model.rig());
        auto* body = GameObject::Create("Body", fig)->AddComponent<SkinnedMeshRenderer>();
        body->SetMesh(model.body());
        body->BindBones(fig);
        body->material.outline = true;
        body->SetBlendShapeWeight("fat", 40);
        body->SetBlendShapeWeight("muscular", 30);
        const std::string who = girl ? "Girl/" : "Boy/";
        for (const char* piece : {"Outfit_Normal_01", "Hair_01", "giay", "Leg_Fit00_01"}) {
            auto look = ironpulse::art::LookOfPiece(who + piece);
            if (!look) continue;
            auto* p = GameObject::Create(piece, fig)->AddComponent<SkinnedMeshRenderer>();
            p->SetMesh(model.Piece(*look).mesh);
            p->BindBones(fig);
            p->blendSource = body;
        }
    }
}

GameObject* Box(GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create("Box", parent);
    g->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, size, pos);
    return g;
}

struct BenchScene {
    World world;
    std::vector<Text*> labels;
    int frame = 0;
    explicit BenchScene(bool meshes = false) {
        world.log.SetEcho(false);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform.localPosition = {0, 2.5f, -3};
        cam->transform.localEulerAngles = {15, 0, 0};
        if (meshes) AddMeshWorld();
        else GameObject::Create("Room")->AddComponent<BenchRoom>();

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

// Painting and drawing one frame, timed until the GPU is done with it. Arg 1: the 3D room
// and both clients in place of the painted room.
void BM_Frame(benchmark::State& state) {
    BenchScene scene(state.range(1) != 0);
    std::string why;
    auto fe = MakeHeadless(&why);
    if (!fe) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    const bool changing = state.range(0) != 0;
    fe->Render(scene.world);  // pictures rasterised once, as in a running game
    fe->Finish();
    FrameTimes times;
    for (auto _ : state) {
        if (changing) scene.Tick();
        times.Time([&] {
            fe->Render(scene.world);
            fe->Finish();
        });
    }
    times.Report(state);
    Report(state, *fe);
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"changingLabels", "meshes"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The renderer's CPU work alone: walking the scene, tessellating the painted world, bone
// palettes of the skinned figures, batching the UI.
void BM_PaintCpu(benchmark::State& state) {
    BenchScene scene(state.range(1) != 0);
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
}
BENCHMARK(BM_PaintCpu)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"changingLabels", "meshes"})
    ->Unit(benchmark::kMicrosecond);

// What one client costs drawn in a figure view of a popup against drawn in the room. Arg 0:
// both clients in the room; 1: the girl in a 360 x 600 view with a camera of her own; 2: the
// girl left out (the difference to 0 is what she costs in the room); 3: the girl in the same
// view drawn once as a cached picture (against 2: what a HUD portrait costs a frame).
void BM_FigureView(benchmark::State& state) {
    BenchScene scene(true);
    GameObject* girl = scene.world.FindByPath("Girl");
    if (state.range(0) == 2) girl->SetActive(false);
    if (state.range(0) == 1 || state.range(0) == 3) {
        GameObject* eye = GameObject::Create("Figure Camera");
        eye->transform.localPosition = {0.7f, 1.0f, 0.2f};
        auto* cam = eye->AddComponent<Camera>();
        cam->fieldOfView = 40;
        cam->root = girl;
        GameObject* canvas = scene.world.FindByPath("Canvas");
        GameObject* view = Box(canvas, {540, 1300}, {360, 600});
        view->AddComponent<RectMask2D>();
        auto* figure = view->AddComponent<FigureView>();
        figure->camera = cam;
        figure->cached = state.range(0) == 3;
    }
    std::string why;
    auto fe = MakeHeadless(&why);
    if (!fe) {
        state.SkipWithError(("no OpenGL: " + why).c_str());
        return;
    }
    fe->Render(scene.world);
    fe->Finish();
    FrameTimes times;
    for (auto _ : state)
        times.Time([&] {
            fe->Render(scene.world);
            fe->Finish();
        });
    times.Report(state);
    Report(state, *fe);
}
BENCHMARK(BM_FigureView)->DenseRange(0, 3)->ArgName("girl")->Unit(benchmark::kMillisecond)->Iterations(200);

// Reading a drawn 1080 x 1920 frame back from the renderer's own RGBA8 framebuffer.
void BM_Readback(benchmark::State& state) {
    BenchScene scene(true);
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
    BenchScene scene(true);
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
