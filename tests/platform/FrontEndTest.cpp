// The front end draws what a player would see: these tests build small scenes, take
// headless screenshots through the GL renderer and read the pixels back from the PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/icons/GameIcons.h"
#include "support/BoxMesh.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Particles.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/gl/MeshCollector.h"
#include "platform/sdl/FrontEnd.h"

using namespace eng;
using eng::sdl::FrontEnd;
using testsupport::Box3;

namespace {

// Flat test colours, far enough apart that the tolerances used below cannot take one for another.
// Pixels are compared with the rounded 0..255 channels, so kRed must come back as about 224, 32,
// 32.
constexpr Color kRed = Color::Hex(0xE02020);
constexpr Color kGreen = Color::Hex(0x20C040);
constexpr Color kBlue = Color::Hex(0x2040E0);
constexpr Color kNoCamera = Color::Hex(0x101018);  // the canvas when no camera draws the world
// The scale Shot asks for, and the one Picture::At and Count assume. At 0.5 the 1080 x 1920 canvas
// becomes a 540 x 960 PNG and one pixel spans two canvas units. A screenshot taken at another
// scale must be read with Png instead.
constexpr float kShotScale = 0.5f;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Compares channel by channel after rounding c from 0..1 to 0..255, with the tolerance inclusive
// and alpha ignored. A channel of 0.5 becomes 128, so the default tolerance accepts 125 to 131.
bool Near(Rgb p, Color c, int tolerance = 3) {
    auto q = [](float v) { return static_cast<int>(std::lround(v * 255.f)); };
    return std::abs(p.r - q(c.r)) <= tolerance && std::abs(p.g - q(c.g)) <= tolerance &&
           std::abs(p.b - q(c.b)) <= tolerance;
}

std::string Describe(Rgb p) {
    return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// A PNG read back with SDL_image, addressed in canvas coordinates (origin bottom left, y up).
class Picture {
public:
    // A failed load or conversion leaves surface_ null, and width, height, Png, At and Count all
    // dereference it, so ok() has to be checked first.
    explicit Picture(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which is what
        // lets Png read p[0], p[1] and p[2]. The conversion yields a new surface, so the loaded
        // one is freed right after.
        surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The destructor frees surface_, so a copy would free the same surface twice. Shot therefore
    // hands pictures out through a unique_ptr.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Takes raw PNG coordinates with the origin at the top left and checks no range. Rows are
    // stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
    Rgb Png(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixel showing canvas point (x, y).
    Rgb At(float x, float y) const {
        // Scales and truncates, after flipping y because PNG rows run downward. Canvas point (150,
        // 750) reads column 75 and row (1920 - 750) * 0.5 = 585. The clamp keeps the far edges
        // inside: x 1080 gives 540 and is pulled back to 539.
        const int px = std::clamp(static_cast<int>(x * kShotScale), 0, width() - 1);
        const int py = std::clamp(static_cast<int>((1920.f - y) * kShotScale), 0, height() - 1);
        return Png(px, py);
    }
    // How many pixels in the canvas box [x0,x1] x [y0,y1] are near colour c.
    int Count(Color c, float x0, float y0, float x1, float y1, int tolerance = 3) const {
        // Steps two canvas units, one PNG pixel, with both ends of the box included. Points on or
        // past the canvas edge are clamped by At, so a border row can be sampled twice: y 0 and y
        // 2 both read row 959. Treat the result as an amount of colour to compare with zero or a
        // low threshold, not as an exact area.
        int n = 0;
        for (float y = y0; y <= y1; y += 1.f / kShotScale)
            for (float x = x0; x <= x1; x += 1.f / kShotScale) n += Near(At(x, y), c, tolerance) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Unique per process: test programs of other build folders may run at the same time.
std::string TempPng(const std::string& name) {
    // The process id keeps programs apart, but within one process the same name gives the same
    // path again. Screenshots that reuse a name therefore have to be read before the next one is
    // written.
    return (std::filesystem::path(::testing::TempDir()) /
            ("ironpulse-frontend-" + std::to_string(getpid()) + "-" + name + ".png"))
        .string();
}

void UseOffscreenVideo() {
    // A driver already chosen in the environment is kept, and an empty value counts as unset. SDL
    // reads the variable when its video starts, so this has to run before FrontEnd::Create.
    const char* d = std::getenv("SDL_VIDEODRIVER");
    if (!d || !*d) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// A world, a headless front end and one full-screen canvas.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenVideo();
        world_.log.SetEcho(false);
        // The icons must be in the world's pictures before a screenshot names them, as the sprite
        // and HUD tests do with names such as icon_coin.
        ironpulse::art::AddGameIcons(world_.pictures);
        std::string error;
        FrontEnd::Options o;
        o.headless = true;
        frontEnd_ = FrontEnd::Create(o, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use frontEnd_
        // without a null check. The ASSERT returns from this function alone; a derived SetUp
        // carries on after it.
        ASSERT_NE(frontEnd_, nullptr) << error;
        canvas_ = MakeCanvas("Canvas", 0);
    }

    // Makes a root object whose rect is stretched over the whole screen. Where canvases overlap,
    // the one with the higher order is drawn later and so covers the others.
    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* c = GameObject::Create(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        c->AddComponent<RectTransform>()->Stretch();
        return c;
    }
    // A box by its bottom-left corner on the canvas.
    GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        // A null parent means the fixture's own canvas_. Positions are relative to the parent's
        // bottom-left corner, so nested boxes add up: a box at (-200, 100) inside one at (300,
        // 800) starts at canvas (100, 900).
        GameObject* g = GameObject::Create(name, parent ? parent : canvas_);
        g->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y});
        return g;
    }
    // Hands back the Image so that a test can go on to set its fill, corner radius or enabled
    // state in the same statement.
    Image* Paint(GameObject* g, Color c, const std::string& sprite = "") {
        auto* img = g->AddComponent<Image>();
        img->color = c;
        img->sprite = sprite;
        return img;
    }
    // Draws world_ as it stands now, so a test can change objects and call this again for the next
    // state. The checks are EXPECTs because gtest's ASSERT macros need a void function. The
    // pointer is never null, but the picture may have failed to load, hence the ok() checks in the
    // tests.
    std::unique_ptr<Picture> Shot(const std::string& name) {
        const std::string path = TempPng(name);
        std::string error;
        EXPECT_TRUE(frontEnd_->Screenshot(world_, path, &error, kShotScale)) << error;
        auto pic = std::make_unique<Picture>(path);
        EXPECT_TRUE(pic->ok()) << "cannot read " << path << ": " << IMG_GetError();
        // Picture holds the pixels in memory by now, so the file can go at once and the same name
        // can be used for the next shot.
        std::filesystem::remove(path);
        return pic;
    }

    // Declared before frontEnd_, so it is destroyed after it. GameObject::Create is not told which
    // world to use, yet the objects turn up in this one, so the world has to exist before any
    // object is made.
    World world_;
    std::unique_ptr<FrontEnd> frontEnd_;
    GameObject* canvas_ = nullptr;
};

// ---------------------------------------------------------------- UI drawing

TEST_F(FrontEndTest, ScreenshotIsTheCanvasAtTheScaleAskedWithYUp) {
    // The strip is 200 canvas units high, which is the last 100 rows of the PNG, 860 to 959. Row
    // 955 must then be red and row 5 empty; an upside-down picture would swap them.
    Paint(Box("Bottom", nullptr, 0, 0, 1080, 200), kRed);
    auto pic = Shot("orientation");
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(pic->width(), 540);
    EXPECT_EQ(pic->height(), 960);
    // Anchored at the bottom of the canvas: the last rows of the PNG, not the first.
    EXPECT_TRUE(Near(pic->Png(270, 955), kRed)) << Describe(pic->Png(270, 955));
    EXPECT_TRUE(Near(pic->Png(270, 5), kNoCamera)) << Describe(pic->Png(270, 5));
}

TEST_F(FrontEndTest, HorizontalVerticalAndRadialFillsCoverOnlyTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty;  // points inside the 400 x 400 box, from its bottom-left corner
    };
    // The origin picks the side the fill grows from. Vertical from origin 0 at 0.25 covers y 0 to
    // 100 of the 400 high box, so y 50 is filled and y 150 is not; from origin 1 at 0.5 it covers
    // y 200 to 400, so 300 is filled and 100 is not.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {100, 200}, {300, 200}},
        {FillMethod::Horizontal, 1, 0.5f, {300, 200}, {100, 200}},
        {FillMethod::Vertical, 0, 0.25f, {200, 50}, {200, 150}},
        {FillMethod::Vertical, 1, 0.5f, {200, 300}, {200, 100}},
        {FillMethod::Radial360, 2, 0.25f, {300, 300}, {100, 300}},  // from the top, clockwise: top-right
    };
    for (const Case& c : cases) {
        // The checks below are shared by all cases, so the trace is what tells a failing method
        // and origin apart.
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin));
        // (340, 760) centres the 400 x 400 box on the 1080 x 1920 canvas. The points in the case
        // table are offsets from this same corner, which is why both numbers come back when the
        // pixels are read.
        GameObject* box = Box("Fill", nullptr, 340, 760, 400, 400);
        Image* img = Paint(box, kGreen);
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        auto pic = Shot("fill");
        ASSERT_TRUE(pic->ok());
        const Rgb in = pic->At(340 + c.filled.x, 760 + c.filled.y), out = pic->At(340 + c.empty.x, 760 + c.empty.y);
        EXPECT_TRUE(Near(in, kGreen)) << "filled part shows " << Describe(in);
        EXPECT_TRUE(Near(out, kNoCamera)) << "empty part shows " << Describe(out);
        box->SetActive(false);  // out of the way of the next case
    }
}

