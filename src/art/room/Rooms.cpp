/*
 * Puts a room together under one root object: its meshes, a light and a television, with AddDecor
 * for single pieces added to it. BuildRoom sends index 0, and any index out of range, to the home
 * gym's builder; for the others it takes a row of kStyles and makes three meshes, the shell from
 * the style, the glow and the furniture from the index. Those meshes are built on a room's first
 * use and shared by later builds, while the objects, materials and light are new each time. In
 * room space the floor's surface is y = 0 and the back wall stands at the +z end.
 */
#include "art/room/Rooms.h"

#include <cmath>
#include <functional>

#include "art/character/MeshBuilder.h"
#include "art/room/GymRoom.h"
#include "art/room/PropMeshes.h"
#include "engine/Light.h"

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector3;

constexpr Bone kRigid = Bone::Hips;
const Color kSteel = Color::Hex(0xB9C2CC), kSteelDark = Color::Hex(0x4A515C), kWhite = Color::Hex(0xF7F8FA);
const Color kBlack = Color::Hex(0x1C1F26);

enum class Floor { Planks, Tiles, Concrete, Rubber };
enum class Walls { Plain, Brick, Stripes, Panels };

// What tells one room from another.
struct Style {
    // floorA and floorB alternate over the floor's pieces, and lower is the band along the foot of
    // the walls with trim as the strip above it. The rows of kStyles fill these fields by
    // position, so a new field has to go into each row at the same place.
    Color wall, lower, trim, ceiling, floorA, floorB, zone, zoneLine;
    Floor floor;
    Walls walls;
    // These go to AddLight unchanged: the lamp's own colour, then the ambient colours from above
    // and below. lightYaw is in degrees.
    Color light, sky, ground;
    float lightYaw;
};

// The row number is the room index, and the cases in GlowOf and FurnitureOf and the tests in TvOf
// use the same numbers. Reordering the rows means renumbering those as well; a room without a case
// there gets no windows or furniture.
const Style kStyles[kRoomCount] = {
    {},  // the home gym has its own builder
    // Boxing club: red brick, concrete, warm lamps.
    {Color::Hex(0xA8453A), Color::Hex(0x3B3F47), Color::Hex(0xE0B44A), Color::Hex(0x2E3138), Color::Hex(0x8E9297),
     Color::Hex(0x7D8186), Color::Hex(0x2B2E35), Color::Hex(0xE53935), Floor::Concrete, Walls::Brick,
     Color::Hex(0xFFE2B8), Color::Hex(0xC9B8A6), Color::Hex(0x6B5446), 35},
    // Beach club: turquoise and white stripes, pale tiles, bright sun.
    {Color::Hex(0x5CCFC4), Color::Hex(0xF6F1E3), Color::Hex(0xFFB547), Color::Hex(0xF8F6F0), Color::Hex(0xF1E3C8),
     Color::Hex(0xE4D2B0), Color::Hex(0x2AA6A0), Color::Hex(0xFFFFFF), Floor::Tiles, Walls::Stripes,
     Color::Hex(0xFFFBEE), Color::Hex(0xD2ECF2), Color::Hex(0xC9AE86), 15},
    // City loft: exposed brick, dark parquet, cool daylight.
    {Color::Hex(0xB76A48), Color::Hex(0x2F3A45), Color::Hex(0x1E252D), Color::Hex(0x3A4450), Color::Hex(0x5B3A27),
     Color::Hex(0x6A4530), Color::Hex(0x37404C), Color::Hex(0x9FB3C8), Floor::Planks, Walls::Brick,
     Color::Hex(0xE4EEFF), Color::Hex(0xB7C4DA), Color::Hex(0x5C4A40), -20},
    // Champions' arena: navy panels with gold, black rubber, stage light.
    {Color::Hex(0x252B5C), Color::Hex(0x151936), Color::Hex(0xF5C542), Color::Hex(0x10132B), Color::Hex(0x22252C),
     Color::Hex(0x1A1C22), Color::Hex(0x7A2CBF), Color::Hex(0xF5C542), Floor::Rubber, Walls::Panels,
     Color::Hex(0xF2E6FF), Color::Hex(0xA89CD6), Color::Hex(0x3C3350), 0},
};

