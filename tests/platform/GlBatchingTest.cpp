// The CPU side of the renderer: packing pictures into atlas pages, batching triangles into
// as few draws as the textures allow, and placing the canvas in a target of any shape.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/DrawBatch.h"
#include "platform/gl/FrameData.h"
#include "platform/gl/TextureAtlas.h"

using namespace eng::gl;

namespace {

std::vector<std::uint32_t> Solid(int w, int h, std::uint32_t argb) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb);
}

TEST(TextureAtlasTest, ImagesGetACopiedBorderPremultipliedTexelsAndTheirOwnPlace) {
    TextureAtlas atlas(256);
    auto first = atlas.TakeUploads();
    ASSERT_EQ(first.size(), 1u) << "a new page starts with its white block";
    EXPECT_EQ(first[0].rgba[0], 255);

    // Left column opaque red, right column half-transparent white.
    const std::vector<std::uint32_t> px = {0xFFFF0000u, 0x80FFFFFFu, 0xFFFF0000u, 0x80FFFFFFu};
    const AtlasRegion* a = atlas.Put("a", 2, 2, px.data());
    ASSERT_NE(a, nullptr);
    const auto b = Solid(10, 10, 0xFF00FF00u);
    const AtlasRegion* r = atlas.Put("b", 10, 10, b.data());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->w, 10);
    EXPECT_NEAR((r->u1 - r->u0) * 256.f, 10.f, 1e-3f);
    // Apart from each other and from the white block, border included.
    EXPECT_TRUE(a->u1 * 256.f + 1 <= r->u0 * 256.f - 1 || r->v0 * 256.f - 1 >= a->v1 * 256.f + 1);
    EXPECT_GE(a->u0 * 256.f, 4.f + 1.f - 1e-3f);

    const auto ups = atlas.TakeUploads();
    ASSERT_EQ(ups.size(), 2u);
    const auto& up = ups[0];
    EXPECT_EQ(up.w, 4);
    EXPECT_EQ(up.h, 4);
    auto texel = [&](int x, int y) { return &up.rgba[static_cast<std::size_t>(y * up.w + x) * 4]; };
    EXPECT_EQ(texel(0, 0)[0], 255) << "the corner of the border repeats the red corner";
    EXPECT_EQ(texel(3, 1)[0], 128) << "premultiplied: half-transparent white is stored as half grey";
    EXPECT_EQ(texel(3, 1)[3], 128);
    EXPECT_EQ(atlas.Find("a"), a);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
    const auto huge = Solid(300, 10, 0xFFFFFFFFu);
    EXPECT_EQ(atlas.Put("huge", 300, 10, huge.data()), nullptr) << "wider than a page";
}

TEST(TextureAtlasTest, FullPagesAreReusedOldestFirstButNeverOneTheFrameDrawsFrom) {
    // 64-texel pages hold four 20 x 20 images (22 with the border) below the white block.
    TextureAtlas atlas(64, 2, 3);
    const auto img = Solid(20, 20, 0xFFFFFFFFu);
    auto putFrame = [&](const std::string& prefix, int n) {
        atlas.BeginFrame();
        for (int i = 0; i < n; ++i) ASSERT_NE(atlas.Put(prefix + std::to_string(i), 20, 20, img.data()), nullptr);
    };
    putFrame("old", 4);
    putFrame("mid", 4);
    EXPECT_EQ(atlas.pageCount(), 2);
    putFrame("new", 1);  // both pages full, at the soft limit: the oldest page is emptied
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.resets(), 1);
    EXPECT_EQ(atlas.Find("old0"), nullptr);
    EXPECT_NE(atlas.Find("mid0"), nullptr);

    // A frame that uses both pages and needs more: a third page rather than pulling pictures
    // out from under draws already made.
    atlas.BeginFrame();
    ASSERT_NE(atlas.Find("mid1"), nullptr);
    ASSERT_NE(atlas.Find("new0"), nullptr);
    for (int i = 1; i < 5; ++i) ASSERT_NE(atlas.Put("more" + std::to_string(i), 20, 20, img.data()), nullptr);
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_NE(atlas.Find("mid1"), nullptr);
    // At the hard limit with every page in use, a picture is refused instead.
    for (int i = 0; i < 12; ++i) atlas.Put("flood" + std::to_string(i), 20, 20, img.data());
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(atlas.Put("refused", 20, 20, img.data()), nullptr);
}