TEST_F(FrontEndTest, HiddenThingsAreNotDrawnAndGroupsFade) {
    GameObject* invisible = Box("Invisible", nullptr, 0, 0, 300, 300);
    // The alpha sits on the parent while the red image is on its child, so this covers inheritance
    // through the group and not just a transparent image.
    invisible->AddComponent<CanvasGroup>()->alpha = 0;
    Paint(Box("Child", invisible, 0, 0, 300, 300), kRed);

    GameObject* inactive = Box("Inactive", nullptr, 400, 0, 300, 300);
    Paint(inactive, kRed);
    inactive->SetActive(false);

    Paint(Box("Disabled", nullptr, 780, 0, 300, 300), kRed)->SetEnabled(false);

    GameObject* half = Box("Half", nullptr, 0, 600, 300, 300);
    half->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Paint(Box("Child", half, 0, 0, 300, 300), Color::white());

    auto pic = Shot("hidden");
    ASSERT_TRUE(pic->ok());
    // The three hidden boxes stand side by side in the band y 0 to 300, so one count covers them.
    // The wide tolerance also catches red that has been blended a little with the background.
    EXPECT_EQ(pic->Count(kRed, 0, 0, 1080, 300, 40), 0) << "something hidden was drawn";
    // White at half alpha over the canvas colour.
    const Color mid = Color::Lerp(kNoCamera, Color::white(), 0.5f);
    // Half white over 16, 16, 24 comes to about 135, 135, 139. The tolerance is one step wider
    // than the default because blending rounds as well.
    EXPECT_TRUE(Near(pic->At(150, 750), mid, 4)) << Describe(pic->At(150, 750));
}

TEST_F(FrontEndTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    GameObject* top = MakeCanvas("Overlay", 5);  // made first, drawn last by its sorting order
    Paint(Box("A", nullptr, 100, 100, 400, 400), kRed);
    Paint(Box("B", nullptr, 300, 300, 400, 400), kGreen);
    Paint(Box("C", top, 600, 600, 300, 300), kBlue);
    Paint(Box("Under", nullptr, 650, 650, 100, 100), kRed);  // in the lower canvas, made after C

    auto pic = Shot("order");
    ASSERT_TRUE(pic->ok());
    EXPECT_TRUE(Near(pic->At(200, 200), kRed));
    // (400, 400) lies in both A, which spans 100 to 500, and B, which spans 300 to 700. Both are
    // on one canvas, so the sibling made later must win.
    EXPECT_TRUE(Near(pic->At(400, 400), kGreen)) << Describe(pic->At(400, 400));
    // C and Under both cover (700, 700). Under was made last, but its canvas has the lower sorting
    // order, so creation order must not decide between canvases.
    EXPECT_TRUE(Near(pic->At(700, 700), kBlue)) << Describe(pic->At(700, 700));
}

// A masked window with a bar, a rounded (sliced) plate and a label all wider than it: not a
// pixel of them shows outside the window, and what comes after the window draws unclipped.
TEST_F(FrontEndTest, AMaskClipsImagesSlicedPlatesAndTextToItsRect) {
    // The children below are placed relative to this window and stick out on both sides. On the
    // canvas the bar runs x 100 to 900, the plate 50 to 950 and the label 0 to 1000, while the
    // window shows just 300 to 700.
    GameObject* window = Box("Window", nullptr, 300, 800, 400, 400);  // x 300..700, y 800..1200
    window->AddComponent<RectMask2D>();
    Paint(Box("Bar", window, -200, 100, 800, 100), kRed);                    // y 900..1000
    Paint(Box("Plate", window, -250, 250, 900, 90), kGreen)->cornerRadius = 30;  // y 1050..1140
    GameObject* label = Box("Label", window, -300, 10, 1000, 80);           // y 810..890
    auto* text = label->AddComponent<Text>();
    // Wide letters at a large size fill the label's 1000 unit rect well past the window. Text is
    // fitted to its own rect and not to the mask, so the overhang has to be removed by clipping.
    text->text = "WWWWWWWWWWWWWWWW";
    text->fontSize = 70;
    text->color = Color::white();
    Paint(Box("After", nullptr, 800, 300, 200, 200), kBlue);

    auto pic = Shot("mask");
    ASSERT_TRUE(pic->ok());
    // lastFrame describes the most recent drawing, so it is read after Shot. Clipping and text may
    // touch GL state that shows no visible damage, and the error code reveals that.
    EXPECT_EQ(frontEnd_->lastFrame().glError, 0u);
    EXPECT_TRUE(Near(pic->At(500, 950), kRed)) << Describe(pic->At(500, 950));
    EXPECT_TRUE(Near(pic->At(500, 1095), kGreen, 30)) << Describe(pic->At(500, 1095));
    EXPECT_GT(pic->Count(Color::white(), 300, 810, 700, 890, 40), 20) << "the label inside the window";
    EXPECT_TRUE(Near(pic->At(900, 400), kBlue)) << "drawn after the window, unclipped";
    // The two bands beside the window. x 298 is PNG column 149, the last one left of the window,
    // and x 702 is column 351. The large tolerances below make even a faint, blended trace of a
    // shape count as a leak.
    for (auto [x0, x1] : {std::pair{0.f, 298.f}, std::pair{702.f, 1080.f}}) {
        EXPECT_EQ(pic->Count(kRed, x0, 880, x1, 1020, 60), 0) << "the bar outside the window, x from " << x0;
        EXPECT_EQ(pic->Count(kGreen, x0, 1040, x1, 1150, 80), 0) << "the plate outside the window, x from " << x0;
        EXPECT_EQ(pic->Count(Color::white(), x0, 800, x1, 900, 120), 0) << "the label outside the window, x from " << x0;
    }
    // Right at the edges: the last column inside is drawn, the first outside is not.
    EXPECT_TRUE(Near(pic->At(301, 950), kRed));
    // Along the bar, x 301 and 699 read columns 150 and 349, the first and last inside the window.
    // x 299 and 701 read columns 149 and 350, their neighbours outside, so a clip that is off by
    // one pixel fails here.
    EXPECT_TRUE(Near(pic->At(699, 950), kRed));
    EXPECT_TRUE(Near(pic->At(299, 950), kNoCamera)) << Describe(pic->At(299, 950));
    EXPECT_TRUE(Near(pic->At(701, 950), kNoCamera)) << Describe(pic->At(701, 950));

    // The mask clips where it is drawn now, and masks inside masks clip to both.
    window->GetComponent<RectTransform>()->SetAnchoredPosition({200, 800});  // x 200..600
    GameObject* inner = Box("Inner", window, 0, 0, 200, 150);               // x 200..400, y 800..950
    inner->AddComponent<RectMask2D>();
    // Wide runs x 100 to 700, past the window (200 to 600) and the inner mask (200 to 400) on both
    // sides. Blue between 400 and 600 would mean that the inner mask had been ignored and the
    // outer one alone applied.
    Paint(Box("Wide", inner, -100, 0, 600, 150), kBlue);
    pic = Shot("mask-moved");
    EXPECT_TRUE(Near(pic->At(250, 980), kRed)) << "the bar follows the window";
    // x 650 was inside the window before the move and is outside now, so a clip rect kept from the
    // first frame would show red here.
    EXPECT_FALSE(Near(pic->At(650, 980), kRed, 60));
    EXPECT_TRUE(Near(pic->At(300, 900), kBlue)) << Describe(pic->At(300, 900));
    EXPECT_EQ(pic->Count(kBlue, 0, 800, 198, 950, 40), 0) << "left of both masks";
    EXPECT_EQ(pic->Count(kBlue, 402, 800, 700, 950, 40), 0) << "inside the window but right of the inner mask";
}

TEST_F(FrontEndTest, ButtonsDimWhenNotInteractableAndDarkenWhilePressed) {
    const Color base = Color::Hex(0xF0C060);
    GameObject* idle = Box("Idle", nullptr, 0, 0, 300, 200);
    Paint(idle, base);
    idle->AddComponent<Button>();
    GameObject* off = Box("Off", nullptr, 400, 0, 300, 200);
    Paint(off, base);
    off->AddComponent<Button>()->interactable = false;
    GameObject* held = Box("Held", nullptr, 780, 0, 300, 200);
    Paint(held, base);
    // The flag is set directly, without going through input, so the test covers just how a held
    // button is drawn.
    held->AddComponent<Button>()->pressed = true;
    GameObject* group = Box("Locked", nullptr, 0, 400, 300, 200);
    // The button itself stays interactable; it is the group on the same object that locks it. The
    // dimming must therefore take the group into account and not only the button's own flag.
    group->AddComponent<CanvasGroup>()->interactable = false;
    Paint(group, base);
    group->AddComponent<Button>();

    auto pic = Shot("buttons");
    ASSERT_TRUE(pic->ok());
    // The expected tint multiplies the image's colour. The base is 240, 192, 96, so a factor of
    // 0.6 gives about 144, 115, 58 and 0.85 gives 204, 163, 82.
    auto shade = [&](float k) { return Color{base.r * k, base.g * k, base.b * k}; };
    EXPECT_TRUE(Near(pic->At(150, 100), base)) << Describe(pic->At(150, 100));
    EXPECT_TRUE(Near(pic->At(550, 100), shade(0.6f))) << Describe(pic->At(550, 100));
    EXPECT_TRUE(Near(pic->At(930, 100), shade(0.85f))) << Describe(pic->At(930, 100));
    EXPECT_TRUE(Near(pic->At(150, 500), shade(0.6f))) << "a group that is not interactable dims its buttons";
}