// c is the centre and h the half size, so a box standing on the floor has c.y equal to h.y.
void Box(MeshBuilder& b, Vector3 c, Vector3 h, Color col) { b.AddBox(c, h, col, kRigid); }
// Scales the colour and leaves alpha alone. k may be above 1, as for the arena's panels at 1.25,
// and nothing is clamped here.
Color Tone(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- The shell: floor, walls and ceiling in the room's style ------------------------------------

void ShellOf(MeshBuilder& b, const Style& s, const RoomSize& r) {
    // B is the larger z and F the smaller, so B - F is the room's depth and half of it the half
    // size of each part that runs the whole length.
    const float W = r.halfWidth, B = r.back, F = r.front, H = r.height;
    switch (s.floor) {
    case Floor::Planks: {
        int i = 0;
        // The 1e-3 keeps rounding in the summed x from starting one more plank at the wall itself.
        // Planks are 0.292 wide on a 0.3 pitch, leaving 8 mm joints, and their tops lie at y = 0.
        for (float x = -W; x < W - 1e-3f; x += 0.3f, ++i)
            Box(b, {x + 0.15f, -0.02f, (F + B) * 0.5f}, {0.146f, 0.02f, (B - F) * 0.5f}, i % 2 ? s.floorA : s.floorB);
        break;
    }
    case Floor::Tiles: {
        int i = 0;
        for (float x = -W; x < W - 1e-3f; x += 0.8f)
            for (float z = F; z < B - 1e-3f; z += 0.8f, ++i)
                Box(b, {x + 0.4f, -0.02f, z + 0.4f}, {0.39f, 0.02f, 0.39f}, (i + static_cast<int>((x + W) / 0.8f)) % 2 ? s.floorA : s.floorB);
        break;
    }
    case Floor::Concrete:
    case Floor::Rubber: {
        const float step = s.floor == Floor::Concrete ? 2.2f : 1.1f;
        // i runs on from one column to the next and each third slab takes floorB: 0, 3, 6 and so
        // on. The half size is 1 cm short of half a step, which leaves 2 cm joints.
        int i = 0;
        for (float x = -W; x < W - 1e-3f; x += step)
            for (float z = F; z < B - 1e-3f; z += step, ++i)
                Box(b, {x + step * 0.5f, -0.02f, z + step * 0.5f}, {step * 0.5f - 0.01f, 0.02f, step * 0.5f - 0.01f},
                    i % 3 ? s.floorA : s.floorB);
        break;
    }
    }
    // The training zone and its lines.
    Box(b, {0, 0.004f, 0.4f}, {1.7f, 0.004f, 1.7f}, s.zone);
    // The lines follow the zone's edges by plain numbers: 0.4 less and plus 1.7 gives -1.3 and
    // 2.1. The heights are stacked so no two faces share a plane: the zone's top is at 0.008, the
    // lines' at 0.010 and the ring's at 0.012.
    for (float z : {-1.3f, 2.1f}) Box(b, {0, 0.009f, z}, {1.7f, 0.001f, 0.03f}, s.zoneLine);
    for (float x : {-1.7f, 1.7f}) Box(b, {x, 0.009f, 0.4f}, {0.03f, 0.001f, 1.7f}, s.zoneLine);
    if (s.floor == Floor::Rubber)  // the arena's centre ring
        for (int k = 0; k < 24; ++k) {
            // 24 dashes, 15 degrees apart, round the zone's centre at z = 0.4. The dashes are not
            // turned along the circle; each keeps its long side along x.
            const float t = 6.2832f * static_cast<float>(k) / 24.f;
            Box(b, {std::cos(t) * 1.3f, 0.011f, 0.4f + std::sin(t) * 1.3f}, {0.18f, 0.001f, 0.03f}, s.zoneLine);
        }

    // Walls, ceiling and the lower band.
    Box(b, {0, H * 0.5f, B + 0.05f}, {W, H * 0.5f, 0.05f}, s.wall);
    // As with the back wall, the thickness goes outwards, so the inner faces lie exactly at W and
    // B and everything hung on a wall is measured from there. No wall is put at F.
    for (float sx : {-1.f, 1.f}) Box(b, {sx * (W + 0.05f), H * 0.5f, (F + B) * 0.5f}, {0.05f, H * 0.5f, (B - F) * 0.5f}, s.wall);
    Box(b, {0, H + 0.05f, (F + B) * 0.5f}, {W, 0.05f, (B - F) * 0.5f}, s.ceiling);
    Box(b, {0, 0.5f, B - 0.01f}, {W, 0.5f, 0.01f}, s.lower);
    // The strip covers y = 1.00 to 1.06, directly on top of the lower band, and stands 4 cm out
    // from the wall where the band stands 2 cm.
    Box(b, {0, 1.03f, B - 0.02f}, {W, 0.03f, 0.02f}, s.trim);
    for (float sx : {-1.f, 1.f}) {
        Box(b, {sx * (W - 0.01f), 0.5f, (F + B) * 0.5f}, {0.01f, 0.5f, (B - F) * 0.5f}, s.lower);
        Box(b, {sx * (W - 0.02f), 1.03f, (F + B) * 0.5f}, {0.02f, 0.03f, (B - F) * 0.5f}, s.trim);
    }
    switch (s.walls) {
    case Walls::Brick:  // courses of bricks over the back wall, a little proud of it
        for (int row = 0; row < 11; ++row) {
            // The courses run from y = 1.2 to 3.8. The lowest brick starts at 1.085, just above
            // the trim's top at 1.06, so a lower start would run bricks into the trim.
            const float y = 1.2f + 0.26f * static_cast<float>(row);
            const float shift = row % 2 ? 0.26f : 0;
            // Counts the bricks in a course to vary their shade: the tone goes 0.90, 0.98, 1.06
            // and round again. Odd courses start half a pitch along, 0.26 of 0.52, so the upright
            // joints don't line up.
            int k = 0;
            for (float x = -W + shift; x < W - 0.1f; x += 0.52f, ++k)
                Box(b, {x + 0.25f, y, B - 0.015f}, {0.24f, 0.115f, 0.015f}, Tone(s.wall, 0.9f + 0.08f * static_cast<float>((k * 7 + row * 3) % 3)));
        }
        break;
    case Walls::Stripes:
        // Stripes 0.4 wide on a 0.8 pitch leave equal bands of wall between them. Their lower
        // ends, at 1.05, are hidden behind the trim, which stands further out.
        for (float x = -W; x < W - 0.1f; x += 0.8f) Box(b, {x + 0.2f, 2.6f, B - 0.012f}, {0.2f, 1.55f, 0.01f}, Color::Hex(0xFFFFFF));
        break;
    case Walls::Panels:
        // Panels 0.96 wide on a 1.1 pitch, from y = 1.3 to 3.9, with the trim strip resting on
        // their top edge.
        for (float x = -W + 0.1f; x < W - 0.5f; x += 1.1f) {
            Box(b, {x + 0.5f, 2.6f, B - 0.015f}, {0.48f, 1.3f, 0.012f}, Tone(s.wall, 1.25f));
            Box(b, {x + 0.5f, 3.92f, B - 0.02f}, {0.5f, 0.02f, 0.015f}, s.trim);
        }
        for (float sx : {-1.f, 1.f})
            for (float z = F; z < B - 0.5f; z += 1.1f) Box(b, {sx * (W - 0.015f), 2.6f, z + 0.5f}, {0.012f, 1.3f, 0.48f}, Tone(s.wall, 1.25f));
        break;
    case Walls::Plain: break;
    }
}

// ---- Windows, screens and lamps: the parts drawn mostly unlit -----------------------------------

void GlowOf(MeshBuilder& b, int index, const RoomSize& r) {
    // Everything added here, the dark bars included, shares one material, which BuildRoom makes
    // glow. A part that should be lit like the walls belongs in ShellOf or FurnitureOf instead.
    const float W = r.halfWidth, B = r.back, H = r.height;
    switch (index) {
    case 1:  // high barred windows and caged lamps
        for (float x : {-3.2f, 0.0f, 3.2f}) {
            Box(b, {x, 3.55f, B - 0.03f}, {0.7f, 0.25f, 0.01f}, Color::Hex(0xF7D9A0));
            for (float bx = -0.5f; bx <= 0.51f; bx += 0.25f) Box(b, {x + bx, 3.55f, B - 0.045f}, {0.015f, 0.25f, 0.01f}, kBlack);
        }
        for (float z : {-2.5f, 0.5f, 3.0f}) b.AddCylinder({0, H - 0.6f, z}, {0, H - 0.45f, z}, 0.22f, Color::Hex(0xFFE3A6), 14);
        break;
    case 2:  // a wide window on the sea: sky, horizon, waves, sand
        // The view is built in layers, each nearer the room than what it covers: sky at 0.03 from
        // the wall, sea and sand at 0.035, waves at 0.04, the white bars at 0.05. The sea's top
        // edge, 2.0 + 0.4, makes the horizon at 2.4. Sea and sand share a depth where they
        // overlap, from 1.6 to 1.8.
        Box(b, {0, 2.6f, B - 0.03f}, {3.3f, 1.0f, 0.01f}, Color::Hex(0x9EDCFA));
        Box(b, {0, 2.0f, B - 0.035f}, {3.3f, 0.4f, 0.01f}, Color::Hex(0x2E9FD6));
        for (float x = -3.0f; x < 3.1f; x += 0.6f) Box(b, {x, 2.15f, B - 0.04f}, {0.18f, 0.015f, 0.01f}, Color::Hex(0xE7F7FF));
        Box(b, {0, 1.7f, B - 0.035f}, {3.3f, 0.1f, 0.01f}, Color::Hex(0xF3D9A4));
        b.AddEllipsoid({2.3f, 3.1f, B - 0.04f}, {0.28f, 0.28f, 0.01f}, Color::Hex(0xFFF1A8), kRigid, {}, 16, 4);
        for (float x : {-2.7f, -1.05f, 0.55f, 2.2f}) Box(b, {x + 0.8f, 2.6f, B - 0.05f}, {0.03f, 1.0f, 0.012f}, kWhite);
        break;
    case 3:  // tall factory windows on the left wall, pendant bulbs
        for (float z : {-2.2f, 0.2f, 2.6f}) {
            Box(b, {-W + 0.03f, 2.5f, z}, {0.01f, 1.2f, 0.9f}, Color::Hex(0xC9E2F5));
            // The limits here and below lie 0.01 past the last bar, because a sum of float steps
            // can land a hair above 0.6 or 0.8 and the bar would be left out. That gives three
            // uprights and five crossbars.
            for (float dz = -0.6f; dz <= 0.61f; dz += 0.6f) Box(b, {-W + 0.045f, 2.5f, z + dz}, {0.01f, 1.2f, 0.02f}, kBlack);
            for (float dy = -0.8f; dy <= 0.81f; dy += 0.4f) Box(b, {-W + 0.045f, 2.5f + dy, z}, {0.01f, 0.02f, 0.9f}, kBlack);
        }
        for (float x : {-1.5f, 1.5f})
            for (float z : {-1.0f, 2.0f}) b.AddEllipsoid({x, H - 0.9f, z}, {0.09f, 0.12f, 0.09f}, Color::Hex(0xFFE9B0), kRigid, {}, 10, 6);
        break;
    case 4:  // stage lights along the ceiling and a glowing score board
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
            for (float z : {-2.0f, 1.5f}) b.AddCylinder({x, H - 0.25f, z}, {x, H - 0.1f, z}, 0.16f, Color::Hex(0xE8DAFF), 14);
        Box(b, {2.3f, 3.0f, B - 0.05f}, {0.9f, 0.45f, 0.02f}, Color::Hex(0x0E1230));
        // The board's front face is 0.07 from the wall and the two coloured bars reach 0.085, so
        // they stand out from it by 1.5 cm.
        Box(b, {2.3f, 3.12f, B - 0.075f}, {0.7f, 0.1f, 0.01f}, Color::Hex(0xF5C542));
        Box(b, {2.3f, 2.86f, B - 0.075f}, {0.5f, 0.07f, 0.01f}, Color::Hex(0x4FC3F7));
        break;
    default: break;
    }
}

// ---- Furniture ------------------------------------------------------------------------------------

void HeavyBag(MeshBuilder& b, Vector3 c, Color col, float H) {
    // The cord runs from the bag's top at 1.75 up to H, so c has to lie on the floor for it to end
    // at the ceiling. The two dark bands further down are 5 mm wider than the bag, which keeps
    // them visible.
    b.AddCylinder(c + Vector3{0, 1.75f, 0}, c + Vector3{0, H, 0}, 0.012f, kSteelDark, 6);
    b.AddCylinder(c + Vector3{0, 0.7f, 0}, c + Vector3{0, 1.75f, 0}, 0.26f, col, 18);
    for (float y : {0.95f, 1.5f}) b.AddCylinder(c + Vector3{0, y, 0}, c + Vector3{0, y + 0.06f, 0}, 0.265f, kBlack, 18);
}

void Ring(MeshBuilder& b, Vector3 c, float half, Color canvas, Color apron) {
    const float top = 0.45f;
    Box(b, c + Vector3{0, top * 0.5f, 0}, {half, top * 0.5f, half}, apron);
    Box(b, c + Vector3{0, top + 0.01f, 0}, {half - 0.05f, 0.01f, half - 0.05f}, canvas);
    const Color ropes[3] = {Color::Hex(0xE53935), kWhite, Color::Hex(0x1E88E5)};
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) b.AddCylinder(c + Vector3{sx * half, top, sz * half}, c + Vector3{sx * half, top + 1.0f, sz * half}, 0.045f, kSteel, 10);
    for (int k = 0; k < 3; ++k) {
        // The ropes come out at 0.80, 1.08 and 1.36, below the posts' tops at 1.45. y already
        // counts the platform's height, so only c is added to the corners.
        const float y = top + 0.35f + 0.28f * static_cast<float>(k);
        const Vector3 corners[4] = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
        // The remainder takes the fourth side back to the first corner and closes the square.
        for (int e = 0; e < 4; ++e) b.AddCylinder(c + corners[e], c + corners[(e + 1) % 4], 0.018f, ropes[k], 8);
    }
}

