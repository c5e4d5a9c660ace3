/*
 * Paints solid-looking shapes as flat polygons turned toward the eye, and assembles legs, torso,
 * arms and head from them. Each body routine opens a part with Begin and pushes shapes into it;
 * nothing reaches the draw list until Flush. Flush sorts whole parts from far to near but draws
 * the shapes inside a part in the order they were pushed, so skin must come before cloth and cloth
 * before trim. There is no depth test inside a part, which is why details on one side of the body
 * are guarded by a check that this side faces the eye. Joints, frames and eye must share one
 * space.
 */
#include "scenes/art/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Camera.h"
#include "engine/World.h"
#include "scenes/art/CharacterFigureArt.h"
#include "scenes/art/PropArt.h"

namespace ironpulse::art {

namespace {

constexpr float kPi = eng::Mathf::PI;
// Points toward the light: Box brightens the faces whose normal agrees with it, so upward faces
// come out brightest.
const Vector3 kLight = Vector3{-0.35f, 1.f, -0.55f}.normalized();

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
Vector3 Normalized(Vector3 v) { return v.normalized(); }

// Part of `v` across `axis`, normalised; `fallback` when `v` runs along the axis.
Vector3 Across(Vector3 v, Vector3 axis, Vector3 fallback) {
    // The subtraction is right only for an axis of unit length. With v (1, 1, 0) and axis (0, 1,
    // 0) it leaves (1, 0, 0). The fallback is returned as given, without normalising.
    Vector3 r = v - axis * Vector3::Dot(v, axis);
    return r.magnitude() < 1e-4f ? fallback : r.normalized();
}

bool Sleeved(TopStyle t) { return t == TopStyle::Hoodie || t == TopStyle::LongSleeve || t == TopStyle::Sweatshirt; }
bool ShortSleeved(TopStyle t) { return t == TopStyle::Tee || t == TopStyle::LooseTee || t == TopStyle::FittedTee; }
// Decides two things in PaintTorso: whether belly details are drawn on skin, and whether the
// waistband of the bottoms stays visible.
bool CoversBelly(TopStyle t) {
    return t != TopStyle::None && t != TopStyle::SportsBra && t != TopStyle::CropTank;
}
// Tops listed here get an extra wrap around the hips, drawn over the bottoms, and start a little
// lower at the waist.
bool CoversHips(TopStyle t) {
    return t == TopStyle::Hoodie || t == TopStyle::Sweatshirt || t == TopStyle::LooseTee || t == TopStyle::LongSleeve;
}
// Gap between skin and cloth, added to the body's radii. It has to stay above zero, or the cloth
// would be no wider than the skin beneath it.
float TopLoose(TopStyle t) {
    switch (t) {
    case TopStyle::Hoodie: return 0.024f;
    case TopStyle::Sweatshirt: return 0.02f;
    case TopStyle::LooseTee: return 0.016f;
    case TopStyle::LongSleeve: return 0.012f;
    case TopStyle::Tee: return 0.01f;
    case TopStyle::Tank: return 0.008f;
    default: return 0.005f;
    }
}

// thigh and shin are the covered fractions of hip to knee and knee to ankle; loose widens the
// radius. The values set first stand for no bottoms, giving short underwear legs, and the two
// kinds of shorts keep their shin at 0.
void Coverage(BottomStyle b, float& thigh, float& shin, float& loose) {
    thigh = 0.16f, shin = 0, loose = 0.004f;
    switch (b) {
    case BottomStyle::Sweatpants: thigh = 1, shin = 1, loose = 0.026f; break;
    case BottomStyle::Joggers: thigh = 1, shin = 0.9f, loose = 0.015f; break;
    case BottomStyle::Leggings: thigh = 1, shin = 1, loose = 0.005f; break;
    case BottomStyle::Capri: thigh = 1, shin = 0.55f, loose = 0.006f; break;
    case BottomStyle::Shorts: thigh = 0.8f, loose = 0.024f; break;
    case BottomStyle::BikerShorts: thigh = 0.55f, loose = 0.006f; break;
    case BottomStyle::None: break;
    }
}

// Darkens the limb that is farther away than its twin. The margin of 0.02 keeps both at full
// brightness when they are about level, as in a front view, and at most one of a pair can be
// darkened.
float SideShade(const FigurePainter& p, Vector3 a, Vector3 b) { return p.Dist(a) > p.Dist(b) + 0.02f ? 0.84f : 1.f; }

}  // namespace

// ---------------------------------------------------------------- painter

FigurePainter::Part& FigurePainter::Current() {
    // A shape pushed before the first Begin still gets a part, anchored one unit along z from the
    // eye. The returned reference lasts only until the next Begin, which may move the vector's
    // storage.
    if (parts_.empty()) Begin(eye_ + Vector3{0, 0, 1});
    return parts_.back();
}

void FigurePainter::Begin(Vector3 anchor, float bias, bool ownOutline) {
    // A positive bias pushes a part back in the order and a negative one brings it forward. At an
    // equal distance of 3, legs (0.07) sort at 3.07, the torso at 3, the head (-0.02) at 2.98 and
    // the arms (-0.04) at 2.96, so they are drawn in that order.
    parts_.push_back({Dist(anchor) + bias, anchor, static_cast<int>(parts_.size()), ownOutline, {}});
}

void FigurePainter::Cap(Vector3 a, Vector3 b, float r, Color c, bool outline) {
    // A radius of zero or less draws nothing, so callers may pass computed radii without checking
    // them.
    if (r <= 0) return;
    Current().shapes.push_back({Shape::Cap, a, b, r, c, outline, {}});
}

void FigurePainter::Disc(Vector3 p, float r, Color c, bool outline) {
    if (r <= 0) return;
    Current().shapes.push_back({Shape::Disc, p, p, r, c, outline, {}});
}

void FigurePainter::Poly(const std::vector<Vector3>& pts, Color c) {
    // Fewer than three points enclose no area and are dropped. Polygons are stored with the
    // outline flag off, so they never widen the silhouette.
    if (pts.size() < 3) return;
    Current().shapes.push_back({Shape::Poly, {}, {}, 0, c, false, pts});
}

void FigurePainter::Tube(Vector3 a, Vector3 b, float r, Color c) {
    const Vector3 ab = b - a;
    const float len = ab.magnitude();
    if (len < 1e-4f) return;
    const Vector3 dir = ab / len;
    const float cut = std::min(r, len);
    const Vector3 mid = b - dir * cut;
    if (len > cut + 1e-4f) Cap(a, mid, r, c);
    // The flat end faces the eye across the tube.
    Vector3 side = Vector3::Cross(dir, eye_ - b);
    // Looking straight along the tube the cross product vanishes, so the vertical axis is used to
    // find a side.
    side = side.magnitude() < 1e-5f ? Vector3::Cross(dir, {0, 1, 0}) : side;
    side = side.normalized() * r;
    Quad(mid - side, mid + side, b + side, b - side, c);
}

// Draws only the faces turned toward the eye. They cannot overlap each other on a convex box, so
// they need no sorting. For each face the other two axes, taken cyclically, span the quad.
void FigurePainter::Box(Vector3 center, const Frame& f, Vector3 half, Color top, Color side) {
    const Vector3 axes[3] = {f.right, f.up, f.fwd};
    const float h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        for (float sgn : {-1.f, 1.f}) {
            const Vector3 n = axes[i] * sgn;
            const Vector3 fc = center + n * h[i];
            if (!Faces(fc, n)) continue;
            const Vector3 u = axes[(i + 1) % 3] * h[(i + 1) % 3];
            const Vector3 v = axes[(i + 2) % 3] * h[(i + 2) % 3];
            // Only the face along positive up takes the top colour. Light then scales it from
            // 0.72, for faces turned away from the light, to 1 for a face pointing straight at it.
            Color col = (i == 1 && sgn > 0) ? top : side;
            col = Shade(col, 0.72f + 0.28f * std::max(0.f, Vector3::Dot(n, kLight)));
            Quad(fc - u - v, fc + u - v, fc + u + v, fc - u + v, col);
        }
    }
}

