#pragma once
// The house style of the game's icons: a soft drop shadow, a dark outline, a gradient body
// and a light gloss, like the flat-shaded icons of mobile games. Icons are painted in a
// design space 100 units high, y down.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/Picture.h"
#include "engine/Sdf.h"

namespace ironpulse::art {

using eng::Color;
using P2 = eng::Vector2;
using Paint = eng::PicturePaint;
using namespace eng::sdf;

inline Color C(unsigned hex, float a = 1) { return Color::Hex(hex, a); }
inline Paint V(unsigned top, unsigned bottom, float y0, float y1) { return Paint::Vertical(C(top), C(bottom), y0, y1); }
inline Paint S(unsigned hex, float a = 1) { return Paint::Solid(C(hex, a)); }

class Art {
public:
    explicit Art(eng::PictureCanvas& c) : c_(c) {}

    template <class F>
    void Shadow(F f, float grow) {
        const float soft = std::max(1.5f, 3.f * c_.pixelsPerUnit());
        c_.Fill([&](P2 p) { return f(P2{p.x, p.y - 3.f}) - grow; }, S(0x000000, 0.30f), soft);
    }
    template <class F>
    void Outline(F f, float width, unsigned hex) {
        c_.Fill([&](P2 p) { return f(p) - width; }, S(hex));
    }
    template <class F>
    void Body(F f, const Paint& paint) {
        c_.Fill(f, paint);
    }
    template <class F>
    void Styled(F f, const Paint& paint, unsigned outline, float width = 4.f) {
        Outline(f, width, outline);
        Body(f, paint);
    }
    // A light streak for the shine of round and metal things.
    void Gloss(P2 a, P2 b, float r, float alpha = 0.55f) {
        c_.Fill([&](P2 p) { return Segment(p, a, b, r); }, S(0xFFFFFF, alpha));
    }
    void GlossArc(P2 c, float radius, float a0, float a1, float width, float alpha = 0.55f) {
        c_.Fill([&](P2 p) { return Arc(p, c, radius, a0, a1, width); }, S(0xFFFFFF, alpha));
    }
    eng::PictureCanvas& canvas() { return c_; }

private:
    eng::PictureCanvas& c_;
};

constexpr float kDeg = eng::Mathf::Deg2Rad;

// Turns p about c by -deg, so a shape drawn upright appears turned by deg.
inline P2 Turn(P2 p, P2 c, float deg) {
    const float r = -deg * kDeg, cs = std::cos(r), sn = std::sin(r);
    const float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * cs - y * sn, c.y + x * sn + y * cs};
}

inline void RoundBadge(Art& a, unsigned light, unsigned dark, unsigned ink) {
    auto disc = [](P2 p) { return Circle(p, {50, 50}, 41); };
    a.Shadow(disc, 4);
    a.Styled(disc, V(light, dark, 9, 91), ink);
    a.GlossArc({50, 50}, 33, 200 * kDeg, 255 * kDeg, 4.5f, 0.55f);
}

// An icon painter as a picture of the library: `Icon<Coin>()` paints Coin on the canvas.
template <void (*Painter)(Art&)>
void PaintWith(eng::PictureCanvas& c) {
    Art a(c);
    Painter(a);
}
template <void (*Painter)(Art&)>
eng::PictureDef Icon(float aspect = 1) {
    return {aspect, &PaintWith<Painter>};
}

}  // namespace ironpulse::art