void Lockers(MeshBuilder& b, Vector3 c, int n, Color col) {
    for (int k = 0; k < n; ++k) {
        // The row grows from c towards +z, one locker each half metre, with vents and handles on
        // the +x side. It so suits the left wall; another wall would need the offsets turned.
        const Vector3 at = c + Vector3{0, 0, 0.5f * static_cast<float>(k)};
        Box(b, at + Vector3{0, 0.95f, 0}, {0.25f, 0.95f, 0.24f}, Tone(col, k % 2 ? 0.92f : 1.f));
        for (float y : {1.55f, 1.62f, 1.69f}) Box(b, at + Vector3{0.255f, y, 0}, {0.005f, 0.01f, 0.14f}, kBlack);
        Box(b, at + Vector3{0.26f, 1.0f, 0.16f}, {0.01f, 0.05f, 0.015f}, kSteel);
    }
}

void Rower(MeshBuilder& b, Vector3 c, Color col) {
    Box(b, c + Vector3{0, 0.18f, 0}, {0.08f, 0.04f, 1.0f}, kSteelDark);
    // The wheel is at the +z end with its axle along x, so the machine is laid out along z and c
    // is the rail's middle on the floor.
    b.AddCylinder(c + Vector3{-0.05f, 0.3f, 0.9f}, c + Vector3{0.05f, 0.3f, 0.9f}, 0.25f, col, 20);
    Box(b, c + Vector3{0, 0.28f, -0.2f}, {0.16f, 0.04f, 0.14f}, kBlack);
    for (float sz : {-0.95f, 0.95f}) Box(b, c + Vector3{0, 0.08f, sz}, {0.25f, 0.08f, 0.05f}, kSteelDark);
}

