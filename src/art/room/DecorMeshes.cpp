/*
 * Builds the meshes of room decorations from boxes, cylinders, ellipsoids and tubes, and keeps
 * each finished one for reuse. DecorMesh turns the kind and two colours into a key and returns the
 * stored mesh if there is one; otherwise Fill adds the parts to a MeshBuilder, which bakes them
 * into a rigid mesh. AppendMesh copies an existing mesh into a builder, as the kettlebell shelf
 * does with props. Floor pieces rise from y = 0, while wall pieces are laid out around their
 * mounting point with the wall towards +z and the front towards -z.
 */
#include "art/room/DecorMeshes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "art/character/MeshBuilder.h"
#include "art/room/PropMeshes.h"

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector3;

// The builder wants bone weights for its vertices. Decorations don't bend, so all their parts hang
// on this single bone.
constexpr Bone kRigid = Bone::Hips;
constexpr float kPi = 3.14159265f;
const Color kWood = Color::Hex(0x8D5A35), kWoodDark = Color::Hex(0x5E3B22), kSteel = Color::Hex(0xB9C2CC);
const Color kSteelDark = Color::Hex(0x4A515C), kWhite = Color::Hex(0xF7F8FA), kBlack = Color::Hex(0x1C1F26);
const Color kGold = Color::Hex(0xF5C542), kLeaf = Color::Hex(0x2F9E5B), kLeafLight = Color::Hex(0x49C277);

// Scales brightness and keeps alpha. Nothing is clamped here, so a factor above 1 can push a
// channel past 1: 0.95 * 1.1 gives 1.045.
Color Tone(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// c is the centre and h holds half sizes, so a box stands on the floor when c.y equals h.y.
void Box(MeshBuilder& b, Vector3 c, Vector3 h, Color col) { b.AddBox(c, h, col, kRigid); }

// A flat disc in the xz plane at height y.
void FloorDisc(MeshBuilder& b, float rx, float rz, float y, Color col, int sides = 28) {
    // A fan around one centre vertex. The loop runs to i == sides, so the last rim vertex repeats
    // the first position and closes the disc: 28 sides give 30 vertices and 28 triangles. The
    // point passed to AddTriangle lies one unit under the disc, on the side not meant to be seen.
    const int centre = b.AddVertex({0, y, 0}, col, Weights::Of(kRigid));
    int first = -1, prev = -1;
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const int v = b.AddVertex({std::cos(a) * rx, y, std::sin(a) * rz}, col, Weights::Of(kRigid));
        if (prev >= 0) b.AddTriangle(centre, prev, v, {0, y - 1, 0});
        if (first < 0) first = v;
        prev = v;
    }
}

// at is the middle of the foot, and every measure is multiplied by s, so a cup grows upwards from
// where it stands. The bowl starts at 0.15 * s, slightly below the stem's end at 0.16 * s, which
// leaves no gap.
void Trophy(MeshBuilder& b, Vector3 at, float s, Color col) {
    Box(b, at + Vector3{0, 0.03f * s, 0}, {0.07f * s, 0.03f * s, 0.07f * s}, kWoodDark);
    b.AddCylinder(at + Vector3{0, 0.06f * s, 0}, at + Vector3{0, 0.16f * s, 0}, 0.018f * s, col, 10);
    b.AddEllipsoid(at + Vector3{0, 0.24f * s, 0}, {0.08f * s, 0.09f * s, 0.08f * s}, col, kRigid, {}, 12, 6);
    for (float sx : {-1.f, 1.f})
        b.AddTube({at + Vector3{sx * 0.07f * s, 0.28f * s, 0}, at + Vector3{sx * 0.12f * s, 0.25f * s, 0},
                   at + Vector3{sx * 0.07f * s, 0.2f * s, 0}}, 0.012f * s, col, kRigid, {}, 6);
}

