/*
 * Draws a complete gym in two stages. The shell of ceiling, walls and floor goes straight into the
 * draw list far below the object's own sorting order, with flat details layered by tiny offsets
 * towards the room. The equipment is then gathered into parts by a FigurePainter and flushed at
 * the normal order, each part with its own anchor, so figures can pass in front of or behind it.
 * The shell's surfaces follow the room's dimensions, while furnishings stand at fixed coordinates.
 * Nothing is kept between calls.
 */
#include "scenes/art/GymRoomArt.h"

#include <cmath>

#include "engine/Camera.h"
#include "art/character/ArtMath.h"
#include "scenes/art/FigurePainter.h"

namespace ironpulse::art {

namespace {

constexpr float kPi = eng::Mathf::PI;
const Color kWallLow = Color::Hex(0x3F5A8C);
const Color kWallHigh = Color::Hex(0x6F8FC4);
const Color kWainscot = Color::Hex(0x2C3E66);
const Color kTrim = Color::Hex(0xF2C14E);
const Color kCeiling = Color::Hex(0xD9DEE8);
const Color kSteel = Color::Hex(0xB9C2CC);
const Color kSteelDark = Color::Hex(0x5F6873);
const Color kRubber = Color::Hex(0x23262D);

// Round shapes facing the eye, tessellated to their size on screen.
struct Round {
    // Held by reference, so a Round must not outlive the list it draws into.
    eng::DrawList& l;
    Vector3 eye;
    // Canvas pixels covered by one world unit at distance one; it sets how many corners a round
    // shape gets.
    float px;
    void Disc(Vector3 c, float r, Color col) const { FigurePainter::RoundDisc(l, eye, px, c, r, col); }
    void Capsule(Vector3 a, Vector3 b, float r, Color col) const { FigurePainter::RoundCapsule(l, eye, px, a, b, r, col); }
};

// A rectangle on a wall: `o` its lower left corner, `u` and `v` its edges.
void Rect(eng::DrawList& l, Vector3 o, Vector3 u, Vector3 v, Color c) { l.Quad(o, o + u, o + u + v, o + v, c); }
void RectGrad(eng::DrawList& l, Vector3 o, Vector3 u, Vector3 v, Color lo, Color hi) {
    l.GradientQuad(o, o + u, o + u + v, o + v, lo, hi);
}

// A window of the back wall: frame, sky, clouds, mullions and a sill.
void Window(eng::DrawList& l, const Round& rd, Vector3 o, Vector3 u, Vector3 v) {
    // The sign works only if `u` runs left to right as seen from inside the room. On the back wall
    // +x cross +y gives +z, and the negative factor turns it to -z, into the room. Swapping the
    // direction of `u` would push every layer behind the wall. Each further layer uses a larger
    // multiple of `n`.
    const Vector3 n = Vector3::Cross(u, v).normalized() * -0.01f;  // towards the room
    // The frame is the window grown by 0.08 on each side: the corner moves out by 0.08 and both
    // edges gain 0.16.
    Rect(l, o - u.normalized() * 0.08f - v.normalized() * 0.08f + n, u + u.normalized() * 0.16f,
         v + v.normalized() * 0.16f, Color::Hex(0xF5F7FA));
    RectGrad(l, o + n * 2, u, v, Color::Hex(0xBFE6FF), Color::Hex(0x5FA8F0));
    // Distant city and clouds.
    const Vector3 un = u / 6.f;
    for (int i = 0; i < 6; ++i) {
        // Gives an uneven skyline that is the same every frame. The remainders run 0, 3, 2, 1, 0,
        // 3, so the heights are 0.18, 0.54, 0.42, 0.3, 0.18 and 0.54.
        const float hgt = 0.18f + 0.12f * static_cast<float>((i * 7) % 4);
        Rect(l, o + un * static_cast<float>(i) + n * 3, un * 0.9f, v.normalized() * hgt, Color::Hex(0x8FB3D9));
    }
    // Three overlapping discs read as a single cloud. They share the city's layer, below the
    // mullions.
    rd.Disc(o + u * 0.3f + v * 0.75f + n * 3, 0.16f, Color(1, 1, 1, 0.85f));
    rd.Disc(o + u * 0.42f + v * 0.78f + n * 3, 0.2f, Color(1, 1, 1, 0.85f));
    rd.Disc(o + u * 0.55f + v * 0.74f + n * 3, 0.14f, Color(1, 1, 1, 0.85f));
    // Mullions and sill.
    Rect(l, o + u * 0.5f - u.normalized() * 0.03f + n * 4, u.normalized() * 0.06f, v, Color::Hex(0xF5F7FA));
    Rect(l, o + v * 0.5f - v.normalized() * 0.03f + n * 4, u, v.normalized() * 0.06f, Color::Hex(0xF5F7FA));
    // The sill covers the strip from 0.16 to 0.08 below the opening, so it starts exactly where
    // the frame ends, and it reaches past the frame by 0.06 on each side.
    Rect(l, o - u.normalized() * 0.14f - v.normalized() * 0.16f + n * 5, u + u.normalized() * 0.28f,
         v.normalized() * 0.08f, Color::Hex(0xDADFE6));
}

// A poster: coloured card with a simple icon.
void Poster(eng::DrawList& l, const Round& rd, Vector3 o, Vector3 u, Vector3 v, Color card, Color ink, int icon) {
    // As in Window, `u` has to run left to right seen from the room for the layers to come
    // forward.
    const Vector3 n = Vector3::Cross(u, v).normalized() * -0.01f;
    Rect(l, o - u.normalized() * 0.04f - v.normalized() * 0.04f + n, u + u.normalized() * 0.08f,
         v + v.normalized() * 0.08f, Color::Hex(0xFFFFFF));
    Rect(l, o + n * 2, u, v, card);
    // Slightly above the middle, leaving room for the title stripe, which takes up 8 to 18 percent
    // of the height.
    const Vector3 c = o + u * 0.5f + v * 0.55f + n * 3;
    const Vector3 ux = u.normalized(), vy = v.normalized();
    // Icons are measured in fractions of the shorter side, so they keep their proportions on a
    // card of any shape.
    const float s = std::min(u.magnitude(), v.magnitude());
    switch (icon) {
    case 0:  // dumbbell
        l.Line(c - ux * (s * 0.3f), c + ux * (s * 0.3f), s * 0.06f, ink);
        for (float sx : {-1.f, 1.f}) {
            // The outer plate is the taller one, 0.32 of `s` against 0.22 for the inner. Both are
            // centred on the handle by stepping back half their width and height.
            Rect(l, c + ux * (sx * s * 0.3f) - ux * (s * 0.05f) - vy * (s * 0.16f), ux * (s * 0.1f), vy * (s * 0.32f), ink);
            Rect(l, c + ux * (sx * s * 0.2f) - ux * (s * 0.04f) - vy * (s * 0.11f), ux * (s * 0.08f), vy * (s * 0.22f), ink);
        }
        break;
    case 1:  // flexed arm
        // Both capsules share the point at 0.05 right and 0.1 down, which forms the elbow; the
        // disc adds the bulge of the muscle.
        rd.Capsule(c - ux * (s * 0.28f) - vy * (s * 0.1f), c + ux * (s * 0.05f) - vy * (s * 0.1f), s * 0.09f, ink);
        rd.Capsule(c + ux * (s * 0.05f) - vy * (s * 0.1f), c + ux * (s * 0.12f) + vy * (s * 0.25f), s * 0.08f, ink);
        rd.Disc(c - ux * (s * 0.1f) - vy * (s * 0.02f), s * 0.12f, ink);
        break;
    case 2:  // lightning
        // The second triangle is the first with every offset negated, a half turn about the
        // centre. They overlap between -0.04 and 0.04 on the middle line, which joins them into
        // one bolt.
        l.Triangle(c + vy * (s * 0.35f) + ux * (s * 0.08f), c - ux * (s * 0.14f), c + ux * (s * 0.04f), ink);
        l.Triangle(c - vy * (s * 0.35f) - ux * (s * 0.08f), c + ux * (s * 0.14f), c - ux * (s * 0.04f), ink);
        break;
    default:  // heart-rate line
        // Each stroke starts where the previous one ended, so moving one point means editing two
        // lines. This branch also takes any icon number other than 0, 1 and 2.
        l.Line(c - ux * (s * 0.35f), c - ux * (s * 0.12f), s * 0.04f, ink);
        l.Line(c - ux * (s * 0.12f), c - ux * (s * 0.05f) + vy * (s * 0.25f), s * 0.04f, ink);
        l.Line(c - ux * (s * 0.05f) + vy * (s * 0.25f), c + ux * (s * 0.04f) - vy * (s * 0.25f), s * 0.04f, ink);
        l.Line(c + ux * (s * 0.04f) - vy * (s * 0.25f), c + ux * (s * 0.12f), s * 0.04f, ink);
        l.Line(c + ux * (s * 0.12f), c + ux * (s * 0.35f), s * 0.04f, ink);
        break;
    }
    // Title stripe.
    Rect(l, o + u * 0.1f + v * 0.08f + n * 3, u * 0.8f, v * 0.1f, ink);
}

// Adds to the part that is already open, so the caller must call Begin first. At size 1 the handle
// reaches 0.16 each way and the heads run from 0.12 to 0.18, hiding the handle's ends.
void Dumbbell(FigurePainter& p, Vector3 c, Vector3 axis, float size, Color col) {
    p.Cap(c - axis * (0.12f + 0.04f * size), c + axis * (0.12f + 0.04f * size), 0.018f, kSteelDark, false);
    for (float sx : {-1.f, 1.f}) {
        const Vector3 e = c + axis * (sx * (0.09f + 0.03f * size));
        p.Cap(e, e + axis * (sx * (0.04f + 0.02f * size)), 0.05f + 0.025f * size, col);
    }
}

void Plant(FigurePainter& p, Vector3 at) {
    // Pot and leaves form one part, so the plant sorts as a whole.
    p.Begin(at + Vector3{0, 0.6f, 0}, 0);
    p.Cap(at + Vector3{0, 0.05f, 0}, at + Vector3{0, 0.4f, 0}, 0.2f, Color::Hex(0xE6E1D8));
    const Color leaf[3] = {Color::Hex(0x2F9E5B), Color::Hex(0x3DBF70), Color::Hex(0x25824A)};
    for (int i = 0; i < 9; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, keep the nine leaves from lining up; the
        // closest two are still about 20 degrees apart. The sine below varies the tip heights
        // between 0.6 and 1.3.
        const float a = static_cast<float>(i) * 2.4f;
        const Vector3 tip = at + Vector3{std::cos(a) * 0.35f, 0.95f + 0.35f * std::sin(a * 1.7f), std::sin(a) * 0.3f};
        p.Cap(at + Vector3{0, 0.45f, 0}, tip, 0.07f, leaf[i % 3], false);
    }
}

}  // namespace

void GymRoomArt::Draw(eng::DrawList& list) const {
    const float W = halfWidth, B = back, Fz = front, H = height;
    const eng::Camera* cam = eng::Camera::main();
    // Without a main camera the room is drawn for a fixed eye in front of it, so the round shapes
    // and part sorting still have a point to work from.
    const Vector3 eye = cam ? cam->transform().position() : Vector3{0, 1.3f, -4};
    const Round rd{list, eye, FigurePainter::PixelsAtOneUnit()};

    // ---- the shell: behind everything else --------------------------------------------
    const int order = sortingOrder;
    // The list's order is changed for the shell only and must be put back before the equipment, or
    // that would sink behind the figures as well.
    list.sortingOrder = order - 100;

    // Ceiling with light panels.
    list.SetDepthAnchor({0, H, 0});
    list.Quad({-W, H, Fz}, {W, H, Fz}, {W, H, B}, {-W, H, B}, kCeiling);
    for (int i = 0; i < 3; ++i)
        for (float x : {-2.f, 2.f}) {
            // Rows at z = -2.5, 0.1 and 2.7. The panels hang 0.01 below the ceiling so that they
            // lie in front of it.
            const float z = -2.5f + 2.6f * static_cast<float>(i);
            list.Quad({x - 0.7f, H - 0.01f, z - 0.35f}, {x + 0.7f, H - 0.01f, z - 0.35f}, {x + 0.7f, H - 0.01f, z + 0.35f},
                      {x - 0.7f, H - 0.01f, z + 0.35f}, Color::Hex(0xFFFBEA));
        }

    // Back wall: wainscot, trim, windows, posters and the club sign.
    list.SetDepthAnchor({0, H * 0.5f, B});
    list.GradientQuad({-W, 0, B}, {W, 0, B}, {W, H, B}, {-W, H, B}, kWallLow, kWallHigh);
    const Vector3 bx{1, 0, 0}, by{0, 1, 0};
    // Each layer stands a few millimetres further into the room than the one before: the panelling
    // by 0.005 and the trim by 0.008. The side walls use the same steps.
    Rect(list, {-W, 0, B - 0.005f}, bx * (2 * W), by * 1.05f, kWainscot);
    Rect(list, {-W, 1.05f, B - 0.008f}, bx * (2 * W), by * 0.07f, kTrim);
    // The windows span -2.9 to -1.1 and 1.1 to 2.9, which leaves the middle for the poster. The
    // sun patches on the floor repeat these x values and the 1.8 width, so move them together.
    for (float x : {-2.9f, 1.1f}) Window(list, rd, {x, 1.55f, B - 0.01f}, bx * 1.8f, by * 1.75f);
    Poster(list, rd, {-0.65f, 1.6f, B - 0.01f}, bx * 1.3f, by * 1.6f, Color::Hex(0xFF5A5F), Color::Hex(0xFFFFFF), 1);
    // Sign: a long rounded plate over the poster.
    rd.Capsule({-1.2f, 3.7f, B - 0.02f}, {1.2f, 3.7f, B - 0.02f}, 0.22f, Color::Hex(0x1E2A44));
    rd.Capsule({-1.1f, 3.7f, B - 0.03f}, {1.1f, 3.7f, B - 0.03f}, 0.16f, kTrim);
    // Nine upright bars stand in for lettering, evenly spaced from x = -0.9 to 0.9.
    for (int i = 0; i < 9; ++i)
        rd.Capsule({-0.9f + 0.225f * static_cast<float>(i), 3.62f, B - 0.04f},
                     {-0.9f + 0.225f * static_cast<float>(i), 3.78f, B - 0.04f}, 0.035f, Color::Hex(0x1E2A44));

    // Left wall: a big mirror and a clock.
    list.SetDepthAnchor({-W, H * 0.5f, 0});
    list.GradientQuad({-W, 0, Fz}, {-W, 0, B}, {-W, H, B}, {-W, H, Fz}, kWallLow, kWallHigh);
    // Left to right when facing this wall from inside, so rectangles start at the front end. The
    // right wall is seen from the other side and runs from back to front.
    const Vector3 lz{0, 0, 1};
    Rect(list, {-W + 0.005f, 0, Fz}, lz * (B - Fz), by * 1.05f, kWainscot);
    Rect(list, {-W + 0.008f, 1.05f, Fz}, lz * (B - Fz), by * 0.07f, kTrim);
    Rect(list, {-W + 0.01f, 1.2f, -3.2f}, lz * 5.4f, by * 2.2f, Color::Hex(0xE8EEF3));
    // The glass is inset by 0.06 all round within its pale frame. The reflection is only a
    // gradient; nothing in the room is mirrored.
    RectGrad(list, {-W + 0.02f, 1.26f, -3.14f}, lz * 5.28f, by * 2.08f, Color::Hex(0x9FB8CC), Color::Hex(0xD5E4EF));
    // Slanted glints whose tops lean 0.5 further along the wall. Nothing clips them, so they have
    // to fit the glass: the last reaches z = 2.05, just short of the edge at 2.14.
    for (int i = 0; i < 4; ++i) {
        const float z = -2.6f + 1.3f * static_cast<float>(i);
        list.Quad({-W + 0.03f, 1.3f, z}, {-W + 0.03f, 1.3f, z + 0.25f}, {-W + 0.03f, 3.3f, z + 0.75f},
                  {-W + 0.03f, 3.3f, z + 0.5f}, Color(1, 1, 1, 0.35f));
    }
    // Rim, ring, face and hands each stand 0.01 further out than the last. The hands are fixed,
    // the long one up and the short one to the right, so the clock always shows three.
    rd.Disc({-W + 0.03f, 3.75f, 3.2f}, 0.3f, Color::Hex(0xFFFFFF));
    rd.Disc({-W + 0.04f, 3.75f, 3.2f}, 0.26f, Color::Hex(0x1E2A44));
    rd.Disc({-W + 0.05f, 3.75f, 3.2f}, 0.23f, Color::Hex(0xF7F7F7));
    list.Line({-W + 0.06f, 3.75f, 3.2f}, {-W + 0.06f, 3.9f, 3.2f}, 0.025f, Color::Hex(0x1E2A44));
    list.Line({-W + 0.06f, 3.75f, 3.2f}, {-W + 0.06f, 3.75f, 3.32f}, 0.025f, Color::Hex(0x1E2A44));

    // Right wall: posters and a motivational strip.
    list.SetDepthAnchor({W, H * 0.5f, 0});
    list.GradientQuad({W, 0, B}, {W, 0, Fz}, {W, H, Fz}, {W, H, B}, kWallLow, kWallHigh);
    const Vector3 rz{0, 0, -1};
    Rect(list, {W - 0.005f, 0, B}, rz * (B - Fz), by * 1.05f, kWainscot);
    Rect(list, {W - 0.008f, 1.05f, B}, rz * (B - Fz), by * 0.07f, kTrim);
    // The posters start 1.8 apart and are 1.2 wide, leaving 0.6 between them. Each corner is the
    // end nearer the back wall, because `rz` points to the front.
    Poster(list, rd, {W - 0.01f, 1.7f, 3.4f}, rz * 1.2f, by * 1.5f, Color::Hex(0x3DDC97), Color::Hex(0x1E2A44), 0);
    Poster(list, rd, {W - 0.01f, 1.7f, 1.6f}, rz * 1.2f, by * 1.5f, Color::Hex(0xFFC93C), Color::Hex(0x1E2A44), 2);
    Poster(list, rd, {W - 0.01f, 1.7f, -0.2f}, rz * 1.2f, by * 1.5f, Color::Hex(0x7B61FF), Color::Hex(0xFFFFFF), 3);

    // Floor: warm planks, then the rubber training zone and sun patches from the windows.
    list.SetDepthAnchor({0, 0, 0});
    const int planks = 18;
    for (int i = 0; i < planks; ++i) {
        // One plank's right edge uses the same formula as the next one's left edge, so no gaps
        // open at any room width.
        const float x0 = -W + 2 * W * static_cast<float>(i) / planks, x1 = -W + 2 * W * static_cast<float>(i + 1) / planks;
        const Color c = (i % 3 == 0) ? Color::Hex(0xC98F5B) : (i % 3 == 1) ? Color::Hex(0xBE844F) : Color::Hex(0xD39A64);
        list.Quad({x0, 0, Fz}, {x1, 0, Fz}, {x1, 0, B}, {x0, 0, B}, c);
        // Seams start 0.9 further along on each plank, repeating every four, so joints on
        // neighbouring planks do not line up.
        for (float z = Fz + 0.9f * static_cast<float>(i % 4); z < B; z += 3.4f)
            list.Quad({x0, 0.001f, z}, {x1, 0.001f, z}, {x1, 0.001f, z + 0.025f}, {x0, 0.001f, z + 0.025f},
                      Color::Hex(0x8A5A34));
    }
    // Light falls from each window towards the front, drifting left and widening from 1.8 to 1.9.
    // Floor layers climb in small steps: planks 0, seams 0.001, sun 0.002, rubber 0.003, ring
    // 0.005.
    for (float x : {-2.9f, 1.1f})
        list.Quad({x, 0.002f, B}, {x + 1.8f, 0.002f, B}, {x + 1.4f, 0.002f, B - 2.6f}, {x - 0.5f, 0.002f, B - 2.6f},
                  Color(1.f, 0.95f, 0.7f, 0.16f));
    list.Quad({-1.55f, 0.003f, -1.45f}, {1.55f, 0.003f, -1.45f}, {1.55f, 0.003f, 1.65f}, {-1.55f, 0.003f, 1.65f},
              Color::Hex(0x353C4A));
    // A ring made of 24 quads of 15 degrees each, between radius 1.05 and 1.15 around the world
    // origin. The last angle is a full turn, which closes it.
    for (int i = 0; i < 24; ++i) {
        const float a0 = static_cast<float>(i) / 24 * 2 * kPi, a1 = static_cast<float>(i + 1) / 24 * 2 * kPi;
        list.Quad({std::cos(a0) * 1.05f, 0.005f, std::sin(a0) * 1.05f}, {std::cos(a1) * 1.05f, 0.005f, std::sin(a1) * 1.05f},
                  {std::cos(a1) * 1.15f, 0.005f, std::sin(a1) * 1.15f}, {std::cos(a0) * 1.15f, 0.005f, std::sin(a0) * 1.15f},
                  kTrim);
    }
    // Ends the shell: the floor's anchor and the lowered order must not carry over to the
    // equipment.
    list.ClearDepthAnchor();
    list.sortingOrder = order;

    // ---- equipment: sorted with the characters -----------------------------------------
    FigurePainter p(eye, Color::Hex(0x1B1F27));
    const Frame axes;

    // Dumbbell rack against the back wall, left.
    {
        const Vector3 c{-2.5f, 0, 3.75f};
        // The bias sorts the rack farther away, so the dumbbells, which are parts of their own,
        // are painted over it.
        p.Begin(c + Vector3{0, 0.5f, 0}, 0.1f);
        p.Box(c + Vector3{0, 0.3f, 0}, axes, {1.1f, 0.3f, 0.25f}, kSteelDark, Shade(kSteelDark, 0.8f));
        p.Box(c + Vector3{0, 0.72f, 0.12f}, axes, {1.1f, 0.04f, 0.2f}, kSteelDark, Shade(kSteelDark, 0.8f));
        const Color cols[5] = {Color::Hex(0xE74C3C), Color::Hex(0x3498DB), Color::Hex(0xF1C40F), Color::Hex(0x2ECC71),
                               Color::Hex(0x9B59B6)};
        // Five columns from x = -3.35 to -1.67, with sizes growing to the right. The upper row
        // takes its colours in reverse, so a column does not repeat one except in the middle.
        for (int i = 0; i < 5; ++i) {
            const float x = c.x - 0.85f + 0.42f * static_cast<float>(i);
            p.Begin({x, 0.7f, c.z - 0.2f}, 0);
            Dumbbell(p, {x, 0.66f, c.z - 0.08f}, {1, 0, 0}, 0.4f + 0.3f * static_cast<float>(i), cols[i]);
            Dumbbell(p, {x, 0.84f, c.z + 0.1f}, {1, 0, 0}, 0.3f + 0.25f * static_cast<float>(i), cols[4 - i]);
        }
    }
    // Treadmill, back right, facing the window.
    {
        const Vector3 c{2.7f, 0, 3.2f};
        // The large bias puts the deck behind the uprights and console that rise from it.
        p.Begin(c + Vector3{0, 0.2f, 0}, 0.2f);
        p.Box(c + Vector3{0, 0.12f, 0}, axes, {0.45f, 0.12f, 0.95f}, Color::Hex(0x2D3038), Color::Hex(0x3A3F4A));
        // The belt's top is at 0.253, just above the deck's at 0.24, so it shows as a separate
        // surface.
        p.Box(c + Vector3{0, 0.245f, -0.05f}, axes, {0.34f, 0.008f, 0.8f}, kRubber, kRubber);
        for (float sx : {-1.f, 1.f}) {
            p.Begin(c + Vector3{sx * 0.4f, 0.8f, 0.85f}, 0);
            p.Cap(c + Vector3{sx * 0.4f, 0.2f, 0.85f}, c + Vector3{sx * 0.4f, 1.3f, 0.75f}, 0.035f, kSteel);
            p.Cap(c + Vector3{sx * 0.4f, 1.0f, 0.8f}, c + Vector3{sx * 0.4f, 1.0f, 0.2f}, 0.03f, kSteel);
        }
        p.Begin(c + Vector3{0, 1.3f, 0.8f}, -0.05f);
        p.Box(c + Vector3{0, 1.35f, 0.78f}, axes.Pitched(-25), {0.42f, 0.16f, 0.05f}, Color::Hex(0x3A3F4A),
              Color::Hex(0x2D3038));
        // Pitched by the same angle as the console so the two stay parallel, and set 0.06 nearer
        // the front so the screen lies on its face.
        p.Box(c + Vector3{0, 1.36f, 0.72f}, axes.Pitched(-25), {0.3f, 0.09f, 0.01f}, Color::Hex(0x4FC3F7),
              Color::Hex(0x4FC3F7));
    }
    // Punching bag on the right.
    {
        const Vector3 c{3.3f, 0, 1.3f};
        p.Begin(c + Vector3{0, 1.4f, 0}, 0);
        p.Cap(c + Vector3{0, 1.9f, 0}, c + Vector3{0, 4.2f, 0}, 0.012f, kSteelDark, false);
        p.Cap(c + Vector3{0, 0.75f, 0}, c + Vector3{0, 1.75f, 0}, 0.27f, Color::Hex(0xC0392B));
        // The bands are 0.01 wider than the bag, so they wrap round it instead of vanishing
        // inside.
        p.Cap(c + Vector3{0, 1.5f, 0}, c + Vector3{0, 1.58f, 0}, 0.28f, Color::Hex(0x1E1E1E), false);
        p.Cap(c + Vector3{0, 0.95f, 0}, c + Vector3{0, 1.03f, 0}, 0.28f, Color::Hex(0x1E1E1E), false);
    }
    // Weight plate tree on the left.
    {
        const Vector3 c{-3.3f, 0, 1.5f};
        p.Begin(c + Vector3{0, 0.6f, 0}, 0);
        p.Box(c + Vector3{0, 0.03f, 0}, axes, {0.35f, 0.03f, 0.35f}, kSteelDark, Shade(kSteelDark, 0.8f));
        p.Cap(c + Vector3{0, 0.05f, 0}, c + Vector3{0, 1.3f, 0}, 0.04f, kSteel);
        const Color cols[4] = {Color::Hex(0xE74C3C), Color::Hex(0x3498DB), Color::Hex(0xF1C40F), Color::Hex(0x2ECC71)};
        for (int i = 0; i < 4; ++i) {
            // Plates shrink as they go up, from radius 0.26 at height 0.3 to 0.14 at 1.14, and all
            // stay below the post's top at 1.3.
            const float y = 0.3f + 0.28f * static_cast<float>(i);
            const float r = 0.26f - 0.04f * static_cast<float>(i);
            for (float sx : {-1.f, 1.f}) {
                // Each side is its own part, so the post can hide one plate while the other is
                // painted over it, depending on the view.
                p.Begin(c + Vector3{sx * 0.2f, y, 0}, -0.01f);
                p.Cap(c + Vector3{sx * 0.08f, y, 0}, c + Vector3{sx * 0.16f, y, 0}, r, cols[i]);
                p.Disc(c + Vector3{sx * 0.165f, y, 0}, r * 0.3f, kSteel, false);
            }
        }
    }
    // Kettlebells along the back wall and a big exercise ball.
    for (int i = 0; i < 4; ++i) {
        const Color cols[4] = {Color::Hex(0xF39C12), Color::Hex(0x16A085), Color::Hex(0x8E44AD), Color::Hex(0xD35400)};
        const Vector3 c{-0.6f + 0.4f * static_cast<float>(i), 0, 4.2f};
        // The radius grows from 0.1 to 0.16. Using it as the centre height too keeps each ball
        // resting on the floor.
        const float r = 0.1f + 0.02f * static_cast<float>(i);
        p.Begin(c + Vector3{0, r, 0}, 0);
        p.Cap(c + Vector3{-r * 0.6f, r * 1.6f, 0}, c + Vector3{r * 0.6f, r * 1.6f, 0}, 0.02f, kRubber, false);
        p.Disc(c + Vector3{0, r, 0}, r, cols[i]);
    }
    p.Begin({-2.1f, 0.33f, 2.5f}, 0);
    p.Disc({-2.1f, 0.33f, 2.5f}, 0.33f, Color::Hex(0x8E7CC3));
    // A pale highlight, moved up, left and towards the front of the ball's centre, without an
    // outline so it does not read as a separate object.
    p.Disc({-2.18f, 0.42f, 2.45f}, 0.12f, Color::Hex(0xB3A6DE), false);
    // Water cooler and plants in the corners.
    {
        const Vector3 c{3.9f, 0, 4.15f};
        p.Begin(c + Vector3{0, 0.6f, 0}, 0);
        p.Box(c + Vector3{0, 0.5f, 0}, axes, {0.22f, 0.5f, 0.22f}, Color::Hex(0xECF0F1), Color::Hex(0xD5DBDE));
        // The bottle is slightly transparent and starts above the cabinet's top, which is at 1.0.
        p.Cap(c + Vector3{0, 1.08f, 0}, c + Vector3{0, 1.4f, 0}, 0.17f, Color(0.55f, 0.8f, 1.f, 0.85f));
    }
    Plant(p, {-3.95f, 0, 4.1f});
    Plant(p, {3.9f, 0, -1.8f});
    // Medicine balls in the foreground left.
    for (int i = 0; i < 3; ++i) {
        // Height equals the radius, so the balls touch the floor. The middle one is set 0.2
        // further back, and the 0.45 spacing exceeds the 0.34 diameter, so they never intersect.
        const Vector3 c{-3.2f + 0.45f * static_cast<float>(i), 0.17f, -0.6f + 0.2f * static_cast<float>(i % 2)};
        p.Begin(c, 0);
        p.Disc(c, 0.17f, i == 1 ? Color::Hex(0x2C3E50) : Color::Hex(0x34495E));
        p.Cap(c + Vector3{-0.17f, 0, 0}, c + Vector3{0.17f, 0, 0}, 0.025f, kTrim, false);
    }
    // The equipment reaches the list only here, so new pieces must be added above this call. The
    // first flag asks for outlines; the second keeps each part's anchor, without which the pieces
    // could not sort individually against the figures.
    p.Flush(list, true, true);
    list.ClearDepthAnchor();
}

}  // namespace ironpulse::art
