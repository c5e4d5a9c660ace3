// A cached figure view draws its figure once into the UI atlas and then shows that picture
// in the UI batch: these tests count the figure drawings frame by frame and compare the
// picture with what a live view draws, pixel for pixel, read back from the headless target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/sdl/FrontEnd.h"
#include "support/BoxMesh.h"

using namespace eng;
using eng::sdl::FrontEnd;

namespace {

// A cube of half size h.
MeshPtr Cube(float h) { return Mesh::Finish(testsupport::Box3({0, 0, 0}, {h, h, h})); }

// A turned, outlined cube seen by its own camera, in a view over a grey plate.
class CachedFigureViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("SDL_VIDEODRIVER");
        if (!d || !*d) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        world_.log.SetEcho(false);
        GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 20, 0};
        figure_ = GameObject::Create("Figure");
        figure_->transform.localPosition = {300, 0, 0};
        GameObject* body = GameObject::Create("Body", figure_);
        body->transform.localEulerAngles = {25, 40, 10};
        cube_ = body->AddComponent<MeshRenderer>();
        cube_->mesh = Cube(0.5f);
        cube_->material.color = Color::Hex(0xE04030);
        cube_->material.outline = true;
        cube_->material.outlineWidth = 0.03f;
        GameObject* eye = GameObject::Create("Eye", figure_);
        eye->transform.localPosition = {0, 0, -3.2f};
        camera_ = eye->AddComponent<Camera>();
        camera_->root = figure_;
        camera_->fieldOfView = 30;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* plate = GameObject::Create("Plate", canvas);
        plate->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {500, 500}, {290, 700});
        plate->AddComponent<Image>()->color = Color::Hex(0x8090A0);
        GameObject* v = GameObject::Create("View", plate);
        viewRect_ = v->AddComponent<RectTransform>();
        viewRect_->Set({0, 0}, {0, 0}, {0, 0}, {420, 420}, {40, 40});
        view_ = v->AddComponent<FigureView>();
        view_->camera = camera_;
    }

    std::unique_ptr<FrontEnd> MakeFrontEnd(FrontEnd::Options::Gl gl = FrontEnd::Options::Gl::Core) {
        FrontEnd::Options o;
        o.headless = true;
        o.probeAudio = false;
        o.gl = gl;
        std::string error;
        auto fe = FrontEnd::Create(o, &error);
        EXPECT_NE(fe, nullptr) << error;
        return fe;
    }
    // Draws a frame; returns how many cached pictures it drew.
    std::size_t Frame(FrontEnd& fe) {
        fe.Render(world_);
        EXPECT_EQ(fe.lastFrame().glError, 0u);
        return fe.lastFrame().figureRenders;
    }
    std::vector<std::uint8_t> Pixels(FrontEnd& fe) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(fe.ReadBack(rgba));
        return rgba;
    }
    // The pixel at canvas point (x, y) of a frame drawn at half the canvas.
    static std::array<int, 3> At(const std::vector<std::uint8_t>& rgba, float x, float y) {
        const std::size_t i = (static_cast<std::size_t>(y * 0.5f) * 540 + static_cast<std::size_t>(x * 0.5f)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    World world_;
    GameObject* figure_ = nullptr;
    MeshRenderer* cube_ = nullptr;
    Camera* camera_ = nullptr;
    RectTransform* viewRect_ = nullptr;
    FigureView* view_ = nullptr;
};

TEST_F(CachedFigureViewTest, ThePictureIsDrawnOnceAndAgainOnlyWhenItsVersionOrSizeChanges) {
    auto fe = MakeFrontEnd();
    ASSERT_NE(fe, nullptr);
    // Without the view the plate is one draw; the picture must join that batch.
    view_->gameObject()->SetActive(false);
    Frame(*fe);
    const std::size_t plateDraws = fe->lastFrame().drawCalls;
    view_->gameObject()->SetActive(true);
    view_->cached = true;

    EXPECT_EQ(Frame(*fe), 1u) << "the first frame draws the picture";
    const auto red = At(Pixels(*fe), 540, 950);
    EXPECT_GT(red[0], 120) << "the cube in the middle of the view";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(*fe), 0u) << "frame " << i << " after the first draws the figure again";
        EXPECT_EQ(fe->lastFrame().drawCalls, plateDraws) << "the picture costs a draw of its own";
    }

    // A change nobody announced does not show: the picture is the one drawn.
    cube_->material.color = Color::Hex(0x30C040);
    EXPECT_EQ(Frame(*fe), 0u);
    EXPECT_EQ(At(Pixels(*fe), 540, 950), red);
    view_->Refresh();
    EXPECT_EQ(Frame(*fe), 1u);
    const auto green = At(Pixels(*fe), 540, 950);
    EXPECT_GT(green[1], green[0] + 40) << "drawn again in the new colour";
    EXPECT_EQ(Frame(*fe), 0u);

    // Another size on screen is another picture.
    viewRect_->sizeDelta = {300, 300};
    EXPECT_EQ(Frame(*fe), 1u);
    EXPECT_EQ(Frame(*fe), 0u);
    // A hidden view draws nothing, and shows its picture again when it comes back.
    view_->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(*fe), 0u);
    view_->gameObject()->SetActive(true);
    EXPECT_EQ(Frame(*fe), 0u);
    EXPECT_GT(At(Pixels(*fe), 490, 900)[1], 120);
}

// On the desktop context and on the ES one (what phones and WebGL 2 give), the cached
// picture is the very frame the live view draws: same pixels everywhere, the plate around
// the figure included.
TEST_F(CachedFigureViewTest, ThePictureIsWhatTheLiveViewDraws) {
    for (auto gl : {FrontEnd::Options::Gl::Core, FrontEnd::Options::Gl::Es}) {
        auto fe = MakeFrontEnd(gl);
        ASSERT_NE(fe, nullptr);
        view_->cached = false;
        Frame(*fe);
        const std::vector<std::uint8_t> live = Pixels(*fe);
        view_->cached = true;
        ASSERT_EQ(Frame(*fe), 1u);
        const std::vector<std::uint8_t> cached = Pixels(*fe);
        ASSERT_EQ(live.size(), cached.size());
        int differing = 0, covered = 0;
        for (std::size_t i = 0; i < live.size(); i += 4) {
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(live[i + c] - cached[i + c]) <= 2;
            differing += same ? 0 : 1;
            covered += live[i] > 120 && live[i + 1] < 100 ? 1 : 0;
        }
        EXPECT_GT(covered, 1000) << "the live view drew the cube";
        EXPECT_EQ(differing, 0) << (gl == FrontEnd::Options::Gl::Es ? "ES" : "core") << " context";
    }
}

}  // namespace
