/*
 * Builds the gym from boxes, cylinders, ellipsoids and painted posters, gathered into three
 * meshes. BuildGymRoom has Made hand a fresh MeshBuilder to Shell, Glass or Equipment, then puts
 * each finished mesh on its own object under the room. Walls, floor and ceiling follow RoomSize,
 * while the windows' places along the wall, the rubber zone and the equipment use fixed numbers
 * that suit the default size. Flat pieces on a wall are layered by small distances from it, so
 * what covers what rests on those distances and not on the order of the calls.
 */
#include "art/room/GymRoom.h"

#include <cmath>

#include "art/character/MeshBuilder.h"
#include "art/room/DecorMeshes.h"
#include "art/room/PosterArt.h"
#include "art/room/PropMeshes.h"
#include "engine/MeshRenderer.h"

namespace ironpulse::art {

namespace {

using eng::Color;
using eng::Vector3;

// Nothing in the room bends, so the pieces that must name a bone all name this same one.
constexpr Bone kRigid = Bone::Hips;
const Color kWall = Color::Hex(0xF1E2C6), kWainscot = Color::Hex(0x4F6FA3), kTrim = Color::Hex(0xF2C14E);
const Color kCeiling = Color::Hex(0xEDEBE6), kPlankA = Color::Hex(0xC98B55), kPlankB = Color::Hex(0xB97A47);
const Color kRubber = Color::Hex(0x3A4252), kSteel = Color::Hex(0xB9C2CC), kSteelDark = Color::Hex(0x5F6873);
const Color kWhite = Color::Hex(0xF7F8FA);

// A panel standing on the back wall (z = const) or a side wall (x = const), a little off it.
void BackPanel(MeshBuilder& b, float z, float x0, float x1, float y0, float y1, float off, Color c) {
    // The box is 0.01 thick, so its front face stands at off + 0.005 from the wall. On the back
    // wall that gives 0.015 for the wainscot, 0.02 for a window frame, 0.03 for the pane, 0.035
    // for the skyline and 0.04 for the window bars. Overlapping panels need different values, or
    // their faces share a plane and flicker.
    b.AddBox({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z - off}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f, 0.005f}, c, kRigid);
}
void SidePanel(MeshBuilder& b, float x, float z0, float z1, float y0, float y1, float off, Color c) {
    // The sign of x picks the way into the room: with off = 0.01, x = 4.4 puts the panel's centre
    // at 4.39 and x = -4.4 puts it at -4.39.
    const float sx = x > 0 ? -1.f : 1.f;
    b.AddBox({x + sx * off, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {0.005f, (y1 - y0) * 0.5f, (z1 - z0) * 0.5f}, c, kRigid);
}

void Shell(MeshBuilder& b, const RoomSize& r) {
    const float W = r.halfWidth, B = r.back, F = r.front, H = r.height;
    // Floor planks, the rubber training zone and its stripe.
    const float plank = 0.4f;
    int i = 0;
    // The tolerance stops rounding in the repeated addition from laying one plank too many: with
    // halfWidth 4.4 there are 22, the last starting near 4.0. Each box is 0.008 narrower than its
    // step, which leaves the joints, and its top lies at y = 0.
    for (float x = -W; x < W - 1e-3f; x += plank, ++i)
        b.AddBox({x + plank * 0.5f, -0.02f, (F + B) * 0.5f}, {plank * 0.5f - 0.004f, 0.02f, (B - F) * 0.5f}, i % 2 ? kPlankA : kPlankB, kRigid);
    // The rubber fills y from 0 to 0.008 and the stripes 0.008 to 0.01, so a thicker mat means
    // raising the stripes too.
    b.AddBox({0, 0.004f, 0.4f}, {1.7f, 0.004f, 1.7f}, kRubber, kRigid);
    for (float z : {-1.3f, 2.1f}) b.AddBox({0, 0.009f, z}, {1.7f, 0.001f, 0.03f}, kTrim, kRigid);
    for (float x : {-1.7f, 1.7f}) b.AddBox({x, 0.009f, 0.4f}, {0.03f, 0.001f, 1.7f}, kTrim, kRigid);
    // Walls with wainscot and trim, the ceiling with its light panels.
    b.AddBox({0, H * 0.5f, B + 0.05f}, {W, H * 0.5f, 0.05f}, kWall, kRigid);
    // Walls and ceiling are pushed outwards by half their thickness, which puts their inner faces
    // exactly on the room's limits, where the panels measure from. The front, at z = F, gets no
    // wall.
    for (float sx : {-1.f, 1.f}) b.AddBox({sx * (W + 0.05f), H * 0.5f, (F + B) * 0.5f}, {0.05f, H * 0.5f, (B - F) * 0.5f}, kWall, kRigid);
    b.AddBox({0, H + 0.05f, (F + B) * 0.5f}, {W, 0.05f, (B - F) * 0.5f}, kCeiling, kRigid);
    BackPanel(b, B, -W, W, 0, 1.05f, 0.01f, kWainscot);
    BackPanel(b, B, -W, W, 1.05f, 1.12f, 0.02f, kTrim);
    for (float sx : {-1.f, 1.f}) {
        SidePanel(b, sx * W, F, B, 0, 1.05f, 0.01f, kWainscot);
        SidePanel(b, sx * W, F, B, 1.05f, 1.12f, 0.02f, kTrim);
    }
    // Three rows at z = -2.5, 0.1 and 2.7; the undersides hang 0.02 below the ceiling to stay out
    // of its plane.
    for (int k = 0; k < 3; ++k)
        for (float x : {-2.f, 2.f}) b.AddBox({x, H - 0.01f, -2.5f + 2.6f * static_cast<float>(k)}, {0.7f, 0.01f, 0.35f}, Color::Hex(0xFFFBEA), kRigid);
    // Window frames (the panes are the glass mesh).
    for (float x0 : {-2.9f, 1.1f}) {
        // A full white board, 0.08 larger than the pane on every side; the pane covers its middle
        // and leaves the border showing. Glass repeats the same x0 values, so a window must be
        // moved in both places.
        BackPanel(b, B, x0 - 0.08f, x0 + 1.88f, 1.47f, 3.38f, 0.015f, kWhite);
        BackPanel(b, B, x0 + 0.87f, x0 + 0.93f, 1.55f, 3.3f, 0.035f, kWhite);
        BackPanel(b, B, x0, x0 + 1.8f, 2.39f, 2.45f, 0.035f, kWhite);
        b.AddBox({x0 + 0.9f, 1.43f, B - 0.07f}, {1.05f, 0.03f, 0.07f}, Color::Hex(0xDADFE6), kRigid);
    }
    // Posters: a red one between the windows, three on the right wall (kept below the
    // height the top bar covers).
    {
        // The print reaches x = -0.65 and 0.65, between the window frames' inner edges at -1.02
        // and 1.02. It starts 0.012 off the wall, and the painter lifts its shapes further into
        // the room.
        PosterPainter champion(b, {{0, 2.4f, B - 0.012f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}});
        PaintChampionPoster(champion, 1.3f, 1.6f, Color::Hex(0xFF5A5F));
    }
    using Paint = void (*)(PosterPainter&, float, float, Color);
    const Paint designs[3] = {PaintRunnerPoster, PaintLifterPoster, PaintKettlebellPoster};
    const Color posters[3] = {Color::Hex(0x3DDC97), Color::Hex(0xFFC93C), Color::Hex(0x7B61FF)};
    for (int k = 0; k < 3; ++k) {
        // Centres at z = 3.4, 1.6 and -0.2 leave 0.6 of bare wall between prints 1.2 wide.
        const float z = 3.4f - 1.8f * static_cast<float>(k);
        // Seen from the room (facing the right wall) the poster's right runs towards the front.
        PosterPainter print(b, {{W - 0.012f, 2.45f, z}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}});
        designs[k](print, 1.2f, 1.5f, posters[k]);
    }
    // The mirror's frame on the left wall.
    SidePanel(b, -W, -1.6f, 1.6f, 0.5f, 3.0f, 0.015f, kSteel);
}

void Glass(MeshBuilder& b, const RoomSize& r) {
    for (float x0 : {-2.9f, 1.1f}) {
        BackPanel(b, r.back, x0, x0 + 1.8f, 1.55f, 3.3f, 0.025f, Color::Hex(0x9ED3F5));
        for (int k = 0; k < 6; ++k) {  // the city across the street
            // (k * 7) % 4 runs 0, 3, 2, 1, 0, 3, which gives heights of 0.2, 0.56, 0.44, 0.32, 0.2
            // and 0.56: uneven, yet the same in both windows and on every run.
            const float h = 0.2f + 0.12f * static_cast<float>((k * 7) % 4);
            BackPanel(b, r.back, x0 + 0.3f * static_cast<float>(k), x0 + 0.3f * static_cast<float>(k) + 0.27f, 1.55f, 1.55f + h, 0.03f,
                      Color::Hex(0x7FA6CF));
        }
    }
    // The mirror is 0.1 smaller than its frame on each side. Its face, 0.03 off the wall, also
    // hides the yellow trim that runs behind it at 0.025.
    SidePanel(b, -r.halfWidth, -1.5f, 1.5f, 0.6f, 2.9f, 0.025f, Color::Hex(0xCFE3F0));
}

void Ring(MeshBuilder& b) {
    // The ring spans x from -4.3 to -2.0, which keeps it 0.1 clear of the left wall at the default
    // width.
    const Vector3 c{-3.15f, 0, 2.95f};
    const float half = 1.15f, top = 0.45f;
    b.AddBox(c + Vector3{0, top * 0.5f, 0}, {half, top * 0.5f, half}, Color::Hex(0x2F4A7A), kRigid);
    b.AddBox(c + Vector3{0, top + 0.01f, 0}, {half - 0.05f, 0.01f, half - 0.05f}, Color::Hex(0x5C88D6), kRigid);
    const Color ropes[3] = {Color::Hex(0xE53935), kWhite, Color::Hex(0x1E88E5)};
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) b.AddCylinder(c + Vector3{sx * half, top, sz * half}, c + Vector3{sx * half, top + 1.0f, sz * half}, 0.045f, kSteel, 10);
    for (int k = 0; k < 3; ++k) {
        const float y = top + 0.35f + 0.28f * static_cast<float>(k);
        // The corners go round in order, so (e + 1) % 4 joins neighbours and the fourth rope
        // closes the loop.
        const Vector3 corners[4] = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
        for (int e = 0; e < 4; ++e) b.AddCylinder(c + corners[e], c + corners[(e + 1) % 4], 0.018f, ropes[k], 8);
    }
}