TEST_F(FrontEndTest, TextIsDrawnInItsRectAndLongTextShrinksToFit) {
    // The rects are 500 x 120, so x 290 to 790. At size 80 "GO" fits with room to spare, while the
    // long sentence has to be made smaller to stay within the width.
    auto label = [&](const std::string& name, float y, const std::string& text) {
        GameObject* g = Box(name, nullptr, 290, y, 500, 120);
        auto* t = g->AddComponent<Text>();
        t->text = text;
        t->fontSize = 80;
        t->bold = true;
        t->color = kGreen;
        return t;
    };
    label("Short", 1200, "GO");
    label("Long", 600, "A label far too long for its box");
    auto pic = Shot("text");
    ASSERT_TRUE(pic->ok());
    // Glyph edges are blended with the background, so wanted ink is counted with a tight tolerance
    // that accepts the solid strokes. Unwanted ink is counted with a wider one, which makes the
    // zero checks stricter.
    EXPECT_GT(pic->Count(kGreen, 290, 1200, 790, 1320, 30), 20) << "the short label was not drawn";
    // Centred: nothing of "GO" at the far left of its box.
    EXPECT_EQ(pic->Count(kGreen, 290, 1200, 420, 1320, 60), 0);
    EXPECT_GT(pic->Count(kGreen, 290, 600, 790, 720, 30), 20) << "the long label was not drawn";
    // The search area reaches 40 units above and below the box as well. It stops 5 units short of
    // its side, so that smoothing right at the border does not count as a spill.
    EXPECT_EQ(pic->Count(kGreen, 0, 560, 285, 760, 60), 0) << "the long label spills out on the left";
    EXPECT_EQ(pic->Count(kGreen, 795, 560, 1080, 760, 60), 0) << "the long label spills out on the right";
}

TEST_F(FrontEndTest, AWrappingLabelBreaksIntoLinesInsideItsRectAndOneWithoutWrapDoesNot) {
    // Two boxes of the same size and sentence; only the upper one wraps.
    auto label = [&](const std::string& name, float y, bool wrap) {
        // The upper box covers y 1300 to 1540 with its middle at 1420; the lower one covers y 500
        // to 740 with its middle at 620. The bands checked below come from these numbers and must
        // move with them.
        GameObject* g = Box(name, nullptr, 240, y, 600, 240);
        auto* t = g->AddComponent<Text>();
        t->text = "Congratulations! You completed the whole day";
        t->fontSize = 60;
        t->bold = true;
        t->color = kGreen;
        t->wrap = wrap;
        return t;
    };
    label("Wrapped", 1300, true);
    label("OneLine", 500, false);
    auto pic = Shot("wrap");
    ASSERT_TRUE(pic->ok());
    // The wrapped sentence fills its box: ink in the upper and in the lower half, none outside.
    EXPECT_GT(pic->Count(kGreen, 240, 1420, 840, 1540, 30), 20) << "no line in the upper half";
    EXPECT_GT(pic->Count(kGreen, 240, 1300, 840, 1420, 30), 20) << "no line in the lower half";
    EXPECT_EQ(pic->Count(kGreen, 0, 1250, 235, 1590, 60), 0) << "the wrapped label spills out on the left";
    EXPECT_EQ(pic->Count(kGreen, 845, 1250, 1080, 1590, 60), 0) << "the wrapped label spills out on the right";
    EXPECT_EQ(pic->Count(kGreen, 240, 1545, 840, 1600, 60), 0) << "the wrapped label spills out above";
    EXPECT_EQ(pic->Count(kGreen, 240, 1240, 840, 1295, 60), 0) << "the wrapped label spills out below";
    // Without wrap the sentence shrinks to one thin line through the middle of its box.
    EXPECT_GT(pic->Count(kGreen, 240, 600, 840, 640, 30), 20) << "the one-line label was not drawn";
    // A single centred line stays around y 620, so the lowest and highest 70 units of the box must
    // be free of ink. Text broken into two or more lines would reach into one of these bands.
    EXPECT_EQ(pic->Count(kGreen, 240, 500, 840, 570, 60), 0) << "the label without wrap has a second line";
    EXPECT_EQ(pic->Count(kGreen, 240, 670, 840, 740, 60), 0) << "the label without wrap has a second line";
}