void SquatRack(MeshBuilder& b, Vector3 c, Color col) {
    for (float sx : {-0.7f, 0.7f})
        for (float sz : {-0.5f, 0.5f}) Box(b, c + Vector3{sx, 1.1f, sz}, {0.04f, 1.1f, 0.04f}, col);
    for (float sx : {-0.7f, 0.7f}) Box(b, c + Vector3{sx, 2.2f, 0}, {0.04f, 0.04f, 0.54f}, col);
    Box(b, c + Vector3{0, 2.2f, -0.5f}, {0.74f, 0.04f, 0.04f}, col);
    // The bar lies on the rack's -z side, in line with the front uprights, and its ends reach 0.4
    // m past them to carry the discs.
    b.AddCylinder(c + Vector3{-1.1f, 1.4f, -0.5f}, c + Vector3{1.1f, 1.4f, -0.5f}, 0.02f, kSteel, 8);
    for (float sx : {-1.f, 1.f}) b.AddCylinder(c + Vector3{sx * 0.85f, 1.4f, -0.5f}, c + Vector3{sx * 0.95f, 1.4f, -0.5f}, 0.2f, kBlack, 18);
}

void Bleachers(MeshBuilder& b, Vector3 c, Color col, Color seat) {
    for (int k = 0; k < 4; ++k) {
        // Tier k is a solid block from the floor up to 0.4 + 0.8 k, so tier 2 tops out at 2.0. The
        // seats use the same 0.8 step and rest on that top; change both together.
        const float fk = static_cast<float>(k);
        Box(b, c + Vector3{-0.3f * fk, 0.2f + 0.4f * fk, 0}, {0.25f + 0.3f * fk * 0 , 0.2f + 0.4f * fk, 2.4f}, Tone(col, 1.f - 0.08f * fk));
        for (float z = -2.1f; z < 2.2f; z += 0.6f) Box(b, c + Vector3{-0.3f * fk, 0.43f + 0.8f * fk, z}, {0.16f, 0.03f, 0.2f}, seat);
    }
}

