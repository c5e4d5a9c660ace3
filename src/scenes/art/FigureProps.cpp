/*
 * Turns prop settings and the posed skeleton into capsules, discs, boxes and quads queued on a
 * FigurePainter; nothing reaches the draw list until the caller flushes that painter. Free props,
 * furniture and effects open their own parts, with a small bias where they must sort just behind
 * or in front of the body. Held weights open none, so the caller must already have a part begun
 * for the arm. Free props and effects follow the joints, while furniture takes its place from its
 * own transform and the figure's. A prop kind that a painter does not handle adds no shapes.
 */
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "scenes/art/CharacterFigureArt.h"
#include "scenes/art/FigurePainter.h"
#include "scenes/art/PropArt.h"

namespace ironpulse::art {

namespace {

constexpr float kPi = eng::Mathf::PI;
const Color kSteel = Color::Hex(0xB9C2CC);
const Color kSteelDark = Color::Hex(0x6C7580);
const Color kRubber = Color::Hex(0x24272E);

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }

// A weight plate: a short fat cylinder along `axis` from `at`.
void PlateAt(FigurePainter& p, Vector3 at, Vector3 axis, float r, float th, Color c) {
    // `axis` must be a unit vector, since `th` is multiplied straight onto it. The plate grows
    // from `at` along `axis`, so callers pass the outward direction.
    p.Cap(at, at + axis * th, r, c);
    // Picks the flat side the eye can see. If `axis` points towards the eye that is the far end of
    // the thickness, otherwise the side at `at`; the extra 0.002 keeps the hub discs just clear of
    // the plate.
    const Vector3 face = p.Faces(at, axis) ? at + axis * (th + 0.002f) : at - axis * 0.002f;
    p.Disc(face, r * 0.7f, Shade(c, 0.82f), false);
    p.Disc(face, r * 0.22f, kSteel, false);
}

// Where a prop rests on the body: a point and the outward direction there.
bool BodySpot(const PropArt& prop, const FigureContext& c, Vector3& at, Vector3& out) {
    // Returns false for attach points not listed here and leaves `at` and `out` untouched, so
    // callers must test the result before using either. Most spots are pushed out by the body's
    // own radius, so they follow the build of the figure.
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    const Vector3 U = k.torsoFrame.up, F = k.torsoFrame.fwd;
    switch (prop.attach) {
    case PropAttach::Chest: at = k.chest - U * 0.12f + F * (d.chestR + 0.03f); out = F; return true;
    case PropAttach::Belly: at = Lerp(k.pelvis, k.chest, 0.4f) + F * (d.bellyR + 0.03f); out = F; return true;
    case PropAttach::Hips: at = k.pelvis + k.pelvisFrame.fwd * (d.pelvisR + 0.02f); out = k.pelvisFrame.fwd; return true;
    case PropAttach::Back: at = Lerp(k.pelvis, k.chest, 0.55f) - F * (d.chestR + 0.03f); out = F * -1.f; return true;
    case PropAttach::Lap:
        // A little past halfway from the hips to the knees, then raised by the thigh radius along
        // world up rather than a body axis, so the prop lies on top of the legs even when the
        // torso leans.
        at = Lerp((k.hip[0] + k.hip[1]) * 0.5f, (k.knee[0] + k.knee[1]) * 0.5f, 0.55f) + Vector3{0, d.thighR + 0.02f, 0};
        out = {0, 1, 0};
        return true;
    case PropAttach::Belt: at = k.pelvis - k.pelvisFrame.up * 0.3f + F * 0.06f; out = F; return true;
    case PropAttach::HandsMid: at = (k.hand[0] + k.hand[1]) * 0.5f; out = F; return true;
    case PropAttach::FeetMid: at = (k.ankle[0] + k.ankle[1]) * 0.5f; out = F; return true;
    default: return false;
    }
}

}  // namespace

