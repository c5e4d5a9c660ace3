#include "art/character/CharacterModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float kPi = eng::Mathf::PI;

bool In(int band, int lo, int hi) { return band >= lo && band <= hi; }
bool Front(float angle, float width) { return std::fabs(std::remainder(angle - kPi / 2, 2 * kPi)) < width; }
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr int kTorsoTop = 6;  // last band between rings; 7 is the cap at the neck

}  // namespace

CharacterModel::CharacterModel(const CharacterRig& rig) : cage_(rig) {
    MeshBuilder b;
    for (int p = 0; p < kPartCount; ++p) {
        const Part part = static_cast<Part>(p);
        cage_.Surface(part, surface_[static_cast<std::size_t>(p)], &surfaceDeltas_[static_cast<std::size_t>(p)]);
        const int start = b.vertexCount();
        const std::vector<int> src = cage_.AddSurface(b, part, {}, nullptr, nullptr);
        auto& map = bodyVertexOf_[static_cast<std::size_t>(p)];
        map.assign(surface_[static_cast<std::size_t>(p)].size(), -1);
        for (std::size_t i = 0; i < src.size(); ++i) map[static_cast<std::size_t>(src[i])] = start + static_cast<int>(i);
    }
    AddFace(b);
    AddHands(b);
    body_ = b.Build(rig.girl ? "GirlBody" : "BoyBody", rig);
}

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

float CharacterModel::FrontZ(Part part, float x, float y) const {
    const auto& s = surface_[static_cast<std::size_t>(part)];
    for (float tol = 0.01f; tol < 0.2f; tol *= 1.6f) {
        float z = std::numeric_limits<float>::max();
        for (const Vector3& v : s)
            if (std::fabs(v.x - x) < tol && std::fabs(v.y - y) < tol) z = std::min(z, v.z);
        if (z < std::numeric_limits<float>::max()) return z;
    }
    return 0;
}

