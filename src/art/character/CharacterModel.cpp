/*
 * Turns a rig into one body mesh, one face mesh and the pieces worn over them. The constructor
 * first subdivides the body parts and keeps their surface points and shape deltas, then sets eyes,
 * mouth, fingers and the like on that surface by looking up the nearest skin. Clothes and hair are
 * built on first request as offset shells of the same surface plus loose tubes, ellipsoids and
 * boxes. Each shell vertex remembers the body vertex it lies over. A cut is built once per shape
 * and then repainted for each colourway, and both stay cached in the model.
 */
#include "art/character/CharacterModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float kPi = eng::Mathf::PI;

// Inclusive at both ends; a range that starts at -1 therefore takes in the cap that closes a
// part's first ring.
bool In(int band, int lo, int hi) { return band >= lo && band <= hi; }
// The remainder folds the difference into -pi to pi, so an angle a full turn away still counts as
// front. The width is measured to either side of the middle: 0.45 covers about 26 degrees left and
// right.
bool Front(float angle, float width) { return std::fabs(std::remainder(angle - kPi / 2, 2 * kPi)) < width; }
// Leaves alpha alone, because in a built mesh alpha holds the outline width and must not fade with
// the shade.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr int kTorsoTop = 6;  // last band between rings; 7 is the cap at the neck

}  // namespace

// The order matters: Follow and FrontZ read surface_ and surfaceDeltas_, so the loop has to fill
// them before AddFace and AddHands run. The cage holds a pointer to the rig, so the rig must
// outlive the model.
CharacterModel::CharacterModel(const CharacterRig& rig) : cage_(rig) {
    MeshBuilder b;
    for (int p = 0; p < kPartCount; ++p) {
        const Part part = static_cast<Part>(p);
        cage_.Surface(part, surface_[static_cast<std::size_t>(p)], &surfaceDeltas_[static_cast<std::size_t>(p)]);
        // Taken before the part is added, so the i-th vertex AddSurface reports sits at start + i
        // in the body mesh. With start 500 and src[3] equal to 42, surface vertex 42 maps to body
        // vertex 503.
        const int start = b.vertexCount();
        const std::vector<int> src = cage_.AddSurface(b, part, {}, nullptr, nullptr);
        auto& map = bodyVertexOf_[static_cast<std::size_t>(p)];
        // Surface vertices that AddSurface did not put in the mesh keep -1, the same mark that
        // BuildPiece uses for a vertex with no body vertex under it.
        map.assign(surface_[static_cast<std::size_t>(p)].size(), -1);
        for (std::size_t i = 0; i < src.size(); ++i) map[static_cast<std::size_t>(src[i])] = start + static_cast<int>(i);
    }
    MeshBuilder face;
    // Both calls append to b after all the parts, so the indices already stored in bodyVertexOf_
    // stay right.
    AddFace(b, face);
    AddHands(b);
    body_ = b.Build(rig.girl ? "GirlBody" : "BoyBody", rig, true);
    face_ = face.Build(rig.girl ? "GirlFace" : "BoyFace", rig);
}

// Gives a feature the shape deltas of the nearest skin vertex, found by a plain search over the
// whole part, so that it moves with the skin when the body turns fat, slim or muscular. On a tie
// the first vertex wins, and a part with no surface gives default deltas.
ShapeDeltas CharacterModel::Follow(Part part, Vector3 p) const {
    const auto& s = surface_[static_cast<std::size_t>(part)];
    std::size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < s.size(); ++i)
        if (const float d = Vector3::Distance(s[i], p); d < bestD) {
            bestD = d;
            best = i;
        }
    return s.empty() ? ShapeDeltas{} : surfaceDeltas_[static_cast<std::size_t>(part)][best];
}

// Finds the skin's depth at x, y as the smallest z among nearby vertices, since the front faces
// -z. It takes a vertex's own z and does not interpolate.
float CharacterModel::FrontZ(Part part, float x, float y) const {
    const auto& s = surface_[static_cast<std::size_t>(part)];
    // The square window grows from 1 cm by 1.6 each time, seven tries up to about 0.168, so dense
    // areas answer precisely and sparse ones still find a vertex. If even the widest window is
    // empty the result is 0.
    for (float tol = 0.01f; tol < 0.2f; tol *= 1.6f) {
        float z = std::numeric_limits<float>::max();
        for (const Vector3& v : s)
            if (std::fabs(v.x - x) < tol && std::fabs(v.y - y) < tol) z = std::min(z, v.z);
        if (z < std::numeric_limits<float>::max()) return z;
    }
    return 0;
}

