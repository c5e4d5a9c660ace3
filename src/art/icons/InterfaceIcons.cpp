/*
 * Paints the interface's icons from signed distance functions and registers each painter under its
 * sprite name. A painter describes its shapes as lambdas that are negative inside, joins them for
 * one shadow and one outline, and then fills the parts from back to front, with gloss near the
 * end. Later fills cover earlier ones, so the order of the calls is part of each picture.
 * Coordinates lie in a square of 100 units with y down, and the library receives function pointers
 * that paint on whatever canvas they are given.
 */
#include "art/icons/GameIcons.h"

#include <cmath>
#include <iterator>

#include "art/icons/IconStyle.h"

namespace ironpulse::art {

namespace {

// The rim's gradient runs from light to dark and the inner disc's from dark to light, which makes
// the middle look pressed in.
void Coin(Art& a) {
    auto disc = [](P2 p) { return Circle(p, {50, 50}, 42); };
    a.Shadow(disc, 4);
    a.Styled(disc, V(0xFFE680, 0xF29A12, 10, 92), 0x7A4306);
    auto inner = [](P2 p) { return Circle(p, {50, 50}, 29); };
    a.Body([](P2 p) { return Ring(p, {50, 50}, 30.5f, 3.5f); }, S(0xC2700A));
    // Painted after the ring so that it covers the ring's inner edge.
    a.Body(inner, V(0xF4A522, 0xFFD54A, 20, 80));
    // Taking 1.5 from the distance grows the star by that much and rounds its points; the same
    // step is used on many shapes below.
    auto star = [](P2 p) { return Star(p, {50, 52}, 19, 8.5f) - 1.5f; };
    a.Outline(star, 2.5f, 0xB8660A);
    a.Body(star, V(0xFFF6C4, 0xFFC62E, 32, 70));
    a.GlossArc({50, 50}, 36, 200 * kDeg, 255 * kDeg, 4.5f, 0.75f);
}

void Diamond(Art& a) {
    const P2 outline[] = {{12, 37}, {29, 15}, {71, 15}, {88, 37}, {50, 88}};
    // The body is grown by 1 unit while the facets are not, so a thin rim of the body's gradient
    // stays visible round them.
    auto gem = [&](P2 p) { return Polygon(p, outline) - 1.f; };
    a.Shadow(gem, 4);
    a.Outline(gem, 4, 0x0B3F82);
    a.Body(gem, V(0x8FEAFF, 0x1E7FE6, 15, 88));
    // The facets share their corners with each other and with the outline, so together they tile
    // it. A corner that is moved has to be moved in every list that names it.
    const P2 table[] = {{29, 15}, {71, 15}, {62, 37}, {38, 37}};
    const P2 leftCrown[] = {{12, 37}, {29, 15}, {38, 37}};
    const P2 rightCrown[] = {{71, 15}, {88, 37}, {62, 37}};
    const P2 leftPav[] = {{12, 37}, {38, 37}, {50, 88}};
    const P2 midPav[] = {{38, 37}, {62, 37}, {50, 88}};
    const P2 rightPav[] = {{62, 37}, {88, 37}, {50, 88}};
    a.Body([&](P2 p) { return Polygon(p, table); }, V(0xE4FDFF, 0xA6F0FF, 15, 37));
    a.Body([&](P2 p) { return Polygon(p, leftCrown); }, S(0x9DE9FF));
    a.Body([&](P2 p) { return Polygon(p, rightCrown); }, S(0x57C3FA));
    // The lower facets get darker from left to right, which puts the light on the left, as the
    // glosses do.
    a.Body([&](P2 p) { return Polygon(p, leftPav); }, V(0x63CFFF, 0x2B8FEA, 37, 88));
    a.Body([&](P2 p) { return Polygon(p, midPav); }, V(0x45B5F7, 0x1F76D9, 37, 88));
    a.Body([&](P2 p) { return Polygon(p, rightPav); }, V(0x2A8FEA, 0x1460C4, 37, 88));
    // A sparkle on the table.
    a.Body([](P2 p) { return Star(p, {36, 25}, 8, 2, 4); }, S(0xFFFFFF, 0.95f));
}

// Eight teeth are joined to a disc and the hole is cut from the result.
void Gear(Art& a) {
    auto gear = [](P2 p) {
        float d = Circle(p, {50, 50}, 30);
        for (int i = 0; i < 8; ++i) {
            const float ang = static_cast<float>(i) * 45.f;
            const float rad = ang * kDeg;
            // Each tooth is centred 36 from the middle and reaches from 28 to 44, so its foot is
            // sunk in the disc of radius 30. Box takes its angle in degrees, while cos and sin
            // need radians, hence both variables.
            d = Union(d, Box(p, {50 + std::cos(rad) * 36, 50 + std::sin(rad) * 36}, 8, 7, 2.5f, ang));
        }
        // The outline grows the whole shape by 4, which also narrows the hole: a dark band runs
        // from radius 12 in to 8.
        return Subtract(d, Circle(p, {50, 50}, 12));
    };
    a.Shadow(gear, 4);
    a.Styled(gear, V(0xF4F7FB, 0x98A6BA, 8, 92), 0x273447);
    a.Body([](P2 p) { return Ring(p, {50, 50}, 21, 3.5f); }, S(0x7F8DA3, 0.8f));
    a.GlossArc({50, 50}, 26, 205 * kDeg, 250 * kDeg, 3.5f, 0.8f);
}

void Bag(Art& a) {
    // Angles grow clockwise on screen because y points down, so 180 to 360 degrees is the upper
    // half of the circle.
    auto handle = [](P2 p) { return Arc(p, {50, 36}, 16, 180 * kDeg, 360 * kDeg, 6); };
    const P2 body[] = {{27, 43}, {73, 43}, {79, 83}, {21, 83}};
    auto bag = [&](P2 p) { return Polygon(p, body) - 6.f; };
    // One shadow for the union: two half-transparent shadows would show a darker patch where they
    // overlap.
    a.Shadow([&](P2 p) { return Union(bag(p), handle(p)); }, 4);
    a.Outline(handle, 4, 0x6E1020);
    a.Body(handle, V(0xFFD3D8, 0xE88794, 18, 40));
    // Painted after the handle. The bag's top is at 43 - 6 = 37 and its outline reaches 33, which
    // hides the handle's ends at y = 36.
    a.Styled(bag, V(0xFF7C88, 0xD92840, 37, 89), 0x6E1020);
    a.Body([](P2 p) { return Box(p, {50, 42}, 29, 4, 3); }, S(0xB81F35, 0.9f));
    a.Body([](P2 p) { return Circle(p, {36, 48}, 3); }, S(0x6E1020));
    a.Body([](P2 p) { return Circle(p, {64, 48}, 3); }, S(0x6E1020));
    auto star = [](P2 p) { return Star(p, {50, 66}, 13, 5.8f) - 1.f; };
    a.Outline(star, 2.5f, 0x8A4A00);
    a.Body(star, V(0xFFF3A8, 0xFFB300, 53, 80));
    a.Gloss({27, 52}, {25, 74}, 2.8f, 0.45f);
}

void Stats(Art& a) {
    struct Bar { float x, top; unsigned light, dark; };
    const Bar bars[] = {{27, 56, 0x6FD3FF, 0x0A86D0}, {50, 38, 0x8BE28B, 0x2E8B3A}, {73, 18, 0xFFC266, 0xEB6A00}};
    auto all = [&](P2 p) {
        float d = Segment(p, {12, 86}, {88, 86}, 3.5f);
        // All bars stand on y = 84, so centre and half height both follow from the top: a top of
        // 38 gives a centre of 61 and a half height of 23.
        for (const Bar& b : bars) d = Union(d, Box(p, {b.x, (b.top + 84) * 0.5f}, 9, (84 - b.top) * 0.5f, 4));
        return d;
    };
    a.Shadow(all, 3.5f);
    // Outlining the union puts no dark line between the bars and the base.
    a.Outline(all, 3.5f, 0x1C2838);
    for (const Bar& b : bars) {
        a.Body([&](P2 p) { return Box(p, {b.x, (b.top + 84) * 0.5f}, 9, (84 - b.top) * 0.5f, 4); },
               V(b.light, b.dark, b.top, 84));
        a.Gloss({b.x - 4.5f, b.top + 6}, {b.x - 4.5f, 78}, 1.6f, 0.5f);
    }
    // The base comes last, to cover the rounded feet of the bars; it spans y = 82.5 to 89.5.
    a.Body([](P2 p) { return Segment(p, {12, 86}, {88, 86}, 3.5f); }, S(0x3A4A60));
}

void Trophy(Art& a) {
    auto handles = [](P2 p) {
        // The left handle passes through 180 degrees and the right one through 0. The right one is
        // written as -90 to 90 so that its start stays below its end.
        return Union(Arc(p, {27, 35}, 12, 90 * kDeg, 270 * kDeg, 5.5f), Arc(p, {73, 35}, 12, -90 * kDeg, 90 * kDeg, 5.5f));
    };
    // 16 - p.y is negative below y = 16, so the intersection cuts the circle to a bowl with a flat
    // top, from y = 16 down to 54.
    auto cup = [](P2 p) { return Intersect(Circle(p, {50, 24}, 30), 16 - p.y); };
    auto stem = [](P2 p) { return Box(p, {50, 64}, 5, 9, 1); };
    auto base = [](P2 p) { return Union(Box(p, {50, 77}, 17, 6, 3), Box(p, {50, 87}, 23, 5, 2.5f)); };
    auto all = [&](P2 p) { return Union(Union(handles(p), cup(p)), Union(stem(p), base(p))); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x6B3F05);
    // Handles and cup share one gradient over the full height, so their colours agree where they
    // meet.
    const Paint gold = V(0xFFEB8A, 0xF0A010, 14, 92);
    a.Body(handles, gold);
    a.Body(stem, V(0xE9A420, 0xC77F08, 55, 73));
    a.Body(base, V(0xFFD55A, 0xD98A0A, 70, 92));
    // Painted after the handles, whose ends at x = 27 and 73 lie inside the bowl and are hidden by
    // it.
    a.Body(cup, gold);
    auto star = [](P2 p) { return Star(p, {50, 33}, 11, 4.8f) - 1.f; };
    a.Body(star, S(0xFFF7CF));
    a.Gloss({32, 22}, {37, 42}, 2.8f, 0.55f);
    a.Body([](P2 p) { return Box(p, {50, 87}, 16, 1.2f, 1); }, S(0xFFF0B0, 0.6f));
}

void Glove(Art& a) {
    // The smooth union fills the notch between the two shapes, so the fist has no crease there.
    auto fist = [](P2 p) { return SmoothUnion(Circle(p, {55, 38}, 27), Box(p, {52, 56}, 25, 17, 14), 6); };
    auto thumb = [](P2 p) { return Segment(p, {26, 58}, {35, 40}, 10); };
    auto cuff = [](P2 p) { return Box(p, {50, 81}, 21, 11, 5); };
    auto all = [&](P2 p) { return Union(Union(fist(p), thumb(p)), cuff(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x4F0912);
    const Paint red = V(0xFF7070, 0xC3142A, 10, 74);
    a.Body(fist, red);
    // A second, thinner outline drawn over the fist separates the thumb from it; the first one
    // runs only round the whole glove.
    a.Outline(thumb, 2.5f, 0x4F0912);
    a.Body(thumb, V(0xFF6464, 0xC81E30, 30, 70));
    a.Body(cuff, V(0xFFFFFF, 0xC9D0DA, 70, 92));
    a.Body([](P2 p) { return Box(p, {50, 79}, 21, 2.6f); }, S(0xD81E34));
    a.GlossArc({55, 38}, 19, 200 * kDeg, 265 * kDeg, 5, 0.6f);
}

void Drop(Art& a) {
    const P2 tip[] = {{50, 8}, {27, 56}, {73, 56}};
    // The triangle's lower corners, at x = 27 and 73 on y = 56, lie just inside the circle, which
    // spans about 24.7 to 75.3 there. The smooth union rounds the join of the sides.
    auto drop = [&](P2 p) { return SmoothUnion(Circle(p, {50, 62}, 26), Polygon(p, tip), 5); };
    a.Shadow(drop, 4);
    a.Styled(drop, V(0x9BE1FF, 0x1569D8, 10, 90), 0x083878);
    a.Gloss({38, 57}, {41, 72}, 4.2f, 0.7f);
    a.Body([](P2 p) { return Circle(p, {43, 46}, 2.8f); }, S(0xFFFFFF, 0.7f));
}

void Bolt(Art& a) {
    // The points follow the edge in order. The outline is concave, so this relies on Polygon
    // handling more than convex shapes, as the arrow does.
    const P2 pts[] = {{61, 7}, {24, 55}, {47, 55}, {37, 93}, {79, 40}, {55, 40}, {68, 7}};
    auto bolt = [&](P2 p) { return Polygon(p, pts) - 1.f; };
    a.Shadow(bolt, 4);
    a.Styled(bolt, V(0xFFF6A0, 0xFFA000, 7, 93), 0x6E4100);
    const P2 shine[] = {{60, 13}, {34, 50}, {40, 50}, {64, 13}};
    a.Body([&](P2 p) { return Polygon(p, shine); }, S(0xFFFFFF, 0.55f));
}

void Sun(Art& a) {
    auto rays = [](P2 p) {
        // A start larger than the distances to the rays, so the first Union replaces it.
        float d = 1e9f;
        for (int i = 0; i < 8; ++i) {
            // The half step of 22.5 degrees keeps the rays off the axes.
            const float r = (static_cast<float>(i) * 45.f + 22.5f) * kDeg;
            // With its round ends a ray spans 27 to 46 from the middle, and 3.5 of outline brings
            // it to 49.5, just inside the square.
            d = Union(d, Segment(p, {50 + std::cos(r) * 32, 50 + std::sin(r) * 32}, {50 + std::cos(r) * 41, 50 + std::sin(r) * 41}, 5));
        }
        return d;
    };
    auto body = [](P2 p) { return Circle(p, {50, 50}, 25); };
    a.Shadow([&](P2 p) { return Union(rays(p), body(p)); }, 4);
    a.Styled(rays, V(0xFFC04D, 0xFF8A00, 5, 95), 0x7A3A00, 3.5f);
    // The body's outline reaches 29 and covers the inner ends of the rays, so it has to be painted
    // after them.
    a.Styled(body, V(0xFFEE8A, 0xFF9A0A, 25, 75), 0x7A3A00);
    a.GlossArc({50, 50}, 17, 200 * kDeg, 260 * kDeg, 4.5f, 0.7f);
}

void Arrow(Art& a) {
    // The arrow is mirrored about x = 50; a change to a point on one side needs its twin on the
    // other.
    const P2 pts[] = {{50, 9}, {86, 46}, {64, 46}, {64, 89}, {36, 89}, {36, 46}, {14, 46}};
    auto arrow = [&](P2 p) { return Polygon(p, pts) - 1.5f; };
    a.Shadow(arrow, 4);
    a.Styled(arrow, V(0x9CF36E, 0x22A046, 9, 89), 0x0E4A1C);
    const P2 shine[] = {{50, 16}, {76, 42}, {70, 42}, {50, 22}};
    a.Body([&](P2 p) { return Polygon(p, shine); }, S(0xFFFFFF, 0.5f));
    a.Gloss({42, 52}, {42, 82}, 2.4f, 0.4f);
}

void Lock(Art& a) {
    auto shackle = [](P2 p) {
        float d = Arc(p, {50, 38}, 16, 180 * kDeg, 360 * kDeg, 8);
        // The legs continue the arc from its two ends at (34, 38) and (66, 38). A radius of 4
        // matches the arc's width of 8.
        d = Union(d, Segment(p, {34, 38}, {34, 50}, 4));
        return Union(d, Segment(p, {66, 38}, {66, 50}, 4));
    };
    auto body = [](P2 p) { return Box(p, {50, 67}, 28, 22, 7); };
    a.Shadow([&](P2 p) { return Union(shackle(p), body(p)); }, 4);
    a.Styled(shackle, V(0xEEF2F7, 0x8896AA, 18, 50), 0x263243);
    // The body starts at y = 45 and covers the lower ends of the legs, which stop at 50.
    a.Styled(body, V(0xFFDB5C, 0xEE9400, 45, 89), 0x5E3A00);
    auto hole = [](P2 p) { return Union(Circle(p, {50, 62}, 6.5f), Box(p, {50, 72}, 3, 8, 1.5f)); };
    a.Body(hole, S(0x5A3300));
    a.Gloss({28, 53}, {28, 80}, 2.4f, 0.5f);
}

void Hand(Art& a) {
    auto finger = [](P2 p) { return Segment(p, {42, 16}, {42, 52}, 8.5f); };
    auto palm = [](P2 p) { return Box(p, {54, 64}, 21, 19, 12); };
    auto knuckles = [](P2 p) {
        return Union(Union(Circle(p, {57, 49}, 8.5f), Circle(p, {70, 52}, 8)), Circle(p, {75, 62}, 7));
    };
    auto thumb = [](P2 p) { return Segment(p, {27, 55}, {38, 69}, 7.5f); };
    auto cuff = [](P2 p) { return Box(p, {56, 88}, 19, 7, 3); };
    auto hand = [&](P2 p) { return Union(Union(Union(finger(p), palm(p)), Union(knuckles(p), thumb(p))), cuff(p)); };
    a.Shadow(hand, 4);
    a.Outline(hand, 4, 0x18212E);
    const Paint glove = V(0xFFFFFF, 0xD5DCE6, 10, 84);
    // Finger, palm, knuckles and thumb are filled as one shape, which leaves no seams; the creases
    // below then draw the fingers apart.
    a.Body([&](P2 p) { return Union(Union(finger(p), palm(p)), Union(knuckles(p), thumb(p))); }, glove);
    // Creases between the folded fingers and along the thumb.
    a.Body([](P2 p) { return Segment(p, {63, 46}, {63, 56}, 1.4f); }, S(0x18212E, 0.75f));
    a.Body([](P2 p) { return Segment(p, {72, 58}, {76, 57}, 1.4f); }, S(0x18212E, 0.75f));
    a.Body([](P2 p) { return Segment(p, {34, 60}, {42, 70}, 1.4f); }, S(0x18212E, 0.5f));
    // Filled after the glove, as it overlaps the lower edge of the palm.
    a.Body(cuff, V(0x6EB8FF, 0x2A6FD6, 80, 95));
    a.Gloss({38.5f, 20}, {38.5f, 42}, 2.2f, 0.9f);
}

void Close(Art& a) {
    RoundBadge(a, 0xFF7A7A, 0xD9262F, 0x5E0B10);
    auto cross = [](P2 p) { return Union(Segment(p, {35, 35}, {65, 65}, 6.5f), Segment(p, {65, 35}, {35, 65}, 6.5f)); };
    // Sampling 2 units higher moves the drawn shape 2 units down, which gives the cross a small
    // hard shadow on the badge. Play, Check and User do the same.
    a.Body([&](P2 p) { return cross(P2{p.x, p.y - 2}); }, S(0x5E0B10, 0.45f));
    a.Body(cross, S(0xFFFFFF));
}

void Play(Art& a) {
    RoundBadge(a, 0x86E57E, 0x24963E, 0x0C461A);
    // The triangle lies to the right of the middle by its bounds, but its centroid is at x = (42 +
    // 42 + 70) / 3 = 51.3, close to the badge's centre.
    const P2 tri[] = {{42, 33}, {42, 67}, {70, 50}};
    auto play = [&](P2 p) { return Polygon(p, tri) - 3.5f; };
    a.Body([&](P2 p) { return play(P2{p.x, p.y - 2}); }, S(0x0C461A, 0.45f));
    a.Body(play, S(0xFFFFFF));
}

// The painter cannot be called Star, as that name would hide the distance function it calls.
void StarIcon(Art& a) {
    auto star = [](P2 p) { return Star(p, {50, 54}, 43, 20) - 3.f; };
    a.Shadow(star, 4);
    // The top point is at 54 - 43 - 3 = 8, where the gradient begins.
    a.Styled(star, V(0xFFF08A, 0xFFA800, 8, 92), 0x6E4100);
    auto inner = [](P2 p) { return Star(p, {50, 54}, 24, 11) - 1.f; };
    a.Body(inner, S(0xFFFFFF, 0.28f));
    a.Gloss({35, 33}, {42, 24}, 2.6f, 0.7f);
}

void Check(Art& a) {
    RoundBadge(a, 0x86E57E, 0x24963E, 0x0C461A);
    // Both strokes end at (44, 64) with the same radius, so the corner is round and has no gap.
    auto tick = [](P2 p) { return Union(Segment(p, {31, 51}, {44, 64}, 6.5f), Segment(p, {44, 64}, {70, 37}, 6.5f)); };
    a.Body([&](P2 p) { return tick(P2{p.x, p.y - 2}); }, S(0x0C461A, 0.45f));
    a.Body(tick, S(0xFFFFFF));
}

void Logo(Art& a) {
    // A badge with a dumbbell over a heartbeat line.
    auto badge = [](P2 p) { return Circle(p, {50, 50}, 45); };
    a.Shadow(badge, 3);
    a.Styled(badge, V(0x323A72, 0x121531, 5, 95), 0x070916, 3);
    a.Body([](P2 p) { return Ring(p, {50, 50}, 40, 4); }, V(0xFFB057, 0xFF5A2B, 10, 90));

    const P2 pulse[] = {{14, 68}, {33, 68}, {39, 58}, {46, 82}, {54, 50}, {60, 74}, {64, 68}, {86, 68}};
    // The radius is a parameter because the line is drawn twice, as a wide glow and as a thin
    // core.
    auto line = [&](P2 p, float r) {
        float d = 1e9f;
        // Eight points give seven strokes, so the loop stops one short of the last point.
        for (std::size_t i = 0; i + 1 < std::size(pulse); ++i) d = Union(d, Segment(p, pulse[i], pulse[i + 1], r));
        // Clips the line at radius 38, the inner edge of the coloured ring. The end points, about
        // 40 from the middle, lie outside and are cut off there.
        return Intersect(d, Circle(p, {50, 50}, 38));
    };
    // The last argument is a softness in pixels: 3 units at the canvas's scale, but at least 2 so
    // that small icons keep a blurred glow.
    a.canvas().Fill([&](P2 p) { return line(p, 4.5f); }, S(0xFF6A2B, 0.35f), std::max(2.f, 3.f * a.canvas().pixelsPerUnit()));
    a.Body([&](P2 p) { return line(p, 2.6f); }, V(0xFFD07A, 0xFF4A3A, 50, 82));

    auto bar = [](P2 p) { return Segment(p, {24, 40}, {76, 40}, 3.5f); };
    auto plates = [](P2 p) {
        float d = Union(Box(p, {27, 40}, 5, 16, 2.5f), Box(p, {73, 40}, 5, 16, 2.5f));
        return Union(d, Union(Box(p, {35.5f, 40}, 3.5f, 11, 2), Box(p, {64.5f, 40}, 3.5f, 11, 2)));
    };
    auto bell = [&](P2 p) { return Union(bar(p), plates(p)); };
    // The dumbbell is painted after the pulse, and its dark outline keeps the two apart where they
    // cross.
    a.Outline(bell, 2.5f, 0x070916);
    a.Body(bar, V(0xE9EDF3, 0x9AA5B5, 36, 44));
    a.Body(plates, V(0xFFFFFF, 0x8E9AAE, 24, 56));
    a.Gloss({25, 28}, {25, 50}, 1.2f, 0.8f);
    a.Gloss({71, 28}, {71, 50}, 1.2f, 0.8f);
}

void Video(Art& a) {
    auto body = [](P2 p) { return Box(p, {42, 52}, 30, 22, 8); };
    const P2 lens[] = {{70, 44}, {92, 32}, {92, 72}, {70, 60}};
    auto snout = [&](P2 p) { return Polygon(p, lens) - 2.f; };
    auto all = [&](P2 p) { return Union(body(p), snout(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x2A0E4F);
    // The snout reaches left to x = 68 and the body right to 72, so the body, painted second,
    // hides the joint.
    a.Body(snout, V(0xC084FC, 0x7E22CE, 30, 74));
    a.Body(body, V(0xB66DFF, 0x6D28D9, 30, 74));
    const P2 tri[] = {{35, 41}, {35, 63}, {53, 52}};
    a.Body([&](P2 p) { return Polygon(p, tri) - 2.f; }, S(0xFFFFFF));
    a.Gloss({19, 40}, {19, 64}, 2, 0.45f);
}

void User(Art& a) {
    RoundBadge(a, 0x6AB8FF, 0x2563EB, 0x0B2A66);
    auto person = [](P2 p) {
        // The shoulders' box reaches down to y = 91; the circle of radius 36 cuts it to a curve
        // that stays 5 units inside the badge.
        return Union(Circle(p, {50, 38}, 12), Intersect(Box(p, {50, 74}, 23, 17, 14), Circle(p, {50, 50}, 36)));
    };
    a.Body([&](P2 p) { return person(P2{p.x, p.y - 2}); }, S(0x0B2A66, 0.4f));
    a.Body(person, S(0xFFFFFF));
}

void CirclePic(Art& a) {
    // Half a pixel in design units. Pulling the rim in by this much leaves room for its smooth
    // edge inside the picture: at 2 pixels a unit it is 0.25.
    const float edge = 0.5f / a.canvas().pixelsPerUnit();
    a.Body([&](P2 p) { return Circle(p, {50, 50}, 50 - edge); }, S(0xFFFFFF));
}

void RingPic(Art& a) {
    const float edge = 0.5f / a.canvas().pixelsPerUnit();
    // A radius of 43 leaves 7 units to the side of the square, half of the band's 14, so the outer
    // rim matches that of CirclePic.
    a.Body([&](P2 p) { return Ring(p, {50, 50}, 43 - edge, 14); }, S(0xFFFFFF));
}

void GlowPic(Art& a) {
    // No inset is needed here, as the paint has faded to zero alpha at the circle's edge. Both
    // colours are white, so only the alpha changes.
    a.canvas().Fill([](P2 p) { return Circle(p, {50, 50}, 50); },
                    Paint::Radial(C(0xFFFFFF, 1), C(0xFFFFFF, 0), {50, 50}, 50, 1.7f));
}

// Light rays fanning out from the middle, fading towards the rim: turns slowly behind a logo
// or a prize.
void RaysPic(Art& a) {
    auto rays = [](P2 p) {
        // Must be a whole even number if a ray is to lie on the axis at 180 degrees; any whole
        // number lets the pattern close where atan2 jumps.
        const float kRays = 12;
        const float angle = std::atan2(p.y - 50, p.x - 50);
        const float sector = 2 * 3.14159265f / kRays;
        const float off = std::fabs(std::remainder(angle, sector)) / sector;  // 0 on a ray's axis, 0.5 between
        const float r = std::hypot(p.x - 50, p.y - 50);
        // A ray covers the angles with off below 0.22, about 6.6 degrees to either side of its
        // axis. At 10 degrees off is 0.33, which is outside. The factor r turns the angle into
        // something like a length, so the edges do not blur more towards the rim.
        return Intersect(Circle(p, {50, 50}, 50), (off - 0.22f) * r * 2.f);
    };
    a.canvas().Fill(rays, Paint::Radial(C(0xFFFFFF, 0.9f), C(0xFFFFFF, 0), {50, 50}, 50, 1.2f));
}

// The settings switches: a note for the music, a speaker for the sound effects, a phone
// shaking for the vibration.
void MusicNote(Art& a) {
    const P2 beam[] = {{40, 22}, {80, 12}, {80, 26}, {40, 36}};
    auto note = [&](P2 p) {
        // The second note is the first one moved by (40, -10), and the beam has the same slope, so
        // it meets both stems.
        float d = Union(Circle(p, {31, 74}, 12), Circle(p, {71, 64}, 12));
        d = Union(d, Union(Segment(p, {41, 74}, {41, 26}, 4), Segment(p, {81, 64}, {81, 16}, 4)));
        return Union(d, Polygon(p, beam) - 1.f);
    };
    a.Shadow(note, 4);
    a.Styled(note, V(0xFFE38A, 0xFF8A1F, 10, 90), 0x6E3300);
    a.Gloss({26, 70}, {30, 66}, 2.6f, 0.7f);
}

void Speaker(Art& a) {
    const P2 cone[] = {{34, 38}, {58, 18}, {58, 82}, {34, 62}};
    auto body = [&](P2 p) { return Union(Box(p, {26, 50}, 12, 13, 3), Polygon(p, cone) - 1.f); };
    auto waves = [](P2 p) {
        // Both waves share the centre (58, 50) and open to the right, since angle 0 points along
        // +x.
        return Union(Arc(p, {58, 50}, 16, -50 * kDeg, 50 * kDeg, 4), Arc(p, {58, 50}, 30, -50 * kDeg, 50 * kDeg, 4));
    };
    auto all = [&](P2 p) { return Union(body(p), waves(p)); };
    a.Shadow(all, 4);
    // Body and waves are styled as one shape, so one gradient runs through all of them.
    a.Styled(all, V(0xA6E4FF, 0x2B7BE0, 10, 90), 0x0B2E66);
}

void Vibrate(Art& a) {
    auto phone = [](P2 p) { return Box(p, {50, 50}, 17, 30, 6); };
    auto shakes = [](P2 p) {
        // The inner bars are 28 long and the outer ones 16, mirrored about x = 50, so the shaking
        // seems to die away from the phone.
        float d = Union(Segment(p, {20, 36}, {20, 64}, 3.5f), Segment(p, {80, 36}, {80, 64}, 3.5f));
        return Union(d, Union(Segment(p, {10, 42}, {10, 58}, 3.5f), Segment(p, {90, 42}, {90, 58}, 3.5f)));
    };
    auto all = [&](P2 p) { return Union(phone(p), shakes(p)); };
    a.Shadow(all, 4);
    a.Styled(all, V(0xD9C2FF, 0x7C4DDB, 10, 90), 0x2A0E4F);
    a.Body([](P2 p) { return Box(p, {50, 47}, 11, 20, 3); }, S(0x1B1F3B, 0.85f));
    a.Body([](P2 p) { return Circle(p, {50, 73}, 3); }, S(0xFFFFFF, 0.8f));
}


// A present: red box, gold ribbon and bow. Open, its lid is flung up and a star shows.
void GiftBox(Art& a, bool open) {
    auto body = [](P2 p) { return Box(p, {50, 64}, 31, 24, 4); };
    auto lid = [open](P2 p) {
        // Closed, the lid is 5 units wider than the box on each side. Open, it is turned by -28
        // degrees, which lifts its right end.
        return open ? Box(p, {34, 26}, 35, 8, 3, -28) : Box(p, {50, 36}, 36, 9, 3);
    };
    auto bow = [open](P2 p) {
        // The bow moves with the lid: turned by -28 degrees, the lid's upward direction leans
        // left, which leads from (34, 26) to about (26, 12). Its loops themselves are not turned.
        const P2 c = open ? P2{26, 12} : P2{50, 22};
        return Union(Ring(p, {c.x - 9, c.y}, 7, 3.5f), Ring(p, {c.x + 9, c.y}, 7, 3.5f));
    };
    auto all = [&](P2 p) { return Union(Union(body(p), lid(p)), bow(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x6A0E1E);
    a.Body(body, V(0xFF5A6E, 0xC81E3A, 40, 88));
    a.Body(lid, V(0xFF7585, 0xE02A45, 18, 45));
    a.Body([](P2 p) { return Box(p, {50, 64}, 6, 24); }, V(0xFFE680, 0xF2A312, 40, 88));
    // The band across the lid is upright and fits only the closed lid, so it is left out when the
    // lid is tilted.
    if (!open) a.Body([](P2 p) { return Box(p, {50, 36}, 6, 9); }, S(0xFFD54A));
    a.Body(bow, S(0xFFD54A));
    if (open) a.Body([](P2 p) { return Star(p, {66, 26}, 14, 6) - 1.f; }, V(0xFFFBD0, 0xFFC62E, 12, 40));
    a.Gloss({26, 48}, {26, 80}, 2.2f, 0.45f);
}
// Icon takes a function with a single Art argument as its template parameter, so each value of the
// flag needs a function of its own.
void Gift(Art& a) { GiftBox(a, false); }
void GiftOpen(Art& a) { GiftBox(a, true); }

// A mark of the weight bar: a bright dot once passed, a dim one ahead.
void MarkDot(Art& a, unsigned light, unsigned dark, unsigned rim) {
    auto dot = [](P2 p) { return Circle(p, {50, 50}, 34); };
    // The white outline must come first: it reaches 34 + 8 = 42, and the rim painted over it ends
    // at 37, which leaves a white ring 5 wide.
    a.Outline(dot, 8, 0xFFFFFF);
    a.Styled(dot, V(light, dark, 16, 84), rim, 3);
}
void MarkOn(Art& a) { MarkDot(a, 0xFFC04D, 0xFF7A00, 0x7A3A00); }
void MarkOff(Art& a) { MarkDot(a, 0xB8C0D4, 0x707A94, 0x2E3550); }

// A bathroom scale: the readout of the client's weight.
void Scale(Art& a) {
    auto body = [](P2 p) { return Box(p, {50, 54}, 38, 34, 12); };
    a.Shadow(body, 4);
    a.Styled(body, V(0xF4F7FB, 0xA9B5C8, 20, 88), 0x273447);
    // The dial: a half disc in a dark rim.
    a.Body([](P2 p) { return Intersect(Circle(p, {50, 50}, 26), p.y - 54); }, S(0x273447));
    // p.y - 51 is negative above y = 51 and so keeps the upper part of the disc. The dark shape
    // beneath has radius 26 and ends at 54, which leaves a rim of 4 round the arc and 3 along the
    // bottom.
    a.Body([](P2 p) { return Intersect(Circle(p, {50, 50}, 22), p.y - 51); }, S(0xFFFFFF));
    a.Body([](P2 p) { return Segment(p, {50, 48}, {62, 34}, 2.6f); }, S(0xE8344E));
    // The hub is painted over the needle's lower end, which starts at the same point.
    a.Body([](P2 p) { return Circle(p, {50, 48}, 4); }, S(0x273447));
    a.Body([](P2 p) { return Box(p, {50, 72}, 18, 5, 2.5f); }, S(0x3FA7F5));
}

}  // namespace

// The names must match the sprite names that images ask for. The first five are plain strings and
// have no constant in GameIcons.h, so a rename has to be searched for by text.
void AddInterfaceIcons(eng::PictureLibrary& lib) {
    lib.Add("circle", Icon<CirclePic>());
    lib.Add("ring", Icon<RingPic>());
    lib.Add("glow", Icon<GlowPic>());
    lib.Add("rays", Icon<RaysPic>());
    lib.Add("logo", Icon<Logo>());
    lib.Add(icon::kCoin, Icon<Coin>());
    lib.Add(icon::kDiamond, Icon<Diamond>());
    lib.Add(icon::kSettings, Icon<Gear>());
    lib.Add(icon::kShop, Icon<Bag>());
    lib.Add(icon::kStats, Icon<Stats>());
    lib.Add(icon::kTrophy, Icon<Trophy>());
    lib.Add(icon::kFight, Icon<Glove>());
    lib.Add(icon::kWater, Icon<Drop>());
    lib.Add(icon::kStamina, Icon<Bolt>());
    lib.Add(icon::kDay, Icon<Sun>());
    lib.Add(icon::kArrow, Icon<Arrow>());
    lib.Add(icon::kLock, Icon<Lock>());
    lib.Add(icon::kHand, Icon<Hand>());
    lib.Add(icon::kClose, Icon<Close>());
    lib.Add(icon::kPlay, Icon<Play>());
    lib.Add(icon::kStar, Icon<StarIcon>());
    lib.Add(icon::kCheck, Icon<Check>());
    lib.Add(icon::kVideo, Icon<Video>());
    lib.Add(icon::kUser, Icon<User>());
    lib.Add(icon::kMusic, Icon<MusicNote>());
    lib.Add(icon::kSound, Icon<Speaker>());
    lib.Add(icon::kVibrate, Icon<Vibrate>());
    lib.Add(icon::kGift, Icon<Gift>());
    lib.Add(icon::kGiftOpen, Icon<GiftOpen>());
    lib.Add(icon::kMarkOn, Icon<MarkOn>());
    lib.Add(icon::kMarkOff, Icon<MarkOff>());
    lib.Add(icon::kScale, Icon<Scale>());
}

}  // namespace ironpulse::art
