/*
 * Builds the geometry of a prop as one rigid mesh and shares it between equal requests. PropMesh
 * reduces the request to a key and looks it up in a table guarded by a mutex; on a miss Build
 * fills a fresh MeshBuilder with the shapes for that kind. The dumbbell, the plates and the
 * bench's legs have helpers of their own. The poses and attachments rely on the fixed points noted
 * below, so sizes may grow around them but not shift them.
 */
#include "art/room/PropMeshes.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "art/character/FigurePose.h"
#include "art/character/MeshBuilder.h"

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector3;

const Color kSteel = Color::Hex(0xB9C2CC), kSteelDark = Color::Hex(0x5F6873), kRubber = Color::Hex(0x23262D);

// The handle is centred on the origin, so the fist closes round it whichever way the axis runs. At
// s = 1 half is 0.085, head 0.053 and len 0.048; with its 8 mm cap each side ends 0.141 m from the
// middle.
void Dumbbell(MeshBuilder& b, float s, Color col, bool upright) {
    const Vector3 axis = upright ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    const float half = 0.07f + 0.015f * s, head = 0.035f + 0.018f * s, len = 0.03f + 0.018f * s;
    b.AddCylinder(axis * -half, axis * half, 0.015f, kSteelDark, 10);
    for (float sx : {-1.f, 1.f}) {
        b.AddCylinder(axis * (sx * half), axis * (sx * (half + len)), head, col);
        b.AddCylinder(axis * (sx * (half + len)), axis * (sx * (half + len + 0.008f)), head * 0.6f, kSteel, 12);
    }
}

// axis has to be of unit length, since the thickness is measured along it. The accent disc reaches
// 4 mm further on both sides, which keeps its faces out of the plate's own planes.
void Plate(MeshBuilder& b, Vector3 c, Vector3 axis, float s, Color col, Color accent) {
    const float r = 0.09f + 0.045f * s, t = 0.02f + 0.008f * s;
    b.AddCylinder(c - axis * t, c + axis * t, r, col, 20);
    b.AddCylinder(c - axis * (t + 0.004f), c + axis * (t + 0.004f), r * 0.35f, accent, 14);
}

// Held in both hands: a web with a hand-hole at each side (+x and -x), the rim bar round it
// that the fists close on through the holes, and the hub, thicker with the weight.
void GripPlate(MeshBuilder& b, float s, Color col, Color accent) {
    // The outline goes round in 48 wedges of 7.5 degrees, each cut at the hole's floor or at the
    // full rim. Neither radius depends on s, so the hands meet the plate at the same place at each
    // weight.
    constexpr int kSteps = 48;
    const Weights w = Weights::Of(Bone::Hips);
    auto angle = [](int i) { return 2 * eng::Mathf::PI * static_cast<float>(i) / kSteps; };
    auto inHole = [&](float a) {
        // std::remainder gives the signed distance to the nearest multiple of pi: 170 degrees
        // becomes -10, ten degrees off the -x side. One test so serves both holes.
        const float fromSide = std::fabs(std::remainder(a, eng::Mathf::PI));  // off the nearer of +x and -x
        return fromSide < kPlateHoleHalfAngle;
    };
    auto at = [](float a, float r, float z) { return Vector3{std::cos(a) * r, std::sin(a) * r, z}; };
    const float holeEdge = kPlateGripHalf - kPlateHoleDepth, h = kPlateWebHalf;
    for (int i = 0; i < kSteps; ++i) {
        // A wedge is judged by its middle, so it is wholly hole or wholly web and the radius steps
        // only between wedges.
        const float a0 = angle(i), a1 = angle(i + 1), mid = (a0 + a1) * 0.5f;
        const float r = inHole(mid) ? holeEdge : kPlateGripHalf;
        for (float z : {-h, h}) {  // the two faces
            const int c = b.AddVertex({0, 0, z}, col, w);
            b.AddTriangle(c, b.AddVertex(at(a0, r, z), col, w), b.AddVertex(at(a1, r, z), col, w), {0, 0, 0});
        }
        // The edge: the hole's floor (the bar covers the rest), and its ends where the web steps out.
        const int e[4] = {b.AddVertex(at(a0, r, -h), col, w), b.AddVertex(at(a1, r, -h), col, w),
                          b.AddVertex(at(a1, r, h), col, w), b.AddVertex(at(a0, r, h), col, w)};
        b.AddTriangle(e[0], e[1], e[2], {0, 0, 0});
        b.AddTriangle(e[0], e[2], e[3], {0, 0, 0});
        // Looks at the middle of the next wedge. After the last one that is 363.75 degrees, which
        // inHole takes as 3.75, so the outline closes without a special case.
        const float rNext = inHole(a1 + (a1 - a0) * 0.5f) ? holeEdge : kPlateGripHalf;
        if (rNext != r) {
            // Picks an angle on the web's side of the step: just past a1 where the web begins,
            // back at a0 where it ends.
            const float webSide = r < rNext ? a1 + 0.01f : a0;
            const int q[4] = {b.AddVertex(at(a1, holeEdge, -h), col, w), b.AddVertex(at(a1, kPlateGripHalf, -h), col, w),
                              b.AddVertex(at(a1, kPlateGripHalf, h), col, w), b.AddVertex(at(a1, holeEdge, h), col, w)};
            const Vector3 inside = at(webSide, (holeEdge + kPlateGripHalf) * 0.5f, 0);
            b.AddTriangle(q[0], q[1], q[2], inside);
            b.AddTriangle(q[0], q[2], q[3], inside);
        }
    }
    std::vector<Vector3> rim;
    // The end is inclusive, so the first point comes again at 360 degrees and the bar closes into
    // a ring.
    for (int i = 0; i <= kSteps; ++i) rim.push_back(at(angle(i), kPlateGripHalf, 0));
    b.AddTube(rim, kPlateRimBarR, col, Bone::Hips, {}, 10);
    const float hub = 0.012f + 0.006f * s;
    b.AddCylinder({0, 0, -hub}, {0, 0, hub}, 0.055f, accent, 16);
}