// Parts that blink, squint or grimace go to the face mesh, while ears and nose join the body mesh
// b because they are skin. Heights count from the head bone, and k shrinks the girl's measures to
// 0.97.
void CharacterModel::AddFace(MeshBuilder& b, MeshBuilder& face) const {
    const CharacterRig& r = rig();
    const bool g = r.girl;
    const float k = g ? 0.97f : 1.f, H = r.At(Bone::Head).y;
    // A positive out stands proud of the skin, because forward is -z: skin at -0.140 with out
    // 0.004 gives -0.144.
    auto onFace = [&](float x, float y, float out) { return Vector3{x, y, FrontZ(Part::Head, x, y) - out}; };
    auto ellipsoid = [&](MeshBuilder& m, Vector3 c, Vector3 radii, Color col) {
        m.AddEllipsoid(c, radii, col, Bone::Head, Follow(Part::Head, c));
    };
    auto tube = [&](const std::vector<Vector3>& pts, float radius, Color col) {
        face.AddTube(pts, radius, col, Bone::Head, Follow(Part::Head, pts[pts.size() / 2]));
    };
    const float eyeY = H + 0.165f * k, eyeX = 0.062f * k, big = g ? 1.08f : 1.f;
    // Where a closed eye's lid line lies, and how the eye squints on an effort.
    const float closedY = eyeY - 0.006f * k;
    // Squashes a part to 12 percent of its height about the closed-lid line. Each part passes its
    // own centre as cy, so white, iris, pupil and highlight all collapse onto the same line; a
    // point 0.041 above its centre ends about 0.005 above closedY.
    auto blinkTo = [&](float cy) {
        return [=](Vector3 p) { return Vector3{p.x, closedY + (p.y - cy) * 0.12f, p.z}; };
    };
    // Keeps 60 percent of the height and sinks 6 mm about the part's own centre, so the layers
    // keep their places relative to each other, unlike in the blink.
    auto squintTo = [&](float cy) {
        return [=](Vector3 p) { return Vector3{p.x, cy - 0.006f * k + (p.y - cy) * 0.6f, p.z}; };
    };
    const Color lid = Color::Hex(0x24160F);
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(side);
        // The depth is read once at the eye's centre and shared by its layers, so their spacing
        // does not depend on how the skin curves around them.
        const float x = eyeX * sx, z0 = FrontZ(Part::Head, x, eyeY);
        struct EyePart {
            Vector3 at, radii;
            Color color;
        };
        // Each layer's front must stick out past the one before or it would be hidden. On the boy
        // the fronts lie 0.008, 0.010, 0.0115 and 0.014 before z0. The highlight's x offset is not
        // mirrored, so it sits on the same side in both eyes, as one light would make it.
        const EyePart parts[] = {
            {{x, eyeY, z0 + 0.012f}, Vector3{0.034f, 0.041f, 0.02f} * (k * big), Color::Hex(0xFBFBFB)},
            {{x, eyeY - 0.003f, z0 - 0.004f}, Vector3{0.022f, 0.027f, 0.006f} * (k * big), r.iris},
            {{x, eyeY - 0.003f, z0 - 0.0075f}, Vector3{0.012f, 0.015f, 0.004f} * (k * big), Color::Hex(0x0E0906)},
            {{x + 0.008f, eyeY + 0.009f, z0 - 0.0115f}, Vector3{0.0065f, 0.0075f, 0.0025f} * k, Color::white()},
        };
        for (const EyePart& e : parts) {
            const int first = face.vertexCount();
            ellipsoid(face, e.at, e.radii, e.color);
            face.Morph(first, Shape::Blink, blinkTo(e.at.y));
            face.Morph(first, Shape::Effort, squintTo(e.at.y));
        }
        // The upper lid and its lashes make the eye read from across the room; they come down
        // over the eye to blink.
        std::vector<Vector3> arc;
        // Height of the lid line for t from -1 to 1 across the eye: on the boy 0.034 above the
        // eye's centre in the middle and about 0.015 at the corners. It is even in t, so the
        // lashes can use it for either eye.
        auto arcY = [&](float t) { return eyeY + 0.034f * k * big * std::cos(t * 1.1f); };
        for (float t : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) arc.push_back(onFace(x + t * 0.037f * k * big, arcY(t), 0.004f));
        // Depth 1 closes the lid: it takes away the arc's height, which flattens the curve, and
        // then lowers it to closedY. The boy's middle point drops 0.034 + 0.006 = 0.040. The clamp
        // gives lash tips beyond the corner the corner's drop, and the small step in z keeps the
        // lid in front of the eye.
        const auto lidTo = [&](float depth) {
            return [=](Vector3 p) {
                const float t = std::clamp((p.x - x) / (0.037f * k * big), -1.f, 1.f);
                return Vector3{p.x, p.y - (arcY(t) - eyeY) * depth - (eyeY - closedY) * depth, p.z - 0.004f * depth};
            };
        };
        // Noted before the lid tube so that the morphs set below take in the lashes as well;
        // otherwise they would stay up when the lid comes down.
        int first = face.vertexCount();
        tube(arc, g ? 0.0095f : 0.0085f, lid);
        // The girl's lashes flick out at the outer corner.
        const int lashes = g ? 3 : 0;
        for (int i = 0; i < lashes; ++i) {
            // Runs inwards from the outer corner: 1, 0.72, 0.44. Multiplying by sx below turns
            // this outwards on either eye, and the first lash is 4 mm longer than the rest.
            const float t = 1.f - 0.28f * static_cast<float>(i);
            const Vector3 root = onFace(x + sx * t * 0.036f * k * big, arcY(t) + 0.002f, 0.005f);
            const Vector3 tip = root + Vector3{sx * (0.014f + 0.004f * static_cast<float>(i == 0)), 0.012f - 0.002f * static_cast<float>(i), -0.004f} * k;
            face.AddTaperedTube({root, (root + tip) * 0.5f + Vector3{0, 0.002f, 0}, tip}, g ? 0.0055f : 0.005f, 0.0015f, lid,
                                Bone::Head, Follow(Part::Head, root));
        }
        face.Morph(first, Shape::Blink, lidTo(1.f));
        face.Morph(first, Shape::Effort, lidTo(0.45f));
        // Thick brows: on an effort the inner ends pull down and together.
        std::vector<Vector3> brow;
        for (float t : {-1.f, 0.f, 1.f}) {
            // The whole brow sits 6 mm further out than the eye. In the height below, the middle
            // arches up 9 mm, and the boy's brow also slants, 4 mm up at the inner end and 4 mm
            // down at the outer.
            const float px = x + (t * 0.034f + sx * 0.006f) * k;
            brow.push_back(onFace(px, H + (0.243f + 0.009f * (1 - t * t)) * k - (g ? 0 : 0.004f * t * sx), 0.004f));
        }
        first = face.vertexCount();
        tube(brow, g ? 0.0095f : 0.013f, r.brows);
        face.Morph(first, Shape::Effort, [&](Vector3 p) {
            // Because of that outward shift, the brow's centre line runs from about 0.91 at its
            // inner end to 0 at its outer end. Inner points therefore sink up to about 2.4 cm
            // while the outer end rises 6 mm.
            const float inner = std::clamp(1 - (p.x - x) * sx / (0.034f * k) , 0.f, 2.f) * 0.5f;  // 1 at the inner end
            return p + Vector3{-sx * 0.01f * inner, (-0.026f * inner + 0.006f * (1 - inner)) * k, 0};
        });
        face.Morph(first, Shape::Blink, [&](Vector3 p) { return p + Vector3{0, -0.004f * k, 0}; });
        // Ears, in the skin.
        ellipsoid(b, {sx * 0.158f * k, H + 0.16f * k, 0.015f}, Vector3{0.018f, 0.038f, 0.028f} * k, r.skin);
        if (g) ellipsoid(face, onFace(sx * 0.088f, H + 0.1f * k, 0.0f), {0.024f, 0.014f, 0.004f}, Color::Hex(0xF39A9A));
    }
    ellipsoid(b, onFace(0, H + 0.115f * k, 0.006f), Vector3{0.017f, 0.02f, 0.016f} * k, Scaled(r.skin, 0.94f));
    // The mouth smiles; on an effort it stretches into a grimace over clenched teeth.
    const float mouthY = H + 0.072f * k;
    std::vector<Vector3> smile;
    // The t squared term lifts the corners 12 mm above the middle, which makes the smile.
    for (float t : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) smile.push_back(onFace(t * 0.034f * k, mouthY + 0.012f * t * t * k, 0.002f));
    const int mouth = face.vertexCount();
    tube(smile, g ? 0.0072f : 0.0062f, r.lips);
    // Turns the smile over: the middle rises 6 mm and the corners drop 14 mm, leaving them 2 mm
    // below mouthY with the middle 6 mm above it. The width grows by 18 percent.
    face.Morph(mouth, Shape::Effort, [&](Vector3 p) {
        const float t = std::clamp(p.x / (0.034f * k), -1.2f, 1.2f);
        return Vector3{p.x * 1.18f, p.y + (0.006f - 0.02f * t * t) * k, p.z};
    });
    const Vector3 teeth = onFace(0, mouthY + 0.006f * k, 0.0f);
    const int teethFirst = face.vertexCount();
    face.AddEllipsoid(teeth, Vector3{0.032f, 0.011f, 0.004f} * k, Color::Hex(0xFFFDF5), Bone::Head, Follow(Part::Head, teeth), 12, 6);
    // The point passed in lies 2 cm behind the teeth, which is inside the head, since +z runs to
    // the back.
    face.Emerge(teethFirst, Shape::Effort, teeth + Vector3{0, 0, 0.02f});
}

