#include "art/character/BodyCage.h"

#include <cmath>
#include <map>

namespace ironpulse::art {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float kPi = eng::Mathf::PI;

// One factor changes the whole ring evenly. The three-value form below lets sides, front and back
// differ, as in S(1.42f, 1.85f, 1.35f), where a fat belly grows mostly forwards.
RingScale S(float all) { return {all, all, all}; }
RingScale S(float sx, float szf, float szb) { return {sx, szf, szb}; }

// Shape factors of one ring: fat, slim, muscular.
std::array<RingScale, kShapeCount> Shapes(RingScale fat, RingScale slim, RingScale muscular) {
    // The array is read by Shape value, so this order has to match that enum; a swap here would
    // still compile and give one shape the radii of another.
    return {fat, slim, muscular};
}

RingDef Ring(Vector3 c, float rx, float rzf, float rzb, Weights w, std::array<RingScale, kShapeCount> shape) {
    return {c, rx, rzf, rzb, w, shape};
}

// A ring between rings i and i + 1 on the smooth curve through their neighbours.
RingDef Between(const std::vector<RingDef>& rings, std::size_t i) {
    const RingDef &a = rings[i == 0 ? 0 : i - 1], &b = rings[i], &c = rings[i + 1],
                  &d = rings[std::min(i + 2, rings.size() - 1)];
    auto mid = [](float pa, float pb, float pc, float pd) { return (-pa + 9 * pb + 9 * pc - pd) / 16; };
    RingDef r = b;
    r.c = Vector3{mid(a.c.x, b.c.x, c.c.x, d.c.x), mid(a.c.y, b.c.y, c.c.y, d.c.y), mid(a.c.z, b.c.z, c.c.z, d.c.z)};
    r.rx = mid(a.rx, b.rx, c.rx, d.rx);
    r.rzf = mid(a.rzf, b.rzf, c.rzf, d.rzf);
    r.rzb = mid(a.rzb, b.rzb, c.rzb, d.rzb);
    r.w = (b.w + c.w) * 0.5f;
    for (std::size_t s = 0; s < r.shape.size(); ++s) {
        const RingScale &sb = b.shape[s], &sc = c.shape[s];
        r.shape[s] = {(sb.sx + sc.sx) / 2, (sb.szf + sc.szf) / 2, (sb.szb + sc.szb) / 2};
    }
    return r;
}

void Refine(PartDef& p, std::size_t from, std::size_t to) {
    std::vector<RingDef> rings;
    std::vector<int> band;
    for (std::size_t i = 0; i < p.rings.size(); ++i) {
        rings.push_back(p.rings[i]);
        band.push_back(p.band[i]);
        if (i >= from && i < to) {
            rings.push_back(Between(p.rings, i));
            band.push_back(p.band[i]);
        }
    }
    p.rings = std::move(rings);
    p.band = std::move(band);
}

std::vector<PartDef> PartsOf(const CharacterRig& r) {
    const bool g = r.girl;
    const float hipY = r.At(Bone::Hips).y, neckY = r.At(Bone::Neck).y, headY = r.At(Bone::Head).y;
    const float q = g ? 0.9f : 1.f;  // limb thickness
    std::vector<PartDef> parts;

    // Torso, crotch to the base of the neck.
    {
        PartDef p{Part::Torso, 16, {}, 0.035f, 0.02f, {0, 0, -1}, r.skin, 2};
        auto W = [](float t) {  // 0 hips .. 1 chest
            return t < 0.5f ? Weights::Mix(Bone::Hips, Bone::Spine, t * 2) : Weights::Mix(Bone::Spine, Bone::Chest, t * 2 - 1);
        };
        const float span = neckY - hipY;
        auto y = [&](float t) { return Vector3{0, hipY + span * t, 0}; };
        if (!g) {
            p.rings = {
                Ring(y(-0.17f), 0.120f, 0.085f, 0.088f, W(0), Shapes(S(1.2f), S(0.88f), S(1.0f))),
                Ring(y(0.0f), 0.150f, 0.100f, 0.102f, W(0), Shapes(S(1.35f, 1.4f, 1.45f), S(0.86f), S(1.02f))),
                Ring(y(0.19f), 0.144f, 0.098f, 0.092f, W(0.35f), Shapes(S(1.42f, 1.85f, 1.35f), S(0.86f), S(0.95f))),
                Ring(y(0.38f), 0.148f, 0.100f, 0.092f, W(0.6f), Shapes(S(1.4f, 1.9f, 1.3f), S(0.86f), S(0.98f, 1.0f, 1.0f))),
                Ring(y(0.57f), 0.160f, 0.110f, 0.095f, W(0.85f), Shapes(S(1.3f, 1.5f, 1.25f), S(0.86f), S(1.1f, 1.2f, 1.06f))),
                Ring(y(0.76f), 0.176f, 0.115f, 0.098f, W(1), Shapes(S(1.2f, 1.18f, 1.2f), S(0.87f), S(1.2f, 1.4f, 1.12f))),
                Ring(y(0.91f), 0.182f, 0.100f, 0.090f, W(1), Shapes(S(1.12f, 1.1f, 1.15f), S(0.88f), S(1.26f, 1.38f, 1.15f))),
                Ring(y(1.03f), 0.105f, 0.075f, 0.072f, W(1), Shapes(S(1.25f, 1.2f, 1.2f), S(0.9f), S(1.35f, 1.2f, 1.2f))),
            };
        } else {
            p.rings = {
                Ring(y(-0.17f), 0.122f, 0.085f, 0.092f, W(0), Shapes(S(1.2f), S(0.88f), S(1.0f))),
                Ring(y(0.0f), 0.165f, 0.098f, 0.112f, W(0), Shapes(S(1.3f, 1.35f, 1.4f), S(0.86f), S(1.02f))),
                Ring(y(0.2f), 0.140f, 0.090f, 0.094f, W(0.35f), Shapes(S(1.38f, 1.8f, 1.35f), S(0.86f), S(0.97f))),
                Ring(y(0.39f), 0.120f, 0.083f, 0.080f, W(0.6f), Shapes(S(1.42f, 1.9f, 1.3f), S(0.86f), S(0.96f, 0.98f, 1.0f))),
                Ring(y(0.58f), 0.128f, 0.092f, 0.084f, W(0.85f), Shapes(S(1.3f, 1.55f, 1.25f), S(0.87f), S(1.06f, 1.05f, 1.06f))),
                Ring(y(0.76f), 0.145f, 0.125f, 0.090f, W(1), Shapes(S(1.2f, 1.2f, 1.2f), S(0.88f), S(1.12f, 1.05f, 1.12f))),
                Ring(y(0.91f), 0.156f, 0.095f, 0.086f, W(1), Shapes(S(1.12f, 1.15f, 1.15f), S(0.89f), S(1.18f, 1.15f, 1.15f))),
                Ring(y(1.03f), 0.095f, 0.068f, 0.066f, W(1), Shapes(S(1.25f, 1.2f, 1.2f), S(0.9f), S(1.25f, 1.15f, 1.15f))),
            };
        }
        parts.push_back(std::move(p));
    }
    // Neck.
    {
        PartDef p{Part::Neck, 8, {}, 0, 0, {0, 0, -1}, r.skin};
        const float nr = g ? 0.043f : 0.05f;
        p.rings = {
            Ring({0, neckY - 0.05f, 0.004f}, nr, nr, nr, Weights::Mix(Bone::Chest, Bone::Neck, 0.5f),
                 Shapes(S(1.45f), S(0.9f), S(1.35f))),
            Ring({0, neckY + 0.04f, 0.006f}, nr * 0.95f, nr * 0.95f, nr * 0.95f, Weights::Of(Bone::Neck),
                 Shapes(S(1.4f), S(0.9f), S(1.3f))),
            Ring({0, headY + 0.07f, 0.01f}, nr * 0.95f, nr * 0.95f, nr * 0.95f, Weights::Mix(Bone::Neck, Bone::Head, 0.7f),
                 Shapes(S(1.3f), S(0.9f), S(1.2f))),
        };
        parts.push_back(std::move(p));
    }
    // Head: big and round, the face slightly flatter than the back.
    {
        PartDef p{Part::Head, 12, {}, 0.0f, 0.03f, {0, 0, -1}, r.skin, 2};
        const float k = g ? 0.97f : 1.f;
        const Weights h = Weights::Of(Bone::Head);
        auto at = [&](float dy, float dz) { return Vector3{0, headY + dy * k, dz}; };
        p.rings = {
            Ring(at(0.0f, -0.015f), 0.07f * k, 0.07f * k, 0.06f * k, h, Shapes(S(1.35f, 1.0f, 1.3f), S(0.95f, 1, 1), S(1.15f, 1, 1))),
            Ring(at(0.05f, 0), 0.128f * k, 0.125f * k, 0.12f * k, h, Shapes(S(1.16f, 1.0f, 1.1f), S(0.95f, 1, 1), S(1.05f, 1, 1))),
            Ring(at(0.12f, 0), 0.152f * k, 0.138f * k, 0.142f * k, h, Shapes(S(1.06f, 1, 1.03f), S(0.97f, 1, 1), S(1.0f))),
            Ring(at(0.20f, 0), 0.160f * k, 0.142f * k, 0.152f * k, h, Shapes(S(1.0f), S(1.0f), S(1.0f))),
            Ring(at(0.28f, 0), 0.157f * k, 0.138f * k, 0.150f * k, h, Shapes(S(1.0f), S(1.0f), S(1.0f))),
            Ring(at(0.35f, 0), 0.137f * k, 0.118f * k, 0.132f * k, h, Shapes(S(1.0f), S(1.0f), S(1.0f))),
            Ring(at(0.41f, 0), 0.085f * k, 0.075f * k, 0.085f * k, h, Shapes(S(1.0f), S(1.0f), S(1.0f))),
        };
        parts.push_back(std::move(p));
    }
    // Arms, shoulder to wrist; hands.
    for (int side = 0; side < 2; ++side) {
        const Bone ua = side ? Bone::UpperArm_R : Bone::UpperArm_L, la = side ? Bone::LowerArm_R : Bone::LowerArm_L,
                   hand = side ? Bone::Hand_R : Bone::Hand_L;
        const Vector3 a = r.At(ua), b = r.At(la), c = r.At(hand);
        PartDef p{side ? Part::ArmR : Part::ArmL, 8, {}, 0.035f, 0.0f, {0, 0, -1}, r.skin};
        auto R = [&](Vector3 at, float rad, Weights w, std::array<RingScale, kShapeCount> sh) {
            return Ring(at, rad * q, rad * q * 1.05f, rad * q, w, sh);
        };
        p.rings = {
            R(a + Vector3{0, 0.025f, 0}, 0.062f, Weights::Of(ua), Shapes(S(1.2f), S(0.86f), S(1.42f))),
            R(Vector3::Lerp(a, b, 0.33f), 0.056f, Weights::Of(ua), Shapes(S(1.28f), S(0.85f), S(1.5f, 1.72f, 1.45f))),
            R(Vector3::Lerp(a, b, 0.7f), 0.050f, Weights::Of(ua), Shapes(S(1.25f), S(0.85f), S(1.42f, 1.62f, 1.36f))),
            R(b, 0.044f, Weights::Mix(ua, la, 0.5f), Shapes(S(1.25f), S(0.86f), S(1.15f))),
            R(Vector3::Lerp(b, c, 0.42f), 0.045f, Weights::Of(la), Shapes(S(1.2f), S(0.86f), S(1.3f))),
            R(c + Vector3{0, 0.012f, 0}, 0.034f, Weights::Mix(la, hand, 0.4f), Shapes(S(1.1f), S(0.9f), S(1.1f))),
        };
        parts.push_back(std::move(p));
    }
    for (int side = 0; side < 2; ++side) {
        const Bone hand = side ? Bone::Hand_R : Bone::Hand_L;
        const Vector3 c = r.At(hand);
        const float out = side ? -1.f : 1.f;
        PartDef p{side ? Part::HandR : Part::HandL, 8, {}, 0.0f, 0.028f, {0, 0, -1}, r.skin};
        const Weights w = Weights::Of(hand);
        p.rings = {
            Ring(c + Vector3{0, 0.012f, 0}, 0.028f * q, 0.034f * q, 0.032f * q, w, Shapes(S(1.12f), S(0.92f), S(1.1f))),
            Ring(c + Vector3{0.004f * out, -0.04f, 0}, 0.029f * q, 0.047f * q, 0.043f * q, w, Shapes(S(1.1f), S(0.95f), S(1.08f))),
            Ring(c + Vector3{0.006f * out, -0.085f, 0}, 0.025f * q, 0.042f * q, 0.038f * q, w, Shapes(S(1.05f), S(0.96f), S(1.04f))),
        };
        parts.push_back(std::move(p));
    }
    // Legs, hip to ankle; feet, heel to toe.
    for (int side = 0; side < 2; ++side) {
        const Bone ul = side ? Bone::UpperLeg_R : Bone::UpperLeg_L, ll = side ? Bone::LowerLeg_R : Bone::LowerLeg_L,
                   foot = side ? Bone::Foot_R : Bone::Foot_L;
        const Vector3 a = r.At(ul), b = r.At(ll), c = r.At(foot);
        PartDef p{side ? Part::LegR : Part::LegL, 8, {}, 0.02f, 0.0f, {0, 0, -1}, r.skin};
        const float t = g ? 1.04f : 1.f;
        p.rings = {
            Ring(a + Vector3{0, 0.03f, 0}, 0.088f * t, 0.088f * t, 0.092f * t, Weights::Of(ul), Shapes(S(1.35f), S(0.86f), S(1.2f))),
            Ring(Vector3::Lerp(a, b, 0.35f), 0.082f * t, 0.084f * t, 0.084f * t, Weights::Of(ul), Shapes(S(1.4f), S(0.86f), S(1.3f))),
            Ring(Vector3::Lerp(a, b, 0.72f), 0.066f * t, 0.068f * t, 0.066f * t, Weights::Of(ul), Shapes(S(1.3f), S(0.87f), S(1.25f))),
            Ring(b + Vector3{0, 0.01f, 0}, 0.054f, 0.056f, 0.054f, Weights::Mix(ul, ll, 0.5f), Shapes(S(1.2f), S(0.88f), S(1.05f))),
            Ring(Vector3::Lerp(b, c, 0.3f), 0.058f, 0.056f, 0.068f, Weights::Of(ll), Shapes(S(1.25f), S(0.87f), S(1.3f))),
            Ring(Vector3::Lerp(b, c, 0.72f), 0.044f, 0.044f, 0.046f, Weights::Of(ll), Shapes(S(1.15f), S(0.9f), S(1.1f))),
            // The ankle sinks into the top of the foot: no gap between shin and foot.
            Ring(c + Vector3{0, -0.022f, 0.004f}, 0.037f, 0.04f, 0.038f, Weights::Mix(ll, foot, 0.6f), Shapes(S(1.05f), S(0.92f), S(1.0f))),
        };
        parts.push_back(std::move(p));
    }
    for (int side = 0; side < 2; ++side) {
        const Bone foot = side ? Bone::Foot_R : Bone::Foot_L;
        const Vector3 c = r.At(foot);
        const float k = g ? 0.93f : 1.f;
        PartDef p{side ? Part::FootR : Part::FootL, 8, {}, 0.016f, 0.02f, {0, 1, 0}, r.skin};
        const Weights w = Weights::Of(foot);
        const auto sh = Shapes(S(1.08f), S(0.95f), S(1.04f));
        // Across the foot: rx is the half width, rzf the height above the ring, rzb below.
        p.rings = {
            Ring(c + Vector3{0, -0.045f, 0.05f * k}, 0.040f * k, 0.040f, 0.042f, w, sh),
            Ring(c + Vector3{0, -0.050f, -0.03f * k}, 0.047f * k, 0.045f, 0.040f, w, sh),
            Ring(c + Vector3{0, -0.060f, -0.105f * k}, 0.046f * k, 0.028f, 0.030f, w, sh),
            Ring(c + Vector3{0, -0.064f, -0.150f * k}, 0.038f * k, 0.018f, 0.025f, w, sh),
        };
        parts.push_back(std::move(p));
    }
    // The fat and muscular stages read best a little stronger than the ring tables alone.
    // The girl's fit body is toned, not bulky: her muscle swells half as much.
    for (PartDef& p : parts) {
        if (p.id == Part::Head || p.id == Part::HandL || p.id == Part::HandR) continue;
        for (RingDef& ring : p.rings) {
            RingScale& f = ring.shape[static_cast<std::size_t>(Shape::Fat)];
            for (float* v : {&f.sx, &f.szf, &f.szb}) *v = 1 + (*v - 1) * 1.3f;
            RingScale& m = ring.shape[static_cast<std::size_t>(Shape::Muscular)];
            const bool arm = p.id == Part::ArmL || p.id == Part::ArmR;
            for (float* v : {&m.sx, &m.szf, &m.szb}) *v = 1 + (*v - 1) * (!g ? 1.6f : arm ? 0.3f : 0.7f);
        }
    }
    if (g) {
        // Her fit hips and waist are narrower than her starting ones; the glutes stay round.
        PartDef& torso = parts.front();
        const float hips[][3] = {{0.9f, 0.95f, 1.0f}, {0.86f, 0.92f, 1.04f}, {0.88f, 0.9f, 0.98f}, {0.92f, 0.92f, 0.96f}};
        for (std::size_t i = 0; i < 4; ++i) {
            RingScale& m = torso.rings[i].shape[static_cast<std::size_t>(Shape::Muscular)];
            m = {hips[i][0], hips[i][1], hips[i][2]};
        }
        for (PartDef& p : parts)
            if (p.id == Part::LegL || p.id == Part::LegR)
                for (std::size_t i = 0; i < 2; ++i) {
                    RingScale& m = p.rings[i].shape[static_cast<std::size_t>(Shape::Muscular)];
                    m = {0.94f, 1.0f, 1.04f};
                }
    }
    for (PartDef& p : parts) {
        p.band.resize(p.rings.size());
        for (std::size_t i = 0; i < p.band.size(); ++i) p.band[i] = static_cast<int>(i);
    }
    // Between the crotch and the collar bones the torso gets a ring between every two: room
    // for the chest, the abdominal plates and the waist to take shape.
    Refine(parts.front(), 1, 6);
    return parts;
}

// ---------------------------------------------------------------- muscle relief
// The muscular shape swells whole rings; the relief on top of it carves the forms a player
// reads a fit body by: the chest plates with the groove between them, the abdominal plates,
// the flanks cut in, deltoids, biceps, triceps, forearms, the fronts of the thighs, the
// teardrop over the knee, calves and glutes. Each is a bump (or groove) over a patch of the
// smooth surface, pushed along the surface's outward direction, in metres at full weight.

float Bell(float x, float c, float w) {  // 1 at c, 0 from |x - c| >= w, smooth between
    const float u = std::fabs(x - c) / w;
    return u >= 1 ? 0.f : 0.5f + 0.5f * std::cos(u * kPi);
}
float Step(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Along the bone from a to b: 0 at a, 1 at b.
float Along(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    return Vector3::Dot(p - a, ab) / Vector3::Dot(ab, ab);
}

float TorsoRelief(const CharacterRig& r, Vector3 p, Vector3 out, float k) {
    const float hipY = r.At(Bone::Hips).y, span = r.At(Bone::Neck).y - hipY;
    const float t = (p.y - hipY) / span, ax = std::fabs(p.x);
    const float front = std::max(0.f, -out.z), back = std::max(0.f, out.z), side = std::fabs(out.x);
    float d = 0;
    // Chest plates: full at the front, a crisp lower edge rising towards the armpits, a groove
    // down the breastbone.
    const float lowEdge = 0.6f + 1.4f * std::max(0.f, ax - 0.06f);
    const float pec = Step(lowEdge - 0.02f, lowEdge + 0.05f, t) * (1 - Step(0.82f, 0.97f, t)) * Bell(ax, 0.075f, 0.1f) *
                      Step(0.004f, 0.03f, ax) * std::pow(front, 0.8f);
    d += 0.024f * pec;
    // Under the chest's edge the body steps back in.
    d -= 0.006f * Bell(t, lowEdge - 0.035f, 0.04f) * Bell(ax, 0.07f, 0.09f) * front;
    // Six abdominal plates: two columns either side of the middle groove, three rows.
    if (t > 0.12f && t < 0.6f && ax < 0.09f) {
        const float col = std::pow(std::sin(kPi * std::min(ax, 0.075f) / 0.075f), 2.f) * Step(0.003f, 0.016f, ax);
        const float u = (t - 0.14f) / (0.58f - 0.14f) * 3;
        const float row = u < 0 || u > 3 ? 0.f : std::pow(std::sin(kPi * u), 2.f);
        d += 0.0085f * std::pow(col, 0.6f) * std::pow(row, 0.6f) * (1 - Step(0.07f, 0.09f, ax)) * front * front;
        d -= 0.004f * (1 - col) * Step(0.14f, 0.2f, t) * (1 - Step(0.54f, 0.6f, t)) * front;
    }
    // Flanks cut in at the waist (the V from the shoulders), lats and the upper back swell.
    d -= 0.012f * Bell(t, 0.28f, 0.22f) * side * side;
    d += 0.016f * Bell(t, 0.66f, 0.18f) * Step(0.3f, 0.8f, side) * (1 - front);
    d += 0.01f * Bell(t, 0.8f, 0.14f) * back * Bell(ax, 0.07f, 0.09f);
    d -= 0.005f * Bell(ax, 0, 0.02f) * back * Step(0.1f, 0.3f, t);  // the spine's groove
    // Glutes, round at the back under the waist.
    d += 0.014f * Bell(t, -0.02f, 0.16f) * Bell(ax, 0.075f, 0.09f) * back;
    return d * k;
}

float ArmRelief(const CharacterRig& r, bool right, Vector3 p, Vector3 out, float k) {
    const Vector3 a = r.At(right ? Bone::UpperArm_R : Bone::UpperArm_L), b = r.At(right ? Bone::LowerArm_R : Bone::LowerArm_L),
                  c = r.At(right ? Bone::Hand_R : Bone::Hand_L);
    const float outward = right ? -out.x : out.x;  // away from the body
    const float front = std::max(0.f, -out.z), back = std::max(0.f, out.z);
    const float t = Along(p, a, b), f = Along(p, b, c);
    float d = 0;
    d += 0.016f * Bell(t, 0.08f, 0.32f) * Step(-0.6f, 0.3f, outward);  // deltoid cap
    d += 0.016f * Bell(t, 0.56f, 0.36f) * std::pow(front, 1.2f);        // biceps
    d += 0.013f * Bell(t, 0.45f, 0.38f) * back * Step(-0.5f, 0.4f, outward);  // triceps
    d -= 0.004f * Bell(t, 0.33f, 0.12f) * Step(0.2f, 0.9f, outward);   // where the deltoid ends
    d += 0.009f * Bell(f, 0.22f, 0.32f) * Step(-0.3f, 0.6f, outward + front);  // forearm
    return d * k;
}

float LegRelief(const CharacterRig& r, bool right, Vector3 p, Vector3 out, float k) {
    const Vector3 a = r.At(right ? Bone::UpperLeg_R : Bone::UpperLeg_L), b = r.At(right ? Bone::LowerLeg_R : Bone::LowerLeg_L),
                  c = r.At(right ? Bone::Foot_R : Bone::Foot_L);
    const float inward = right ? out.x : -out.x;
    const float front = std::max(0.f, -out.z), back = std::max(0.f, out.z);
    const float t = Along(p, a, b), s = Along(p, b, c);
    float d = 0;
    d += 0.015f * Bell(t, 0.45f, 0.45f) * std::pow(front, 0.8f);                 // quads
    d += 0.012f * Bell(t, 0.8f, 0.17f) * Step(-0.2f, 0.6f, inward) * front;      // teardrop over the knee
    d += 0.008f * Bell(t, 0.5f, 0.4f) * back;                                     // hamstrings
    d += 0.018f * Bell(s, 0.27f, 0.25f) * std::pow(back, 0.8f);                  // calves
    d -= 0.004f * Bell(t, 1.0f, 0.08f) * front;                                   // the knee's hollow above the cap
    return d * k;
}

// How much outline a part's surface draws at `p`: none where it runs into the part it joins
// (an arm into the shoulder, a leg into the hip, the neck into head and chest, a wrist into
// the hand), so no dark line marks the join; full everywhere it shows.
float OutlineAt(const CharacterRig& r, Part part, Vector3 p) {
    auto ends = [](float t, float in0, float in1, float out0, float out1) {
        return Step(in0, in1, t) * (1 - Step(out0, out1, t));
    };
    switch (part) {
    case Part::ArmL:
    case Part::ArmR: {
        const bool right = part == Part::ArmR;
        return ends(Along(p, r.At(right ? Bone::UpperArm_R : Bone::UpperArm_L), r.At(right ? Bone::Hand_R : Bone::Hand_L)),
                    0.02f, 0.14f, 0.94f, 1.02f);
    }
    case Part::LegL:
    case Part::LegR: {
        const bool right = part == Part::LegR;
        return ends(Along(p, r.At(right ? Bone::UpperLeg_R : Bone::UpperLeg_L), r.At(right ? Bone::Foot_R : Bone::Foot_L)),
                    -0.02f, 0.08f, 0.93f, 1.0f);
    }
    case Part::Neck: return ends(Along(p, r.At(Bone::Neck) - Vector3{0, 0.05f, 0}, r.At(Bone::Head) + Vector3{0, 0.07f, 0}),
                                 0.05f, 0.35f, 0.6f, 0.95f);
    case Part::HandL:
    case Part::HandR: {
        const Vector3 wrist = r.At(part == Part::HandR ? Bone::Hand_R : Bone::Hand_L);
        return Step(0.01f, 0.04f, wrist.y - p.y);
    }
    case Part::Head: return Step(r.At(Bone::Head).y - 0.01f, r.At(Bone::Head).y + 0.045f, p.y);
    default: return 1;
    }
}

float Relief(const CharacterRig& r, Part part, Vector3 p, Vector3 out) {
    // The girl's fit body is toned: the same forms, shallower.
    const float k = r.girl ? 0.5f : 1.f;
    switch (part) {
    case Part::Torso: return TorsoRelief(r, p, out, r.girl ? 0.6f : 1.f);
    case Part::ArmL: return ArmRelief(r, false, p, out, r.girl ? 0.3f : 1.f);
    case Part::ArmR: return ArmRelief(r, true, p, out, r.girl ? 0.3f : 1.f);
    case Part::LegL: return LegRelief(r, false, p, out, k);
    case Part::LegR: return LegRelief(r, true, p, out, k);
    default: return 0;
    }
}

// Local axes of one ring: axis runs along the part, side is angle 0 and front is angle pi/2.
struct Frame {
    Vector3 axis, side, front;
};

// The axis joins the two neighbouring ring centres, or at either end the ring and its one
// neighbour, so rings tilt smoothly along a bent limb. Removing the axis component from frontRef
// gives front. The part needs at least two rings with distinct centres and a frontRef not parallel
// to the axis, or a zero vector gets normalised.
Frame FrameAt(const PartDef& p, std::size_t r) {
    const auto& rings = p.rings;
    const Vector3 a = rings[r == 0 ? 0 : r - 1].c, b = rings[std::min(r + 1, rings.size() - 1)].c;
    const Vector3 axis = (b - a).normalized();
    const Vector3 front = (p.frontRef - axis * Vector3::Dot(p.frontRef, axis)).normalized();
    return {axis, Vector3::Cross(axis, front).normalized(), front};
}

float Angle(int j, int n) { return 2 * kPi * static_cast<float>(j) / static_cast<float>(n); }

// Grid coordinates of ring vertex j on the border of a (k+1) x (k+1) cap grid.
std::pair<int, int> CapBorder(int j, int k) {
    // Walks the edge of the square in ring order, k steps to a side, so n has to be 4k. With n =
    // 12 and k = 3, j = 4 gives side 1, t 1 and the point (3, 1); j = 7 gives side 2, t 1 and (2,
    // 3).
    const int side = j / k, t = j % k;
    switch (side) {
    case 0: return {t, 0};
    case 1: return {k, t};
    case 2: return {k - t, k};
    default: return {0, k - t};
    }
}

}  // namespace

BodyCage::BodyCage(const CharacterRig& rig) : rig_(&rig) {
    for (PartDef& def : PartsOf(rig)) {
        BuiltPart bp;
        bp.def = std::move(def);
        const int n = bp.def.n, R = static_cast<int>(bp.def.rings.size()), k = n / 4;
        const int interior = (k - 1) * (k - 1);
        bp.topo.vertexCount = n * R + 2 * interior;
        auto ringV = [&](int r, int j) { return r * n + ((j % n) + n) % n; };
        for (int r = 0; r + 1 < R; ++r)
            for (int j = 0; j < n; ++j) {
                bp.topo.quads.push_back({ringV(r, j), ringV(r, j + 1), ringV(r + 1, j + 1), ringV(r + 1, j)});
                bp.quadBand.push_back(bp.def.band[static_cast<std::size_t>(r)]);
                bp.quadAngle.push_back(Angle(j, n) + kPi / static_cast<float>(n));
            }
        for (int cap = 0; cap < 2; ++cap) {
            const int ring = cap ? R - 1 : 0, base = n * R + cap * interior;
            std::map<std::pair<int, int>, int> border;
            for (int j = 0; j < n; ++j) border[CapBorder(j, k)] = ringV(ring, j);
            auto gridV = [&](int i, int j) {
                if (auto it = border.find({i, j}); it != border.end()) return it->second;
                return base + (i - 1) * (k - 1) + (j - 1);
            };
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < k; ++j) {
                    bp.topo.quads.push_back({gridV(i, j), gridV(i + 1, j), gridV(i + 1, j + 1), gridV(i, j + 1)});
                    bp.quadBand.push_back(cap ? bp.def.band.back() : -1);
                    // The angle of a cap quad: where its middle lies round the ring.
                    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(k) - 0.5f,
                                v = (static_cast<float>(j) + 0.5f) / static_cast<float>(k) - 0.5f;
                    bp.quadAngle.push_back(std::atan2(v, u));
                }
        }
        // Wind every quad outwards (by its own ring centre), then subdivide.
        std::vector<Vector3> pos;
        std::vector<ShapeDeltas> deltas;
        std::vector<Weights> weights;
        Cage(bp, {}, pos, deltas, weights);
        for (std::size_t f = 0; f < bp.topo.quads.size(); ++f) {
            auto& qd = bp.topo.quads[f];
            // Which ring band (or cap) the quad lies on, counted over every ring.
            const int band = static_cast<int>(f) < n * (R - 1) ? static_cast<int>(f) / n
                             : static_cast<int>(f) < n * (R - 1) + k * k ? -1 : R - 1;
            // Caps may be flat: their inside is a little way back along the part.
            const Vector3 inside =
                band < 0 ? bp.def.rings.front().c + FrameAt(bp.def, 0).axis * 0.03f
                : band >= R - 1 ? bp.def.rings.back().c - FrameAt(bp.def, static_cast<std::size_t>(R - 1)).axis * 0.03f
                                : (bp.def.rings[static_cast<std::size_t>(band)].c +
                                   bp.def.rings[static_cast<std::size_t>(band + 1)].c) * 0.5f;
            const Vector3 p0 = pos[static_cast<std::size_t>(qd[0])], p1 = pos[static_cast<std::size_t>(qd[1])],
                          p2 = pos[static_cast<std::size_t>(qd[2])], p3 = pos[static_cast<std::size_t>(qd[3])];
            const Vector3 nrm = Vector3::Cross(p2 - p0, p3 - p1);
            if (Vector3::Dot(nrm, (p0 + p1 + p2 + p3) / 4.f - inside) < 0) std::swap(qd[1], qd[3]);
        }
        bp.sub = CatmullClark(bp.topo, bp.def.levels);
        std::vector<Vector3> scaled, pushed;
        Cage(bp, {2, 0}, scaled, deltas, weights);
        Cage(bp, {1, 1}, pushed, deltas, weights);
        Cage(bp, {}, pos, deltas, weights);
        std::vector<Vector3> along(pos.size()), out(pos.size()), origin(pos.size());
        for (std::size_t v = 0; v < pos.size(); ++v) {
            along[v] = scaled[v] - pos[v];
            out[v] = pushed[v] - pos[v];
            origin[v] = pos[v] - along[v];
        }
        bp.base = bp.sub.stencil.Apply(origin);
        bp.alongScale = bp.sub.stencil.Apply(along);
        bp.alongAdd = bp.sub.stencil.Apply(out);
        bp.deltas = bp.sub.stencil.Apply(deltas);
        bp.weights = bp.sub.stencil.Apply(weights);
        for (std::size_t v = 0; v < bp.base.size(); ++v) {
            const Vector3 out = bp.alongAdd[v].normalized();
            bp.relief.push_back(out * Relief(rig, bp.def.id, bp.base[v] + bp.alongScale[v], out));
            bp.outline.push_back(OutlineAt(rig, bp.def.id, bp.base[v] + bp.alongScale[v]));
            bp.deltas[v][static_cast<std::size_t>(Shape::Muscular)] += bp.relief.back();
        }
        parts_.push_back(std::move(bp));
    }
}