// Made for two calls around the drawing of the hand. With `nearHalf` false it adds the handle and
// the plate farther from the eye, with true only the nearer plate, so a hand added in between
// appears to grip the handle.
void PaintHeld(FigurePainter& p, const PropArt& prop, const FigureContext& c, int side, bool nearHalf) {
    const Skeleton& k = c.k;
    const BodyDims& d = c.d;
    const Vector3 hand = k.hand[side];
    const Frame& hf = k.handFrame[side];
    if (prop.kind == PropKind::Dumbbell) {
        // A hammer grip turns the handle along the hand's forward axis instead of across it.
        const Vector3 axis = prop.hammer ? hf.fwd : hf.right;
        // Half the handle length, starting from the hand radius so the plates clear the fist. At
        // size 1 it is handR + 0.047, with plates of radius 0.064 and thickness 0.032.
        const float len = d.handR + 0.035f + 0.012f * prop.size;
        const float r = 0.04f + 0.024f * prop.size, th = 0.018f + 0.014f * prop.size;
        const Vector3 e0 = hand + axis * len, e1 = hand - axis * len;
        // Both calls make this same comparison, so with an unchanged eye and pose each end is
        // drawn exactly once. On a tie e1 counts as the far end.
        const bool e0Far = p.Dist(e0) > p.Dist(e1);
        if (!nearHalf) {
            p.Cap(e0, e1, 0.014f, kSteelDark);
            const Vector3 far = e0Far ? e0 : e1;
            // The sign flips with the chosen end, so the plate's thickness always extends away
            // from the hand.
            PlateAt(p, far, e0Far ? axis : axis * -1.f, r, th, prop.color);
        } else {
            const Vector3 nearE = e0Far ? e1 : e0;
            PlateAt(p, nearE, e0Far ? axis * -1.f : axis, r, th, prop.color);
        }
        return;
    }
    // A kettlebell hangs below the hand and is drawn whole in the first call; the second call adds
    // nothing.
    if (prop.kind == PropKind::Kettlebell && !nearHalf) {
        // Mostly world down, with some tilt from the hand. Even with the hand's up axis pointing
        // straight down the sum is -0.7 + 0.3 = -0.4, still downwards, so the normalizing below
        // never meets a zero vector.
        Vector3 down = Vector3{0, -1, 0} * 0.7f - hf.up * 0.3f;
        down = down.normalized();
        const float r = 0.06f + 0.03f * prop.size;
        // The ball's top stays 0.05 from the hand at any size: at size 1 the radius is 0.09 and
        // the centre lies 0.14 away.
        const Vector3 ball = hand + down * (r + 0.05f);
        p.Cap(hand + hf.right * 0.04f, ball + hf.right * (r * 0.5f), 0.012f, kRubber);
        p.Cap(hand - hf.right * 0.04f, ball - hf.right * (r * 0.5f), 0.012f, kRubber);
        p.Disc(ball, r, prop.color);
        p.Disc(ball + Vector3{0, r * 0.35f, 0} + (p.eye() - ball).normalized() * 0.01f, r * 0.35f,
               Shade(prop.color, 1.3f), false);
    }
}