void Cooler(MeshBuilder& b, Vector3 c) {
    Box(b, c + Vector3{0, 0.5f, 0}, {0.2f, 0.5f, 0.2f}, Color::Hex(0xECF0F1));
    b.AddCylinder(c + Vector3{0, 1.0f, 0}, c + Vector3{0, 1.4f, 0}, 0.16f, Color::Hex(0x8CC8F0), 16);
}

void MatRolls(MeshBuilder& b, Vector3 c, int n) {
    // The colours come round again after four, so n may be larger than the palette. A roll's
    // centre is one radius, 0.11, above the floor, which makes it rest there.
    const Color cols[4] = {Color::Hex(0xFF7043), Color::Hex(0x26C6DA), Color::Hex(0xAB47BC), Color::Hex(0x66BB6A)};
    for (int k = 0; k < n; ++k)
        b.AddCylinder(c + Vector3{0.3f * static_cast<float>(k), 0.11f, -0.3f}, c + Vector3{0.3f * static_cast<float>(k), 0.11f, 0.3f}, 0.11f, cols[k % 4], 14);
}

// The television's frame (its screen is an object of its own): on the back wall (facing -z)
// or on the right side wall (facing -x).
void TvFrame(MeshBuilder& b, Vector3 c, bool sideWall) {
    if (sideWall) {
        Box(b, c, {0.04f, 0.45f, 0.72f}, kBlack);
        // The bracket goes towards the wall, and the sign of c.x tells which side wall that is.
        // The frame's centre must therefore not be at x = 0 when sideWall is set.
        Box(b, c + Vector3{c.x > 0 ? 0.05f : -0.05f, 0, 0}, {0.02f, 0.2f, 0.2f}, kSteelDark);
    } else {
        Box(b, c, {0.72f, 0.45f, 0.04f}, kBlack);
        Box(b, c + Vector3{0, 0, 0.05f}, {0.2f, 0.2f, 0.02f}, kSteelDark);
    }
}