void Legs(MeshBuilder& b, Vector3 half, float top, Color col) {
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            b.AddCylinder({sx * (half.x - 0.05f), 0, sz * (half.z - 0.05f)}, {sx * (half.x - 0.05f), top, sz * (half.z - 0.05f)}, 0.025f, col, 8);
}

// There is no default case: a kind added to PropKind without a case here would give an empty mesh.
void Build(MeshBuilder& b, PropKind kind, float s, Color col, Color acc, bool upright) {
    const Bone rigid = Bone::Hips;
    switch (kind) {
    case PropKind::Dumbbell: Dumbbell(b, s, col, upright); break;
    case PropKind::Kettlebell: {
        // The handle's top stays at y = 0.03 while the ball's centre sinks with r, so a heavier
        // ball grows downwards, away from the fist. The handle's ends lie 0.3 r below the -0.03
        // level, inside the ball at any size, so no gap shows.
        const float r = 0.055f + 0.02f * s;
        b.AddEllipsoid({0, -0.03f - r, 0}, {r, r * 0.95f, r}, col, rigid, {}, 16, 10);
        b.AddTube({{-r * 0.6f, -0.03f - r * 0.3f, 0}, {-r * 0.55f, 0.01f, 0}, {0, 0.03f, 0}, {r * 0.55f, 0.01f, 0}, {r * 0.6f, -0.03f - r * 0.3f, 0}},
                  0.012f, kSteelDark, rigid);
        break;
    }
    case PropKind::Barbell:
        b.AddCylinder({-0.8f, 0, 0}, {0.8f, 0, 0}, 0.014f, kSteel, 10);
        for (float sx : {-1.f, 1.f}) {
            // The plates thicken about a fixed centre. At s = 2 the accent disc reaches in to
            // 0.54, still clear of the collar's end at 0.52.
            Plate(b, {sx * 0.58f, 0, 0}, {1, 0, 0}, s, col, acc);
            b.AddCylinder({sx * 0.5f, 0, 0}, {sx * 0.52f, 0, 0}, 0.03f, kSteelDark, 10);
        }
        break;
    case PropKind::Plate: Plate(b, {}, {0, 0, 1}, s, col, acc); break;
    case PropKind::GripPlate: GripPlate(b, s, col, acc); break;
    case PropKind::AnkleWeight: {
        std::vector<Vector3> ring;
        for (int i = 0; i <= 12; ++i) {
            const float t = 2 * eng::Mathf::PI * static_cast<float>(i) / 12.f;
            ring.push_back({std::cos(t) * 0.058f, 0.04f, std::sin(t) * 0.058f});
        }
        b.AddTube(ring, 0.018f + 0.004f * s, col, rigid);
        break;
    }
    case PropKind::Band:  // the handle in one hand (the band itself runs from it to the post)
        b.AddCylinder({-0.05f, 0, 0}, {0.05f, 0, 0}, 0.016f, col, 10);
        break;
    case PropKind::Rope:  // the rubber grip of one end in one hand
        b.AddCylinder({-0.06f, 0, 0}, {0.06f, 0, 0}, 0.016f, kRubber, 10);
        break;
    case PropKind::Sled:
        b.AddBox({0, 0, 0}, {0.22f, 0.02f, 0.16f}, kSteelDark, rigid);
        Plate(b, {0, 0.1f, 0.12f}, {0, 0, 1}, s, col, acc);
        break;
    case PropKind::Mat:
        b.AddBox({0, 0.012f, 0}, {0.45f, 0.012f, 1.0f}, col, rigid);
        b.AddBox({0, 0.026f, -0.85f}, {0.45f, 0.003f, 0.05f}, acc, rigid);
        b.AddBox({0, 0.026f, 0.85f}, {0.45f, 0.003f, 0.05f}, acc, rigid);
        break;
    case PropKind::Bench:
        // The centre lies one half height below kBenchTop, which puts the pad's upper face exactly
        // on the height the poses use. Change both 0.05s together.
        b.AddBox({0, kBenchTop - 0.05f, 0}, {0.17f, 0.05f, 0.6f}, col, rigid);
        b.AddBox({0, kBenchTop - 0.12f, 0}, {0.12f, 0.025f, 0.55f}, acc, rigid);
        Legs(b, {0.17f, 0, 0.6f}, kBenchTop - 0.1f, acc);
        break;
    case PropKind::Box:
        b.AddBox({0, kBoxTop * 0.5f, 0}, {0.3f, kBoxTop * 0.5f, 0.28f}, col, rigid);
        b.AddBox({0, kBoxTop * 0.5f, -0.281f}, {0.2f, 0.1f, 0.002f}, acc, rigid);
        break;
    case PropKind::Step:
        b.AddBox({0, kStepTop * 0.6f, 0}, {0.4f, kStepTop * 0.4f, 0.2f}, col, rigid);
        b.AddBox({0, kStepTop * 0.1f, 0}, {0.42f, kStepTop * 0.1f, 0.22f}, acc, rigid);
        break;
    case PropKind::PullBar:
        for (float sx : {-1.f, 1.f}) {
            b.AddCylinder({sx * 0.75f, 0, 0}, {sx * 0.75f, kPullBarHeight + 0.1f, 0}, 0.04f, col, 10);
            b.AddBox({sx * 0.75f, 0.02f, 0}, {0.08f, 0.02f, 0.35f}, acc, rigid);
        }
        b.AddCylinder({-0.78f, kPullBarHeight, 0}, {0.78f, kPullBarHeight, 0}, 0.014f, kSteel, 10);
        break;
    case PropKind::LegPressFrame:
        b.AddBox({0, 0.3f, 0.25f}, {0.25f, 0.05f, 0.25f}, col, rigid);
        b.AddBox({0, 0.55f, 0.5f}, {0.25f, 0.28f, 0.05f}, col, rigid);
        b.AddBox({0, 0.14f, 0}, {0.1f, 0.14f, 0.8f}, acc, rigid);
        for (float sx : {-1.f, 1.f}) b.AddCylinder({sx * 0.2f, 0.1f, -0.8f}, {sx * 0.2f, 1.0f, -0.5f}, 0.03f, kSteel, 8);
        break;
    case PropKind::Belt: {
        std::vector<Vector3> ring;
        for (int i = 0; i <= 20; ++i) {
            const float t = 2 * eng::Mathf::PI * static_cast<float>(i) / 20.f;
            ring.push_back({std::cos(t) * 0.185f, 0.05f, std::sin(t) * 0.155f});
        }
        b.AddTube(ring, 0.018f, col, rigid);
        b.AddBox({0, 0.05f, -0.16f}, {0.05f, 0.03f, 0.012f}, kSteel, rigid);  // the buckle
        // The chain: from the buckle down to the plate's centre, in a few links.
        const Vector3 top{0, 0.03f, -0.17f}, end{0, -kBeltDrop, -kBeltReach};
        // Each link fills the first 0.8 of its sixth of the way: link 0 runs from 0 to 0.133 and
        // link 1 starts at 0.167.
        for (int i = 0; i < 6; ++i) {
            const Vector3 a = Vector3::Lerp(top, end, static_cast<float>(i) / 6.f);
            const Vector3 c = Vector3::Lerp(top, end, (static_cast<float>(i) + 0.8f) / 6.f);
            b.AddCylinder(a, c, 0.009f, kSteelDark, 6);
        }
        break;
    }
    case PropKind::Post:
        b.AddBox({0, 0.03f, 0}, {0.18f, 0.03f, 0.18f}, kSteelDark, rigid);
        b.AddCylinder({0, 0, 0}, {0, 1.3f, 0}, 0.04f, col, 10);
        b.AddCylinder({0, 1.0f, 0}, {0, 1.06f, 0}, 0.06f, acc, 10);
        break;
    }
}

}  // namespace

eng::MeshPtr PropMesh(PropKind kind, float size, Color color, Color accent, bool upright) {
    using Key = std::tuple<int, int, unsigned, unsigned, bool>;
    // Eight bits a channel, cut down, not rounded: (1, 0.5, 0) gives 0xFF7F00. A channel above 1
    // would run into its neighbour's bits.
    auto pack = [](Color c) {
        return (static_cast<unsigned>(c.r * 255) << 16) | (static_cast<unsigned>(c.g * 255) << 8) | static_cast<unsigned>(c.b * 255);
    };
    static std::mutex lock;
    static std::map<Key, eng::MeshPtr> made;
    // Sizes are told apart to a hundredth: 1.234 and 1.239 both become 123 and share whichever
    // mesh was built first.
    const Key key{static_cast<int>(kind), static_cast<int>(size * 100), pack(color), pack(accent), upright};
    // Held through the build as well as the lookup, so two threads asking for the same new prop
    // can't both build it.
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = made.find(key); it != made.end()) return it->second;
    MeshBuilder b;
    Build(b, kind, size, color, accent, upright);
    return made[key] = b.BuildRigid("prop");
}

}  // namespace ironpulse::art