void PaintFreeProp(FigurePainter& p, const PropArt& prop, const CharacterFigureArt& fig, const FigureContext& c) {
    const Skeleton& k = c.k;
    switch (prop.kind) {
    case PropKind::Barbell: {
        Vector3 centre, axis;
        if (prop.attach == PropAttach::Shoulders) {
            centre = k.chest - k.torsoFrame.fwd * (c.d.chestR * 0.95f) + k.torsoFrame.up * 0.03f;
            axis = k.torsoFrame.right;
        } else {
            centre = (k.hand[0] + k.hand[1]) * 0.5f;
            const Vector3 span = k.hand[0] - k.hand[1];
            // Hands closer than 0.05 give no dependable direction, so the bar falls back to the
            // torso's right axis. Which way the span points does not matter, because the bar is
            // symmetric.
            axis = span.magnitude() > 0.05f ? span.normalized() : k.torsoFrame.right;
        }
        const float r = 0.1f + 0.06f * prop.size, th = 0.03f + 0.012f * prop.size;
        p.Begin(centre, 0.035f);
        p.Cap(centre - axis * 0.78f, centre + axis * 0.78f, 0.014f, kSteel);
        for (float sx : {-1.f, 1.f}) {
            const Vector3 dir = axis * sx;
            const Vector3 at = centre + dir * 0.52f;
            // Each loaded end is a part of its own, so in a side view one set of plates can sort
            // behind the body and the other in front of it.
            p.Begin(at, 0.01f);
            p.Cap(at - dir * 0.02f, at - dir * 0.005f, 0.03f, kSteelDark);
            PlateAt(p, at, dir, r, th, prop.color);
            // Heavy bars get a second, smaller plate outside the first. At size 2 the first is
            // 0.054 thick, the second starts 0.058 further out and ends at about 0.62 from the
            // centre, inside the bar's 0.78.
            if (prop.size > 1.5f) PlateAt(p, at + dir * (th + 0.004f), dir, r * 0.75f, th * 0.8f, prop.accent);
        }
        break;
    }
    case PropKind::Plate: {
        Vector3 at, out;
        if (!BodySpot(prop, c, at, out)) break;
        if (prop.attach == PropAttach::Belt) {
            p.Begin(at, -0.01f);
            // A thin strap from the front of the pelvis down to the plate, which hangs clear of
            // the body.
            p.Cap(k.pelvis + k.pelvisFrame.fwd * 0.08f, at, 0.006f, kSteelDark, false);
            PlateAt(p, at - out * 0.015f, out, 0.09f + 0.05f * prop.size, 0.025f + 0.01f * prop.size, prop.color);
            break;
        }
        p.Begin(at, -0.02f);
        // Moves the plate back towards the body by 0.02. On the chest, where the spot is chestR +
        // 0.03, its inner face ends up 0.01 outside the chest radius.
        PlateAt(p, at - out * 0.02f, out, 0.09f + 0.05f * prop.size, 0.022f + 0.01f * prop.size, prop.color);
        break;
    }
    case PropKind::Band: {
        // `anchor` is in the figure's space, and both hands pull on the same point.
        const Vector3 anchor = fig.ToWorld(prop.anchor);
        for (int s = 0; s < 2; ++s) {
            p.Begin(Lerp(k.hand[s], anchor, 0.4f), 0.02f);
            p.Cap(k.hand[s], anchor, 0.007f + 0.004f * prop.size, prop.color, false);
            p.Cap(k.hand[s] - k.handFrame[s].right * 0.05f, k.hand[s] + k.handFrame[s].right * 0.05f, 0.016f, kRubber);
        }
        break;
    }
    case PropKind::Rope: {
        const Vector3 anchor = fig.ToWorld(prop.anchor);
        for (int s = 0; s < 2; ++s) {
            const Vector3 a = k.hand[s];
            const Vector3 b = anchor + fig.ToWorldDir({kSide[s], 0, 0}) * 0.12f;
            p.Begin(Lerp(a, b, 0.5f), 0.02f);
            Vector3 prev = a;
            const int n = 16;
            for (int i = 1; i <= n; ++i) {
                const float t = static_cast<float>(i) / n;
                // The swing fades to zero at the far end, so the rope whips at the hands and lies
                // still at the anchor.
                const float amp = 0.12f * (1 - t) * (0.6f + 0.4f * std::fabs(Wave(c.time * 2 + 0.5f * s)));
                Vector3 q = Lerp(a, b, t);
                // The height is blended towards 0.03 a second time, so the rope drops faster than
                // a straight line: from a hand at 1.0 to an anchor at 0, halfway gives 0.265
                // before the wave. Three waves run along the rope and travel four cycles per unit
                // of time, a whole number, so this term meets itself when time loops.
                q.y = std::max(0.03f, q.y * (1 - t) + 0.03f * t + amp * std::sin((t * 3 - c.time * 4) * 2 * kPi));
                p.Cap(prev, q, 0.016f + 0.006f * prop.size, i % 4 < 2 ? prop.color : Shade(prop.color, 0.85f), false);
                prev = q;
            }
        }
        break;
    }
    case PropKind::Sled: {
        // The same slope as the rails of the leg press frame; change both together or the foot
        // plate leaves its rails.
        const Vector3 dir = fig.ToWorldDir(Vector3{0, 0.55f, 0.83f}.normalized());
        const Vector3 at = (k.ankle[0] + k.ankle[1]) * 0.5f + dir * 0.06f;
        const Vector3 side = fig.ToWorldDir({1, 0, 0});
        p.Begin(at, 0.04f);
        p.Cap(at, at + dir * 0.04f, 0.24f, Color::Hex(0x3B4049));
        for (float sx : {-1.f, 1.f}) {
            const Vector3 horn = at + dir * 0.1f + side * (sx * 0.3f);
            p.Cap(at + side * (sx * 0.2f) + dir * 0.1f, horn, 0.02f, kSteel);
            PlateAt(p, horn - side * (sx * 0.02f), side * sx, 0.11f + 0.05f * prop.size, 0.03f + 0.01f * prop.size,
                    prop.color);
        }
        break;
    }
    default: break;
    }
}

