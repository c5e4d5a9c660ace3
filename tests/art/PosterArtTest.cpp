// The posters painted in code: every design stays on its print, flat against the wall and
// facing the room, later shapes in front of earlier ones; block titles light their glyphs'
// cells and nothing for a letter the font lacks.
#include <gtest/gtest.h>

#include <cmath>

#include "art/room/PosterArt.h"

namespace ironpulse::art {
namespace {

using eng::Color;
using eng::Vector3;

// A wall at z = 2 facing -z (towards the room), the poster centred at (1, 2, 2).
const PosterFrame kWall{{1, 2, 2}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};

TEST(PosterArt, EveryDesignStaysOnItsPrintFlatAgainstTheWallAndFacingTheRoom) {
    using Paint = void (*)(PosterPainter&, float, float, Color);
    for (Paint paint : {PaintChampionPoster, PaintRunnerPoster, PaintLifterPoster, PaintKettlebellPoster}) {
        MeshBuilder b;
        PosterPainter p(b, kWall);
        paint(p, 1.2f, 1.5f, Color::Hex(0x3DDC97));
        const eng::MeshPtr m = b.BuildRigid("Poster");
        ASSERT_GT(m->positions.size(), 40u) << "a design of a few shapes at least";
        for (const Vector3& v : m->positions) {
            EXPECT_LE(std::fabs(v.x - 1), 0.6f + 1e-4f);
            EXPECT_LE(std::fabs(v.y - 2), 0.75f + 1e-4f);
            EXPECT_LT(v.z, 2.f) << "behind the wall";
            EXPECT_GT(v.z, 1.95f) << "standing out of the wall";
        }
        // Every face looks into the room.
        for (std::size_t i = 0; i < m->normals.size(); ++i) EXPECT_LT(m->normals[i].z, -0.99f);
    }
}

TEST(PosterArt, TitlesLightTheirGlyphsCellsOnALayerInFront) {
    auto build = [](const char* text) {
        MeshBuilder b;
        PosterPainter p(b, kWall);
        p.Rect(-0.5f, -0.5f, 0.5f, 0.5f, Color::white());
        p.Title(text, 0, 0, 0.01f, Color::black());
        return b.BuildRigid("Title");
    };
    const eng::MeshPtr blank = build("?");
    EXPECT_EQ(blank->positions.size(), 4u) << "an unknown letter draws nothing";
    // "I": a bar of three cells at the top and the bottom and a stem between: one quad a row.
    const eng::MeshPtr i = build("I");
    EXPECT_EQ(i->positions.size(), 4u + 4u * 7u);
    float nearest = 1e9f, widest = 0;
    for (std::size_t k = 4; k < i->positions.size(); ++k) {
        nearest = std::min(nearest, i->positions[k].z);
        widest = std::max(widest, std::fabs(i->positions[k].x - 1));
    }
    EXPECT_LT(nearest, blank->positions[0].z) << "the title hidden under the ground it is painted on";
    EXPECT_NEAR(widest, 0.015f, 1e-4f) << "three cells wide, centred on the glyph's five";
}

}  // namespace
}  // namespace ironpulse::art