TEST_F(FrontEndTest, CodeDrawnSpritesDrawAndUnknownOnesShowAPlaceholderLoggedOnce) {
    // White as the image colour leaves the icon's own colours to be seen, which the checks on gold
    // below depend on.
    Image* coin = Paint(Box("Coin", nullptr, 100, 100, 200, 200), Color::white(), "icon_coin");
    coin->preserveAspect = true;
    Paint(Box("Panel", nullptr, 400, 100, 300, 200), kBlue, "roundrect")->cornerRadius = 30;
    Paint(Box("Odd", nullptr, 100, 1000, 200, 200), kRed, "no_such_sprite");
    Shot("sprites");  // two frames: the unknown name is still reported only once
    auto pic = Shot("sprites");
    ASSERT_TRUE(pic->ok());
    const Rgb c = pic->At(200, 200);
    // The icon is shaded, so no exact colour is expected. Strong red with limited blue tells gold
    // from a white box, from the placeholder's magenta and from the background.
    EXPECT_GT(c.r, 180) << "the coin is gold, not " << Describe(c);
    EXPECT_LT(c.b, 140) << "the coin is gold, not " << Describe(c);
    EXPECT_TRUE(Near(pic->At(550, 250), kBlue, 40)) << Describe(pic->At(550, 250));
    // A magenta checker, whatever the image's own colour, and one error naming the sprite.
    const Color kMagenta = Color::Hex(0xFF00FF);
    // The sampled area is inset by 10 units from the 200 unit box. It holds 91 x 91 samples, so
    // asking for more than 100 of each colour proves that both kinds of checker square are there
    // without fixing their size.
    EXPECT_GT(pic->Count(kMagenta, 110, 1010, 290, 1190, 30), 100) << Describe(pic->At(200, 1100));
    EXPECT_GT(pic->Count(Color::black(), 110, 1010, 290, 1190, 30), 100);
    EXPECT_EQ(pic->Count(kRed, 110, 1010, 290, 1190, 60), 0);
    // Two frames were drawn with the unknown name, so one mention means the report is remembered
    // from frame to frame. The loop after it makes sure that the mention was logged as an error.
    EXPECT_EQ(world_.log.Count("no_such_sprite"), 1);
    int errors = 0;
    for (const auto& line : world_.log.Lines())
        if (line.level == eng::LogLevel::Error && line.text.find("no_such_sprite") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(FrontEndTest, AHudOfManyPicturesAndLabelsDrawsInAFewCalls) {
    static const char* sprites[] = {"roundrect", "icon_coin", "pill", "icon_diamond", "", "circle", "bar", "gradient"};
    // Six columns 180 apart and eight rows 200 apart; i = 47 lands in column 5, row 7, at (900,
    // 1400). Neighbours use different sprites on purpose: if each sprite had its own texture,
    // nearly every image would need a draw call of its own.
    for (int i = 0; i < 48; ++i) {
        Image* img = Paint(Box("Img", nullptr, static_cast<float>(i % 6) * 180.f, static_cast<float>(i / 6) * 200.f, 160, 140),
                           i % 2 ? Color::white() : kGreen, sprites[i % 8]);
        img->cornerRadius = 20;
    }
    for (int i = 0; i < 20; ++i) {
        auto* t = Box("Label", nullptr, static_cast<float>(i % 3) * 360.f, 1650.f + static_cast<float>(i / 3) * 40.f, 340, 40)
                      ->AddComponent<Text>();
        t->text = "Label " + std::to_string(i);
        t->outline = i % 2 == 0;
    }
    auto pic = Shot("batched");
    ASSERT_TRUE(pic->ok());
    const FrontEnd::Stats s = frontEnd_->lastFrame();
    // There are 48 images and 20 labels, 68 elements, and a single quad is two triangles. More
    // than 136 triangles shows that a low draw count does not come from leaving elements out.
    EXPECT_GT(s.triangles, 68u * 2);
    // Pictures, panels and labels share the atlas: a new draw only where the texture changes.
    EXPECT_LE(s.drawCalls, 3u) << s.triangles << " triangles";
}

TEST_F(FrontEndTest, ScreenshotFailuresAreReportedNotClaimedAsSuccess) {
    std::string error;
    EXPECT_FALSE(frontEnd_->Screenshot(world_, "/nonexistent-dir/x/shot.png", &error));
    // The message must name the path, so that the user can see which file could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/x/shot.png"), std::string::npos) << error;
    // Zero, negative, far too large and not a number. NaN makes every ordered comparison false, so
    // a check that merely rejects scale <= 0 or scale > limit would let it through.
    for (float bad : {0.f, -1.f, 100.f, std::nanf("")}) {
        // Cleared so that each bad scale has to produce its own message and cannot pass on the
        // text left by the case before.
        error.clear();
        EXPECT_FALSE(frontEnd_->Screenshot(world_, TempPng("bad"), &error, bad));
        EXPECT_FALSE(error.empty());
    }
}

// ---------------------------------------------------------------- world drawing

class Shapes : public Behaviour<Shapes, WorldDrawable> {
public:
    // Point lists with their colours in world space, which Draw records in the order they were
    // added. Tests may add to it between shots, since nothing is cached here.
    std::vector<std::pair<std::vector<Vector3>, Color>> polygons;
    void Draw(DrawList& list) const override {
        for (auto& [pts, c] : polygons) list.Polygon(pts, c);
    }
};

class WorldDrawTest : public FrontEndTest {
protected:
    void SetUp() override {
        // Must come first: it creates the front end and the canvas. The camera added afterwards
        // replaces the plain kNoCamera backdrop with its own background colour.
        FrontEndTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        // The tag makes this the camera the world is drawn through. It keeps its default pose at
        // the origin looking along +z, so a larger z in these tests is further away.
        cam->tag = "MainCamera";
        camera_ = cam->AddComponent<Camera>();
        camera_->backgroundColor = Color::Hex(0x304050);
        shapes_ = GameObject::Create("Shapes")->AddComponent<Shapes>();
    }
    Camera* camera_ = nullptr;
    Shapes* shapes_ = nullptr;
};

TEST_F(WorldDrawTest, PolygonInFrontAppearsWhereTheCameraProjectsIt) {
    // The square lies off the axis, right of and above the centre, so a projection mirrored in x
    // or y would put it in the wrong quarter of the canvas and fail.
    const std::vector<Vector3> quad = {{0.5f, 0.5f, 5}, {1.5f, 0.5f, 5}, {1.5f, 1.5f, 5}, {0.5f, 1.5f, 5}};
    shapes_->polygons.push_back({quad, kRed});
    auto pic = Shot("world");
    ASSERT_TRUE(pic->ok());
    const Vector3 lo = camera_->WorldToScreenPoint(quad[0]), hi = camera_->WorldToScreenPoint(quad[2]);
    // The square must be a fair size on screen before the checks 20 units beside its edges can
    // mean anything. Nothing later would notice if it had shrunk to a speck.
    ASSERT_GT(hi.x - lo.x, 40);
    const Vector2 mid = (lo.xy() + hi.xy()) * 0.5f;
    EXPECT_TRUE(Near(pic->At(mid.x, mid.y), kRed)) << Describe(pic->At(mid.x, mid.y));
    EXPECT_TRUE(Near(pic->At(lo.x - 20, mid.y), camera_->backgroundColor));
    EXPECT_TRUE(Near(pic->At(mid.x, hi.y + 20), camera_->backgroundColor));
    EXPECT_TRUE(Near(pic->At(540, 960), camera_->backgroundColor)) << "the camera's background fills the canvas";
}

// Dividing by a negative depth flips a point through the centre of the screen. A shape behind the
// camera would then appear in front, and one that crosses the camera plane would spread over the
// wrong half, so shapes have to be cut before they are projected.
TEST_F(WorldDrawTest, BehindTheCameraNothingIsDrawnAndCrossingShapesAreCut) {
    // Wholly behind: projecting it anyway would mirror it onto the screen.
    shapes_->polygons.push_back({{{-1, -1, -4}, {1, -1, -4}, {1, 1, -4}, {-1, 1, -4}}, kRed});
    // A floor running from behind the camera into the distance: only the lower half may show.
    shapes_->polygons.push_back({{{-3, -1, -5}, {3, -1, -5}, {3, -1, 30}, {-3, -1, 30}}, kGreen});
    auto pic = Shot("behind");
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(pic->Count(kRed, 0, 0, 1080, 1920, 30), 0);
    EXPECT_TRUE(Near(pic->At(540, 100), kGreen)) << Describe(pic->At(540, 100));
    // The camera is level, so the horizon is at canvas y 960 and a floor below the eye stays under
    // it at whatever distance. Starting at 980 leaves some room for the edge.
    EXPECT_EQ(pic->Count(kGreen, 0, 980, 1080, 1920, 30), 0) << "the floor showed above the horizon";
}

// ---------------------------------------------------------------- meshes


// A box on one bone "Root", with a blend shape "wide" that doubles its width.
MeshPtr SkinnedBox() {
    Mesh m = Box3({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Every vertex hangs wholly on bone 0: the first weight is 1 and the other three slots count
    // for nothing. The weights have to add up to 1 or the box would shrink toward the origin.
    m.boneIndices.assign(m.positions.size(), {0, 0, 0, 0});
    m.boneWeights.assign(m.positions.size(), {1, 0, 0, 0});
    // With an identity bind pose, mesh space is the bone's space, so the box is centred wherever
    // the bone stands. BindBones needs an object called Root below the figure to match boneNames.
    m.bindposes = {Matrix4::Identity()};
    m.boneNames = {"Root"};
    BlendShape wide{"wide", {}, {}};
    // Each vertex gets its own x as the offset. At weight 100 an edge at 0.5 moves to 1.0, and at
    // weight 50 it moves to 0.75; y and z do not change.
    for (const Vector3& p : m.positions) wide.deltaPositions.push_back({p.x, 0, 0});
    m.blendShapes.push_back(wide);
    return Mesh::Finish(std::move(m));
}

class MeshDrawTest : public WorldDrawTest {
protected:
    void SetUp() override {
        WorldDrawTest::SetUp();
        camera_->backgroundColor = Color::Hex(0x202020);
        // Tilted well downward and a little to the side, so the light reaches the faces turned to
        // the camera as well as the tops.
        GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 20, 0};
    }
    // Whether the canvas point shows something other than the background.
    bool Covered(const Picture& pic, float x, float y) const { return !Near(pic.At(x, y), camera_->backgroundColor, 6); }
};

TEST_F(MeshDrawTest, ARigidMeshIsLitInItsColourWhereTheCameraSeesIt) {
    GameObject* g = GameObject::Create("Crate");
    auto* r = g->AddComponent<MeshRenderer>();
    // The second argument is the half size, so this is a box one unit wide. With its centre at z
    // 5, the face nearest the camera lies at z 4.5.
    r->mesh = Mesh::Finish(Box3({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    r->material.color = Color::Hex(0xE04030);
    g->transform.localPosition = {0, 0, 5};
    auto pic = Shot("mesh");
    ASSERT_TRUE(pic->ok());
    const Vector3 mid = camera_->WorldToScreenPoint({0, 0, 5});
    const Rgb c = pic->At(mid.x, mid.y);
    // Lighting changes the exact value, so the test asks for a strong red that clearly outweighs
    // green in place of an exact colour.
    EXPECT_GT(c.r, 120) << Describe(c);
    EXPECT_GT(c.r, c.g + 40) << "the material's red, lit: " << Describe(c);
    // Projected at the depth of the front face, where the box looks largest. Its edge there is at
    // x 0.5, so x 0.9 must still show the background.
    const Vector3 edge = camera_->WorldToScreenPoint({0.9f, 0, 4.5f});
    EXPECT_FALSE(Covered(*pic, edge.x, edge.y)) << "drawn larger than the box";
    EXPECT_GT(frontEnd_->lastFrame().drawCalls, 0u);

    // Seen from behind, a single face is culled: front faces wind clockwise from the front.
    Mesh quad;
    quad.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad.normals.assign(4, {0, 0, -1});
    quad.indices = {0, 1, 2, 0, 2, 3};  // clockwise as seen from -z, where the camera is
    // The same renderer gets a new mesh, so the two shots after this also show that replacing a
    // mesh takes effect. They differ only in the half turn about y, which leaves culling as the
    // one reason for the quad to vanish.
    r->mesh = Mesh::Finish(std::move(quad));
    EXPECT_TRUE(Covered(*Shot("front"), mid.x, mid.y));
    g->transform.localEulerAngles = {0, 180, 0};
    EXPECT_FALSE(Covered(*Shot("back"), mid.x, mid.y)) << "the back of a one-sided face was drawn";
}

// World particles are drawn in the 3D pass: the crate hides the one behind it, and the one
// in front of it and the one in the open show in their colours, round and of their size.
TEST_F(MeshDrawTest, WorldParticlesAreHiddenBehindMeshesAndShowInFrontOfThem) {
    GameObject* crate = GameObject::Create("Crate");
    auto* r = crate->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Finish(Box3({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    r->material.color = Color::Hex(0x808080);
    crate->transform.localPosition = {0, 0, 5};
    // Takes all chance and motion out of the particle: equal minimum and maximum values, no speed,
    // no gravity, a lifetime of 10, and the same colour at start and end. The single particle then
    // stays at its place with a known colour and a width of 0.4.
    auto spark = [](const char* name, Vector3 at, Color c, bool ui = false) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = at;
        auto* p = g->AddComponent<ParticleSystem>();
        p->ui = ui;
        p->burstCount = 1;
        p->speedMin = p->speedMax = 0;
        p->gravity = {};
        p->sizeMin = p->sizeMax = 0.4f;
        p->lifetimeMin = p->lifetimeMax = 10;
        p->startColor = p->endColor = c;
        p->Play();
        return p;
    };
    // The crate's front face is at z 4.5, so the particle at 4 is before it and the one at 7
    // behind it. Seen from the origin the crate reaches out to 0.5 / 4.5 = 0.11 and the hidden
    // particle to 0.45 / 7 = 0.06, so the crate covers it completely.
    spark("Front", {0.25f, 0, 4}, kRed);
    spark("Behind", {-0.25f, 0, 7}, kGreen);
    spark("Open", {1.f, 0, 5}, kBlue);
    auto pic = Shot("particles");
    ASSERT_TRUE(pic->ok());
    const Vector3 front = camera_->WorldToScreenPoint({0.25f, 0, 4}), behind = camera_->WorldToScreenPoint({-0.25f, 0, 7});
    // The open particle is 0.4 wide and so ends at x 1.2. The probe at 1.3 stays clear if the size
    // is taken as a diameter, but would be covered if it were used as a radius.
    const Vector3 open = camera_->WorldToScreenPoint({1.f, 0, 5}), openEdge = camera_->WorldToScreenPoint({1.3f, 0, 5});
    EXPECT_TRUE(Near(pic->At(front.x, front.y), kRed, 8)) << Describe(pic->At(front.x, front.y));
    EXPECT_TRUE(Near(pic->At(open.x, open.y), kBlue, 8)) << Describe(pic->At(open.x, open.y));
    EXPECT_FALSE(Covered(*pic, openEdge.x, openEdge.y)) << "drawn larger than the particle";
    EXPECT_EQ(pic->Count(kGreen, behind.x - 40, behind.y - 40, behind.x + 40, behind.y + 40, 30), 0)
        << "the particle behind the crate showed through it";
    // A canvas particle system adds nothing to the world.
    spark("Canvas", {-1.6f, 0, 5}, kGreen, true);
    // The collector is run directly, without a screenshot, because the frame lists the particles
    // it gathered. Four systems are playing now, and the canvas one must not be among the three
    // counted.
    gl::MeshFrame frame;
    gl::MeshCollector collector;
    collector.Collect(world_, 1080.f / 1920.f, frame);
    EXPECT_EQ(frame.particles.size(), 3u);
}

TEST_F(MeshDrawTest, SkinnedMeshesFollowTheirBonesAndBlendShapesAndAreUploadedOnce) {
    GameObject* figure = GameObject::Create("Figure");
    GameObject* bone = GameObject::Create("Root", figure);
    // The bone carries the box, so its centre is at x -1 and its front face at z 5.5. The probes
    // aim at that face, and at x 1, where the bone moves next.
    bone->transform.localPosition = {-1, 0, 6};
    const MeshPtr mesh = SkinnedBox();
    auto* body = GameObject::Create("Body", figure)->AddComponent<SkinnedMeshRenderer>();
    body->SetMesh(mesh);
    ASSERT_TRUE(body->BindBones(figure));
    body->material.color = Color::Hex(0x30A0E0);

    auto at = [&](Vector3 w) { return camera_->WorldToScreenPoint(w); };
    auto pic = Shot("skin");
    ASSERT_TRUE(pic->ok());
    Vector3 p = at({-1, 0, 5.5f});
    EXPECT_TRUE(Covered(*pic, p.x, p.y));
    p = at({1, 0, 5.5f});
    EXPECT_FALSE(Covered(*pic, p.x, p.y));

    bone->transform.localPosition = {1, 0, 6};  // the renderer's own object stays where it is
    pic = Shot("moved");
    p = at({1, 0, 5.5f});
    EXPECT_TRUE(Covered(*pic, p.x, p.y)) << "the mesh did not follow its bone";
    p = at({-1, 0, 5.5f});
    EXPECT_FALSE(Covered(*pic, p.x, p.y));
    // reblends is a running total, not a count for one frame: the check after two more shots
    // expects it to have grown by exactly one. The value is saved here so that earlier blending
    // does not matter.
    const std::uint64_t reblendsBefore = frontEnd_->lastFrame().reblends;

    ASSERT_TRUE(body->SetBlendShapeWeight("wide", 100));
    pic = Shot("wide");
    p = at({1.8f, 0, 5.5f});  // past the base box's edge at 1.5, inside the doubled one's at 2
    EXPECT_TRUE(Covered(*pic, p.x, p.y)) << "the blend shape did not widen the box";
    Shot("again");  // same weights: nothing blended again
    EXPECT_EQ(frontEnd_->lastFrame().reblends, reblendsBefore + 1);

    // A second piece on the same skeleton shares the mesh upload.
    auto* piece = GameObject::Create("Piece", figure)->AddComponent<SkinnedMeshRenderer>();
    // The same MeshPtr is used by both renderers. Two drawn pieces with a single mesh on the GPU
    // show that uploads go by mesh and not by renderer.
    piece->SetMesh(mesh);
    ASSERT_TRUE(piece->BindBones(figure));
    Shot("two");
    EXPECT_EQ(frontEnd_->lastFrame().meshesOnGpu, 1u);
}

// A figure in the UI: its own camera draws it into the view's rect at the view's place in
// the UI order (over the panel before it, under the strip after it), nothing of it spills
// out of the rect or past a mask, and the room's camera does not see it even right in front.
TEST_F(MeshDrawTest, AFigureViewDrawsItsFigureInsideItsRectAndTheRoomNeverSeesIt) {
    GameObject* figure = GameObject::Create("Figure");
    figure->transform.localPosition = {0, 0, 5};  // where the room's camera looks
    auto* body = GameObject::Create("Body", figure)->AddComponent<MeshRenderer>();
    body->mesh = Mesh::Finish(Box3({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    body->material.color = Color::Hex(0xE04030);
    GameObject* eye = GameObject::Create("Figure Camera");
    // The box's front face is at z 4.5, two units from this eye, so the figure leaves a margin in
    // its view. Later the eye moves to 4.1, only 0.4 from the face, and the box overfills the
    // rect.
    eye->transform.localPosition = {0, 0, 2.5f};
    auto* figureCamera = eye->AddComponent<Camera>();
    // The root limits this camera to the figure's hierarchy and at the same time takes the figure
    // away from the room's camera, although it stands right on that camera's axis.
    figureCamera->root = figure;

    Paint(Box("Under", nullptr, 100, 1100, 400, 600), kBlue);
    GameObject* window = Box("Window", nullptr, 100, 1100, 400, 600);  // x 100..500, y 1100..1700
    auto* mask = window->AddComponent<RectMask2D>();
    GameObject* viewObject = Box("View", window, 0, 0, 400, 600);
    auto* view = viewObject->AddComponent<FigureView>();
    view->camera = figureCamera;
    // Made after the window and outside it, so it is drawn over the view. It covers y 1600 to
    // 1700, which is why the close-up is later probed at y 1590 and not nearer the view's top
    // edge.
    Paint(Box("Over", nullptr, 100, 1600, 400, 100), kGreen);
    auto reddish = [](Rgb c) { return c.r > 120 && c.r > c.g + 40; };

    auto pic = Shot("figure");
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(frontEnd_->lastFrame().glError, 0u);
    EXPECT_TRUE(reddish(pic->At(300, 1400))) << "the figure in the middle of its view: " << Describe(pic->At(300, 1400));
    EXPECT_TRUE(Near(pic->At(120, 1120), kBlue)) << "the panel drawn before shows around the figure";
    EXPECT_TRUE(Near(pic->At(300, 1650), kGreen)) << "the strip drawn after covers the view";
    // The room's camera would show the figure at the middle of the canvas, (540, 960). No UI box
    // reaches that point, so anything there could only come from the room's view.
    const Vector3 mid = camera_->WorldToScreenPoint({0, 0, 5});
    EXPECT_FALSE(Covered(*pic, mid.x, mid.y)) << "the room's camera drew the figure";

    // Close up the figure is larger than the view: it fills the rect and stops at its edges.
    eye->transform.localPosition = {0, 0, 4.1f};
    pic = Shot("figure-close");
    EXPECT_TRUE(reddish(pic->At(110, 1110))) << Describe(pic->At(110, 1110));
    EXPECT_TRUE(reddish(pic->At(490, 1590))) << Describe(pic->At(490, 1590));
    // Points 4 units beyond the left, right and bottom edges, and one far to the right. All lie
    // outside the blue panel too, so they must show the plain background.
    for (Vector2 out : {Vector2{96, 1400}, Vector2{504, 1400}, Vector2{300, 1096}, Vector2{700, 1400}})
        EXPECT_FALSE(Covered(*pic, out.x, out.y)) << "outside the view at " << out.x << "," << out.y << ": "
                                                  << Describe(pic->At(out.x, out.y));

    // A narrower mask cuts the figure; a view wholly clipped or hidden draws nothing.
    window->GetComponent<RectTransform>()->sizeDelta = {200, 600};  // x 100..300
    pic = Shot("figure-masked");
    EXPECT_TRUE(reddish(pic->At(200, 1400)));
    EXPECT_TRUE(Near(pic->At(400, 1400), kBlue)) << "clipped off by the mask: " << Describe(pic->At(400, 1400));
    // With the mask off, nothing clips the view any more, so an inactive view object is the one
    // reason left for the figure not to appear.
    mask->SetEnabled(false);
    viewObject->SetActive(false);
    pic = Shot("figure-hidden");
    EXPECT_TRUE(Near(pic->At(300, 1400), kBlue)) << Describe(pic->At(300, 1400));
    EXPECT_FALSE(Covered(*pic, mid.x, mid.y)) << "a hidden view's figure is still not the room's";

    // A locked figure: a flat black material draws a black silhouette.
    viewObject->SetActive(true);
    body->material.color = Color::black();
    body->material.emission = 1;
    body->material.rimStrength = 0;
    pic = Shot("figure-locked");
    EXPECT_TRUE(Near(pic->At(300, 1400), Color::black(), 2)) << Describe(pic->At(300, 1400));
    EXPECT_EQ(frontEnd_->lastFrame().glError, 0u);
}

// A tall pole on one bone standing on a grey floor, the sun high behind the camera: with the
// light's soft shadows its shadow lies on the floor far along the light, where no blob reaches;
// switched to blobs, the shadow map is not drawn and only a disc darkens the floor at its foot.
TEST_F(MeshDrawTest, AFigureCastsItsShadowAlongTheLightAndTheBlobStandsInWhenSwitched) {
    camera_->transform().localPosition = {0, 2.2f, 2};
    camera_->transform().localEulerAngles = {25, 0, 0};
    auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
    // The slab is centred at y -0.05 with a half height of 0.05, so its top lies exactly at y 0,
    // level with the foot of the pole. It reaches from z 2 to z 10, which leaves room for the
    // shadow behind the pole.
    floor->mesh = Mesh::Finish(Box3({0, -0.05f, 6}, {4, 0.05f, 4}));
    floor->material.color = Color::Hex(0xC0C0C0);
    floor->material.rimStrength = 0;
    // Keeps the floor out of the shadow map, so the caster count below is 1 and the shadow on it
    // comes from the pole alone.
    floor->material.castShadows = false;
    GameObject* figure = GameObject::Create("Figure");
    figure->transform.localPosition = {0, 0, 5};
    GameObject::Create("Root", figure);
    Mesh pole = Box3({0, 1, 0}, {0.05f, 1, 0.05f});
    pole.boneIndices.assign(pole.positions.size(), {0, 0, 0, 0});
    pole.boneWeights.assign(pole.positions.size(), {1, 0, 0, 0});
    pole.bindposes = {Matrix4::Identity()};
    pole.boneNames = {"Root"};
    auto* body = GameObject::Create("Body", figure)->AddComponent<SkinnedMeshRenderer>();
    body->SetMesh(Mesh::Finish(std::move(pole)));
    ASSERT_TRUE(body->BindBones(figure));
    Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    const Vector3 l = sun->direction();
    // The light must point clearly downward: the shadow's reach divides by -l.y, and a flat light
    // would throw it off the floor.
    ASSERT_LT(l.y, -0.5f);
    // along is the light's heading on the ground. across is that heading turned by a right angle,
    // since (x, z) and (z, -x) have a dot product of zero.
    const Vector3 along = Vector3{l.x, 0, l.z}.normalized(), across{along.z, 0, -along.x};
    // Where the light through the pole at 1.2 m lands; the floor as far off to the side; the
    // floor just in front of the foot (toward the camera, against the light).
    const Vector3 base{0, 0, 5};
    // A point at height h casts its shadow h times horizontal over vertical away. With the sun
    // pitched 50 degrees down that is 1.2 * 0.64 / 0.77, about 1 unit from the foot.
    const Vector3 inShadow = base + along * (1.2f * std::sqrt(1 - l.y * l.y) / -l.y);
    // aside is about as far along the light as the shadow but a full unit to the side, which makes
    // it the lit reference. foot is 0.08 from the axis, just outside the pole's half width of
    // 0.05, so the probe meets the floor and not the pole.
    const Vector3 aside = base + across * 1.0f + along * 0.9f, foot = base - along * 0.08f;
    auto brightness = [&](const Picture& pic, Vector3 w) {
        const Vector3 p = camera_->WorldToScreenPoint(w);
        const Rgb c = pic.At(p.x, p.y);
        return c.r + c.g + c.b;
    };

    auto pic = Shot("shadow-map");
    ASSERT_TRUE(pic->ok());
    EXPECT_EQ(frontEnd_->lastFrame().glError, 0u);
    EXPECT_EQ(frontEnd_->lastFrame().shadowCasters, 1u) << "the pole, and never the floor";
    // The lit floor is measured once and used for both shots. The other brightness checks are
    // shares of this value, so they do not depend on the exact lighting.
    const int lit = brightness(*pic, aside);
    EXPECT_GT(lit, 3 * 120) << "the floor is lit";
    EXPECT_LT(brightness(*pic, inShadow), lit * 8 / 10) << "no shadow along the light";
    EXPECT_GT(brightness(*pic, foot), lit * 9 / 10) << "a shadow against the light";

    sun->shadows = LightShadows::None;
    pic = Shot("shadow-blob");
    EXPECT_EQ(frontEnd_->lastFrame().shadowCasters, 0u);
    // The old shadow spot has to return to the lit brightness, within 12 over the three channels
    // added together. The blob stays around the foot and does not reach this far.
    EXPECT_NEAR(brightness(*pic, inShadow), lit, 12) << "the map was still drawn";
    EXPECT_LT(brightness(*pic, foot), lit * 9 / 10) << "no blob at the foot";
}

// Runs the collector on a plain World with no front end, so it needs no GL context and can look at
// the gathered data directly.
TEST(MeshCollectorTest, OnePaletteAndOneBlobPerSkeletonWhateverThePiecesOnIt) {
    World world;
    world.log.SetEcho(false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    const MeshPtr mesh = SkinnedBox();
    std::vector<SkinnedMeshRenderer*> renderers;
    for (float x : {-2.f, 2.f}) {  // two figures, each a body and two pieces
        GameObject* figure = GameObject::Create("Figure");
        // The figure stands at height 0.25 and its bone one unit higher. The two heights differ so
        // that the blob test below can tell the figure's ground from its hips.
        figure->transform.localPosition = {x, 0.25f, 6};
        GameObject::Create("Root", figure)->transform.localPosition = {0, 1, 0};
        for (int i = 0; i < 3; ++i) {
            auto* r = GameObject::Create("Part", figure)->AddComponent<SkinnedMeshRenderer>();
            r->SetMesh(mesh);
            ASSERT_TRUE(r->BindBones(figure));
        }
    }
    gl::MeshCollector collector;
    gl::MeshFrame frame;
    collector.Collect(world, 1080.f / 1920.f, frame);
    ASSERT_TRUE(frame.visible);
    ASSERT_EQ(frame.count, 6u);
    EXPECT_EQ(frame.palettes.size(), 2u * gl::MeshFrame::kPaletteBones);
    // Items come in creation order, three for each figure. Dividing the index by 3 gives palette 0
    // for items 0 to 2 and palette 1 for items 3 to 5, so pieces share a palette within a figure
    // but not across figures.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(frame.items[i].palette, static_cast<int>(i / 3));
    ASSERT_EQ(frame.blobs.size(), 2u);
    EXPECT_NEAR(frame.blobs[0].centre.x, -2, 1e-4f);
    EXPECT_NEAR(frame.blobs[0].centre.y, 0.25f, 1e-4f) << "on the ground the figure stands on, not at the hips";
    EXPECT_NEAR(frame.blobs[1].centre.x, 2, 1e-4f);
}

// A figure shown in the UI through a camera of its own: that camera sees only its root's
// hierarchy (outfit pieces added later too), the room's camera never sees it, and a camera
// with a root is never the main one even when tagged so.
TEST(MeshCollectorTest, ARootedCameraSeesOnlyItsFigureAndTheRoomCameraNeverDoes) {
    World world;
    world.log.SetEcho(false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* room = cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.8f;
    const MeshPtr mesh = SkinnedBox();
    // Builds a figure with its own Root bone and one body at the given x. The bind check is an
    // EXPECT because the lambda returns a value.
    auto figureAt = [&](const std::string& name, GameObject* parent, float x) {
        GameObject* figure = GameObject::Create(name, parent);
        figure->transform.localPosition = {x, 0, 6};
        GameObject::Create("Root", figure);
        auto* r = GameObject::Create("Body", figure)->AddComponent<SkinnedMeshRenderer>();
        r->SetMesh(mesh);
        EXPECT_TRUE(r->BindBones(figure));
        return figure;
    };
    figureAt("Trainer", nullptr, 0);
    GameObject* popup = GameObject::Create("Popup");
    // Placed 40 units to the side and under the popup. The later checks that the room does not see
    // it rest on the collector's counts, not on what would be visible on a screen.
    GameObject* shown = figureAt("Shown", popup, 40);

    GameObject* viewCam = GameObject::Create("Figure Camera", popup);
    viewCam->tag = "MainCamera";  // a copy of the room's camera keeps its tag
    Camera* figureCamera = viewCam->AddComponent<Camera>();
    viewCam->transform.localPosition = {40, 0, 3};
    figureCamera->root = shown;
    EXPECT_EQ(Camera::main(), room);
    room->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera with a root never becomes the main one";
    // Switched on again because the Collect calls below look through the main camera, and there is
    // none while this one is disabled.
    room->SetEnabled(true);

    gl::MeshCollector collector;
    gl::MeshFrame main, figure;
    collector.Collect(world, 1080.f / 1920.f, main);
    ASSERT_EQ(main.count, 1u) << "the room shows the trainer and not the figure";
    // An item identifies its renderer by address. This proves that the one item is the trainer's
    // body, where a count of 1 could just as well have been the wrong figure.
    EXPECT_EQ(main.items[0].instance, reinterpret_cast<std::uintptr_t>(
                                          world.FindByPath("Trainer/Body")->GetComponent<SkinnedMeshRenderer>()));
    EXPECT_EQ(main.blobs.size(), 1u);

    // An outfit piece put on later is seen with the body, and so are its sparkles.
    auto* piece = GameObject::Create("Hat", shown)->AddComponent<SkinnedMeshRenderer>();
    piece->SetMesh(mesh);
    // The hat binds to the same Root as the body, which is why two items below need one palette
    // between them.
    ASSERT_TRUE(piece->BindBones(shown));
    auto* sparkles = GameObject::Create("Sparkles", shown)->AddComponent<ParticleSystem>();
    sparkles->ui = false;
    sparkles->burstCount = 3;
    sparkles->Play();
    // The same frame is collected into again and still counts 1, so a collection replaces the
    // earlier contents and does not add to them.
    collector.Collect(world, 1080.f / 1920.f, main);
    EXPECT_EQ(main.count, 1u);
    EXPECT_TRUE(main.particles.empty()) << "the figure's sparkles in the room's view";
    collector.CollectRooted(*figureCamera, 0.75f, figure);
    ASSERT_TRUE(figure.visible);
    EXPECT_EQ(figure.count, 2u) << "body and hat, nothing of the room";
    EXPECT_EQ(figure.particles.size(), 3u);
    EXPECT_EQ(figure.palettes.size(), 1u * gl::MeshFrame::kPaletteBones) << "one skeleton, one palette";
    EXPECT_NEAR(figure.lightIntensity, 0.8f, 1e-6f) << "lit by the room's light";
    EXPECT_NEAR(figure.eye.x, 40, 1e-4f);
    // The horizontal scale of a perspective matrix is the vertical one divided by the aspect, so
    // multiplying m[0] by 0.75 must give m[5]. With the room's 0.5625 in its place the two would
    // differ.
    EXPECT_NEAR(figure.projection.m[0] * 0.75f, figure.projection.m[5], 1e-4f) << "at the view's aspect";

    // A light of the picture's own, left disabled, lights that picture and nothing else.
    auto* own = GameObject::Create("Studio Light", popup)->AddComponent<Light>();
    own->intensity = 1.3f;
    own->ambientGround = Color::Hex(0x8A6E58);
    // Disabled, the light is not picked up as the room's, and the camera still uses it because it
    // is named explicitly. The room's intensity of 0.8 is checked afterwards for that reason.
    own->SetEnabled(false);
    figureCamera->light = own;
    collector.CollectRooted(*figureCamera, 0.75f, figure);
    EXPECT_NEAR(figure.lightIntensity, 1.3f, 1e-6f) << "not lit by its own light";
    EXPECT_NEAR(figure.ambientGround.r, own->ambientGround.r, 1e-6f);
    collector.Collect(world, 1080.f / 1920.f, main);
    EXPECT_NEAR(main.lightIntensity, 0.8f, 1e-6f) << "the room lit by the picture's light";
    figureCamera->light = nullptr;

    // Without its root the camera sees nothing; the figure is the room's again.
    shown->SetActive(false);
    // An inactive root leaves nothing to show, even though the camera itself is enabled. The frame
    // was filled by the call before, so visible has to be reset as well.
    collector.CollectRooted(*figureCamera, 0.75f, figure);
    EXPECT_FALSE(figure.visible);
    shown->SetActive(true);
    figureCamera->root = nullptr;
    collector.CollectRooted(*figureCamera, 0.75f, figure);
    EXPECT_FALSE(figure.visible);
    collector.Collect(world, 1080.f / 1920.f, main);
    // With no root set, nothing reserves the figure any longer, so the room gathers the trainer's
    // body, the shown body and the hat.
    EXPECT_EQ(main.count, 3u);
}

// ---------------------------------------------------------------- contexts

// The same frame through a desktop core context and an OpenGL ES 3 context: the shaders are
// one text for both, so a phone or WebGL 2 build draws what the desktop draws.
TEST(FrontEndGlTest, CoreAndEsContextsDrawTheSameFrame) {
    UseOffscreenVideo();
    std::vector<std::vector<Rgb>> pictures;
    for (FrontEnd::Options::Gl kind : {FrontEnd::Options::Gl::Core, FrontEnd::Options::Gl::Es}) {
        // World and front end live inside the loop, so the first context is gone before the second
        // is created and both frames start from an identical scene. The front end is declared
        // later and is therefore destroyed before the world it drew.
        World world;
        world.log.SetEcho(false);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x304050);
        GameObject::Create("Shapes")->AddComponent<Shapes>()->polygons.push_back(
            {{{-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}}, kRed});
        auto* figure = GameObject::Create("Figure");
        // Up at y 2.5 and further back at z 8, the skinned box appears above the red square and
        // not behind it. The probe at (540, 1400) looks for it there.
        GameObject::Create("Root", figure)->transform.localPosition = {0, 2.5f, 8};
        auto* skinned = GameObject::Create("Body", figure)->AddComponent<SkinnedMeshRenderer>();
        skinned->SetMesh(SkinnedBox());
        skinned->BindBones(figure);
        skinned->SetBlendShapeWeight("wide", 50);
        skinned->material.outline = true;
        GameObject::Create("Sun")->AddComponent<Light>()->transform().localEulerAngles = {50, 20, 0};  // a shadow map in both
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {600, 300}, {240, 100});
        panel->AddComponent<Image>()->sprite = "roundrect";
        GameObject* label = GameObject::Create("Label", canvas);
        label->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {600, 100}, {240, 1500});
        label->AddComponent<Text>()->text = "Ironpulse";
        // A clipped picture and a figure in its own view, under a mask.
        GameObject* window = GameObject::Create("Window", canvas);
        window->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {300, 400}, {700, 1100});
        window->AddComponent<RectMask2D>();
        GameObject* strip = GameObject::Create("Strip", window);
        // On the canvas the strip runs x 500 to 1300, but the window shows 700 to 1000. The probe
        // at 900 is inside, and the one at 1010 is on the strip's rect but past the mask.
        strip->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {800, 60}, {-200, 20});
        strip->AddComponent<Image>()->color = kGreen;
        GameObject* shown = GameObject::Create("Shown");
        shown->transform.localPosition = {30, 0, 0};
        auto* crate = GameObject::Create("Crate", shown)->AddComponent<MeshRenderer>();
        crate->mesh = Mesh::Finish(Box3({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
        crate->material.color = kBlue;
        GameObject* eye = GameObject::Create("Eye");
        // The eye stands 0.3 to the right of the crate, which shifts the crate left in its view.
        // The view is centred at x 900, and the probe at x 850 follows that shift.
        eye->transform.localPosition = {30.3f, 0.2f, -2};
        Camera* figureCamera = eye->AddComponent<Camera>();
        figureCamera->root = shown;
        GameObject* view = GameObject::Create("View", window);
        view->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 100});
        view->AddComponent<FigureView>()->camera = figureCamera;

        FrontEnd::Options o;
        o.headless = true;
        o.gl = kind;
        std::string error;
        auto fe = FrontEnd::Create(o, &error);
        ASSERT_NE(fe, nullptr) << error;
        const bool es = kind == FrontEnd::Options::Gl::Es;
        // Checked in both directions: a request for ES that quietly gave a desktop context, or the
        // other way round, would compare a renderer with itself and prove nothing.
        EXPECT_EQ(fe->rendererName().find("OpenGL ES") != std::string::npos, es) << fe->rendererName();
        const std::string path = TempPng(es ? "es" : "core");
        ASSERT_TRUE(fe->Screenshot(world, path, &error, kShotScale)) << error;
        Picture pic(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(pic.ok());
        EXPECT_TRUE(Near(pic.At(540, 960), kRed)) << Describe(pic.At(540, 960));
        EXPECT_FALSE(Near(pic.At(540, 1400), Color::Hex(0x304050), 10)) << "the skinned box is missing";
        // y 400 is the panel's upper limit and reads PNG row 760, which spans y 398 to 400 and so
        // is still the panel's topmost row.
        EXPECT_TRUE(Near(pic.At(540, 400), Color::white(), 30)) << "the panel: " << Describe(pic.At(540, 400));
        EXPECT_TRUE(Near(pic.At(900, 1150), kGreen)) << Describe(pic.At(900, 1150));
        EXPECT_TRUE(Near(pic.At(1010, 1150), Color::Hex(0x304050), 10)) << "the strip past its mask";
        EXPECT_GT(pic.At(850, 1350).b, 120) << "the figure in its view: " << Describe(pic.At(850, 1350));
        EXPECT_GT(fe->lastFrame().drawCalls, 0u);
        EXPECT_EQ(fe->lastFrame().glError, 0u) << "the frame raised a GL error";
        EXPECT_EQ(fe->lastFrame().shadowCasters, 1u);
        // The pixels are copied out because the picture ends with this pass of the loop, while the
        // comparison needs both frames.
        std::vector<Rgb> px;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) px.push_back(pic.Png(x, y));
        pictures.push_back(std::move(px));
    }
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    int differing = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i) {
        const Rgb a = pictures[0][i], b = pictures[1][i];
        // A channel may differ by 2 to allow for rounding in the two contexts. Beyond that a
        // single pixel is enough to fail the test.
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST(FrontEndGlTest, WithoutAnOpenGlContextCreationFailsWithTheReason) {
    // SDL's dummy driver has windows but no GL: exactly the case of a machine without drivers.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    FrontEnd::Options o;
    o.headless = true;
    std::string error;
    auto fe = FrontEnd::Create(o, &error);
    // Restored before anything is checked. UseOffscreenVideo keeps a driver that is already set,
    // so a dummy left behind would take GL away from the tests that run after this one in the
    // process.
    if (saved.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(fe, nullptr);
    EXPECT_NE(error.find("OpenGL"), std::string::npos) << error;
}

// ---------------------------------------------------------------- draw list (no renderer)

TEST(DrawListTest, ShapesGrazingTheNearPlaneStayWithinABandAroundTheCanvas) {
    World world;
    GameObject* g = GameObject::Create("Cam");
    auto* cam = g->AddComponent<Camera>();
    const ScreenProjection proj = ScreenProjection::From(*cam, world.screenWidth, world.screenHeight);
    DrawList list;
    // A wall passing right by the camera: its near corners project tens of thousands of pixels out.
    list.Quad({-50, -50, 0.1001f}, {50, -50, 0.1001f}, {50, 50, 40}, {-50, 50, 40}, kRed);
    DrawMesh m;
    list.Build(proj, 1, m);
    // The loop below would pass without checking anything if the wall had been dropped entirely,
    // so some geometry has to be left.
    ASSERT_FALSE(m.indices.empty());
    for (const DrawVertex& v : m.vertices) {
        // The band is one canvas size beyond each side, plus 2 for rounding. For a width of 1080
        // the vertices may lie between x -1082 and 2162.
        EXPECT_GE(v.position.x, -world.screenWidth - 2);
        EXPECT_LE(v.position.x, 2 * world.screenWidth + 2);
        EXPECT_GE(v.position.y, -world.screenHeight - 2);
        EXPECT_LE(v.position.y, 2 * world.screenHeight + 2);
    }
}

TEST(DrawListTest, ProjectionMatchesTheCamera) {
    World world;
    GameObject* g = GameObject::Create("Cam");
    auto* cam = g->AddComponent<Camera>();
    // A camera that is moved and turned about two axes, so a wrong order of rotation or a missing
    // offset shows up. At the origin with no rotation such mistakes would go unseen.
    g->transform.localPosition = {1, 2, -3};
    g->transform.localEulerAngles = {20, -15, 0};
    const Vector3 points[] = {{0, 0, 5}, {2, -1, 8}, {-3, 4, 20}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const ScreenProjection proj = ScreenProjection::From(*cam, world.screenWidth, world.screenHeight);
        for (const Vector3& p : points) {
            // Drawing and gameplay project through separate functions, and these must agree or
            // shapes would not appear where WorldToScreenPoint says. Depth is compared too, more
            // tightly than the pixel position.
            const Vector3 a = proj.WorldToScreen(p), b = cam->WorldToScreenPoint(p);
            EXPECT_NEAR(a.x, b.x, 0.05f);
            EXPECT_NEAR(a.y, b.y, 0.05f);
            EXPECT_NEAR(a.z, b.z, 1e-3f);
        }
    }
}

// Index of the first triangle drawn in a colour, to read back the painter's order.
int FirstTriangleOf(const DrawMesh& m, Color c) {
    // Looks at the first vertex of each triangle and compares colours exactly, which works because
    // the shapes are recorded in flat colours. Returns -1 when no triangle has the colour.
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        if (m.vertices[static_cast<std::size_t>(m.indices[t])].color == c) return static_cast<int>(t / 3);
    return -1;
}

TEST(DrawListTest, PaintersOrderFarFirstUnlessSortingOrderOrAnAnchorSays) {
    World world;
    GameObject* g = GameObject::Create("Cam");
    auto* cam = g->AddComponent<Camera>();
    const ScreenProjection proj = ScreenProjection::From(*cam, world.screenWidth, world.screenHeight);
    auto square = [](DrawList& l, float z, Color c) { l.Quad({-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}, c); };

    DrawList byDepth;
    square(byDepth, 3, kRed);  // near, recorded first
    square(byDepth, 9, kGreen);
    DrawMesh m1;
    byDepth.Build(proj, 0, m1);
    // A lower triangle index is drawn earlier and gets covered by what follows. The far square was
    // recorded second and must still come first.
    EXPECT_LT(FirstTriangleOf(m1, kGreen), FirstTriangleOf(m1, kRed));

    DrawList byOrder;
    // The sorting order is a setting of the list that applies to the shapes recorded after it, so
    // it can change between two squares. Depth alone would draw the red one at 9 first; the higher
    // order moves it to the end.
    byOrder.sortingOrder = 1;
    square(byOrder, 9, kRed);  // far but on a higher sorting order
    byOrder.sortingOrder = 0;
    square(byOrder, 3, kGreen);
    DrawMesh m2;
    byOrder.Build(proj, 0, m2);
    EXPECT_LT(FirstTriangleOf(m2, kGreen), FirstTriangleOf(m2, kRed));

    DrawList anchored;  // a figure's parts keep their recorded order whatever their depths
    // Shapes recorded after this are sorted by the anchor's depth and not by their own. The
    // squares at 4 and 6 then tie, and the tie keeps the order of recording, although by depth
    // green would be drawn first.
    anchored.SetDepthAnchor({0, 0, 5});
    square(anchored, 4, kRed);
    square(anchored, 6, kGreen);
    DrawMesh m3;
    anchored.Build(proj, 0, m3);
    EXPECT_LT(FirstTriangleOf(m3, kRed), FirstTriangleOf(m3, kGreen));
}

TEST(DrawListTest, DiscsAndLinesKeepTheirWorldSizeOnScreen) {
    World world;
    GameObject* g = GameObject::Create("Cam");
    auto* cam = g->AddComponent<Camera>();
    const ScreenProjection proj = ScreenProjection::From(*cam, world.screenWidth, world.screenHeight);
    DrawList list;
    list.Disc({0, 0, 10}, 0.5f, kRed);
    list.Line({-1, 1, 10}, {1, 1, 10}, 0.2f, kGreen);
    DrawMesh m;
    list.Build(proj, 0, m);
    // Under perspective the scale depends on depth. Both shapes lie at depth 10, so a single
    // factor turns world sizes into screen sizes for the two of them.
    const float ppu = proj.PixelsPerUnit(10);
    const Vector2 centre = proj.WorldToScreen({0, 0, 10}).xy();
    float discR = 0, lineTop = -1e9f, lineBottom = 1e9f;
    for (const DrawVertex& v : m.vertices) {
        // The outermost vertex gives the disc's radius, while the line's thickness is its vertical
        // extent, since it runs level at y 1. The exact colour decides which shape a vertex
        // belongs to.
        if (v.color == kRed) discR = std::max(discR, (v.position - centre).magnitude());
        if (v.color == kGreen) {
            lineTop = std::max(lineTop, v.position.y);
            lineBottom = std::min(lineBottom, v.position.y);
        }
    }
    EXPECT_NEAR(discR, 0.5f * ppu, 0.5f);
    EXPECT_NEAR(lineTop - lineBottom, 0.2f * ppu, 0.5f);
}

// ---------------------------------------------------------------- window input

TEST(FrontEndInputTest, MouseKeysAndTextReachTheWorldInCanvasCoordinates) {
    UseOffscreenVideo();
    struct Case {
        int winW, winH;
        int x, y;         // window pixels
        Vector2 canvas;   // where the world must see it
    };
    // In the first case the window is half the canvas, so pixel (100, 200) is canvas x 200 and 400
    // down from the top. In the second the picture is 960 * 0.5625 = 540 wide, which leaves (1000
    // - 540) / 2 = 230 on each side; window x 280 is 50 into the picture and so canvas x 100.
    const Case cases[] = {
        {540, 960, 100, 200, {200.5f, 1920 - 400.5f}},
        {1000, 960, 230 + 50, 100, {100.5f, 1920 - 200.5f}},  // letterboxed: bars of 230 px either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.winW) + "x" + std::to_string(c.winH));
        World world;
        world.log.SetEcho(false);
        FrontEnd::Options o;
        o.windowWidth = c.winW;
        o.windowHeight = c.winH;
        std::string error;
        auto fe = FrontEnd::Create(o, &error);
        // A driver that cannot open a window says nothing about input handling, so the test is
        // skipped here and not failed.
        if (!fe) GTEST_SKIP() << "no window under this video driver: " << error;
        fe->Render(world);  // the first frame sets the logical size

        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        // The events carry the window's id, as real ones do. The structs are zeroed first, so the
        // fields not set here have defined values, and SDL_PushEvent copies them into its queue.
        e.button.windowID = fe->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = c.x;
        e.button.y = c.y;
        SDL_PushEvent(&e);
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.windowID = fe->windowId();
        k.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&k);
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = fe->windowId();
        // One character of two UTF-8 bytes, so the check below shows that text arrives whole and
        // is not cut or converted byte by byte.
        std::snprintf(t.text.text, sizeof t.text.text, "%s", "\xC3\xA9");
        SDL_PushEvent(&t);

        // The order matters: PumpEvents hands the queued events to the world, BeginFrame turns
        // them into this frame's state, and the checks have to read it before EndFrame.
        EXPECT_TRUE(fe->PumpEvents(world));
        world.input.BeginFrame();
        EXPECT_TRUE(world.input.pointerDown);
        EXPECT_NEAR(world.input.pointerPosition.x, c.canvas.x, 2.5f);
        EXPECT_NEAR(world.input.pointerPosition.y, c.canvas.y, 2.5f);
        EXPECT_TRUE(world.input.keysDown[static_cast<int>(KeyCode::Escape)]);
        EXPECT_EQ(world.input.textThisFrame, "\xC3\xA9");
        world.input.EndFrame();

        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
        EXPECT_FALSE(fe->PumpEvents(world)) << "closing the window must end the loop";
    }
}

TEST(FrontEndWindowTest, ScreenshotOfAWindowIsDrawnOffscreenToo) {
    UseOffscreenVideo();
    World world;
    world.log.SetEcho(false);
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<RectTransform>()->Stretch();
    c->AddComponent<Image>()->color = kBlue;
    FrontEnd::Options o;
    o.windowWidth = 300;
    o.windowHeight = 400;
    std::string error;
    auto fe = FrontEnd::Create(o, &error);
    if (!fe) GTEST_SKIP() << "no window under this video driver: " << error;
    // Drawing to the window first means that the screenshot has to cope with a front end already
    // set up for a window of 300 x 400.
    fe->Render(world);
    const std::string path = TempPng("window");
    ASSERT_TRUE(fe->Screenshot(world, path, &error, 0.25f)) << error;
    Picture pic(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(pic.ok());
    // 1080 * 0.25 = 270 and 1920 * 0.25 = 480. The centre is read with Png because At assumes
    // kShotScale.
    EXPECT_EQ(pic.width(), 270);  // the canvas at the scale asked, not the window's size
    EXPECT_EQ(pic.height(), 480);
    EXPECT_TRUE(Near(pic.Png(135, 240), kBlue)) << Describe(pic.Png(135, 240));
}

TEST(FrontEndStartTest, AudioOpensWithoutASoundCardAndAMissingFontIsReportedNotFatal) {
    UseOffscreenVideo();
    World world;
    world.log.SetEcho(false);
    FrontEnd::Options o;
    o.headless = true;
    o.fontPath = "/no/such/font.ttf";
    std::string error;
    auto fe = FrontEnd::Create(o, &error);
    ASSERT_NE(fe, nullptr) << error;
    EXPECT_TRUE(fe->audioOpen());
    // Create is not handed the world, yet the message ends up in its log, so the World must be
    // constructed before the front end is.
    EXPECT_TRUE(world.log.Contains("/no/such/font.ttf")) << "the missing font must be named in the log";
    // Labels are skipped, everything else still draws.
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<RectTransform>()->Stretch();
    c->AddComponent<Text>()->text = "hello";
    EXPECT_TRUE(fe->Screenshot(world, TempPng("nofont"), &error)) << error;
    // The same name gives the same path within a process, so this removes the file written just
    // above. The picture is not read back; the test asks only that drawing a label without a font
    // does not make the screenshot fail.
    std::filesystem::remove(TempPng("nofont"));
}

}  // namespace