void PaintFurniture(FigurePainter& p, const PropArt& prop, const CharacterFigureArt& fig, const FigureContext&) {
    const eng::Transform& t = prop.gameObject()->transform;
    // Only position and yaw are read from the prop's transform; pitch, roll and scale have no
    // effect. The prop must sit on a game object.
    const Vector3 offset = t.localPosition;
    const float yaw = t.localEulerAngles.y;
    // Points are turned, shifted and then taken to world space; directions go through `A`, which
    // leaves out the shift.
    auto P = [&](Vector3 q) { return fig.ToWorld(RotY(q, yaw) + offset); };
    auto A = [&](Vector3 v) { return fig.ToWorldDir(RotY(v, yaw)); };
    const Frame axes{A({1, 0, 0}), A({0, 1, 0}), A({0, 0, 1})};
    auto box = [&](Vector3 c, Vector3 half, Color top, Color side) {
        p.Begin(P(c), 0);
        p.Box(P(c), axes, half, top, side);
    };
    switch (prop.kind) {
    case PropKind::Mat:
        box({0, 0.012f, -0.1f}, {0.38f, 0.012f, 0.98f}, prop.color, Shade(prop.color, 0.7f));
        // Opens no new part, so the stripe stays with the mat. Its height of 0.026 is just above
        // the mat's top at 0.024.
        p.Quad(P({-0.3f, 0.026f, 0.72f}), P({0.3f, 0.026f, 0.72f}), P({0.3f, 0.026f, 0.78f}), P({-0.3f, 0.026f, 0.78f}),
               prop.accent);
        break;
    case PropKind::Bench:
        box({0, 0.2f, -0.62f}, {0.035f, 0.2f, 0.035f}, kSteel, kSteelDark);
        box({0, 0.2f, 0.36f}, {0.035f, 0.2f, 0.035f}, kSteel, kSteelDark);
        box({0, 0.02f, -0.62f}, {0.22f, 0.02f, 0.05f}, kSteel, kSteelDark);
        box({0, 0.02f, 0.36f}, {0.22f, 0.02f, 0.05f}, kSteel, kSteelDark);
        // The centre is lowered by the pad's half thickness so that its top lies exactly at
        // kBenchTop. The box and the step below do the same by using half their height as both
        // centre and half size.
        box({0, kBenchTop - 0.045f, -0.14f}, {0.16f, 0.045f, 0.64f}, prop.color, prop.accent);
        break;
    case PropKind::Box:
        box({0, kBoxTop * 0.5f, 0.64f}, {0.3f, kBoxTop * 0.5f, 0.26f}, Shade(prop.color, 1.15f), prop.color);
        break;
    case PropKind::Step:
        box({0, kStepTop * 0.5f, 0.37f}, {0.34f, kStepTop * 0.5f, 0.16f}, prop.accent, prop.color);
        break;
    case PropKind::PullBar:
        for (float sx : {-1.f, 1.f}) {
            p.Begin(P({sx * 0.82f, 1.2f, 0.05f}), 0);
            p.Cap(P({sx * 0.82f, 0.03f, 0.05f}), P({sx * 0.82f, kPullBarHeight + 0.1f, 0.05f}), 0.035f, prop.color);
            box({sx * 0.82f, 0.025f, 0.05f}, {0.06f, 0.025f, 0.36f}, kSteel, kSteelDark);
        }
        // The bias sorts the bar slightly farther than its true distance, so hands gripping it are
        // painted over it.
        p.Begin(P({0, kPullBarHeight, 0.05f}), 0.05f);
        p.Cap(P({-0.86f, kPullBarHeight, 0.05f}), P({0.86f, kPullBarHeight, 0.05f}), 0.022f, kSteel);
        break;
    case PropKind::LegPressFrame: {
        box({0, 0.18f, 0.25f}, {0.12f, 0.18f, 0.62f}, kSteelDark, Shade(kSteelDark, 0.8f));
        box({0, 0.4f, 0.02f}, {0.21f, 0.04f, 0.2f}, prop.color, prop.accent);
        // These two axes must stay perpendicular, as they shape the tilted backrest: 0.53 * 0.85 -
        // 0.85 * 0.53 = 0.
        const Vector3 up = Vector3{0, 0.53f, -0.85f};
        const Vector3 fwd = Vector3{0, 0.85f, 0.53f};
        const Frame back{A({1, 0, 0}), A(up), A(fwd)};
        const Vector3 bc = Vector3{0, 0.5f, -0.33f};
        p.Begin(P(bc), 0.02f);
        p.Box(P(bc), back, {0.22f, 0.34f, 0.04f}, prop.color, prop.accent);
        const Vector3 sled = Vector3{0, 0.55f, 0.83f}.normalized();
        for (float sx : {-1.f, 1.f}) {
            p.Begin(P({sx * 0.3f, 0.8f, 0.45f}), 0.03f);
            p.Cap(P({sx * 0.3f, 0.42f, 0.22f}), P(Vector3{sx * 0.3f, 0.42f, 0.22f} + sled * 1.0f), 0.022f, kSteel);
        }
        break;
    }
    case PropKind::Post: {
        // The anchor goes through `P`, so the prop's own offset and yaw apply to the post too,
        // whereas a band converts its anchor with the figure's transform alone.
        const Vector3 a = prop.anchor;
        p.Begin(P({a.x, 0.6f, a.z}), 0);
        p.Cap(P({a.x, 0.03f, a.z}), P({a.x, a.y + 0.2f, a.z}), 0.045f, prop.color);
        p.Disc(P({a.x, a.y, a.z}), 0.06f, prop.accent);
        box({a.x, 0.02f, a.z}, {0.18f, 0.02f, 0.18f}, kSteel, kSteelDark);
        break;
    }
    default: break;
    }
}