// Overwrites the three arrays with one part's control points at one offset. Rings come first,
// because the cap interiors are blended from them.
void BodyCage::Cage(const BuiltPart& part, ShellOffset off, std::vector<Vector3>& pos, std::vector<ShapeDeltas>& deltas,
                    std::vector<Weights>& weights) const {
    const PartDef& d = part.def;
    const int n = d.n, R = static_cast<int>(d.rings.size()), k = n / 4;
    pos.assign(static_cast<std::size_t>(part.topo.vertexCount), Vector3{});
    deltas.assign(pos.size(), ShapeDeltas{});
    weights.assign(pos.size(), Weights{});
    auto place = [&](const RingDef& ring, const Frame& fr, float th, const RingScale& s, Vector3 dir0) {
        const float c = std::cos(th), sn = std::sin(th);
        // Two half ellipses share one width: the front depth applies where the sine is positive,
        // the back depth elsewhere. At the sides the sine is 0, so the halves meet without a step.
        const Vector3 radial = fr.side * (c * ring.rx * s.sx) + fr.front * (sn > 0 ? sn * ring.rzf * s.szf : sn * ring.rzb * s.szb);
        return ring.c + radial * off.scale + dir0 * off.add;
    };
    for (int r = 0; r < R; ++r) {
        const RingDef& ring = d.rings[static_cast<std::size_t>(r)];
        const Frame fr = FrameAt(d, static_cast<std::size_t>(r));
        for (int j = 0; j < n; ++j) {
            const float th = Angle(j, n);
            const std::size_t v = static_cast<std::size_t>(r * n + j);
            const Vector3 base0 = place(ring, fr, th, {}, {});
            // The push direction comes from the unshaped ring and is reused for the shaped ones,
            // so the add term cancels in the subtraction and ring deltas depend on scale alone.
            // The offset's scale must not be 0, or there is no direction to normalise.
            const Vector3 dir0 = (base0 - ring.c).normalized();
            pos[v] = place(ring, fr, th, {}, dir0);
            for (int s = 0; s < kShapeCount; ++s)
                deltas[v][static_cast<std::size_t>(s)] =
                    place(ring, fr, th, ring.shape[static_cast<std::size_t>(s)], dir0) - pos[v];
            weights[v] = ring.w;
        }
    }
    // Cap interiors: a Coons patch over the border ring, domed outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const int ring = cap ? R - 1 : 0, base = n * R + cap * (k - 1) * (k - 1);
        const Frame fr = FrameAt(d, static_cast<std::size_t>(ring));
        const Vector3 capDir = cap ? fr.axis : -fr.axis;
        const float dome = cap ? d.domeEnd : d.domeStart;
        std::map<std::pair<int, int>, int> border;
        for (int j = 0; j < n; ++j) border[CapBorder(j, k)] = ring * n + j;
        auto B = [&](int i, int j) { return static_cast<std::size_t>(border.at({i, j})); };
        for (int i = 1; i < k; ++i)
            for (int j = 1; j < k; ++j) {
                const float u = static_cast<float>(i) / static_cast<float>(k), v = static_cast<float>(j) / static_cast<float>(k);
                // Blends opposite rims in both directions and takes off the corners, which were
                // counted twice. With k = 2 the middle point is half the sum of the four edge
                // midpoints less a quarter of the sum of the corners; the factors add up to 1.
                auto coons = [&](auto get) {
                    return get(B(i, 0)) * (1 - v) + get(B(i, k)) * v + get(B(0, j)) * (1 - u) + get(B(k, j)) * u -
                           (get(B(0, 0)) * ((1 - u) * (1 - v)) + get(B(k, 0)) * (u * (1 - v)) + get(B(0, k)) * ((1 - u) * v) +
                            get(B(k, k)) * (u * v));
                };
                const std::size_t o = static_cast<std::size_t>(base + (i - 1) * (k - 1) + (j - 1));
                // 0 at the middle and 1 on the rim, so the dome fades out where it meets the ring.
                // With k = 3 the inner points have rho = 1/3 and get 8/9 of the height, about
                // 0.031 of the torso's 0.035.
                const float rho = 2 * std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
                pos[o] = coons([&](std::size_t x) { return pos[x]; }) + capDir * (dome * (1 - rho * rho) + off.add);
                deltas[o] = coons([&](std::size_t x) { return deltas[x]; });
                weights[o] = d.rings[static_cast<std::size_t>(ring)].w;
            }
    }
}