// Each finger and thumb is a tube with two poses of equal point count, the relaxed one and the
// Grip one, so every point has a partner to move to.
void CharacterModel::AddHands(MeshBuilder& b) const {
    const CharacterRig& r = rig();
    const float q = r.girl ? 0.9f : 1.f;
    struct Finger {
        float across, length, radius;
    };
    // Index to little finger, across the palm from its front edge.
    const Finger fingers[] = {{0.025f, 0.088f, 0.0115f}, {0.0085f, 0.095f, 0.012f}, {-0.0085f, 0.09f, 0.0115f},
                              {-0.024f, 0.075f, 0.0105f}};
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const Bone bone = left ? Bone::Hand_L : Bone::Hand_R;
        const Part part = left ? Part::HandL : Part::HandR;
        const Vector3 wrist = r.At(bone);
        // Relaxed, the palm faces the thigh, the fingers point down and curl a little towards
        // it; gripping, they wrap round the fist's axis (the prop anchor's, running front to
        // back), the thumb closing over them. Which way the fist then faces is the arm's turn.
        const Vector3 palm{left ? -1.f : 1.f, 0, 0}, front{0, 0, -1}, down{0, -1, 0};
        // Takes hand measures along front, palm and down and scales them by q, so the same numbers
        // serve both rigs.
        auto at = [&](float u, float v, float w) {
            return wrist + front * (u * q) + palm * (v * q) + down * (w * q);
        };
        // Divided by q because at() multiplies by it again: the fist's axis stays at its true
        // distance from the wrist whatever the hand's size, which a shared prop position needs.
        const float barV = kFistPalm / q, barW = kFistDrop / q;
        for (const Finger& f : fingers) {
            const float reach = barV - 0.002f;  // from the knuckle to the axis
            std::vector<Vector3> relaxed, grip;
            float v = 0.002f, w = 0.072f;
            const int n = 5;
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                if (i > 0) {
                    // The bend from straight down grows along the finger, 18, 28, 38 and 48
                    // degrees over its four steps, so it curls more towards the tip.
                    const float bend = (8 + 40 * t) * eng::Mathf::Deg2Rad, step = f.length / static_cast<float>(n - 1);
                    v += std::sin(bend) * step;
                    w += std::cos(bend) * step;
                }
                relaxed.push_back(at(f.across, v, w));
                // From where the finger leaves the palm, over the top of the bar's back, round
                // under it and up its front.
                const float th = -0.6f + t * f.length / reach;
                // A circle of radius reach about the bar. The angle advances by arc length over
                // radius, so the finger keeps about its relaxed length while it wraps. It starts
                // at -0.6 radians, a little above the axis on the palm side.
                grip.push_back(at(f.across, barV - reach * std::cos(th), barW + reach * std::sin(th)));
            }
            ShapeDeltas follow = Follow(part, relaxed.front());
            // The tube has its own Grip pose, so the skin's Grip delta is cleared to keep the
            // movement from counting twice.
            follow[static_cast<std::size_t>(Shape::Grip)] = {};
            b.AddTubeMorph(relaxed, grip, Shape::Grip, f.radius * q, r.skin, bone, follow, 8);
        }
        // The first point is the same in both poses, which keeps the thumb's root fixed to the
        // hand while the rest closes over the fingers.
        const std::vector<Vector3> thumb{at(0.03f, 0.012f, 0.02f), at(0.042f, 0.02f, 0.04f),
                                         at(0.048f, 0.026f, 0.058f), at(0.05f, 0.03f, 0.072f)};
        // The thumb comes over the top of the bar to the front of the fingers.
        const std::vector<Vector3> thumbGrip{at(0.03f, 0.012f, 0.02f), at(0.036f, 0.036f, 0.045f),
                                             at(0.02f, barV + 0.012f, barW - 0.03f),
                                             at(0.006f, barV + 0.026f, barW - 0.02f)};
        ShapeDeltas follow = Follow(part, thumb.front());
        follow[static_cast<std::size_t>(Shape::Grip)] = {};
        b.AddTubeMorph(thumb, thumbGrip, Shape::Grip, 0.0115f * q, r.skin, bone, follow, 8);
    }
}