void PaintEffect(FigurePainter& p, const PropArt& prop, const FigureContext& c) {
    const Skeleton& k = c.k;
    const float time = c.time;
    switch (prop.kind) {
    case PropKind::Sweat: {
        p.Begin(k.head, -0.2f);
        for (int i = 0; i < 5; ++i) {
            // The five drops are spaced a fifth of a cycle apart: at time 0 their phases are 0,
            // 0.2, 0.4, 0.6 and 0.8. Each falls from 0.1 above the head centre to 0.2 below it,
            // and its alpha reaches zero at the end, which hides the jump back.
            const float t = Frac(time * 1.5f + static_cast<float>(i) * 0.2f);
            const float sx = i % 2 ? 1.f : -1.f;
            const Vector3 at = k.head + k.headFrame.right * (sx * (c.d.headR + 0.04f + 0.05f * t)) +
                               k.headFrame.up * (0.1f - 0.3f * t) + k.headFrame.fwd * 0.03f;
            p.Disc(at, 0.02f * (1 - 0.4f * t), Color(0.55f, 0.85f, 1.f, 0.9f * (1 - t)), false);
        }
        break;
    }
    case PropKind::Dust: {
        const Vector3 feet = (k.ankle[0] + k.ankle[1]) * 0.5f;
        const float t = Frac(time * 2);
        p.Begin(feet, -0.2f);
        for (int i = 0; i < 10; ++i) {
            // Ten puffs on a flattened ring that widens from 0.18 to 0.53 in x and from 0.12 to
            // 0.37 in z. It lies along the world axes, so turning the figure does not turn it.
            const float a = static_cast<float>(i) / 10.f * 2 * kPi;
            const Vector3 at{feet.x + std::cos(a) * (0.18f + 0.35f * t), 0.04f + 0.05f * t,
                             feet.z + std::sin(a) * (0.12f + 0.25f * t)};
            p.Disc(at, 0.05f * (1 - 0.6f * t), Color(0.92f, 0.9f, 0.86f, 0.55f * (1 - t)), false);
        }
        break;
    }
    case PropKind::Swoosh: {
        for (int s = 0; s < 2; ++s) {
            const Vector3 h = k.hand[s];
            p.Begin(h, -0.2f);
            for (int i = 0; i < 3; ++i) {
                // Three dashes stacked above the hand at 0.06, 0.11 and 0.16, leaning outwards and
                // fading with height through alpha 0.55, 0.4 and 0.25.
                const float o = 0.06f + 0.05f * static_cast<float>(i);
                p.Cap(h + Vector3{0, o, 0} + k.torsoFrame.right * (kSide[s] * 0.05f),
                      h + Vector3{0, o + 0.08f, 0} + k.torsoFrame.right * (kSide[s] * 0.12f), 0.008f,
                      Color(1, 1, 1, 0.55f - 0.15f * static_cast<float>(i)), false);
            }
        }
        break;
    }
    default: break;
    }
    (void)prop;
}

}  // namespace ironpulse::art