void CharacterModel::AddFace(MeshBuilder& b) const {
    const CharacterRig& r = rig();
    const bool g = r.girl;
    const float k = g ? 0.97f : 1.f, H = r.At(Bone::Head).y;
    auto onFace = [&](float x, float y, float out) { return Vector3{x, y, FrontZ(Part::Head, x, y) - out}; };
    auto ellipsoid = [&](Vector3 c, Vector3 radii, Color col) {
        b.AddEllipsoid(c, radii, col, Bone::Head, Follow(Part::Head, c));
    };
    auto tube = [&](const std::vector<Vector3>& pts, float radius, Color col) {
        b.AddTube(pts, radius, col, Bone::Head, Follow(Part::Head, pts[pts.size() / 2]));
    };
    const float eyeY = H + 0.165f * k, eyeX = 0.062f * k;
    const Color lid = Color::Hex(0x24160F);
    for (int side = -1; side <= 1; side += 2) {
        const float x = eyeX * static_cast<float>(side), z0 = FrontZ(Part::Head, x, eyeY);
        const float big = g ? 1.08f : 1.f;
        ellipsoid({x, eyeY, z0 + 0.012f}, Vector3{0.034f, 0.041f, 0.02f} * (k * big), Color::Hex(0xFBFBFB));
        ellipsoid({x, eyeY - 0.003f, z0 - 0.004f}, Vector3{0.022f, 0.027f, 0.006f} * (k * big), r.iris);
        ellipsoid({x, eyeY - 0.003f, z0 - 0.0075f}, Vector3{0.012f, 0.015f, 0.004f} * (k * big), Color::Hex(0x0E0906));
        ellipsoid({x + 0.008f, eyeY + 0.009f, z0 - 0.0115f}, Vector3{0.0065f, 0.0075f, 0.0025f} * k, Color::white());
        // The upper lid line makes the eye read from across the room.
        std::vector<Vector3> arc;
        for (float t : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
            const float px = x + t * 0.037f * k * big, py = eyeY + 0.034f * k * big * std::cos(t * 1.1f);
            arc.push_back(onFace(px, py, 0.004f));
        }
        if (g) {  // a flick of lashes at the outer corner
            const Vector3 flick = onFace(x + static_cast<float>(side) * 0.05f * k, eyeY + 0.03f * k, 0.003f);
            if (side > 0) arc.push_back(flick);
            else arc.insert(arc.begin(), flick);
        }
        tube(arc, g ? 0.0075f : 0.0062f, lid);
        // Thick brows.
        std::vector<Vector3> brow;
        for (float t : {-1.f, 0.f, 1.f}) {
            const float px = x + (t * 0.034f + static_cast<float>(side) * 0.006f) * k;
            brow.push_back(onFace(px, H + (0.243f + 0.009f * (1 - t * t)) * k - (g ? 0 : 0.004f * t * static_cast<float>(side)), 0.004f));
        }
        tube(brow, g ? 0.0085f : 0.0115f, r.brows);
        ellipsoid({static_cast<float>(side) * 0.158f * k, H + 0.16f * k, 0.015f}, Vector3{0.018f, 0.038f, 0.028f} * k, r.skin);
        if (g) ellipsoid(onFace(static_cast<float>(side) * 0.088f, H + 0.1f * k, 0.0f), {0.024f, 0.014f, 0.004f},
                         Color::Hex(0xF39A9A));
    }
    ellipsoid(onFace(0, H + 0.115f * k, 0.006f), Vector3{0.017f, 0.02f, 0.016f} * k, Scaled(r.skin, 0.94f));
    std::vector<Vector3> smile;
    for (float t : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
        smile.push_back(onFace(t * 0.034f * k, H + (0.072f + 0.012f * t * t) * k, 0.002f));
    tube(smile, g ? 0.0072f : 0.0058f, r.lips);
}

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
        // it; gripping, the hand has turned (GripTurn) and the fingers wrap round the fist's
        // axis (kPropAnchor), the thumb closing over them.
        const Vector3 palm{left ? -1.f : 1.f, 0, 0}, front{0, 0, -1}, down{0, -1, 0};
        auto at = [&](float u, float v, float w, bool grip) {
            const Vector3 local = front * (u * q) + palm * (v * q) + down * (w * q);
            return wrist + (grip ? GripTurn(local, left) : local);
        };
        const float barV = -kPropAnchor.z / q, barW = -kPropAnchor.y / q;
        for (const Finger& f : fingers) {
            const float reach = barV - 0.002f;  // from the knuckle to the axis
            std::vector<Vector3> relaxed, grip;
            float v = 0.002f, w = 0.072f;
            const int n = 5;
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                if (i > 0) {
                    const float bend = (8 + 40 * t) * eng::Mathf::Deg2Rad, step = f.length / static_cast<float>(n - 1);
                    v += std::sin(bend) * step;
                    w += std::cos(bend) * step;
                }
                relaxed.push_back(at(f.across, v, w, false));
                // From where the finger leaves the palm, over the top of the bar's back, round
                // under it and up its front.
                const float th = -0.45f + t * f.length / reach;
                grip.push_back(at(f.across, barV - reach * std::cos(th), barW + reach * std::sin(th), true));
            }
            ShapeDeltas follow = Follow(part, relaxed.front());
            follow[static_cast<std::size_t>(Shape::Grip)] = {};
            b.AddTubeMorph(relaxed, grip, Shape::Grip, f.radius * q, r.skin, bone, follow, 8);
        }
        const std::vector<Vector3> thumb{at(0.03f, 0.012f, 0.02f, false), at(0.042f, 0.02f, 0.04f, false),
                                         at(0.048f, 0.026f, 0.058f, false), at(0.05f, 0.03f, 0.072f, false)};
        // The thumb comes over the top of the bar to the front of the fingers.
        const std::vector<Vector3> thumbGrip{at(0.03f, 0.012f, 0.02f, true), at(0.036f, 0.036f, 0.045f, true),
                                             at(0.02f, barV + 0.012f, barW - 0.03f, true),
                                             at(0.006f, barV + 0.026f, barW - 0.02f, true)};
        ShapeDeltas follow = Follow(part, thumb.front());
        follow[static_cast<std::size_t>(Shape::Grip)] = {};
        b.AddTubeMorph(thumb, thumbGrip, Shape::Grip, 0.0115f * q, r.skin, bone, follow, 8);
    }
}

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
    eng::Mesh painted = *cut->mesh;
    painted.name = look.key;
    for (Color& c : painted.colors) {
        const float m = std::max({c.r, c.g, c.b});
        const Color role = c.r == m ? look.main : c.g == m ? look.accent : look.extra;
        c = Scaled(role, m);
    }
    pieces_.emplace_back(look.key, PieceMesh{eng::Mesh::Finish(std::move(painted)), cut->bodyVertex});
    return pieces_.back().second;
}