// Pixels that one unit covers at a distance of one; dividing by the real distance gives the size
// on screen. The fallbacks of 60 degrees and 1920 pixels give 1920 / (2 * tan 30°), about 1663.
float FigurePainter::PixelsAtOneUnit() {
    const eng::Camera* cam = eng::Camera::main();
    const float fov = cam ? cam->fieldOfView : 60.f;
    const eng::World* w = eng::World::TryGet();
    const float h = w ? w->screenHeight : 1920.f;
    return h / (2.f * std::tan(fov * 0.5f * kDeg));
}

namespace {
// Corners on a half circle for a radius of `px` canvas pixels: one every ~16 px of arc.
int HalfCircleSteps(float px) { return std::clamp(static_cast<int>(std::ceil(px * kPi / 16.f)), 3, 12); }
}  // namespace

// A sphere looks round from everywhere, so it is drawn as a polygon at right angles to the line
// from the eye to its centre. An eye at the centre gives no such direction, and nothing is drawn.
void FigurePainter::RoundDisc(eng::DrawList& list, Vector3 eye, float pxAtOne, Vector3 c, float r, Color col) {
    const Vector3 view = c - eye;
    const float dist = view.magnitude();
    if (dist < 1e-4f || r <= 0) return;
    const Vector3 f = view / dist;
    // Near a vertical line of sight the up axis would give an almost zero cross product, so the x
    // axis takes over.
    Vector3 u = Vector3::Cross(f, std::fabs(f.y) < 0.95f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}).normalized();
    const Vector3 v = Vector3::Cross(u, f).normalized();
    // Radius 0.1 at distance 5 with 1663 pixels per unit is about 33 pixels, which makes 7 steps
    // per half and 14 corners.
    const int n = 2 * HalfCircleSteps(r * pxAtOne / dist);
    std::vector<Vector3> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2 * kPi;
        pts.push_back(c + (u * std::cos(a) + v * std::sin(a)) * r);
    }
    list.Polygon(pts, col);
}

// Draws both round ends and the body between them as a single polygon, its width laid at right
// angles to the line of sight through the middle.
void FigurePainter::RoundCapsule(eng::DrawList& list, Vector3 eye, float pxAtOne, Vector3 a, Vector3 b, float r,
                                 Color col) {
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 f = (mid - eye).normalized();
    Vector3 axis = b - a;
    axis = axis - f * Vector3::Dot(axis, f);  // as seen from the eye
    // Seen almost end on, the flattened axis is too short to give a steady direction, so a disc at
    // the middle stands in for the capsule.
    if (axis.magnitude() < r * 0.05f) {
        RoundDisc(list, eye, pxAtOne, mid, r, col);
        return;
    }
    const Vector3 d = axis.normalized();
    const Vector3 side = Vector3::Cross(d, f).normalized();
    // The lower limit on the distance avoids a division by zero when the eye sits at the middle of
    // the capsule.
    const int steps = HalfCircleSteps(r * pxAtOne / std::max(0.05f, Vector3::Distance(mid, eye)));
    std::vector<Vector3> pts;
    pts.reserve(static_cast<std::size_t>(2 * steps + 2));
    for (int i = 0; i <= steps; ++i) {  // the b end: from +side round through +d to -side
        const float t = static_cast<float>(i) / static_cast<float>(steps) * kPi;
        pts.push_back(b + (side * std::cos(t) + d * std::sin(t)) * r);
    }
    for (int i = 0; i <= steps; ++i) {  // the a end: from -side round through -d to +side
        const float t = static_cast<float>(i) / static_cast<float>(steps) * kPi;
        pts.push_back(a + (side * -std::cos(t) - d * std::sin(t)) * r);
    }
    // The two long sides need no points of their own: they are the edges joining the last point of
    // one arc to the first of the other, which is why both arcs must run the same way round.
    list.Polygon(pts, col);
}