void Leaves(MeshBuilder& b, Vector3 base, int n, float reach, float height, float seed) {
    for (int k = 0; k < n; ++k) {
        // Steps of 2.39996 radians, the golden angle of about 137.5 degrees, spread the leaves
        // evenly for any n without stacking them in rows.
        const float a = static_cast<float>(k) * 2.39996f + seed;
        // Varies between 0.1 and 1, so leaves differ in height and length yet none shrinks to
        // nothing. The result depends only on k and seed, so the same plant comes out each time.
        const float up = 0.55f + 0.45f * std::sin(a * 1.7f + seed);
        const Vector3 tip = base + Vector3{std::cos(a) * reach, height * up, std::sin(a) * reach * 0.9f};
        // The ellipsoid isn't rotated towards the tip. It stands upright halfway between base and
        // tip, and its half height runs from about 0.13 to 0.36 as up grows.
        b.AddEllipsoid((base + tip) * 0.5f + Vector3{0, 0.08f, 0}, {0.07f + 0.03f * up, 0.26f * up + 0.1f, 0.07f},
                       k % 2 ? kLeaf : kLeafLight, kRigid, {}, 8, 5);
    }
}

// A tube outline of points on the wall plane (z just off the backing board).
void NeonTube(MeshBuilder& b, std::vector<Vector3> pts, Color col, float r = 0.035f) { b.AddTube(pts, r, col, kRigid, {}, 8); }