void Equipment(MeshBuilder& b) {
    Ring(b);
    // Dumbbell rack against the back wall, right of centre.
    {
        const Vector3 c{2.0f, 0, 4.2f};
        b.AddBox(c + Vector3{0, 0.3f, 0}, {0.9f, 0.04f, 0.22f}, kSteelDark, kRigid);
        b.AddBox(c + Vector3{0, 0.7f, 0.08f}, {0.9f, 0.04f, 0.18f}, kSteelDark, kRigid);
        for (float sx : {-0.85f, 0.85f}) b.AddBox(c + Vector3{sx, 0.38f, 0}, {0.04f, 0.38f, 0.22f}, kSteelDark, kRigid);
        const Color cols[4] = {Color::Hex(0xE53935), Color::Hex(0x1E88E5), Color::Hex(0x43A047), Color::Hex(0xFDD835)};
        for (int k = 0; k < 4; ++k)
            for (float y : {0.4f, 0.8f}) {
                const eng::MeshPtr d = PropMesh(PropKind::Dumbbell, 0.8f + 0.3f * static_cast<float>(k), cols[k], kSteel);
                // The upper shelf sits 0.08 further back, so the upper dumbbells take the same
                // shift. AppendMesh adds the prop's triangles to this mesh, so the dumbbells need
                // no objects of their own.
                AppendMesh(b, *d, c + Vector3{-0.6f + 0.4f * static_cast<float>(k), y, y > 0.5f ? 0.08f : 0});
            }
    }
    // Treadmill facing the right window.
    {
        const Vector3 c{3.5f, 0, 2.6f};
        b.AddBox(c + Vector3{0, 0.12f, 0}, {0.3f, 0.12f, 0.75f}, Color::Hex(0x2D3038), kRigid);
        b.AddBox(c + Vector3{0, 0.245f, -0.05f}, {0.24f, 0.006f, 0.65f}, Color::Hex(0x1B1E24), kRigid);
        for (float sx : {-0.27f, 0.27f}) b.AddCylinder(c + Vector3{sx, 0.2f, 0.7f}, c + Vector3{sx, 1.25f, 0.6f}, 0.03f, kSteel, 8);
        b.AddBox(c + Vector3{0, 1.3f, 0.6f}, {0.3f, 0.1f, 0.05f}, Color::Hex(0x3A3F4A), kRigid);
        b.AddBox(c + Vector3{0, 1.31f, 0.545f}, {0.2f, 0.06f, 0.005f}, Color::Hex(0x4FC3F7), kRigid);
    }
    // Punching bag on its chain, right side.
    {
        const Vector3 c{3.2f, 0, 0.2f};
        // The chain ends at 4.2, the default ceiling height; it does not follow RoomSize.
        b.AddCylinder(c + Vector3{0, 1.75f, 0}, c + Vector3{0, 4.2f, 0}, 0.012f, kSteelDark, 6);
        b.AddCylinder(c + Vector3{0, 0.7f, 0}, c + Vector3{0, 1.75f, 0}, 0.26f, Color::Hex(0xC0392B), 18);
        for (float y : {0.95f, 1.5f}) b.AddCylinder(c + Vector3{0, y, 0}, c + Vector3{0, y + 0.06f, 0}, 0.265f, Color::Hex(0x1E1E1E), 18);
    }
    // Plate tree and water cooler by the left wall, plants in the front corners.
    {
        const Vector3 c{-3.7f, 0, -0.6f};
        b.AddBox(c + Vector3{0, 0.03f, 0}, {0.3f, 0.03f, 0.3f}, kSteelDark, kRigid);
        b.AddCylinder(c, c + Vector3{0, 1.3f, 0}, 0.035f, kSteel, 8);
        const Color cols[3] = {Color::Hex(0x1E88E5), Color::Hex(0xE53935), Color::Hex(0x43A047)};
        for (int k = 0; k < 3; ++k)
            for (float sx : {-1.f, 1.f}) {
                // Going up, the plates shrink from 0.2 to 0.16 and 0.12, at heights 0.35, 0.7 and
                // 1.05.
                const float y = 0.35f + 0.35f * static_cast<float>(k), rr = 0.2f - 0.04f * static_cast<float>(k);
                b.AddCylinder(c + Vector3{sx * 0.06f, y, 0}, c + Vector3{sx * 0.11f, y, 0}, rr, cols[k], 18);
            }
    }
    {
        const Vector3 c{-3.8f, 0, -2.4f};
        b.AddBox(c + Vector3{0, 0.5f, 0}, {0.2f, 0.5f, 0.2f}, Color::Hex(0xECF0F1), kRigid);
        b.AddCylinder(c + Vector3{0, 1.0f, 0}, c + Vector3{0, 1.4f, 0}, 0.16f, Color::Hex(0x8CC8F0), 16);
    }
    for (float x : {-3.8f, 3.8f}) {
        const Vector3 c{x, 0, -3.6f};
        b.AddCylinder(c, c + Vector3{0, 0.42f, 0}, 0.2f, Color::Hex(0xE6E1D8), 14);
        const Color leaf[3] = {Color::Hex(0x2F9E5B), Color::Hex(0x3DBF70), Color::Hex(0x25824A)};
        for (int k = 0; k < 9; ++k) {
            // Steps of 2.4 radians, about 137.5 degrees, keep the nine leaves from lining up over
            // one another.
            const float a = static_cast<float>(k) * 2.4f;
            const Vector3 tip = c + Vector3{std::cos(a) * 0.3f, 0.95f + 0.3f * std::sin(a * 1.7f), std::sin(a) * 0.26f};
            // The leaf is centred halfway between the pot's rim and its tip. tip already contains
            // c, so the sum holds c twice and the halving brings it back to one.
            b.AddEllipsoid((c + Vector3{0, 0.45f, 0} + tip) * 0.5f, {0.09f, 0.22f, 0.09f}, leaf[k % 3], kRigid, {}, 8, 6);
        }
    }
}