// Two caches are searched in turn: finished pieces by key, then uncoloured cuts by cut. The key
// must therefore differ for every colourway, and the cut for anything but the three colours that
// changes what BuildPiece makes. The reference returned points into pieces_, so its elements must
// stay in place for as long as a caller holds it.
const PieceMesh& CharacterModel::Piece(const OutfitLook& look) const {
    for (const auto& [key, piece] : pieces_)
        if (key == look.key) return piece;
    // The cut is built once in stand-in colours, one per role (pure red, green, blue);
    // each colourway is a copy of it painted by role.
    const PieceMesh* cut = nullptr;
    for (const auto& [key, piece] : cuts_)
        if (key == look.cut) cut = &piece;
    if (!cut) {
        OutfitLook roles = look;
        roles.main = {1, 0, 0};
        roles.accent = {0, 1, 0};
        roles.extra = {0, 0, 1};
        cuts_.emplace_back(look.cut, BuildPiece(roles));
        cut = &cuts_.back().second;
    }
    // A copy, since the cut has to keep its role colours for the next colourway.
    eng::Mesh painted = *cut->mesh;
    painted.name = look.key;
    for (Color& c : painted.colors) {
        // The strongest channel tells the role, and its value is the shade that Scaled left. The
        // hood is built as 0.92, 0, 0, so it reads as main at 0.92 and comes out as the main
        // colour slightly darkened.
        const float m = std::max({c.r, c.g, c.b});
        const Color role = c.r == m ? look.main : c.g == m ? look.accent : look.extra;
        const float outline = c.a;  // the cut's outline widths stay
        c = Scaled(role, m);
        c.a = outline;
    }
    // Painting leaves the vertex order as it was, so the cut's body vertex list fits the copy
    // unchanged.
    pieces_.emplace_back(look.key, PieceMesh{eng::Mesh::Finish(std::move(painted)), cut->bodyVertex});
    return pieces_.back().second;
}