// m is the main colour and a the accent. There is no default case, so a kind without a case adds
// no geometry.
void Fill(MeshBuilder& b, DecorKind kind, Color m, Color a) {
    switch (kind) {
    case DecorKind::Rug: {  // an oval rug in rings with a fringe of stripes
        // Each smaller disc lies 0.004 above the one before. At equal heights the overlapping
        // surfaces would flicker.
        FloorDisc(b, 1.25f, 0.85f, 0.012f, m);
        FloorDisc(b, 1.0f, 0.66f, 0.016f, a);
        FloorDisc(b, 0.7f, 0.45f, 0.02f, m);
        FloorDisc(b, 0.35f, 0.22f, 0.024f, Tone(a, 1.1f));
        break;
    }
    case DecorKind::Poster: {  // a framed print: a medal over two bars
        // Layers step towards -z: the frame's front is at 0, the print's at -0.015, the bars' at
        // -0.028, the medal's at -0.032 and its centre's at -0.04. A new layer must reach further
        // out than what it covers.
        Box(b, {0, 0, 0.02f}, {0.55f, 0.75f, 0.02f}, kBlack);
        Box(b, {0, 0, -0.005f}, {0.49f, 0.69f, 0.01f}, m);
        b.AddEllipsoid({0, 0.2f, -0.02f}, {0.26f, 0.26f, 0.012f}, a, kRigid, {}, 20, 4);
        b.AddEllipsoid({0, 0.2f, -0.03f}, {0.14f, 0.14f, 0.01f}, m, kRigid, {}, 16, 4);
        Box(b, {0, -0.28f, -0.02f}, {0.36f, 0.05f, 0.008f}, a);
        Box(b, {0, -0.45f, -0.02f}, {0.26f, 0.035f, 0.008f}, kWhite);
        break;
    }
    case DecorKind::FloorLamp: {
        b.AddCylinder({0, 0, 0}, {0, 0.04f, 0}, 0.2f, kBlack, 16);
        b.AddCylinder({0, 0.04f, 0}, {0, 1.55f, 0}, 0.022f, kSteel, 8);
        b.AddTube({{0, 1.55f, 0}, {0.1f, 1.75f, 0}, {0.3f, 1.78f, 0}}, 0.02f, kSteel, kRigid, {}, 6);
        // The shade spans y = 1.6 to 1.82, so it hides the end of the arm at 1.78. The pale disc
        // just below it closes the opening and looks like the light.
        b.AddCylinder({0.3f, 1.6f, 0}, {0.3f, 1.82f, 0}, 0.2f, m, 18);
        b.AddCylinder({0.3f, 1.58f, 0}, {0.3f, 1.6f, 0}, 0.15f, Color::Hex(0xFFF3C4), 14);
        break;
    }
    case DecorKind::Plant: {  // a big potted palm
        b.AddCylinder({0, 0, 0}, {0, 0.5f, 0}, 0.26f, m, 16);
        b.AddCylinder({0, 0.5f, 0}, {0, 0.56f, 0}, 0.29f, a, 16);
        b.AddCylinder({0, 0.5f, 0}, {0, 1.25f, 0}, 0.045f, kWood, 8);
        // The crown and the lower tuft use different seeds, so their leaves don't repeat the same
        // pattern.
        Leaves(b, {0, 1.2f, 0}, 11, 0.55f, 0.55f, 0.3f);
        Leaves(b, {0, 0.6f, 0}, 6, 0.3f, 0.45f, 1.1f);
        break;
    }
    case DecorKind::Clock: {
        b.AddCylinder({0, 0, 0.04f}, {0, 0, -0.02f}, 0.38f, m, 24);
        b.AddCylinder({0, 0, -0.02f}, {0, 0, -0.03f}, 0.32f, kWhite, 24);
        for (int h = 0; h < 12; ++h) {
            // Sine for x and cosine for y put mark 0 at the top; mark 3 then lands at x = 0.27, y
            // = 0.
            const float t = 2 * kPi * static_cast<float>(h) / 12.f;
            Box(b, {std::sin(t) * 0.27f, std::cos(t) * 0.27f, -0.035f}, {0.012f, 0.012f, 0.004f}, kBlack);
        }
        // The two hands sit 0.002 apart in z, so the accent one passes cleanly in front where they
        // cross.
        Box(b, {0.0f, 0.09f, -0.04f}, {0.012f, 0.1f, 0.004f}, kBlack);
        Box(b, {0.08f, 0.0f, -0.042f}, {0.13f, 0.01f, 0.004f}, a);
        break;
    }
    case DecorKind::TrophyShelf: {  // a wall shelf of three cups
        Box(b, {0, 0, -0.15f}, {0.75f, 0.025f, 0.15f}, kWoodDark);
        for (float sx : {-0.6f, 0.6f}) Box(b, {sx, -0.09f, -0.04f}, {0.02f, 0.07f, 0.04f}, kSteelDark);
        // The cups' y of 0.025 is the top of the board, which is centred on 0 with that half
        // height.
        Trophy(b, {-0.45f, 0.025f, -0.15f}, 1.0f, a);
        Trophy(b, {0, 0.025f, -0.15f}, 1.35f, m);
        Trophy(b, {0.45f, 0.025f, -0.15f}, 1.0f, a);
        break;
    }
    case DecorKind::SpeedBag: {  // a speed bag under its round board
        Box(b, {0, 0.0f, -0.04f}, {0.06f, 0.3f, 0.04f}, kSteelDark);
        Box(b, {0, 0.3f, -0.3f}, {0.04f, 0.03f, 0.3f}, kSteelDark);
        b.AddCylinder({0, 0.33f, -0.55f}, {0, 0.38f, -0.55f}, 0.34f, kWood, 20);
        // The cord ends at y = 0.2, inside the bag, whose top is at 0.22. Bag, cord and board
        // share z = -0.55, which keeps the bag clear of the wall.
        b.AddCylinder({0, 0.33f, -0.55f}, {0, 0.2f, -0.55f}, 0.015f, kSteel, 6);
        b.AddEllipsoid({0, 0.05f, -0.55f}, {0.12f, 0.17f, 0.12f}, m, kRigid, {}, 14, 8);
        b.AddCylinder({0, -0.1f, -0.55f}, {0, -0.13f, -0.55f}, 0.05f, a, 10);
        break;
    }
    case DecorKind::Banner: {  // a hanging pennant on a pole with a star
        b.AddCylinder({-0.6f, 0.75f, -0.05f}, {0.6f, 0.75f, -0.05f}, 0.025f, kGold, 8);
        const int v0 = b.AddVertex({-0.5f, 0.72f, -0.04f}, m, Weights::Of(kRigid));
        const int v1 = b.AddVertex({0.5f, 0.72f, -0.04f}, m, Weights::Of(kRigid));
        const int v2 = b.AddVertex({0.5f, -0.35f, -0.04f}, Tone(m, 0.85f), Weights::Of(kRigid));
        const int v3 = b.AddVertex({0, -0.75f, -0.04f}, Tone(m, 0.8f), Weights::Of(kRigid));
        const int v4 = b.AddVertex({-0.5f, -0.35f, -0.04f}, Tone(m, 0.85f), Weights::Of(kRigid));
        // The five corners are cut into three triangles that all start at v0. The point at z = 1
        // lies behind the cloth, so the side facing the room is the front. Only the first entry
        // names std::tuple; the others take their type from it.
        for (auto [x, y, z] : {std::tuple{v0, v1, v2}, {v0, v2, v3}, {v0, v3, v4}}) b.AddTriangle(x, y, z, {0, 0, 1});
        for (int k = 0; k < 5; ++k) {  // the star, as five flat spikes
            const float t = 2 * kPi * static_cast<float>(k) / 5.f;
            const Vector3 c{0, 0.12f, -0.05f};
            b.AddBox(c + Vector3{std::sin(t) * 0.12f, std::cos(t) * 0.12f, 0}, {0.05f, 0.05f, 0.006f}, a, kRigid);
        }
        b.AddEllipsoid({0, 0.12f, -0.055f}, {0.12f, 0.12f, 0.008f}, a, kRigid, {}, 10, 3);
        Box(b, {0, -0.2f, -0.05f}, {0.32f, 0.04f, 0.006f}, kWhite);
        break;
    }
    case DecorKind::NeonBolt:
    case DecorKind::NeonSun:
    case DecorKind::NeonHeart:
    case DecorKind::NeonStar: {
        // The backing is the accent at 35% brightness, which makes the tube stand out. Its front
        // is at z = 0, while the tube's centre at -0.04 and radius of 0.035 leave a gap of 0.005.
        Box(b, {0, 0, 0.01f}, {0.7f, 0.5f, 0.01f}, Tone(a, 0.35f));
        std::vector<Vector3> pts;
        if (kind == DecorKind::NeonBolt) {
            // The seven corners are followed by the first one again, because the tube joins points
            // in order and would otherwise stay open.
            pts = {{-0.1f, 0.4f, -0.04f}, {0.22f, 0.4f, -0.04f}, {0.02f, 0.06f, -0.04f}, {0.24f, 0.06f, -0.04f},
                   {-0.18f, -0.42f, -0.04f}, {-0.02f, -0.06f, -0.04f}, {-0.24f, -0.06f, -0.04f}, {-0.1f, 0.4f, -0.04f}};
        } else if (kind == DecorKind::NeonSun) {
            for (int i = 0; i <= 20; ++i) {
                const float t = 2 * kPi * static_cast<float>(i) / 20.f;
                pts.push_back({std::cos(t) * 0.22f, std::sin(t) * 0.22f, -0.04f});
            }
            // The rays are separate strokes, so they go into the builder here, while the ring
            // waits in pts for the shared call at the end. They end at radius 0.42, inside the
            // board's half height of 0.5.
            for (int k = 0; k < 8; ++k) {
                const float t = 2 * kPi * static_cast<float>(k) / 8.f;
                NeonTube(b, {{std::cos(t) * 0.3f, std::sin(t) * 0.3f, -0.04f}, {std::cos(t) * 0.42f, std::sin(t) * 0.42f, -0.04f}}, m, 0.028f);
            }
        } else if (kind == DecorKind::NeonHeart) {
            for (int i = 0; i <= 28; ++i) {
                const float t = 2 * kPi * static_cast<float>(i) / 28.f;
                // A parametric heart curve scaled by 0.024. At t = 0, y is 13 - 5 - 2 - 1 = 5, the
                // dip at height 0.16; at t = pi it is -17, the tip at about -0.37. std::pow
                // accepts the negative sines because the exponent is a whole number.
                const float x = 16 * std::pow(std::sin(t), 3.f);
                const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                pts.push_back({x * 0.024f, y * 0.024f + 0.04f, -0.04f});
            }
        } else {
            for (int i = 0; i <= 10; ++i) {
                const float t = kPi * static_cast<float>(i) / 5.f;
                // Points lie 36 degrees apart and alternate between outer and inner radius. The
                // eleventh, i = 10, is even, so it lands on the top spike again and closes the
                // star.
                const float r = i % 2 ? 0.17f : 0.42f;
                pts.push_back({std::sin(t) * r, std::cos(t) * r, -0.04f});
            }
        }
        NeonTube(b, pts, m);
        break;
    }
    case DecorKind::Bench: {  // a padded flat bench
        // The parts stack without gaps: the pad spans y = 0.39 to 0.51, the frame 0.35 to 0.39,
        // and the legs reach 0.36, just inside the frame.
        Box(b, {0, 0.45f, 0}, {0.22f, 0.06f, 0.7f}, m);
        Box(b, {0, 0.37f, 0}, {0.18f, 0.02f, 0.66f}, kSteelDark);
        for (float sz : {-0.55f, 0.55f}) {
            Box(b, {0, 0.18f, sz}, {0.04f, 0.18f, 0.04f}, kSteelDark);
            Box(b, {0, 0.02f, sz}, {0.25f, 0.02f, 0.05f}, a);
        }
        break;
    }
    case DecorKind::BeltStand: {  // a champion's belt on a glass-topped stand
        Box(b, {0, 0.45f, 0}, {0.3f, 0.45f, 0.3f}, kBlack);
        Box(b, {0, 0.92f, 0}, {0.32f, 0.02f, 0.32f}, a);
        for (int i = 0; i < 16; ++i) {
            // Sixteen short cylinders make an upright oval, each starting where the last ended;
            // for i = 15, t1 is a full turn and closes it. Its lowest centre point, 1.18 - 0.24 =
            // 0.94, is the top of the stand.
            const float t0 = 2 * kPi * static_cast<float>(i) / 16.f, t1 = 2 * kPi * static_cast<float>(i + 1) / 16.f;
            b.AddCylinder({std::cos(t0) * 0.22f, 1.18f + std::sin(t0) * 0.24f, 0}, {std::cos(t1) * 0.22f, 1.18f + std::sin(t1) * 0.24f, 0}, 0.045f, m, 6);
        }
        b.AddEllipsoid({0, 1.0f, -0.03f}, {0.16f, 0.12f, 0.03f}, kGold, kRigid, {}, 14, 5);
        b.AddEllipsoid({0, 1.0f, -0.055f}, {0.08f, 0.06f, 0.015f}, Color::Hex(0xE53935), kRigid, {}, 10, 4);
        b.AddCylinder({0, 0.94f, 0}, {0, 1.0f, 0}, 0.02f, kSteel, 6);
        break;
    }
    case DecorKind::KettlebellRow: {  // a low shelf with kettlebells from light to heavy
        Box(b, {0, 0.12f, 0}, {0.9f, 0.03f, 0.25f}, kSteelDark);
        for (float sx : {-0.85f, 0.85f}) Box(b, {sx, 0.06f, 0}, {0.03f, 0.06f, 0.25f}, kSteelDark);
        for (int k = 0; k < 4; ++k) {
            // Sizes run 0.8, 1.05, 1.3 and 1.55 from left to right. The offset's 0.15 is the top
            // of the shelf, so a prop has to have its foot at y = 0. PropMesh's result is
            // dereferenced at once and must not be null.
            const float s = 0.8f + 0.25f * static_cast<float>(k);
            AppendMesh(b, *PropMesh(PropKind::Kettlebell, s, k % 2 ? m : a, kSteel), {-0.6f + 0.4f * static_cast<float>(k), 0.15f, 0});
        }
        break;
    }
    case DecorKind::Surfboard: {  // a board leaning on the wall
        b.AddEllipsoid({0, 1.05f, 0.1f}, {0.28f, 1.05f, 0.04f}, m, kRigid, {}, 16, 10);
        // The stripe's front at z = 0.053 stands just proud of the board's at 0.06, so it shows
        // along the front only.
        b.AddEllipsoid({0, 1.05f, 0.065f}, {0.06f, 0.95f, 0.012f}, a, kRigid, {}, 8, 8);
        b.AddBox({0, 0.02f, 0.1f}, {0.1f, 0.02f, 0.06f}, kBlack, kRigid);
        break;
    }
    case DecorKind::Lounger: {  // a beach lounger with a towel
        Box(b, {0, 0.3f, 0.15f}, {0.32f, 0.04f, 0.7f}, kWhite);
        Box(b, {0, 0.55f, -0.65f}, {0.32f, 0.04f, 0.28f}, kWhite);
        Box(b, {0, 0.36f, 0.1f}, {0.26f, 0.01f, 0.6f}, m);
        for (float sx : {-0.28f, 0.28f})
            for (float sz : {-0.4f, 0.75f}) b.AddCylinder({sx, 0, sz}, {sx, 0.28f, sz}, 0.025f, a, 6);
        b.AddEllipsoid({0, 0.42f, -0.45f}, {0.2f, 0.07f, 0.12f}, a, kRigid, {}, 10, 5);
        break;
    }
    case DecorKind::SpeakerTower: {
        Box(b, {0, 0.7f, 0}, {0.32f, 0.7f, 0.28f}, kBlack);
        // Each pair is a height and a radius. The outer ring starts at the cabinet's front, z =
        // -0.28, and the inner cone continues from the ring's front at -0.3.
        for (auto [y, r] : {std::pair{0.35f, 0.2f}, {0.85f, 0.16f}, {1.2f, 0.08f}}) {
            b.AddCylinder({0, y, -0.28f}, {0, y, -0.3f}, r, kSteelDark, 18);
            b.AddCylinder({0, y, -0.3f}, {0, y, -0.32f}, r * 0.45f, m, 14);
        }
        Box(b, {0, 1.38f, -0.285f}, {0.25f, 0.012f, 0.005f}, a);
        break;
    }
    case DecorKind::Sofa: {
        Box(b, {0, 0.22f, 0}, {0.9f, 0.22f, 0.4f}, m);
        Box(b, {0, 0.6f, 0.3f}, {0.9f, 0.2f, 0.1f}, Tone(m, 0.9f));
        for (float sx : {-0.85f, 0.85f}) Box(b, {sx, 0.5f, 0}, {0.1f, 0.12f, 0.4f}, Tone(m, 0.85f));
        // The cushions start at y = 0.42, sunk 0.02 into the base, and the lighter tone sets them
        // off from it.
        for (float sx : {-0.42f, 0.42f}) Box(b, {sx, 0.48f, -0.05f}, {0.38f, 0.06f, 0.32f}, Tone(m, 1.1f));
        b.AddEllipsoid({-0.5f, 0.66f, 0.12f}, {0.18f, 0.14f, 0.06f}, a, kRigid, {}, 10, 6);
        b.AddEllipsoid({0.5f, 0.66f, 0.12f}, {0.18f, 0.14f, 0.06f}, a, kRigid, {}, 10, 6);
        break;
    }
    case DecorKind::WeightRack: {  // a rack of barbells standing upright
        Box(b, {0, 0.04f, 0}, {0.7f, 0.04f, 0.25f}, kSteelDark);
        Box(b, {0, 1.0f, 0.2f}, {0.7f, 0.03f, 0.03f}, kSteelDark);
        for (float sx : {-0.65f, 0.65f}) Box(b, {sx, 0.55f, 0.2f}, {0.03f, 0.55f, 0.03f}, kSteelDark);
        for (int k = 0; k < 5; ++k) {
            const float x = -0.5f + 0.25f * static_cast<float>(k);
            b.AddCylinder({x, 0.08f, 0}, {x, 1.2f, 0.05f}, 0.018f, kSteel, 8);
            // Plates alternate between radius 0.1 and 0.12. Neighbours together need 0.22 of the
            // 0.25 between bars, so a larger plate or closer spacing can make them touch.
            b.AddCylinder({x, 0.1f, 0}, {x, 0.16f, 0}, 0.1f + 0.02f * static_cast<float>(k % 2), k % 2 ? m : a, 14);
        }
        break;
    }
    }
}

}  // namespace

