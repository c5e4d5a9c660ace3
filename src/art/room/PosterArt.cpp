/*
 * Paints posters as flat coloured shapes on a plane, adding their triangles to a MeshBuilder
 * shared with the rest of the room. Each Rect, Disc, Limb or Title first moves layer_ up by one,
 * and At turns that count into a small lift off the wall, so a later shape covers an earlier one
 * and the order of the calls is the painting order. The four poster functions start with Ground,
 * then build their figures from limbs and discs, measured from the poster's centre.
 */
#include "art/room/PosterArt.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// The lift per shape. Zero would put the shapes in one plane and make them flicker; a large value
// would make the print visibly thick, as the champion's 20 shapes already take 0.03.
constexpr float kLayer = 0.0015f;
constexpr Bone kRigid = Bone::Hips;
const Color kInk = Color::Hex(0x1E2A44), kPaper = Color::Hex(0xFFF8EC), kSkin = Color::Hex(0xF2C29B);

// Rows top to bottom, five columns (bit 4 the leftmost).
using Glyph = std::array<std::uint8_t, 7>;
// Both cases of a letter share a glyph. The cast keeps toupper defined for chars with a negative
// value. A character without a case here comes back blank, so a new title may need new glyphs.
Glyph GlyphOf(char ch) {
    switch (std::toupper(static_cast<unsigned char>(ch))) {
    case 'A': return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case 'E': return {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
    case 'F': return {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10};
    case 'G': return {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F};
    case 'I': return {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E};
    case 'L': return {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
    case 'M': return {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11};
    case 'N': return {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11};
    case 'O': return {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'P': return {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10};
    case 'R': return {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
    case 'S': return {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E};
    case 'T': return {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    case 'U': return {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'W': return {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11};
    case 'Y': return {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04};
    case '!': return {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04};
    default: return {};
    }
}

}  // namespace

// u runs along the frame's right and v along its up, both from the centre. The axes are used as
// they are, so they need length 1 for sizes to come out true.
Vector3 PosterPainter::At(float u, float v) const {
    return f_.centre + f_.right * u + f_.up * v + f_.out * (kLayer * static_cast<float>(layer_));
}

void PosterPainter::Rect(float u0, float v0, float u1, float v1, Color c) {
    ++layer_;
    // A point one unit behind the print, passed along with each triangle to tell its back from its
    // front. Corner order alone would not do, since Rect lists its corners anticlockwise and Limb
    // clockwise.
    const Vector3 behind = At((u0 + u1) * 0.5f, (v0 + v1) * 0.5f) - f_.out;
    const int a = b_.AddVertex(At(u0, v0), c, Weights::Of(kRigid)), bb = b_.AddVertex(At(u1, v0), c, Weights::Of(kRigid));
    const int cc = b_.AddVertex(At(u1, v1), c, Weights::Of(kRigid)), d = b_.AddVertex(At(u0, v1), c, Weights::Of(kRigid));
    b_.AddTriangle(a, bb, cc, behind);
    b_.AddTriangle(a, cc, d, behind);
}

// Leaves layer_ alone, so the caller must raise it first; that lets a limb's body and both round
// ends share one layer. Angles are in radians, anticlockwise from the poster's right.
void PosterPainter::Fan(Vector2 c, float r, float from, float to, Color col) {
    constexpr int kSteps = 18;
    const Vector3 behind = At(c.x, c.y) - f_.out;
    const int centre = b_.AddVertex(At(c.x, c.y), col, Weights::Of(kRigid));
    int prev = -1;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / kSteps;
        const int v = b_.AddVertex(At(c.x + std::cos(t) * r, c.y + std::sin(t) * r), col, Weights::Of(kRigid));
        // The first rim point has no predecessor, so 19 points give 18 triangles: 20 degrees each
        // in a full disc, 10 in a half.
        if (prev >= 0) b_.AddTriangle(centre, prev, v, behind);
        prev = v;
    }
}

void PosterPainter::Disc(float u, float v, float r, Color c) {
    ++layer_;
    Fan({u, v}, r, 0, 2 * eng::Mathf::PI, c);
}

void PosterPainter::Limb(Vector2 a, Vector2 b, float r, Color c) {
    ++layer_;
    const Vector2 d = b - a;
    const float len = d.magnitude();
    // Two ends in the same place give no direction and would divide by zero below, so the limb
    // becomes a single disc.
    if (len < 1e-4f) {
        Fan(a, r, 0, 2 * eng::Mathf::PI, c);
        return;
    }
    // The limb's direction turned a quarter left and scaled to r. For the runner's track, from
    // (-0.35, -0.5) to (0.35, -0.5) with r = 0.012, n is (0, 0.012), which makes the bar 0.024
    // thick.
    const Vector2 n{-d.y / len * r, d.x / len * r};
    const Vector3 behind = At(a.x, a.y) - f_.out;
    const int p0 = b_.AddVertex(At(a.x + n.x, a.y + n.y), c, Weights::Of(kRigid));
    const int p1 = b_.AddVertex(At(b.x + n.x, b.y + n.y), c, Weights::Of(kRigid));
    const int p2 = b_.AddVertex(At(b.x - n.x, b.y - n.y), c, Weights::Of(kRigid));
    const int p3 = b_.AddVertex(At(a.x - n.x, a.y - n.y), c, Weights::Of(kRigid));
    b_.AddTriangle(p0, p1, p2, behind);
    b_.AddTriangle(p0, p2, p3, behind);
    // n points at 90 degrees for a limb running right, so the cap at b sweeps from -90 to 90 and
    // the one at a from 90 to 270: each bulges away from the body.
    const float angle = std::atan2(n.y, n.x);
    Fan(b, r, angle - eng::Mathf::PI, angle, c);  // the round ends
    Fan(a, r, angle, angle + eng::Mathf::PI, c);
}

void PosterPainter::Title(std::string_view text, float u, float v, float cell, Color c) {
    ++layer_;
    // Five columns and one empty one per letter; the last gap is taken off so the text centres on
    // u. "GYM" with cell 0.028 is 17 cells or 0.476 wide, and starts at u - 0.238.
    const float advance = 6 * cell;
    const float width = static_cast<float>(text.size()) * advance - cell;
    float x0 = u - width * 0.5f;
    const float top = v + 3.5f * cell;
    const Vector3 behind = At(u, v) - f_.out;
    for (char ch : text) {
        const Glyph g = GlyphOf(ch);
        for (int row = 0; row < 7; ++row) {
            // Runs of lit cells as one quad each.
            for (int col = 0; col < 5;) {
                if (!(g[static_cast<std::size_t>(row)] & (0x10 >> col))) {
                    ++col;
                    continue;
                }
                // Finds the first dark cell after the run. A row lit in columns 0, 1, 3 and 4
                // gives two quads, from 0 to 2 and from 3 to 5.
                int end = col;
                while (end < 5 && (g[static_cast<std::size_t>(row)] & (0x10 >> end))) ++end;
                const float ua = x0 + cell * static_cast<float>(col), ub = x0 + cell * static_cast<float>(end);
                const float va = top - cell * static_cast<float>(row + 1), vb = top - cell * static_cast<float>(row);
                const int a = b_.AddVertex(At(ua, va), c, Weights::Of(kRigid)), bb = b_.AddVertex(At(ub, va), c, Weights::Of(kRigid));
                const int cc = b_.AddVertex(At(ub, vb), c, Weights::Of(kRigid)), d = b_.AddVertex(At(ua, vb), c, Weights::Of(kRigid));
                b_.AddTriangle(a, bb, cc, behind);
                b_.AddTriangle(a, cc, d, behind);
                col = end;
            }
        }
        // Blank glyphs advance as well, so a space or an unknown character leaves a gap one letter
        // wide.
        x0 += advance;
    }
}

// A white-framed print on a coloured ground with a paper band for the title.
static void Ground(PosterPainter& p, float w, float h, Color back) {
    p.Rect(-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, kPaper);
    // The ground is 0.04 smaller on each side, and the paper left showing is the white frame.
    p.Rect(-w * 0.5f + 0.04f, -h * 0.5f + 0.04f, w * 0.5f - 0.04f, h * 0.5f - 0.04f, back);
}

// The figure has fixed measures while the band, title and badge follow w and h, so another size
// moves the lettering but does not scale the champion.
void PaintChampionPoster(PosterPainter& p, float w, float h, Color back) {
    Ground(p, w, h, back);
    const Color sun = Color::Hex(0xFFD23F), trunks = kInk;
    p.Disc(0, 0.18f, 0.42f, Color::Hex(0xFF8A80));  // a glow behind the champion
    // The champion: a double-biceps flex.
    const Vector2 hips{0, -0.12f}, neck{0, 0.3f};
    p.Limb({-0.08f, -0.16f}, {-0.13f, -0.55f}, 0.06f, kSkin);
    p.Limb({0.08f, -0.16f}, {0.13f, -0.55f}, 0.06f, kSkin);
    p.Rect(-0.13f, -0.24f, 0.13f, -0.08f, trunks);
    p.Limb(hips, neck, 0.14f, kSkin);
    p.Limb({-0.16f, 0.27f}, {-0.36f, 0.3f}, 0.055f, kSkin);  // upper arms out
    p.Limb({0.16f, 0.27f}, {0.36f, 0.3f}, 0.055f, kSkin);
    p.Limb({-0.36f, 0.3f}, {-0.33f, 0.5f}, 0.05f, kSkin);  // forearms up
    p.Limb({0.36f, 0.3f}, {0.33f, 0.5f}, 0.05f, kSkin);
    p.Disc(-0.3f, 0.33f, 0.06f, kSkin);  // the biceps
    p.Disc(0.3f, 0.33f, 0.06f, kSkin);
    p.Disc(0, 0.46f, 0.1f, kSkin);
    p.Limb({-0.09f, 0.52f}, {0.09f, 0.52f}, 0.035f, kInk);  // hair
    p.Rect(-0.08f, 0.12f, 0.08f, 0.15f, Color::Hex(0xE0A57E));  // the chest's line
    // Painted after the legs so that it covers the feet. At h = 1.6 the band runs from -0.76 to
    // -0.5, and the title at -0.63 sits in its middle.
    p.Rect(-w * 0.5f + 0.04f, -h * 0.5f + 0.04f, w * 0.5f - 0.04f, -h * 0.5f + 0.3f, kPaper);
    p.Title("GYM", 0, -h * 0.5f + 0.17f, 0.028f, back);
    p.Disc(w * 0.5f - 0.17f, h * 0.5f - 0.17f, 0.08f, sun);  // a star-like badge
    p.Title("!", w * 0.5f - 0.17f, h * 0.5f - 0.17f, 0.014f, kInk);
}

void PaintRunnerPoster(PosterPainter& p, float w, float h, Color back) {
    Ground(p, w, h, back);
    const Color shirt = Color::Hex(0xFFFFFF);
    p.Limb({-0.35f, -0.5f}, {0.35f, -0.5f}, 0.012f, kInk);  // the track
    p.Limb({0, -0.05f}, {0.08f, 0.22f}, 0.075f, shirt);       // leaning body
    p.Disc(0.12f, 0.36f, 0.085f, kSkin);
    p.Limb({0.02f, -0.05f}, {0.2f, -0.22f}, 0.045f, kInk);   // the front leg
    p.Limb({0.2f, -0.22f}, {0.14f, -0.45f}, 0.04f, kInk);
    p.Limb({-0.02f, -0.05f}, {-0.16f, -0.25f}, 0.045f, kInk);  // the back leg kicked up
    p.Limb({-0.16f, -0.25f}, {-0.32f, -0.16f}, 0.04f, kInk);
    p.Limb({0.06f, 0.18f}, {0.22f, 0.1f}, 0.035f, kSkin);  // arms pumping
    p.Limb({0.04f, 0.16f}, {-0.12f, 0.08f}, 0.035f, kSkin);
    // Speed strokes behind the runner, who leans to the right, at heights 0.1, 0 and -0.1.
    for (int k = 0; k < 3; ++k) p.Limb({-0.38f, 0.1f - 0.1f * static_cast<float>(k)}, {-0.22f, 0.1f - 0.1f * static_cast<float>(k)}, 0.01f, shirt);
    // At h = 1.5 the letters reach down to 0.445, level with the top of the head, so a larger cell
    // would run into it.
    p.Title("FIT", 0, h * 0.5f - 0.2f, 0.03f, kPaper);
}

void PaintLifterPoster(PosterPainter& p, float w, float h, Color back) {
    Ground(p, w, h, back);
    const Color plate = kInk, bar = Color::Hex(0xB9C2CC);
    // A lifter holding the bar overhead.
    p.Limb({-0.07f, -0.12f}, {-0.16f, -0.5f}, 0.05f, kInk);
    p.Limb({0.07f, -0.12f}, {0.16f, -0.5f}, 0.05f, kInk);
    p.Limb({0, -0.1f}, {0, 0.2f}, 0.11f, Color::Hex(0xE53935));
    p.Disc(0, 0.33f, 0.08f, kSkin);
    p.Limb({-0.1f, 0.2f}, {-0.22f, 0.48f}, 0.04f, kSkin);
    p.Limb({0.1f, 0.2f}, {0.22f, 0.48f}, 0.04f, kSkin);
    // Drawn after the arms, so the bar passes over the hands; the plates come later still and
    // cover the bar.
    p.Limb({-0.42f, 0.5f}, {0.42f, 0.5f}, 0.015f, bar);
    for (float s : {-1.f, 1.f}) {
        // Only the centre is mirrored by s, which keeps the left edge left on both sides: -0.37 to
        // -0.31 and 0.31 to 0.37.
        p.Rect(s * 0.34f - 0.03f, 0.38f, s * 0.34f + 0.03f, 0.62f, plate);
        p.Rect(s * 0.40f - 0.02f, 0.42f, s * 0.40f + 0.02f, 0.58f, plate);
    }
    p.Title("POWER", 0, -h * 0.5f + 0.16f, 0.026f, kInk);
}

void PaintKettlebellPoster(PosterPainter& p, float w, float h, Color back) {
    Ground(p, w, h, back);
    p.Disc(0, 0.02f, 0.26f, kInk);                                 // the bell
    // The sides start inside the bell's outline and end on the same points as the crossbar, so the
    // round ends close the joints without notches.
    p.Limb({-0.17f, 0.25f}, {-0.1f, 0.42f}, 0.04f, kInk);         // its handle
    p.Limb({0.17f, 0.25f}, {0.1f, 0.42f}, 0.04f, kInk);
    p.Limb({-0.1f, 0.42f}, {0.1f, 0.42f}, 0.04f, kInk);
    p.Disc(-0.09f, 0.1f, 0.05f, Color::Hex(0x8C9BB8));             // a shine
    p.Title("TRAIN", 0, -h * 0.5f + 0.2f, 0.03f, kPaper);
}

}  // namespace ironpulse::art