std::vector<int> BodyCage::AddSurface(MeshBuilder& out, Part p, ShellOffset off, const QuadFilter& keep,
                                      const QuadColor& color) const {
    const BuiltPart& part = this->part(p);
    const std::size_t n = part.base.size();
    // A shell lies over the muscles' relief, not in every groove: the further out it stands
    // the less of the relief it takes (never so little that a bump would come through).
    const float relief = std::clamp(off.add / 0.04f, 0.f, 1.f);
    std::vector<int> added(n, -1), source;
    // Where quads of another colour meet, the vertex gets a copy per colour: hard edges.
    std::vector<std::vector<std::pair<Color, int>>> copies(n);
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (std::size_t f = 0; f < part.sub.cage.quads.size(); ++f) {
        const int parent = part.sub.parentQuad[f];
        const int band = part.quadBand[static_cast<std::size_t>(parent)];
        const float angle = part.quadAngle[static_cast<std::size_t>(parent)];
        if (keep && !keep(band, angle)) continue;
        const Color quadColor = color ? color(band, angle) : part.def.color;
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const auto s = static_cast<std::size_t>(part.sub.cage.quads[f][static_cast<std::size_t>(k)]);
            // The colour's alpha carries the outline's width: smooth over the surface, so the
            // copies of a vertex at a colour edge all agree.
            const Color c{quadColor.r, quadColor.g, quadColor.b, part.outline[s]};
            int& a = added[s];
            if (a < 0) {
                ShapeDeltas d = part.deltas[s];
                d[static_cast<std::size_t>(Shape::Muscular)] -= part.relief[s] * relief;
                a = out.AddVertex(part.base[s] + part.alongScale[s] * off.scale + part.alongAdd[s] * off.add, c,
                                  part.weights[s], d * off.scale);
                source.push_back(static_cast<int>(s));
                copies[s].emplace_back(c, a);
            }
            v[k] = -1;
            for (const auto& [cc, idx] : copies[s])
                if (same(cc, c)) v[k] = idx;
            if (v[k] < 0) {
                v[k] = out.AddColorCopy(a, c);
                source.push_back(static_cast<int>(s));
                copies[s].emplace_back(c, v[k]);
            }
        }
        out.AddTriangleAsIs(v[0], v[1], v[2]);
        out.AddTriangleAsIs(v[0], v[2], v[3]);
    }
    return source;
}

// The plain body is scale 1 and add 0, which leaves base plus alongScale.
void BodyCage::Surface(Part p, std::vector<Vector3>& positions, std::vector<ShapeDeltas>* deltas) const {
    const BuiltPart& part = this->part(p);
    positions.resize(part.base.size());
    for (std::size_t s = 0; s < positions.size(); ++s) positions[s] = part.base[s] + part.alongScale[s];
    if (deltas) *deltas = part.deltas;
}

}  // namespace ironpulse::art