// Where each room's television hangs, and which way its screen faces.
struct TvPlace {
    // The centre of the frame in room space. BuildRoom places the screen from it too, so frame and
    // screen move together.
    Vector3 at;
    bool sideWall;
};
TvPlace TvOf(int index, const RoomSize& r) {
    // The 0.06 from the wall leaves 2 cm behind a frame that is 0.04 deep to each side, and the
    // bracket spans that gap and enters the wall by 1 cm.
    if (index == 0) return {{-r.halfWidth + 0.06f, 3.45f, -0.9f}, true};  // over the mirror
    if (index == 2) return {{r.halfWidth - 0.06f, 2.4f, 0.8f}, true};
    return {{-1.9f, 2.45f, r.back - 0.06f}, false};
}

void FurnitureOf(MeshBuilder& b, int index, const RoomSize& r) {
    // Only some pieces are placed from W and H; many stand at plain metres that suit the default
    // RoomSize. With another size those have to be moved by hand.
    const float W = r.halfWidth, H = r.height;
    switch (index) {
    case 1:  // boxing club
        Ring(b, {2.9f, 0, 2.9f}, 1.35f, Color::Hex(0xE9E4D8), Color::Hex(0x9E2A2B));
        HeavyBag(b, {-0.9f, 0, 3.5f}, Color::Hex(0x2E2E2E), H);
        HeavyBag(b, {-3.3f, 0, 1.6f}, Color::Hex(0xB71C1C), H);
        Lockers(b, {-W + 0.26f, 0, -3.4f}, 5, Color::Hex(0x546E7A));
        Box(b, {3.9f, 0.4f, -1.5f}, {0.3f, 0.4f, 0.9f}, Color::Hex(0x3E2723));  // a gear chest
        TvFrame(b, TvOf(index, r).at, false);
        break;
    case 2:  // beach club
        Rower(b, {3.3f, 0, 2.2f}, Color::Hex(0xFF8A65));
        Rower(b, {2.4f, 0, 2.2f}, Color::Hex(0x4DD0E1));
        MatRolls(b, {-3.7f, 0, 3.7f}, 4);
        Cooler(b, {-3.9f, 0, -1.6f});
        Box(b, {-3.9f, 0.45f, 0.5f}, {0.35f, 0.45f, 0.8f}, Color::Hex(0xFFFFFF));  // a counter with fruit
        // The counter's top is at 0.9 and the fruit's lowest point at 0.89, so each piece sinks in
        // by 1 cm and none seems to float.
        for (int k = 0; k < 5; ++k)
            b.AddEllipsoid({-3.9f, 0.97f, 0.1f + 0.28f * static_cast<float>(k)}, {0.08f, 0.08f, 0.08f},
                           k % 2 ? Color::Hex(0xFFA726) : Color::Hex(0x9CCC65), kRigid, {}, 8, 5);
        TvFrame(b, TvOf(index, r).at, true);
        break;
    case 3:  // city loft
        SquatRack(b, {2.8f, 0, 3.3f}, Color::Hex(0x263238));
        for (float x : {-3.0f, 3.0f}) Box(b, {x, H - 0.15f, 0}, {0.12f, 0.15f, 5.6f}, Color::Hex(0x1E252D));  // beams
        for (float z : {-3.0f, 0.0f, 3.0f}) Box(b, {0, H - 0.32f, z}, {W, 0.03f, 0.03f}, kSteelDark);  // ducts' straps
        b.AddCylinder({-W, H - 0.5f, 3.8f}, {W, H - 0.5f, 3.8f}, 0.18f, kSteel, 14);  // the duct
        for (float z : {-1.0f, 0.3f}) Box(b, {3.9f, 0.45f, z}, {0.3f, 0.45f, 0.5f}, Color::Hex(0x795548));  // plyo crates
        // Rests on the two crates, whose tops are at 0.9, and bridges the gap between them from z
        // = -0.5 to -0.2.
        Box(b, {3.9f, 1.05f, -0.35f}, {0.25f, 0.15f, 0.25f}, Color::Hex(0x8D6E63));
        TvFrame(b, TvOf(index, r).at, false);
        break;
    case 4:  // champions' arena
        Ring(b, {2.7f, 0, 3.0f}, 1.4f, Color::Hex(0x1A237E), Color::Hex(0x0D0F1F));
        Bleachers(b, {-W + 0.3f, 0, 0.2f}, Color::Hex(0x2C2F48), Color::Hex(0x7A2CBF));
        for (float x : {-3.6f, 3.9f}) {  // spotlight stands
            b.AddCylinder({x, 0, -3.3f}, {x, 2.2f, -3.3f}, 0.03f, kSteelDark, 8);
            b.AddCylinder({x, 2.2f, -3.3f}, {x, 2.45f, -3.1f}, 0.16f, kBlack, 12);
        }
        TvFrame(b, TvOf(index, r).at, false);
        break;
    default: break;
    }
}