PieceMesh CharacterModel::BuildPiece(const OutfitLook& look) const {
    const CharacterRig& r = rig();
    MeshBuilder b;
    PieceMesh out;
    // Adds an offset shell and records, for each new vertex, the body vertex beneath it. The list
    // is filled by position, so bodyVertex must be as long as b's vertex count before a shell is
    // added; after loose parts, pad() has to run first.
    auto shell = [&](Part p, float add, const QuadFilter& keep, const QuadColor& color, float scale = 1) {
        for (int s : cage_.AddSurface(b, p, {scale, add}, keep, color))
            out.bodyVertex.push_back(bodyVertexOf_[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]);
    };
    // Fills the list up with -1 for vertices that come from tubes, ellipsoids and boxes and so lie
    // over no body vertex.
    auto pad = [&] { out.bodyVertex.resize(static_cast<std::size_t>(b.vertexCount()), -1); };
    const Part arms[] = {Part::ArmL, Part::ArmR}, legs[] = {Part::LegL, Part::LegR}, hands[] = {Part::HandL, Part::HandR},
               feet[] = {Part::FootL, Part::FootR};
    const float H = r.At(Bone::Head).y, k = r.girl ? 0.97f : 1.f;

    auto bottoms = [&](BottomStyle style, Color main, Color accent, float torsoAdd) {
        if (style == BottomStyle::None) return;
        // The last leg band covered, inclusive. Bands start at the -1 cap, so 1 ends high on the
        // leg and 5 reaches furthest down.
        int legHi = 5;
        float add = 0.014f;
        switch (style) {
        case BottomStyle::Sweatpants: add = 0.022f; break;
        case BottomStyle::Joggers: add = 0.014f; break;
        case BottomStyle::Shorts: legHi = 1; add = 0.016f; break;
        case BottomStyle::Leggings: add = 0.006f; break;
        case BottomStyle::Capri: legHi = 4; add = 0.008f; break;
        case BottomStyle::BikerShorts: legHi = 1; add = 0.007f; break;
        case BottomStyle::None: break;
        }
        const bool cuffs = style == BottomStyle::Sweatpants || style == BottomStyle::Joggers;
        shell(Part::Torso, torsoAdd, [](int band, float) { return In(band, -1, 1); },
              [&](int band, float) { return band == 1 ? accent : main; });
        for (Part leg : legs)
            shell(leg, add, [&](int band, float) { return In(band, -1, legHi); },
                  [&](int band, float a) {
                      if (cuffs && band == legHi) return accent;
                      // The angle is 0 at the side, so this picks strips about 26 degrees to
                      // either side of it, on both the outer and the inner side of each leg.
                      if (style == BottomStyle::Shorts && std::fabs(std::cos(a)) > 0.9f) return accent;
                      return main;
                  });
    };
    auto top = [&](TopStyle style, Color main, Color accent) {
        if (style == TopStyle::None) return;
        // The hem is the torso's first covered band and the sleeve is the last arm band. As arm
        // bands start at -1, a sleeve of -2 means no sleeve at all.
        int lo = 1, sleeve = -2;
        bool cap = true;
        float add = 0.016f;
        switch (style) {
        case TopStyle::Hoodie: sleeve = 4; add = 0.028f; break;
        case TopStyle::LongSleeve: sleeve = 4; add = 0.018f; break;
        case TopStyle::Sweatshirt: sleeve = 4; add = 0.024f; break;
        case TopStyle::Tee: sleeve = 1; break;
        case TopStyle::LooseTee: sleeve = 1; add = 0.022f; break;
        case TopStyle::FittedTee: sleeve = 1; add = 0.012f; break;
        case TopStyle::Tank: cap = false; add = 0.014f; break;
        case TopStyle::CropTank: lo = 4; cap = false; add = 0.012f; break;
        case TopStyle::SportsBra: lo = 4; cap = false; add = 0.010f; break;
        case TopStyle::None: break;
        }
        shell(Part::Torso, add,
              [&](int band, float a) {
                  if (In(band, lo, kTorsoTop - 1)) return true;
                  if (band == kTorsoTop) return cap || std::fabs(std::cos(a)) < 0.55f;  // straps over the shoulders
                  // The cap at the neck goes only with a closed shoulder. Without it, band 6 keeps
                  // just the quads more than about 57 degrees from the sides, leaving the arms'
                  // side open.
                  return cap && band == kTorsoTop + 1;
              },
              [&](int band, float a) {
                  if (band == lo) return accent;
                  if (band == 4 && Front(a, 0.45f) && style != TopStyle::SportsBra) return accent;
                  return main;
              });
        if (sleeve >= -1)
            for (Part arm : arms)
                shell(arm, add, [&](int band, float) { return In(band, -1, sleeve); },
                      [&](int band, float) { return band == sleeve ? accent : main; });
        if (style == TopStyle::Hoodie) {
            // Hood rolled behind the neck and the drawstrings.
            const float ny = r.At(Bone::Neck).y;
            std::vector<Vector3> hood;
            for (int i = 0; i <= 8; ++i) {
                // Runs from 0.05 to 0.95 of a half turn, so the nine points pass behind the neck
                // on the +z side. Point 4 falls exactly at the back and supplies the deltas for
                // the whole roll.
                const float t = kPi * (0.05f + 0.9f * static_cast<float>(i) / 8.f);
                hood.push_back({0.1f * std::cos(t), ny + 0.01f + 0.02f * std::sin(t), 0.035f + 0.07f * std::sin(t)});
            }
            b.AddTube(hood, 0.035f, Scaled(main, 0.92f), Bone::Chest, Follow(Part::Torso, hood[4]));
            for (float x : {-0.035f, 0.035f}) {
                // The hoodie's shell stands 0.028 off the skin, so 0.032 lays the strings just in
                // front of the cloth.
                const Vector3 a{x, ny - 0.03f, FrontZ(Part::Torso, x, ny - 0.03f) - 0.032f};
                const Vector3 c{x, ny - 0.14f, FrontZ(Part::Torso, x, ny - 0.14f) - 0.032f};
                b.AddTube({a, c}, 0.0055f, accent, Bone::Chest, Follow(Part::Torso, c));
            }
        }
    };

    switch (look.kind) {
    case PieceKind::Outfit:
        // Trousers take the extra colour because main belongs to the top. Their waist stands out
        // 0.009, less than the thinnest top at 0.010, so the top covers it where the two overlap.
        // They also have to come first: a hoodie ends with tubes, and a shell after those would
        // put the body vertex list out of step.
        bottoms(look.bottom, look.extra, look.accent, 0.009f);
        top(look.top, look.main, look.accent);
        break;
    case PieceKind::Legs:
        bottoms(look.bottom, look.main, look.accent, 0.007f);
        break;
    case PieceKind::Shoes:
        for (Part f : feet)
            shell(f, 0.016f, nullptr, [&](int band, float a) { return std::sin(a) < -0.35f || band == 3 ? look.accent : look.main; });
        break;
    case PieceKind::Gloves:
        for (Part h : hands) shell(h, 0.02f, nullptr, [&](int, float) { return look.main; }, 1.25f);
        // At 0.034 the cuff lies outside the thickest sleeve, the hoodie's 0.028.
        for (Part arm : arms) shell(arm, 0.034f, [](int band, float) { return band == 4; }, [&](int, float) { return look.accent; });
        pad();
        for (int side = 0; side < 2; ++side) {
            // Sits down and forward from the wrist, around the place where AddHands puts the
            // relaxed thumb.
            const Vector3 c = r.At(side ? Bone::Hand_R : Bone::Hand_L) + Vector3{0, -0.035f, -0.05f};
            b.AddEllipsoid(c, {0.028f, 0.035f, 0.026f}, look.main, side ? Bone::Hand_R : Bone::Hand_L,
                           Follow(side ? Part::HandR : Part::HandL, c));
        }
        break;
    case PieceKind::Watch: {
        const Vector3 a = r.At(Bone::LowerArm_L), h = r.At(Bone::Hand_L);
        const Vector3 c = Vector3::Lerp(a, h, 0.86f);
        std::vector<Vector3> band;
        // Thirteen points for twelve steps: the last repeats the first, which closes the strap
        // round the wrist.
        for (int i = 0; i <= 12; ++i) {
            const float t = 2 * kPi * static_cast<float>(i) / 12.f;
            band.push_back(c + Vector3{std::cos(t) * 0.047f * k, 0, std::sin(t) * 0.05f * k});
        }
        b.AddTube(band, 0.009f, look.main, Bone::LowerArm_L, Follow(Part::ArmL, c));
        b.AddBox(c + Vector3{0.012f, 0, -0.052f * k}, {0.02f, 0.018f, 0.007f}, look.main, Bone::LowerArm_L, Follow(Part::ArmL, c));
        b.AddBox(c + Vector3{0.012f, 0, -0.059f * k}, {0.015f, 0.013f, 0.002f}, look.accent, Bone::LowerArm_L,
                 Follow(Part::ArmL, c));
        break;
    }
    case PieceKind::KneePads:
        // The offset of 0.03 clears the thickest trousers, the sweatpants at 0.022.
        for (Part leg : legs)
            shell(leg, 0.03f, [](int band, float) { return In(band, 2, 3); },
                  [&](int band, float a) { return band == 2 && Front(a, 0.6f) ? look.accent : look.main; });
        break;
    case PieceKind::Headband:
        // The offset of 0.04 keeps the band outside the hair cap, which stands 0.026 off the
        // girl's head and 0.016 off the boy's.
        shell(Part::Head, 0.04f, [](int band, float) { return band == 4; },
              [&](int, float a) { return Front(a, 0.3f) ? look.accent : look.main; });
        break;
    case PieceKind::Brows:
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vector3> brow;
            for (float t : {-1.f, 0.f, 1.f}) {
                const float x = static_cast<float>(side) * 0.062f * k + (t * 0.038f + static_cast<float>(side) * 0.006f) * k;
                const float y = H + (0.25f + 0.01f * (1 - t * t)) * k;
                // These brows lie 8 mm out against 4 mm for the ones in AddFace, and are thicker
                // too, so they show over them.
                brow.push_back({x, y, FrontZ(Part::Head, x, y) - 0.008f});
            }
            b.AddTube(brow, 0.014f, look.main, Bone::Head, Follow(Part::Head, brow[1]));
        }
        break;
    case PieceKind::Hair: {
        const bool g = look.girl;
        const int st = look.style;
        // A cap of hair close over the skull, then locks that give each cut its volume and
        // its outline: tufts, spikes, a quiff, curls; a bob, a ponytail, a bun, long hair,
        // pigtails.
        shell(Part::Head, g ? 0.026f : 0.016f,
              [&](int band, float a) {
                  // The sine is 1 at the face and -1 at the back, so the hairline drops towards
                  // the nape. Band 3 leaves about 72 degrees open to either side of the front.
                  // Band 2 does the same for the girl, but for the boy it covers only the 60
                  // degrees to either side of the back.
                  const float s = std::sin(a);
                  if (band >= 4) return true;
                  if (band == 3) return s < 0.3f;
                  if (band == 2) return g ? s < 0.3f : s < -0.5f;
                  if (band == 1) return g && s < -0.3f;
                  return false;
              },
              [&](int, float) { return look.main; });
        pad();
        const Color c = look.main, dark = look.accent, tieColor = Color::Hex(0xFF5A8A);
        constexpr float kD = eng::Mathf::Deg2Rad;
        // A point over the head: azimuth from the face (degrees, + towards the client's left),
        // elevation from the middle of the head, `lift` metres out from the skull.
        auto head = [&](float az, float el, float lift) {
            const float ca = std::cos(az * kD), sa = std::sin(az * kD), ce = std::cos(el * kD), se = std::sin(el * kD);
            // The skull is a little deeper behind than in front. The switch makes no step in the
            // surface, since ca is 0 where it happens. On the boy, with no lift, azimuth 0 at
            // elevation 0 gives z -0.142 and azimuth 180 gives 0.152.
            const float rz = (ca > 0 ? 0.142f : 0.152f) * k + lift;
            return Vector3{sa * ce * (0.16f * k + lift), H + 0.2f * k + se * (0.21f * k + lift), -ca * ce * rz};
        };
        auto lock = [&](const std::vector<Vector3>& pts, float r0, float r1, Color col) {
            // Locks get empty deltas and the head bone alone, so they stay rigid on the head
            // whatever the body shape.
            b.AddTaperedTube(pts, r0, r1, col, Bone::Head, {}, 8);
        };
        // A lock lying along the head from one place to another, its tip lifting away.
        auto sweep = [&](float az0, float el0, float az1, float el1, float lift0, float lift1, float r0, float r1) {
            std::vector<Vector3> pts;
            for (int i = 0; i < 4; ++i) {
                const float t = static_cast<float>(i) / 3.f;
                pts.push_back(head(az0 + (az1 - az0) * t, el0 + (el1 - el0) * t, lift0 + (lift1 - lift0) * t));
            }
            lock(pts, r0, r1, c);
        };
        auto blob = [&](Vector3 at, Vector3 radii, Color col) { b.AddEllipsoid(at, radii, col, Bone::Head, {}); };
        // Locks falling from the crown over the forehead, ending above the brows.
        auto fringe = [&](int n, float spread, float swing) {
            for (int i = 0; i < n; ++i) {
                // Spreads the locks from -0.5 to 0.5, and a single lock goes in the middle, which
                // also avoids dividing by zero. With 7 locks and a spread of 90 the tips span -45
                // to 45 degrees, while the roots span only -27 to 27.
                const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f : 0.f;
                sweep(t * spread * 0.6f, 72, t * spread + swing, 24 + 6 * std::fabs(t), 0.016f, 0.03f, 0.034f * k, 0.012f * k);
            }
        };
        // Locks falling from the crown down the back and sides to `el1`, flaring out.
        auto fall = [&](int n, float az0, float az1, float el1, float flare, float r0) {
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(std::max(1, n - 1));
                const float az = az0 + (az1 - az0) * t;
                // Below the skull the lock hangs free: straight down, a little back.
                const Vector3 low = head(az, -10, 0.038f);
                // Below -10 degrees el1 acts as a length, not an angle: -48 gives 38 / 90 x 0.3,
                // about 0.127 m of free hair before k. At -10 or above the drop is 0 and the lock
                // just ends near the skull.
                const float drop = std::max(0.f, -(el1 + 10)) / 90.f * 0.3f * k;
                std::vector<Vector3> pts{head(az, 60, 0.014f), head(az, 25, 0.03f), low,
                                         low + Vector3{std::sin(az * kD) * flare, -drop, 0.02f + flare * 0.5f}};
                lock(pts, r0 * k, 0.014f * k, c);
            }
        };
        if (!g) {
            switch (st) {
            case 0:  // a short, tousled crop
                for (int i = 0; i < 14; ++i) {
                    const float az = -150 + 300.f * static_cast<float>(i) / 13.f, el = i % 2 ? 62.f : 74.f;
                    sweep(az, el - 16, az * 0.8f, el + 8, 0.01f, 0.07f, 0.042f * k, 0.012f * k);
                }
                break;
            case 1:  // swept over to one side
                for (int i = 0; i < 7; ++i) {
                    const float t = static_cast<float>(i) / 6.f;
                    sweep(-40 + 110 * t, 82 - 10 * t, -70 + 80 * t, 40 + 12 * t, 0.014f, 0.055f, 0.044f * k, 0.014f * k);
                }
                for (int i = 0; i < 6; ++i) sweep(120 + 24.f * static_cast<float>(i), 70, 120 + 24.f * static_cast<float>(i), 30, 0.01f, 0.03f, 0.034f * k, 0.012f * k);
                break;
            case 2:  // spiky
                for (int i = 0; i < 11; ++i) {
                    const float az = -160 + 320.f * static_cast<float>(i) / 10.f, el = 50 + 28 * std::cos(az * kD * 0.5f);
                    // The difference between two lifts at the same spot gives the direction
                    // straight out from the skull, along which the spike then grows while it rises
                    // and leans back.
                    const Vector3 root = head(az, el, 0.004f), out = (head(az, el, 0.1f) - root).normalized();
                    lock({root, root + out * 0.05f + Vector3{0, 0.02f, 0.01f}, root + out * 0.1f + Vector3{0, 0.04f, 0.03f}}, 0.036f * k, 0.004f, c);
                }
                break;
            case 3:  // a quiff
                for (int i = 0; i < 6; ++i) {
                    const float az = -35 + 14.f * static_cast<float>(i);
                    lock({head(az, 38, 0.01f), head(az, 52, 0.07f), head(az * 0.8f, 70, 0.085f), head(az * 0.6f, 88, 0.055f)},
                         0.04f * k, 0.018f * k, c);
                }
                for (int i = 0; i < 6; ++i) sweep(100 + 32.f * static_cast<float>(i), 75, 100 + 32.f * static_cast<float>(i), 28, 0.01f, 0.028f, 0.034f * k, 0.012f * k);
                break;
            default:  // curls
                for (int i = 0; i < 16; ++i) {
                    // Steps by the golden angle, so the curls spread evenly with no visible rows.
                    // The elevation cycles between 35 and 85 degrees: curl 1 sits at azimuth 137.5
                    // and about 66 degrees up.
                    const float az = static_cast<float>(i) * 137.5f, el = 35 + 50 * std::fmod(static_cast<float>(i) * 0.618f, 1.f);
                    if (std::cos(az * kD) > 0.6f && el < 55) continue;  // keep the forehead clear
                    blob(head(az, el, 0.045f), Vector3{0.05f, 0.046f, 0.05f} * k, i % 3 ? c : dark);
                }
                break;
            }
        } else {
            switch (st) {
            case 0:  // a bob with a fringe
                fringe(7, 90, 0);
                fall(11, 72, 288, -48, 0.02f, 0.042f);
                break;
            case 1: {  // a ponytail, tied at the back
                fringe(5, 70, -12);
                fall(6, 80, 280, -5, 0.0f, 0.036f);
                const Vector3 tie = head(180, 40, 0.02f);
                blob(tie, Vector3{0.036f, 0.036f, 0.03f} * k, tieColor);
                lock({tie, tie + Vector3{0, 0.02f, 0.07f} * k, tie + Vector3{0, -0.12f, 0.11f} * k, tie + Vector3{0, -0.3f, 0.08f} * k},
                     0.05f * k, 0.012f * k, c);
                break;
            }
            case 2: {  // a bun on top
                fringe(6, 80, 8);
                fall(8, 80, 280, 5, 0.0f, 0.034f);
                const Vector3 top = head(170, 78, 0.04f);
                blob(top + Vector3{0, 0.03f, 0}, Vector3{0.085f, 0.075f, 0.085f} * k, c);
                blob(top, Vector3{0.06f, 0.02f, 0.06f} * k, tieColor);
                break;
            }
            case 3:  // long, down the back
                fringe(7, 96, 0);
                fall(13, 76, 284, -120, 0.035f, 0.046f);
                break;
            default:  // pigtails
                fringe(6, 84, 0);
                fall(8, 80, 280, -10, 0.0f, 0.034f);
                for (int side = -1; side <= 1; side += 2) {
                    const float sx = static_cast<float>(side);
                    // Multiplying the azimuth by the side mirrors the tie, and the same factor on
                    // x below mirrors the tail; 105 degrees puts both just behind the middle of
                    // the head.
                    const Vector3 tie = head(sx * 105, 35, 0.025f);
                    blob(tie, Vector3{0.03f, 0.03f, 0.03f} * k, tieColor);
                    lock({tie, tie + Vector3{sx * 0.07f, -0.02f, 0.02f} * k, tie + Vector3{sx * 0.1f, -0.14f, 0.04f} * k,
                          tie + Vector3{sx * 0.08f, -0.26f, 0.03f} * k},
                         0.044f * k, 0.012f * k, c);
                }
                break;
            }
        }
        break;
    }
    }
    // Has to follow the last loose part, so that the list ends up with one entry per vertex of the
    // mesh built next.
    pad();
    out.mesh = b.Build(look.key, r);
    return out;
}

// The model is built on the first call and kept until the program ends, so the reference and its
// cached pieces are shared by all callers. GirlModel works the same way, and a rig not asked for
// costs nothing.
const CharacterModel& BoyModel() {
    static const CharacterModel m(BoyRig());
    return m;
}
const CharacterModel& GirlModel() {
    static const CharacterModel m(GirlRig());
    return m;
}
const CharacterModel& ModelFor(bool girl) { return girl ? GirlModel() : BoyModel(); }

}  // namespace ironpulse::art