PieceMesh CharacterModel::BuildPiece(const OutfitLook& look) const {
    const CharacterRig& r = rig();
    MeshBuilder b;
    PieceMesh out;
    auto shell = [&](Part p, float add, const QuadFilter& keep, const QuadColor& color, float scale = 1) {
        for (int s : cage_.AddSurface(b, p, {scale, add}, keep, color))
            out.bodyVertex.push_back(bodyVertexOf_[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]);
    };
    auto pad = [&] { out.bodyVertex.resize(static_cast<std::size_t>(b.vertexCount()), -1); };
    const Part arms[] = {Part::ArmL, Part::ArmR}, legs[] = {Part::LegL, Part::LegR}, hands[] = {Part::HandL, Part::HandR},
               feet[] = {Part::FootL, Part::FootR};
    const float H = r.At(Bone::Head).y, k = r.girl ? 0.97f : 1.f;

    auto bottoms = [&](BottomStyle style, Color main, Color accent, float torsoAdd) {
        if (style == BottomStyle::None) return;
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
                      if (style == BottomStyle::Shorts && std::fabs(std::cos(a)) > 0.9f) return accent;
                      return main;
                  });
    };
    auto top = [&](TopStyle style, Color main, Color accent) {
        if (style == TopStyle::None) return;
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
                const float t = kPi * (0.05f + 0.9f * static_cast<float>(i) / 8.f);
                hood.push_back({0.1f * std::cos(t), ny + 0.01f + 0.02f * std::sin(t), 0.035f + 0.07f * std::sin(t)});
            }
            b.AddTube(hood, 0.035f, Scaled(main, 0.92f), Bone::Chest, Follow(Part::Torso, hood[4]));
            for (float x : {-0.035f, 0.035f}) {
                const Vector3 a{x, ny - 0.03f, FrontZ(Part::Torso, x, ny - 0.03f) - 0.032f};
                const Vector3 c{x, ny - 0.14f, FrontZ(Part::Torso, x, ny - 0.14f) - 0.032f};
                b.AddTube({a, c}, 0.0055f, accent, Bone::Chest, Follow(Part::Torso, c));
            }
        }
    };

    switch (look.kind) {
    case PieceKind::Outfit:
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
        for (Part arm : arms) shell(arm, 0.034f, [](int band, float) { return band == 4; }, [&](int, float) { return look.accent; });
        pad();
        for (int side = 0; side < 2; ++side) {
            const Vector3 c = r.At(side ? Bone::Hand_R : Bone::Hand_L) + Vector3{0, -0.035f, -0.05f};
            b.AddEllipsoid(c, {0.028f, 0.035f, 0.026f}, look.main, side ? Bone::Hand_R : Bone::Hand_L,
                           Follow(side ? Part::HandR : Part::HandL, c));
        }
        break;
    case PieceKind::Watch: {
        const Vector3 a = r.At(Bone::LowerArm_L), h = r.At(Bone::Hand_L);
        const Vector3 c = Vector3::Lerp(a, h, 0.86f);
        std::vector<Vector3> band;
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
        for (Part leg : legs)
            shell(leg, 0.03f, [](int band, float) { return In(band, 2, 3); },
                  [&](int band, float a) { return band == 2 && Front(a, 0.6f) ? look.accent : look.main; });
        break;
    case PieceKind::Headband:
        shell(Part::Head, 0.04f, [](int band, float) { return band == 4; },
              [&](int, float a) { return Front(a, 0.3f) ? look.accent : look.main; });
        break;
    case PieceKind::Brows:
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vector3> brow;
            for (float t : {-1.f, 0.f, 1.f}) {
                const float x = static_cast<float>(side) * 0.062f * k + (t * 0.038f + static_cast<float>(side) * 0.006f) * k;
                const float y = H + (0.25f + 0.01f * (1 - t * t)) * k;
                brow.push_back({x, y, FrontZ(Part::Head, x, y) - 0.008f});
            }
            b.AddTube(brow, 0.014f, look.main, Bone::Head, Follow(Part::Head, brow[1]));
        }
        break;
    case PieceKind::Hair: {
        const bool g = look.girl;
        const int st = look.style;
        const float add = g ? 0.022f : (st == 0 ? 0.012f : 0.016f);
        shell(Part::Head, add,
              [&](int band, float a) {
                  const float s = std::sin(a);
                  if (band >= 4) return true;
                  if (band == 3) return s < 0.3f;
                  if (band == 2) return g ? s < 0.3f : s < -0.5f;
                  if (band == 1) return g && s < -0.3f;
                  return false;
              },
              [&](int, float) { return look.main; });
        pad();
        const Color c = look.main;
        auto blob = [&](Vector3 at, Vector3 radii, Color col) { b.AddEllipsoid(at, radii, col, Bone::Head, {}); };
        auto strand = [&](const std::vector<Vector3>& pts, float rad, Color col) { b.AddTube(pts, rad, col, Bone::Head, {}, 10); };
        const float fy = H + 0.31f * k, fz = FrontZ(Part::Head, 0, fy);
        auto fringe = [&](int n, float w) {
            for (int i = 0; i < n; ++i) {
                const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * w;
                blob({x, fy + 0.005f, FrontZ(Part::Head, x, fy) - 0.004f}, {w * 0.75f, 0.034f, 0.03f}, c);
            }
        };
        if (!g) {
            if (st == 1) fringe(4, 0.05f);
            if (st == 2)
                for (int i = 0; i < 7; ++i) {
                    const float t = static_cast<float>(i) / 6.f - 0.5f;
                    blob({t * 0.2f, H + 0.43f - std::fabs(t) * 0.06f, -0.02f + 0.03f * std::fabs(t)}, {0.035f, 0.06f, 0.04f}, c);
                }
            if (st == 3) blob({0, H + 0.41f, fz + 0.045f}, {0.1f, 0.06f, 0.07f}, c);
            if (st == 4) blob({-0.05f, H + 0.39f, fz + 0.06f}, {0.12f, 0.05f, 0.09f}, c);
        } else {
            fringe(5, 0.045f);
            if (st == 1) {
                strand({{0, H + 0.36f, 0.12f}, {0, H + 0.3f, 0.19f}, {0, H + 0.16f, 0.21f}, {0, H + 0.02f, 0.19f}}, 0.045f, c);
                blob({0, H + 0.34f, 0.15f}, {0.03f, 0.03f, 0.03f}, look.accent);
            }
            if (st == 2) blob({0, H + 0.46f, 0.04f}, {0.075f, 0.07f, 0.075f}, c);
            if (st == 3) {
                blob({0, H + 0.08f, 0.11f}, {0.165f, 0.24f, 0.075f}, c);
                for (int side = -1; side <= 1; side += 2)
                    strand({{side * 0.14f, H + 0.28f, 0.0f}, {side * 0.155f, H + 0.12f, -0.01f}, {side * 0.15f, H + 0.0f, 0.01f}},
                           0.035f, c);
            }
            if (st == 4)
                for (int side = -1; side <= 1; side += 2) {
                    strand({{side * 0.14f, H + 0.3f, 0.05f}, {side * 0.2f, H + 0.2f, 0.06f}, {side * 0.22f, H + 0.04f, 0.07f}},
                           0.04f, c);
                    blob({side * 0.15f, H + 0.3f, 0.05f}, {0.025f, 0.025f, 0.025f}, look.accent);
                }
            if (st == 0)
                for (int side = -1; side <= 1; side += 2)
                    blob({side * 0.13f, H + 0.13f, 0.04f}, {0.05f, 0.1f, 0.09f}, c);
        }
        break;
    }
    }
    pad();
    out.mesh = b.Build(look.key, r);
    return out;
}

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