// A long session draws ever new labels among the ones on screen all the time, so every page
// stays in use and the frames make pages past the soft limit. The atlas then starts again and
// packs what the frames still draw into the pages it needs: the pages do not pile up.
TEST(TextureAtlasTest, PagesPastTheSoftLimitAreGivenBackByStartingAgain) {
    TextureAtlas atlas(64, 2, 6);
    const auto img = Solid(20, 20, 0xFFFFFFFFu);
    int made = 0;
    const auto frame = [&](int fresh) {
        atlas.BeginFrame();
        for (int i = 0; i < 3; ++i) {  // the labels always on screen
            const std::string key = "hud" + std::to_string(i);
            if (!atlas.Find(key)) {
                ASSERT_NE(atlas.Put(key, 20, 20, img.data()), nullptr);
            }
        }
        for (int i = 0; i < fresh; ++i) ASSERT_NE(atlas.Put("count" + std::to_string(made++), 20, 20, img.data()), nullptr);
    };
    for (int f = 0; f < 2; ++f) frame(3);  // the spread: three pages, each with a label of the frame
    ASSERT_EQ(atlas.pageCount(), 3);
    ASSERT_EQ(atlas.compactions(), 0);
    int most = 0;
    for (std::uint64_t f = 0; f < 3 * TextureAtlas::kCompactEvery; ++f) {
        frame(1);
        most = std::max(most, atlas.pageCount());
    }
    EXPECT_EQ(atlas.compactions(), 1);  // packed again, the labels on screen share a page
    EXPECT_LE(most, 3);                  // never more than one past the soft limit
    EXPECT_LE(atlas.pageCount(), 2);
    EXPECT_NE(atlas.Find("hud0"), nullptr);  // what is drawn is there again
    // A frame that needs more than the soft limit on its own still gets its pages.
    atlas.BeginFrame();
    for (int i = 0; i < 14; ++i) ASSERT_NE(atlas.Put("burst" + std::to_string(i), 20, 20, img.data()), nullptr);
    EXPECT_GE(atlas.pageCount(), 4);
}

TEST(DrawBatchTest, UntexturedShapesJoinTheOpenDrawAndAPageChangeStartsANewOne) {
    DrawBatch batch;
    auto tri = [&](int page) {
        batch.AddVertices(3, page);
        batch.Index(0, 1, 2);
    };
    tri(DrawBatch::kAnyPage);
    tri(0);
    tri(DrawBatch::kAnyPage);
    tri(1);
    tri(1);
    tri(DrawBatch::kAnyPage);
    ASSERT_EQ(batch.draws().size(), 2u);
    EXPECT_EQ(batch.draws()[0].page, 0);
    EXPECT_EQ(batch.draws()[0].indexCount, 9u);
    EXPECT_EQ(batch.draws()[1].page, 1);
    EXPECT_EQ(batch.draws()[1].firstIndex, 9u);
    EXPECT_EQ(batch.draws()[1].indexCount, 9u);
    EXPECT_EQ(batch.indices()[9], 9u) << "indices count from each shape's own vertices";
}

TEST(CanvasFitTest, TheCanvasIsCentredAsLargeAsFits) {
    struct Case {
        int tw, th;
        CanvasFit want;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960, 0.5f, false}},
        {1000, 960, {230, 0, 540, 960, 0.5f, true}},   // bars left and right
        {1080, 2400, {0, 240, 1080, 1920, 1.f, true}},  // bars above and below
        {1080, 1920, {0, 0, 1080, 1920, 1.f, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tw) + "x" + std::to_string(c.th));
        const CanvasFit f = FitCanvas(1080, 1920, c.tw, c.th);
        EXPECT_EQ(f.x, c.want.x);
        EXPECT_EQ(f.y, c.want.y);
        EXPECT_EQ(f.w, c.want.w);
        EXPECT_EQ(f.h, c.want.h);
        EXPECT_FLOAT_EQ(f.scale, c.want.scale);
        EXPECT_EQ(f.boxed, c.want.boxed);
    }
}

}  // namespace