// A kind not listed counts as a floor piece, so a new wall piece must be added here. Surfboard
// stays out although it belongs against a wall, because its mesh stands on y = 0.
bool IsWallDecor(DecorKind kind) {
    switch (kind) {
    case DecorKind::Poster: case DecorKind::Clock: case DecorKind::TrophyShelf: case DecorKind::SpeedBag:
    case DecorKind::Banner: case DecorKind::NeonBolt: case DecorKind::NeonSun: case DecorKind::NeonHeart:
    case DecorKind::NeonStar:
        return true;
    default: return false;
    }
}

// The list has to match the neon cases in Fill; a new sign needs an entry in both places.
bool IsGlowingDecor(DecorKind kind) {
    return kind == DecorKind::NeonBolt || kind == DecorKind::NeonSun || kind == DecorKind::NeonHeart ||
           kind == DecorKind::NeonStar;
}

void AppendMesh(MeshBuilder& b, const eng::Mesh& mesh, Vector3 offset, float yaw) {
    // yaw is in degrees and turns about the vertical axis through the mesh's own origin, before
    // offset is added. At 90, a point at x = 1 moves to z = -1.
    const float c = std::cos(yaw * kPi / 180.f), s = std::sin(yaw * kPi / 180.f);
    // Must be read before vertices are added. The copied indices count from 0, so with 100
    // vertices already in the builder, index 0 becomes 100.
    const std::size_t base = static_cast<std::size_t>(b.vertexCount());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const Vector3 p = mesh.positions[v];
        const Vector3 turned{p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
        // A mesh without colours becomes white. If it has any, it needs one per position, because
        // both arrays are read with the same index.
        b.AddVertex(turned + offset, mesh.colors.empty() ? Color::white() : mesh.colors[v], Weights::Of(kRigid));
    }
    // Writing i + 2 < size skips an incomplete last triangle and copes with an empty list, where
    // size - 2 would wrap round. The corner order is kept as it is, since a turn and a shift don't
    // flip triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        b.AddTriangleAsIs(static_cast<int>(base + mesh.indices[i]), static_cast<int>(base + mesh.indices[i + 1]),
                          static_cast<int>(base + mesh.indices[i + 2]));
}

eng::MeshPtr DecorMesh(DecorKind kind, Color main, Color accent) {
    using Key = std::tuple<int, unsigned, unsigned>;
    // Entries stay until the program ends, and callers asking for the same key share one mesh, so
    // changing it through one pointer would change it for all.
    static std::map<Key, eng::MeshPtr> made;
    auto hex = [](Color c) {
        // Limits the channel to 0 to 1 and rounds it to a byte: 0.5 gives 128 and 1.2 gives 255.
        // Colours that round alike share a mesh, built with the exact colours of the first
        // request. Alpha isn't part of the key.
        auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(f, 0.f), 1.f) * 255)); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    };
    const Key key{static_cast<int>(kind), hex(main), hex(accent)};
    if (auto it = made.find(key); it != made.end()) return it->second;
    MeshBuilder b;
    Fill(b, kind, main, accent);
    // The name holds only the kind's number, so colour variants of one piece have the same name
    // and can't be told apart by it.
    return made[key] = b.BuildRigid("Decor" + std::to_string(static_cast<int>(kind)));
}

}  // namespace ironpulse::art