eng::MeshPtr Made(const std::function<void(MeshBuilder&)>& fill, const std::string& name) {
    MeshBuilder b;
    // fill runs here and is not kept, so callers may pass lambdas that capture their locals by
    // reference.
    fill(b);
    return b.BuildRigid(name);
}

// Returns the renderer so the caller can adjust its material. The mesh may be shared with other
// rooms' objects, but the material belongs to this renderer alone. Shadows are off for whatever is
// added through here.
eng::MeshRenderer* AddMeshObject(eng::GameObject* parent, const char* name, const eng::MeshPtr& mesh) {
    auto* r = eng::GameObject::Create(name, parent)->AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material.castShadows = false;
    return r;
}

void AddLight(eng::GameObject* room, Color color, Color sky, Color ground, float yaw) {
    eng::GameObject* sun = eng::GameObject::Create("Light", room);
    // The light points 50 degrees downwards in each room; only the turn about the upright axis
    // differs.
    sun->transform.localEulerAngles = {50, yaw, 0};
    auto* light = sun->AddComponent<eng::Light>();
    light->color = color;
    light->ambientSky = sky;
    light->ambientGround = ground;
}

}  // namespace

RoomArt BuildRoom(int index, eng::GameObject* parent) {
    const RoomSize size;
    RoomArt out;
    out.root = eng::GameObject::Create("Room" + std::to_string(index), parent);
    // Row 0 of kStyles is empty, so index 0 must not reach the other branch, and the range check
    // keeps the table and the mesh arrays from being read past their ends.
    if (index <= 0 || index >= kRoomCount) {
        BuildGymRoom(out.root, size);
        // The home gym's television hangs over the mirror on the left wall.
        static const eng::MeshPtr frame = Made([&](MeshBuilder& b) { TvFrame(b, TvOf(0, size).at, true); }, "RoomTv0");
        AddMeshObject(out.root, "TvFrame", frame);
        AddLight(out.root, Color::Hex(0xFFF4E0), Color::Hex(0xC8CCDA), Color::Hex(0x8A6E58), 25);
    } else {
        const Style& s = kStyles[index];
        // Kept for the life of the program, so a second visit to a room costs no building. They
        // are filled without a lock, so rooms have to be built from one thread at a time.
        static eng::MeshPtr shells[kRoomCount], glows[kRoomCount], furniture[kRoomCount];
        // The shell stands for all three: they are filled together, so a new kind of mesh has to
        // be made inside this block as well.
        if (!shells[index]) {
            shells[index] = Made([&](MeshBuilder& b) { ShellOf(b, s, size); }, "RoomShell" + std::to_string(index));
            glows[index] = Made([&](MeshBuilder& b) { GlowOf(b, index, size); }, "RoomGlow" + std::to_string(index));
            furniture[index] = Made([&](MeshBuilder& b) { FurnitureOf(b, index, size); }, "RoomFurniture" + std::to_string(index));
        }
        eng::MeshRenderer* shell = AddMeshObject(out.root, "Shell", shells[index]);
        shell->material.rimStrength = 0;
        // The shaded side takes a darker wall colour, so shadows keep the room's hue over the
        // whole shell, floor and ceiling included.
        shell->material.shadeColor = Tone(s.wall, 0.75f);
        eng::MeshRenderer* glow = AddMeshObject(out.root, "Glass", glows[index]);
        // Makes windows and lamps bright whatever light falls on them, which is why they are kept
        // apart from the shell.
        glow->material.emission = 0.85f;
        glow->material.rimStrength = 0;
        AddMeshObject(out.root, "Equipment", furniture[index])->material.rimStrength = 0.15f;
        AddLight(out.root, s.light, s.sky, s.ground, s.lightYaw);
    }
    // The screen: a thin plate in front of the frame.
    const TvPlace tv = TvOf(index, size);
    // Two meshes, one thin along z and one along x, so the screen needs no turning on a side wall.
    // Both are centred on the origin and placed through the parent object.
    static const eng::MeshPtr backScreen = Made([](MeshBuilder& b) { b.AddBox({0, 0, 0}, {0.66f, 0.39f, 0.005f}, kWhite, kRigid); }, "TvScreen");
    static const eng::MeshPtr sideScreen = Made([](MeshBuilder& b) { b.AddBox({0, 0, 0}, {0.005f, 0.39f, 0.66f}, kWhite, kRigid); }, "TvScreenSide");
    out.tv = eng::GameObject::Create("Tivi", out.root);
    // Points away from the nearer side wall, the opposite of the bracket in TvFrame. The frame's
    // face is 0.04 from its centre and the screen spans 0.045 to 0.055, so it clears the face by 5
    // mm.
    const float intoRoom = tv.at.x > 0 ? -0.05f : 0.05f;
    out.tv->transform.localPosition = tv.at + (tv.sideWall ? Vector3{intoRoom, 0, 0} : Vector3{0, 0, -0.05f});
    out.tvScreen = AddMeshObject(out.tv, "Screen", tv.sideWall ? sideScreen : backScreen);
    out.tvScreen->material.rimStrength = 0;
    return out;
}

eng::GameObject* AddDecor(eng::GameObject* room, const std::string& name, DecorKind kind, Color main, Color accent,
                          Vector3 at, float yaw) {
    eng::GameObject* g = eng::GameObject::Create(name, room);
    g->transform.localPosition = at;
    g->transform.localEulerAngles = {0, yaw, 0};
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->mesh = DecorMesh(kind, main, accent);
    // Flat pieces, on a wall or on the floor, cast no shadow; free-standing ones do, unlike the
    // room's own meshes from AddMeshObject.
    r->material.castShadows = !IsWallDecor(kind) && kind != DecorKind::Rug;
    r->material.rimStrength = 0.15f;
    // Glowing pieces get slightly less emission than the room's windows, 0.8 against 0.85; others
    // keep the material's default.
    if (IsGlowingDecor(kind)) r->material.emission = 0.8f;
    return g;
}

}  // namespace ironpulse::art