// Draws the stored parts without clearing them, so a second call would draw everything again. An
// outline is the same shape widened by kOutline and drawn in the outline colour beneath the fills,
// leaving only its rim visible.
void FigurePainter::Flush(eng::DrawList& list, bool outlinePass, bool anchorParts) const {
    const float px = PixelsAtOneUnit();
    auto cap = [&](Vector3 a, Vector3 b, float r, Color c) { RoundCapsule(list, eye_, px, a, b, r, c); };
    auto disc = [&](Vector3 p, float r, Color c) { RoundDisc(list, eye_, px, p, r, c); };
    auto outlines = [&](const Part& part) {
        for (const Shape& s : part.shapes) {
            if (!s.outline) continue;
            if (s.kind == Shape::Cap) cap(s.a, s.b, s.r + kOutline, outline_);
            if (s.kind == Shape::Disc) disc(s.a, s.r + kOutline, outline_);
        }
    };
    // One silhouette for a figure; each piece of furniture keeps its own.
    if (outlinePass && !anchorParts)
        for (const Part& part : parts_) outlines(part);
    std::vector<int> order(parts_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices and leaves the parts where they are, as the method is const. The sort is
    // stable, so parts of equal depth keep the order in which they were begun.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return parts_[a].depth > parts_[b].depth; });
    for (int i : order) {
        const Part& part = parts_[static_cast<std::size_t>(i)];
        if (anchorParts) list.SetDepthAnchor(part.anchor);
        // By now nearer parts may have covered the shared silhouette. A part with its own outline
        // repeats it just before its fill, which keeps an arm readable in front of the torso.
        if (outlinePass && (anchorParts || part.ownOutline)) outlines(part);
        for (const Shape& s : part.shapes) {
            switch (s.kind) {
            case Shape::Cap: cap(s.a, s.b, s.r, s.c); break;
            case Shape::Disc: disc(s.a, s.r, s.c); break;
            case Shape::Poly: list.Polygon(s.pts, s.c); break;
            }
        }
    }
}

// ---------------------------------------------------------------- legs

void PaintLegs(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>& props) {
    // Each leg is one part, layered from the inside out: skin, muscle, cloth, trim, pads, weights,
    // then the foot.
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    float covT, covS, loose;
    Coverage(w.bottom, covT, covS, loose);
    const Color cloth = w.bottom == BottomStyle::None ? c.underwear : w.botMain;
    // One ankle weight prop dresses both legs; with several, the last one decides size and
    // colours.
    bool ankleWeights = false;
    const PropArt* ankle = nullptr;
    for (const PropArt* pr : props)
        if (pr->kind == PropKind::AnkleWeight) ankleWeights = true, ankle = pr;

    for (int s = 0; s < 2; ++s) {
        const float sh = SideShade(p, k.hip[s], k.hip[1 - s]);
        const Color skin = Shade(c.skin, sh), cl = Shade(cloth, sh), acc = Shade(w.botAccent, sh);
        const Vector3 hip = k.hip[s], knee = k.knee[s], ank = k.ankle[s], toe = k.toe[s];
        // Anchored at the knee and pushed back a little, so a torso at the same distance is drawn
        // over the top of the thigh.
        p.Begin(knee, 0.07f);
        const float tR = d.thighR * 0.92f;
        // Skin first, cloth over it.
        p.Cap(hip, knee, tR, skin);
        p.Cap(knee, ank, d.shinR, skin);
        p.Disc(knee, d.shinR * 1.08f, skin, false);
        // The highlight needs clear muscle and a thigh that is not fully clothed. It is pushed
        // before the cloth, so shorts can still cover part of it.
        if (d.muscle > 0.5f && covT < 0.9f) {
            const Vector3 front = Across((hip - knee) + (ank - knee), Normalized(knee - hip), k.pelvisFrame.fwd) * -1.f;
            p.Disc(Lerp(hip, knee, 0.6f) + front * (tR * 0.3f), tR * 0.7f, Shade(skin, 1.06f), false);
        }
        // Full length ends in a round cap that closes over the knee; anything shorter ends in a
        // flat hem at its fraction of the thigh.
        if (covT >= 0.99f)
            p.Cap(hip, knee, tR + loose, cl);
        else
            p.Tube(hip, Lerp(hip, knee, covT), tR + loose, cl);
        // The knee disc fills the joint between the thigh and shin cloth, which would otherwise
        // show a notch when the leg bends. Capri cloth then ends 0.55 of the way down the shin.
        if (covS > 0) {
            p.Disc(knee, d.shinR * 1.1f + loose, cl, false);
            p.Tube(knee, Lerp(knee, ank, covS), d.shinR + loose, cl);
        }
        const Vector3 out = k.pelvisFrame.right * kSide[s];
        switch (w.bottom) {
        case BottomStyle::Sweatpants:
        case BottomStyle::Joggers:
            // The cuff takes the last tenth of the covered shin, 0.8 to 0.9 for joggers, and is
            // 0.004 wider so that it shows over the cloth.
            p.Tube(Lerp(knee, ank, covS - 0.1f), Lerp(knee, ank, covS), d.shinR + loose + 0.004f, acc);
            // The stripe runs down the outer side. Without the facing check the far leg's stripe
            // would be painted over the front of the leg.
            if (w.bottom == BottomStyle::Joggers && p.Faces(knee, out)) {
                p.Cap(hip + out * (tR + loose) * 0.9f, knee + out * (d.shinR + loose) * 1.1f, 0.012f, acc, false);
                p.Cap(knee + out * (d.shinR + loose) * 1.1f, Lerp(knee, ank, 0.85f) + out * (d.shinR + loose) * 0.9f,
                      0.012f, acc, false);
            }
            break;
        case BottomStyle::Leggings:
        case BottomStyle::Capri:
            if (p.Faces(knee, out))
                p.Cap(hip + out * tR * 0.95f, knee + out * d.shinR * 1.05f, 0.011f, acc, false);
            if (w.bottom == BottomStyle::Capri)
                p.Tube(Lerp(knee, ank, covS - 0.05f), Lerp(knee, ank, covS), d.shinR + loose + 0.003f, acc);
            break;
        case BottomStyle::Shorts:
        case BottomStyle::BikerShorts:
            // The hem band overlaps the last 0.08 of the covered thigh: 0.72 to 0.8 for shorts,
            // 0.47 to 0.55 for biker shorts.
            p.Tube(Lerp(hip, knee, covT - 0.08f), Lerp(hip, knee, covT), tR + loose + 0.004f, acc);
            break;
        case BottomStyle::None: break;
        }
        if (w.kneePads) {
            // The two differences add up to a vector pointing out of the bend. Hip (0, 1, 0), knee
            // (0, 0.5, 0.2) and ankle (0, 0, 0) give (0, 0, 0.4), so the pad sits in front. A
            // straight leg leaves nothing across it and uses the pelvis's forward.
            const Vector3 front = Across((knee - hip) + (knee - ank), Normalized(ank - hip), k.pelvisFrame.fwd);
            const Vector3 at = knee + front * (d.shinR * 0.55f);
            p.Disc(at, d.thighR * 0.95f + loose * 0.5f, Shade(w.padMain, sh));
            p.Disc(at + front * 0.01f, d.thighR * 0.5f, Shade(w.padAccent, sh), false);
        }
        if (ankleWeights) {
            // ankle is set together with ankleWeights, so it is not null here. Size widens and
            // lengthens the cuff; at size 1 it covers 0.08 to 0.13 of the way from ankle to knee.
            const float r = d.shinR + 0.02f + 0.012f * ankle->size;
            const Vector3 a0 = Lerp(ank, knee, 0.08f), a1 = Lerp(ank, knee, 0.08f + 0.05f * ankle->size);
            p.Cap(a0, a1, r, Shade(ankle->color, sh));
            p.Cap(a0, a1, r * 0.55f, Shade(ankle->accent, sh), false);
        }
        // Feet: bare, or in sneakers with a white sole, laces and socks.
        const Vector3 footDir = Normalized(toe - ank);
        if (w.shoes) {
            // World down with the part along the foot removed, so the sole follows a tilted foot.
            // A foot pointing straight down falls back to the pelvis's down.
            const Vector3 down = Across(Vector3{0, -1, 0}, footDir, k.pelvisFrame.up * -1.f);
            const Vector3 heel = ank - footDir * (d.footR * 0.6f) + down * (d.footR * 0.35f);
            const Vector3 tip = toe + footDir * (d.footR * 0.25f);
            p.Cap(ank, ank - Across(Vector3{0, -1, 0}, footDir, down) * 0.05f, d.shinR * 1.06f,
                  Shade(Color::Hex(0xF7F7F7), sh));
            // The sole goes in before the shoe and lower than it, so only its bottom edge shows.
            // At the heel it reaches 0.7 + 0.95 = 1.65 foot radii down and the shoe 1.3, leaving a
            // rim of 0.35.
            p.Cap(heel + down * (d.footR * 0.7f), tip + down * (d.footR * 0.6f), d.footR * 0.95f,
                  Shade(Color::Hex(0xF4F4F4), sh));
            p.Cap(heel, tip, d.footR * 1.3f, Shade(w.shoeMain, sh));
            const Vector3 top = Lerp(heel, tip, 0.55f) - down * (d.footR * 1.05f);
            const Vector3 across = Vector3::Cross(footDir, down).normalized() * (d.footR * 0.6f);
            p.Cap(top - across, top + across, d.footR * 0.28f, Color::Hex(0xFFFFFF), false);
            const Vector3 side = Across(out, footDir, out);
            // Only a shoe whose outer side is turned to the eye gets the accent, for the same
            // reason as the trouser stripe.
            if (p.Faces(Lerp(ank, toe, 0.5f), side))
                p.Cap(Lerp(heel, tip, 0.2f) + side * (d.footR * 1.1f), Lerp(heel, tip, 0.75f) + side * (d.footR * 1.05f),
                      d.footR * 0.3f, Shade(w.shoeAccent, sh), false);
        } else {
            // The foot begins slightly behind the ankle to form a heel.
            p.Cap(ank - footDir * (d.footR * 0.3f), toe, d.footR * 0.85f, skin);
            p.Disc(toe, d.footR * 0.8f, Shade(skin, 1.04f), false);
        }
    }
}

// ---------------------------------------------------------------- torso

void PaintTorso(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>&,
                const FigureLook& look) {
    // The whole torso is one part: hood, hips, bare body, skin details, top, then waistband. The
    // body underneath is painted in full even when dressed, and the top is laid over it.
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    const Vector3 R = k.torsoFrame.right, U = k.torsoFrame.up, Fw = k.torsoFrame.fwd;
    const Vector3 pelvis = k.pelvis, chest = k.chest;
    const Color skin = c.skin;
    p.Begin(Lerp(pelvis, chest, 0.5f), 0.f);

    const TopStyle top = w.top;
    const float tl = TopLoose(top);
    const Color topC = w.topMain;

    // Hood and back of the collar sit behind the body.
    if (top == TopStyle::Hoodie) {
        const Vector3 hood = chest + U * 0.05f - Fw * (d.chestR * 0.7f);
        p.Cap(hood - R * 0.09f, hood + R * 0.09f, 0.085f, Shade(topC, 0.8f));
    }

    // Hips (the bottoms, or underwear).
    const Color bottoms = w.bottom == BottomStyle::None ? c.underwear : w.botMain;
    const Vector3 pr = k.pelvisFrame.right;
    p.Cap(pelvis - pr * (d.hipHalf * 0.9f), pelvis + pr * (d.hipHalf * 0.9f), d.pelvisR, bottoms);

    // Bare body.
    const Vector3 waistA = pelvis + U * 0.07f, waistB = chest - U * 0.15f;
    // Fat pushes the belly forward as well. With a belly radius of 0.15 the offset grows from
    // 0.005 at no fat to 0.0875 at full fat.
    const Vector3 belly = Lerp(pelvis, chest, 0.36f) + Fw * (d.bellyR * 0.55f * d.fat + 0.005f);
    const Vector3 chestC = chest - U * 0.075f;
    // Half length of the sideways chest capsule, before its round ends. Shoulders at 0.2 with
    // chest radius 0.12 give 0.134; the floor keeps it positive on a narrow frame with a deep
    // chest.
    const float chestSpan = std::max(0.01f, d.shoulderHalf - d.chestR * 0.55f);
    p.Cap(waistA, waistB, d.waistR, skin);
    p.Disc(belly, d.bellyR, skin);
    p.Cap(chestC - R * chestSpan, chestC + R * chestSpan, d.chestR, skin);
    const Vector3 bustC = chest - U * 0.1f + Fw * (d.chestR * 0.5f);
    if (d.female) {
        for (float sx : {-1.f, 1.f}) p.Disc(bustC + R * (sx * d.chestR * 0.52f), d.chestR * 0.46f, skin);
    }

    // Definition where skin shows: pecs, abs, a soft belly.
    const bool chestBare = top == TopStyle::None;
    const bool bellyBare = !CoversBelly(top);
    const Vector3 front = Fw;
    if (chestBare && !d.female && p.Faces(chestC, front)) {
        if (d.muscle > 0.2f) {
            for (float sx : {-1.f, 1.f}) {
                const Vector3 pc = chest - U * 0.1f + Fw * (d.chestR * 0.62f) + R * (sx * d.chestR * 0.55f);
                // A darker disc with a smaller, lighter one shifted up and inward leaves a shaded
                // rim on the lower, outer edge of the muscle.
                p.Disc(pc, d.chestR * (0.42f + 0.12f * d.muscle), Shade(skin, 0.9f), false);
                p.Disc(pc + U * 0.02f - R * (sx * 0.01f), d.chestR * (0.3f + 0.1f * d.muscle), Shade(skin, 1.05f),
                       false);
            }
        }
        for (float sx : {-1.f, 1.f})
            p.Disc(chest - U * 0.14f + Fw * (d.chestR * 0.95f) + R * (sx * d.chestR * 0.62f), 0.011f,
                   Shade(skin, 0.7f), false);
    }
    // A female figure whose current skin equals the third tone counts as defined whatever her
    // muscle weight; others need more than 0.45. The fat limit below still applies to both.
    const bool defined = d.muscle > 0.45f || (d.female && look.skin[2] == skin);
    if (bellyBare && p.Faces(belly, front)) {
        const float fr = std::max(d.waistR, d.bellyR * 0.9f);
        if (defined && d.fat < 0.4f) {
            // Heights of three rows as fractions of the way from pelvis to chest, with a pair of
            // marks in each row.
            const float rows[3] = {0.26f, 0.4f, 0.54f};
            for (float t : rows)
                for (float sx : {-1.f, 1.f}) {
                    const Vector3 a = Lerp(pelvis, chest, t) + Fw * (fr * 0.96f) + R * (sx * 0.034f);
                    p.Cap(a - U * 0.018f, a + U * 0.018f, 0.021f, Shade(skin, 0.9f), false);
                    p.Disc(a + U * 0.006f, 0.014f, Shade(skin, 1.06f), false);
                }
        }
        // The crease under the belly starts above 0.45 and the abs stop at 0.4, so the two are
        // never drawn together.
        if (d.fat > 0.45f) {
            p.Cap(belly - U * (d.bellyR * 0.75f) + Fw * (d.bellyR * 0.45f) - R * (d.bellyR * 0.5f),
                  belly - U * (d.bellyR * 0.75f) + Fw * (d.bellyR * 0.45f) + R * (d.bellyR * 0.5f), 0.008f,
                  Shade(skin, 0.78f), false);
        }
        // The navel rides on whichever reaches farther forward, waist or belly, and so moves out
        // as fat grows.
        p.Disc(Lerp(pelvis, chest, 0.3f) + Fw * (std::max(d.waistR, d.bellyR * (0.4f + 0.6f * d.fat)) + 0.004f), 0.009f,
               Shade(skin, 0.68f), false);
    }

    // The top.
    if (top != TopStyle::None) {
        if (top == TopStyle::SportsBra) {
            // The band's radius is 0.82 of the chest's, so skin remains visible above and below
            // it.
            p.Cap(chest - U * 0.11f - R * chestSpan, chest - U * 0.11f + R * chestSpan, d.chestR * 0.82f, topC);
            for (float sx : {-1.f, 1.f}) {
                p.Disc(bustC + R * (sx * d.chestR * 0.52f), d.chestR * 0.5f, topC);
                // Positive sx is the figure's right, which is index 0 in the joint arrays; the
                // strap must pick its shoulder accordingly.
                p.Cap(bustC + R * (sx * d.chestR * 0.5f), k.shoulder[sx > 0 ? 0 : 1] - U * 0.01f, 0.014f,
                      w.topAccent, false);
            }
            p.Cap(chest - U * 0.175f - R * (chestSpan + d.chestR * 0.55f), chest - U * 0.175f + R * (chestSpan + d.chestR * 0.55f),
                  0.02f, w.topAccent, false);
        } else if (top == TopStyle::CropTank) {
            p.Cap(chestC - R * chestSpan, chestC + R * chestSpan, d.chestR + tl, topC);
            p.Cap(chest - U * 0.19f, chest - U * 0.06f, d.waistR + tl, topC);
            if (d.female)
                for (float sx : {-1.f, 1.f}) p.Disc(bustC + R * (sx * d.chestR * 0.52f), d.chestR * 0.5f, topC);
            p.Cap(chest - U * 0.22f - R * (d.waistR * 0.6f), chest - U * 0.22f + R * (d.waistR * 0.6f),
                  d.waistR * 0.55f + tl, w.topAccent, false);
        } else {
            if (CoversHips(top))
                p.Cap(pelvis + U * 0.03f - pr * (d.hipHalf * 0.85f), pelvis + U * 0.03f + pr * (d.hipHalf * 0.85f),
                      d.pelvisR * 0.92f + tl, Shade(topC, 0.96f));
            // Full tops repeat the waist, belly, chest and bust shapes of the bare body with the
            // cloth gap added. A change to one of those shapes has to be made here too, or skin
            // will show through.
            p.Cap(waistA - U * (CoversHips(top) ? 0.02f : 0.f), waistB, d.waistR + tl, topC);
            p.Disc(belly, d.bellyR + tl, topC);
            p.Cap(chestC - R * chestSpan, chestC + R * chestSpan, d.chestR + tl, topC);
            if (d.female)
                for (float sx : {-1.f, 1.f}) p.Disc(bustC + R * (sx * d.chestR * 0.52f), d.chestR * 0.48f + tl, topC);
            // Collar.
            if (p.Faces(chest, Fw + U))
                p.Cap(chest + Fw * (d.neckR * 0.9f) - R * d.neckR, chest + Fw * (d.neckR * 0.9f) + R * d.neckR, 0.016f,
                      top == TopStyle::Tank ? Shade(skin, 0.95f) : w.topAccent, false);
            if (top == TopStyle::Hoodie && p.Faces(belly, Fw)) {
                // The pocket sits 0.003 in front of the cloth at whichever is wider, waist or
                // belly, so it stays on the surface of a heavy figure.
                const Vector3 pc = Lerp(pelvis, chest, 0.26f) + Fw * (std::max(d.waistR, d.bellyR) + tl + 0.003f);
                p.Quad(pc - R * 0.1f - U * 0.05f, pc + R * 0.1f - U * 0.05f, pc + R * 0.075f + U * 0.05f,
                       pc - R * 0.075f + U * 0.05f, Shade(topC, 0.86f));
                for (float sx : {-1.f, 1.f})
                    p.Cap(chest + Fw * (d.chestR + tl) + R * (sx * 0.04f),
                          chest + Fw * (d.chestR + tl) + R * (sx * 0.045f) - U * 0.14f, 0.007f,
                          Color::Hex(0xF5F5F5), false);
            }
            if (top == TopStyle::Tank && p.Faces(chestC, Fw))
                for (float sx : {-1.f, 1.f})
                    p.Cap(chestC + Fw * (d.chestR * 0.6f) + R * (sx * chestSpan * 1.3f),
                          chest + U * 0.02f + R * (sx * d.shoulderHalf * 0.6f), 0.013f, w.topAccent, false);
            // Emblem on the chest.
            const Vector3 ec = chest - U * 0.15f + Fw * (d.chestR + tl + 0.004f);
            if (w.emblem != Emblem::None && p.Faces(ec, Fw)) {
                const Color ea = w.topAccent, ex = w.topExtra;
                switch (w.emblem) {
                case Emblem::Bolt:
                    // Two triangles, each the other turned half round the emblem's centre, meet in
                    // the middle as a zigzag.
                    p.Poly({ec + U * 0.07f + R * 0.02f, ec - R * 0.035f - U * 0.005f, ec + R * 0.005f}, ea);
                    p.Poly({ec - U * 0.07f - R * 0.02f, ec + R * 0.035f + U * 0.005f, ec - R * 0.005f}, ea);
                    break;
                case Emblem::Star:
                    for (int i = 0; i < 5; ++i) {
                        // Tips are 72 degrees apart, starting straight up. The inner corners lie
                        // 0.63 radians, about 36 degrees, to either side, so neighbouring tips
                        // share them, and the disc fills the centre.
                        const float a = kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
                        const Vector3 tip = ec + (R * std::cos(a) + U * std::sin(a)) * 0.065f;
                        const Vector3 l = ec + (R * std::cos(a + 0.63f) + U * std::sin(a + 0.63f)) * 0.026f;
                        const Vector3 r2 = ec + (R * std::cos(a - 0.63f) + U * std::sin(a - 0.63f)) * 0.026f;
                        p.Poly({tip, l, r2}, ea);
                    }
                    p.Disc(ec, 0.027f, ea, false);
                    break;
                case Emblem::Stripe:
                    p.Cap(ec - R * (d.chestR * 1.15f), ec + R * (d.chestR * 1.15f), 0.026f, ea, false);
                    p.Cap(ec - U * 0.05f - R * (d.chestR * 1.1f), ec - U * 0.05f + R * (d.chestR * 1.1f), 0.012f, ex,
                          false);
                    break;
                case Emblem::Ring:
                    p.Disc(ec, 0.06f, ea, false);
                    // The middle disc takes the cloth colour, which makes the larger one look like
                    // an open ring around the dot.
                    p.Disc(ec, 0.04f, topC, false);
                    p.Disc(ec, 0.02f, ex, false);
                    break;
                case Emblem::Chevron:
                    p.Cap(ec - R * 0.07f + U * 0.04f, ec - U * 0.02f, 0.018f, ea, false);
                    p.Cap(ec + R * 0.07f + U * 0.04f, ec - U * 0.02f, 0.018f, ea, false);
                    p.Cap(ec - R * 0.07f - U * 0.01f, ec - U * 0.07f, 0.014f, ex, false);
                    p.Cap(ec + R * 0.07f - U * 0.01f, ec - U * 0.07f, 0.014f, ex, false);
                    break;
                case Emblem::None: break;
                }
            }
        }
    }
    // Waistband of the bottoms where the top does not hide it: a band along the top of the hips.
    if (!CoversBelly(top) && w.bottom != BottomStyle::None) {
        // Raised a little over half a pelvis radius above the pelvis and moved slightly forward,
        // so the band lies on the upper front of the hip shape painted earlier.
        const Vector3 band = pelvis + k.pelvisFrame.up * (d.pelvisR * 0.55f) + k.pelvisFrame.fwd * (d.pelvisR * 0.12f);
        p.Cap(band - pr * (d.hipHalf * 0.95f + d.pelvisR * 0.35f), band + pr * (d.hipHalf * 0.95f + d.pelvisR * 0.35f),
              0.026f, w.botAccent, false);
    }
}

// ---------------------------------------------------------------- arms

void PaintArms(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>& props) {
    // Each arm is a separate part, so one can pass in front of the torso while the other stays
    // behind it.
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    const TopStyle top = w.top;
    // Sleeves hang closer than the body of the top: a hoodie's gap of 0.024 becomes 0.0204 and a
    // tee's 0.01 becomes 0.012.
    const float sl = TopLoose(top) * 0.6f + 0.006f;
    for (int s = 0; s < 2; ++s) {
        const float sh = SideShade(p, k.shoulder[s], k.shoulder[1 - s]);
        const Color skin = Shade(c.skin, sh), cloth = Shade(w.topMain, sh), acc = Shade(w.topAccent, sh);
        const Vector3 sh0 = k.shoulder[s], el = k.elbow[s], ha = k.hand[s];
        const Vector3 upperDir = Normalized(el - sh0);
        // Anchored 0.3 of the way down the forearm, since the forearm and hand are what usually
        // cross the body. The small forward bias settles near ties in the arm's favour, and the
        // last argument asks for its own outline.
        p.Begin(Lerp(el, ha, 0.3f), -0.04f, true);
        const float delt = d.upperArmR * (1.22f + 0.25f * d.muscle);
        p.Disc(sh0, delt, skin);
        p.Cap(sh0, el, d.upperArmR, skin);
        if (d.muscle > 0.3f) {
            // The upper arm bulges toward the inside of the elbow: the forearm's direction with
            // the part along the upper arm removed. A straight arm has no such side, and the
            // torso's forward is used.
            const Vector3 fold = Across(ha - el, upperDir, k.torsoFrame.fwd);
            p.Disc(Lerp(sh0, el, 0.52f) + fold * (d.upperArmR * 0.35f), d.upperArmR * (0.86f + 0.28f * d.muscle),
                   Shade(skin, 1.03f));
        }
        p.Disc(el, d.forearmR * 1.1f, skin, false);
        // The forearm stops short of the hand point, where the hand or glove disc closes the gap.
        p.Cap(el, Lerp(el, ha, 0.88f), d.forearmR, skin);
        if (Sleeved(top)) {
            p.Disc(sh0, delt + sl, cloth);
            p.Cap(sh0, el, d.upperArmR + sl, cloth);
            p.Disc(el, d.forearmR * 1.1f + sl, cloth, false);
            // The sleeve ends at 0.78 of the forearm and the cuff spans 0.7 to 0.8, so the cuff
            // hides the sleeve's edge.
            p.Tube(el, Lerp(el, ha, 0.78f), d.forearmR + sl, cloth);
            p.Tube(Lerp(el, ha, 0.7f), Lerp(el, ha, 0.8f), d.forearmR + sl + 0.004f, acc);
        } else if (ShortSleeved(top)) {
            p.Disc(sh0, delt + sl, cloth);
            // Short sleeves end halfway to the elbow, with the hem band over their last 0.08.
            p.Tube(sh0, Lerp(sh0, el, 0.5f), d.upperArmR + sl + 0.004f, cloth);
            p.Tube(Lerp(sh0, el, 0.42f), Lerp(sh0, el, 0.5f), d.upperArmR + sl + 0.007f, acc);
        }
        // Index 0 is the right hand. If several weights are attached to the same hand, the last
        // one is painted.
        const PropArt* held = nullptr;
        for (const PropArt* pr : props)
            if ((pr->kind == PropKind::Dumbbell || pr->kind == PropKind::Kettlebell) &&
                pr->attach == (s == 0 ? PropAttach::RightHand : PropAttach::LeftHand))
                held = pr;
        // The weight is painted in two passes around the hand: this one goes under the fingers or
        // glove, and the one after the hand goes over them.
        if (held) PaintHeld(p, *held, c, s, false);
        if (w.gloves) {
            const Vector3 up = Normalized(ha - el);
            p.Cap(Lerp(ha, el, 0.02f), Lerp(ha, el, 0.17f), d.forearmR + 0.024f, Shade(w.gloveAccent, sh));
            p.Disc(ha + up * 0.035f, d.handR * 2.05f, Shade(w.gloveMain, sh));
            p.Disc(ha + up * 0.01f + k.torsoFrame.fwd * 0.03f, d.handR * 0.9f, Shade(w.gloveMain, sh * 0.9f), false);
            p.Disc(ha + up * 0.06f + Vector3{0, 0.02f, 0}, d.handR * 0.6f, Shade(w.gloveMain, 1.25f), false);
        } else {
            p.Disc(ha, d.handR, skin);
        }
        if (held) PaintHeld(p, *held, c, s, true);
        // The smart watch sits on the left wrist, clear of a glove's cuff.
        if (w.watch && s == 1) {
            const Vector3 w0 = Lerp(ha, el, 0.26f), w1 = Lerp(ha, el, 0.4f);
            p.Cap(w0, w1, d.forearmR + 0.013f, Shade(w.watchBand, sh));
            // The dial turns around the wrist toward the eye, so the screen can be seen from any
            // side. An eye looking straight along the forearm falls back to the torso's forward.
            const Vector3 face = Across(p.eye() - Lerp(w0, w1, 0.5f), Normalized(el - ha), k.torsoFrame.fwd);
            p.Disc(Lerp(w0, w1, 0.5f) + face * (d.forearmR + 0.01f), 0.026f, Shade(Color::Hex(0x101418), sh), false);
            p.Disc(Lerp(w0, w1, 0.5f) + face * (d.forearmR + 0.014f), 0.018f, w.watchScreen, false);
        }
    }
}

// ---------------------------------------------------------------- head and hair

namespace {

struct HeadFrame {
    Vector3 c, R, U, F;
    float r;
    // A point on the head sphere by angles in degrees: u turns from the front toward the figure's
    // right, v rises toward the crown, and k scales the distance from the centre. (0, 0) is the
    // front of the face, (90, 0) the right side, (0, 90) the crown, and v beyond 90 runs down the
    // back.
    Vector3 At(float u, float v, float k = 1) const {
        const float cu = std::cos(u * kDeg), su = std::sin(u * kDeg), cv = std::cos(v * kDeg), sv = std::sin(v * kDeg);
        return c + (R * (su * cv) + U * sv + F * (cu * cv)) * (r * k);
    }
    Vector3 Normal(float u, float v) const { return (At(u, v) - c).normalized(); }
};

// Lays eleven thick strands from the hairline up to a height of 78 degrees, drawing them together
// there by scaling u to 0.4. The hairline rises toward the sides: a value of 30 is 30 at the front
// and 40 above the ears.
void HairCap(FigurePainter& p, const HeadFrame& h, Color col, float hairline, float back = 1) {
    for (int u = -90; u <= 90; u += 18) {
        const float uf = static_cast<float>(u);
        const float line = hairline + 10 * std::fabs(uf) / 90.f;
        p.Cap(h.At(uf, line, 1.0f), h.At(uf * 0.4f, 78, 1.0f), h.r * 0.2f, col, false);
    }
    (void)back;
}

}  // namespace

// Uses up to two parts: hanging hair, if there is hair, and the head itself. Within the head the
// order follows the view, since the hair at the back must lie under the face from the front and
// over the skull from behind.
void PaintHead(FigurePainter& p, const FigureContext& c, const Worn& w, const FigureLook& look) {
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    HeadFrame h{k.head, k.headFrame.right, k.headFrame.up, k.headFrame.fwd, d.headR * (1 + 0.05f * d.fat)};
    const Vector3 toEye = Normalized(p.eye() - h.c);
    // Cosine between the face's direction and the way to the eye: 1 looking straight at it, 0 in
    // profile, -1 turned away.
    const float facing = Vector3::Dot(h.F, toEye);
    const Color skin = c.skin;
    const Color hairC = w.hairMain, hairS = w.hairShade;
    const int style = w.hairStyle;
    const bool girl = d.female;

    // Hair that hangs behind the head and back: its own part, sorted behind the torso.
    if (w.hair) {
        // Anchored 1.7 head radii behind the head, so it sorts behind head and torso from the
        // front and in front of them when the figure is seen from the back.
        p.Begin(h.c - h.F * (h.r * 1.7f), 0);
        const float swing = 0.02f * Wave(c.time);
        if (girl && style == 0) {  // high ponytail, falling over one shoulder
            const Vector3 base = h.c + h.U * (h.r * 0.78f) - h.F * (h.r * 0.62f);
            const Vector3 mid = h.c + h.U * (h.r * 0.1f) - h.F * (h.r * 1.15f) + h.R * (h.r * 0.55f);
            // Only the tip takes the swing, so the upper part of the ponytail stays fixed to the
            // head.
            const Vector3 tip = h.c - h.U * (h.r * 1.45f) - h.F * (h.r * 0.75f) + h.R * (h.r * 1.05f + swing * 4.f);
            p.Cap(base, mid, h.r * 0.36f, hairC);
            p.Cap(mid, tip, h.r * 0.26f, hairC);
            p.Disc(tip, h.r * 0.17f, hairS, false);
            p.Disc(base, h.r * 0.2f, Color::Hex(0xFF4F8B), false);
        } else if (girl && style == 3) {  // long straight
            const Vector3 a = h.c + h.U * (h.r * 0.2f) - h.F * (h.r * 0.35f);
            const Vector3 b = h.c - h.U * (h.r * 2.6f) - h.F * (h.r * 0.7f);
            p.Cap(a - h.R * (h.r * 0.3f), b - h.R * (h.r * 0.35f), h.r * 0.7f, hairS);
            p.Cap(a + h.R * (h.r * 0.3f), b + h.R * (h.r * 0.35f), h.r * 0.7f, hairS);
        } else if (girl && style == 4) {  // twin braids
            for (float sx : {-1.f, 1.f}) {
                Vector3 at = h.At(sx * 95, 10, 0.95f);
                // Six beads step down from beside the ear, alternating two colours and shrinking
                // from 0.24 to 0.165 head radii. The loop leaves at one step past the last bead,
                // so the hair tie is moved back up by 0.2.
                for (int i = 0; i < 6; ++i) {
                    const Vector3 next = at - h.U * (h.r * 0.36f) + h.R * (sx * h.r * 0.04f) - h.F * (h.r * 0.05f);
                    p.Disc(at, h.r * (0.24f - 0.015f * static_cast<float>(i)), i % 2 ? hairS : hairC);
                    at = next;
                }
                p.Disc(at + h.U * (h.r * 0.2f), h.r * 0.12f, Color::Hex(0x5BC0EB), false);
            }
        }
    }

    p.Begin(h.c, -0.02f);
    // Neck.
    p.Cap(k.neck - k.torsoFrame.up * 0.02f, h.c - h.U * (h.r * 0.5f), d.neckR, Shade(skin, 0.94f));
    // Ears.
    for (float sx : {-1.f, 1.f}) p.Disc(h.At(sx * 92, -4, 0.95f), h.r * 0.22f, Shade(skin, 0.95f));
    // Buns and the back of the hair sit behind the face when the figure looks our way.
    auto backHair = [&] {
        // Called exactly once, before the skull when facing is zero or more and after it when
        // negative. Discs wider than the head then show as a rim from the front and cover the
        // skull from behind.
        if (!w.hair) return;
        if (girl)
            p.Disc(h.c + h.U * (h.r * 0.06f) - h.F * (h.r * 0.18f), h.r * 1.14f, hairC);
        else
            p.Disc(h.c + h.U * (h.r * 0.14f) - h.F * (h.r * 0.1f), h.r * (style == 3 ? 0.6f : 1.05f),
                   style == 3 ? Shade(skin, 0.85f) : hairC);
        if (!girl && style == 4) {
            p.Disc(h.c + h.U * (h.r * 0.95f) - h.F * (h.r * 0.45f), h.r * 0.38f, hairC);
            p.Disc(h.c + h.U * (h.r * 0.72f) - h.F * (h.r * 0.38f), h.r * 0.12f, Color::Hex(0x222222), false);
        }
        if (girl && style == 2) {
            p.Disc(h.c + h.U * (h.r * 1.08f) - h.F * (h.r * 0.1f), h.r * 0.44f, hairC);
            p.Disc(h.c + h.U * (h.r * 0.8f) - h.F * (h.r * 0.05f), h.r * 0.14f, Color::Hex(0xFFC93C), false);
        }
    };
    if (facing >= 0) backHair();
    // Fat chin under the jaw.
    if (d.fat > 0.3f) p.Disc(h.c - h.U * (h.r * 0.62f) + h.F * (h.r * 0.25f), h.r * (0.42f + 0.3f * d.fat), skin);
    p.Disc(h.c, h.r, skin);

    // Face.
    auto shows = [&](float u, float v) { return Vector3::Dot(h.Normal(u, v), toEye) > 0.12f; };
    // The limit lies a little past profile, so features on the near side remain while the check
    // for each spot drops the others.
    if (facing > -0.2f) {
        for (float sx : {-1.f, 1.f}) {
            const float u = sx * 27, v = 4;
            if (!shows(u, v)) continue;
            const float er = h.r * (girl ? 0.23f : 0.21f);
            // White, iris, pupil and glint are stacked in this order, each a little farther out
            // from the head, with the glint shifted up and toward the nose.
            p.Disc(h.At(u, v, 1.0f), er, Color::Hex(0xFFFFFF), false);
            p.Disc(h.At(u * 0.96f, v - 1, 1.01f), er * 0.68f, look.eyes, false);
            p.Disc(h.At(u * 0.96f, v - 1, 1.02f), er * 0.34f, Color::Hex(0x111111), false);
            p.Disc(h.At(u * 0.9f, v + 4, 1.03f), er * 0.2f, Color::Hex(0xFFFFFF), false);
            if (girl) {
                p.Cap(h.At(u * 1.45f, v + 10, 1.0f), h.At(u * 1.7f, v + 15, 1.02f), h.r * 0.022f,
                      Color::Hex(0x1A1A1A), false);
                p.Cap(h.At(u * 1.2f, v + 13, 1.0f), h.At(u * 1.35f, v + 19, 1.02f), h.r * 0.02f, Color::Hex(0x1A1A1A),
                      false);
            }
            // Cheeks: rosy, rounder when the client is heavy.
            if (shows(sx * 34, -16))
                p.Disc(h.At(sx * 34, -16, 1.0f), h.r * (0.12f + 0.06f * d.fat), Color(0.95f, 0.45f, 0.45f, 0.3f),
                       false);
        }
        if (shows(0, -8)) p.Disc(h.At(0, -8, 1.02f), h.r * 0.075f, Shade(skin, 0.88f), false);
        if (shows(0, -30)) {
            const Color lip = look.lips;
            // Two strokes meet at the middle 5 degrees below the corners, which makes a slight
            // smile.
            p.Cap(h.At(-16, -28, 1.0f), h.At(0, -33, 1.0f), h.r * (girl ? 0.045f : 0.035f), lip, false);
            p.Cap(h.At(0, -33, 1.0f), h.At(16, -28, 1.0f), h.r * (girl ? 0.045f : 0.035f), lip, false);
        }
    }

    if (facing < 0) backHair();

    // Hair over the head.
    if (w.hair) {
        if (!girl) {
            switch (style) {
            case 0:  // short crop with a few tufts on top
                HairCap(p, h, hairC, 30);
                // The remainder of a negative odd number is -1, so the tufts are uneven: i = -1
                // sits at 52 degrees, i = 1 at 64 and the even ones at 58.
                for (int i = -2; i <= 2; ++i)
                    p.Disc(h.At(static_cast<float>(i) * 22, 58 + 6 * static_cast<float>(i % 2), 1.04f), h.r * 0.2f,
                           i % 2 ? hairS : hairC, false);
                break;
            case 1:
                HairCap(p, h, hairC, 32);
                for (int i = -2; i <= 2; ++i) {
                    const float u = static_cast<float>(i) * 28;
                    const Vector3 base = h.At(u, 62, 0.98f);
                    // The spike's tip lies at 1.5 head radii while its base sits just inside the
                    // surface, so no gap opens under it.
                    const Vector3 tip = h.At(u * 1.2f, 64, 1.5f);
                    const Vector3 side = h.R * (h.r * 0.16f);
                    p.Poly({base - side, base + side, tip}, hairC);
                }
                break;
            case 2:
                HairCap(p, h, hairC, 34);
                p.Cap(h.At(-40, 46, 1.08f), h.At(24, 60, 1.14f), h.r * 0.3f, hairC, false);
                p.Cap(h.At(-20, 52, 1.16f), h.At(20, 62, 1.2f), h.r * 0.14f, Shade(hairC, 1.2f), false);
                break;
            case 3:
                // Ten discs run from the forehead over the crown, which is passed at 90, and down
                // the back to 150.
                for (int v = 24; v <= 150; v += 14)
                    p.Disc(h.At(0, static_cast<float>(v), 1.06f), h.r * 0.2f, v % 28 ? hairC : hairS, false);
                break;
            default: HairCap(p, h, hairC, 34); break;
            }
        } else {
            switch (style) {
            case 1:  // bob: a straight fringe and sides down to the jaw
                HairCap(p, h, hairC, 26);
                p.Cap(h.At(-50, 30, 1.04f), h.At(50, 30, 1.04f), h.r * 0.2f, hairC, false);
                for (float sx : {-1.f, 1.f})
                    p.Cap(h.At(sx * 78, 24, 1.04f), h.At(sx * 84, -58, 1.06f), h.r * 0.3f, hairC, false);
                break;
            case 2: HairCap(p, h, hairC, 36); break;
            case 3:
                HairCap(p, h, hairC, 30);
                for (float sx : {-1.f, 1.f})
                    p.Cap(h.At(sx * 72, 28, 1.03f), h.At(sx * 82, -70, 1.05f), h.r * 0.22f, hairC, false);
                break;
            // Also serves the ponytail and the braids, whose hanging hair was painted in the
            // earlier part.
            default:  // side-swept fringe
                HairCap(p, h, hairC, 30);
                p.Cap(h.At(-62, 40, 1.05f), h.At(22, 24, 1.08f), h.r * 0.24f, hairC, false);
                p.Cap(h.At(-30, 50, 1.06f), h.At(45, 34, 1.08f), h.r * 0.2f, Shade(hairC, 1.12f), false);
                break;
            }
        }
    }

    // Headband across the forehead, then the brows.
    if (w.headband) {
        // Twelve segments of 16 degrees span 192 degrees: from -95 to 97 across the front, or from
        // 85 to 277 across the back when the figure looks away.
        const float start = facing >= 0 ? -95.f : 85.f;
        for (int i = 0; i < 12; ++i) {
            const float u0 = start + static_cast<float>(i) * 16, u1 = u0 + 16;
            // From the front a segment is dropped only if both its ends are hidden, so the band
            // reaches the edge of the head.
            if (!shows(u0, 38) && !shows(u1, 38) && facing >= 0) continue;
            p.Cap(h.At(u0, 38, 1.04f), h.At(u1, 38, 1.04f), h.r * 0.11f, w.bandMain, false);
            p.Cap(h.At(u0, 38, 1.1f), h.At(u1, 38, 1.1f), h.r * 0.035f, w.bandAccent, false);
        }
    }
    if (facing > -0.1f) {
        // Bold brows bring their own colour; otherwise brows follow the hair, slightly darker, and
        // a bald figure uses the look's colour. They are drawn last so that neither fringe nor
        // headband hides them.
        const Color brow = w.boldBrows ? w.browColor : (w.hair ? Shade(hairC, 0.8f) : look.brows);
        for (float sx : {-1.f, 1.f}) {
            if (!shows(sx * 24, 20)) continue;
            if (w.boldBrows)
                p.Cap(h.At(sx * 8, 19, 1.02f), h.At(sx * 38, 27, 1.02f), h.r * 0.07f, brow, false);
            else
                p.Cap(h.At(sx * 11, 21, 1.01f), h.At(sx * 34, 23, 1.01f), h.r * 0.03f, brow, false);
        }
    }
}

}  // namespace ironpulse::art