eng::MeshPtr Made(void (*fill)(MeshBuilder&, const RoomSize&), const RoomSize& r, const char* name) {
    MeshBuilder b;
    fill(b, r);
    return b.BuildRigid(name);
}

}  // namespace

void BuildGymRoom(eng::GameObject* room, const RoomSize& size) {
    // The statics are filled on the first call and shared by later ones, so the first call's size
    // decides the shapes. The objects under the room are created anew on each call.
    static const eng::MeshPtr shell = Made(Shell, size, "RoomShell");
    static const eng::MeshPtr glass = Made(Glass, size, "RoomGlass");
    static const eng::MeshPtr equipment = Made([](MeshBuilder& b, const RoomSize&) { Equipment(b); }, size, "RoomEquipment");
    // The common settings go in before dress runs, so a mesh's own settings have the last word.
    auto add = [&](const char* name, const eng::MeshPtr& mesh, auto&& dress) {
        auto* r = eng::GameObject::Create(name, room)->AddComponent<eng::MeshRenderer>();
        r->mesh = mesh;
        r->material.castShadows = false;
        dress(r->material);
    };
    add("Shell", shell, [](eng::Material& m) {
        m.rimStrength = 0;
        m.shadeColor = Color::Hex(0xC9B9A8);
    });
    add("Glass", glass, [](eng::Material& m) {
        m.emission = 0.85f;
        m.rimStrength = 0;
    });
    add("Equipment", equipment, [](eng::Material& m) { m.rimStrength = 0.15f; });
}

}  // namespace ironpulse::art
