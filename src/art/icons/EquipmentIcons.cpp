/*
 * Paints the gym equipment and body-part icons and registers them in the picture library. Each
 * painter describes its parts as distance functions of a point, on a canvas of about 100 by 100
 * units with y growing downwards. The joined silhouette goes into the shadow and outline first,
 * and the coloured parts follow from back to front, with highlights and small details near the
 * end. The order of calls within a painter therefore decides what covers what.
 */
#include "art/icons/GameIcons.h"

#include <iterator>

#include "art/icons/EquipmentPainters.h"
#include "art/icons/IconStyle.h"

namespace ironpulse::art {

namespace equipment {

void Dumbbell(Art& a) {
    // Turning the sample point instead of the shapes lets every part be laid out along a level bar
    // at y = 50 and still come out tilted.
    auto local = [](P2 p) { return Turn(p, {50, 50}, -30); };
    auto bar = [&](P2 p) { return Segment(local(p), {20, 50}, {80, 50}, 4); };
    auto outer = [&](P2 p) {
        const P2 q = local(p);
        return Union(Box(q, {23, 50}, 7, 21, 3.5f), Box(q, {77, 50}, 7, 21, 3.5f));
    };
    auto inner = [&](P2 p) {
        const P2 q = local(p);
        return Union(Box(q, {34, 50}, 5, 15, 2.5f), Box(q, {66, 50}, 5, 15, 2.5f));
    };
    // Shadow and outline use the union, so the dumbbell gets one contour around the whole and no
    // lines between its parts.
    auto all = [&](P2 p) { return Union(bar(p), Union(outer(p), inner(p))); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x141A26);
    a.Body(bar, V(0xF2F5F9, 0x8E9BAE, 40, 60));
    a.Body(inner, V(0x5C6C88, 0x2E3850, 20, 80));
    a.Body(outer, V(0x4E8DF5, 0x1F4FB8, 15, 85));
    a.Body([&](P2 p) { const P2 q = local(p); return Union(Segment(q, {20, 34}, {20, 58}, 1.6f), Segment(q, {74, 34}, {74, 58}, 1.6f)); },
           S(0xFFFFFF, 0.5f));
}

void Barbell(Art& a) {
    auto bar = [](P2 p) { return Segment(p, {5, 50}, {95, 50}, 3); };
    // Plates and collars are mirrored about x = 50 (22 and 78, 32 and 68, 39 and 61), so moving
    // one side means moving its partner.
    auto big = [](P2 p) { return Union(Box(p, {22, 50}, 6, 27, 3), Box(p, {78, 50}, 6, 27, 3)); };
    auto small = [](P2 p) { return Union(Box(p, {32, 50}, 4, 18, 2), Box(p, {68, 50}, 4, 18, 2)); };
    auto collar = [](P2 p) { return Union(Box(p, {39, 50}, 2.5f, 7, 1), Box(p, {61, 50}, 2.5f, 7, 1)); };
    auto all = [&](P2 p) { return Union(Union(bar(p), big(p)), Union(small(p), collar(p))); };
    a.Shadow(all, 3.5f);
    a.Outline(all, 3.5f, 0x1A1416);
    a.Body(bar, V(0xF4F6F9, 0x939FB0, 46, 54));
    // The bar is already down at this point, so the collars and plates cover it where they cross.
    a.Body(collar, S(0xB8C2D0));
    a.Body(small, V(0x5BA4FF, 0x1D5FC9, 30, 70));
    a.Body(big, V(0xFF6B6B, 0xC41E2A, 22, 78));
    a.Gloss({19.5f, 28}, {19.5f, 70}, 1.4f, 0.5f);
    a.Gloss({75.5f, 28}, {75.5f, 70}, 1.4f, 0.5f);
}

void Kettlebell(Art& a) {
    // The circle alone would reach y = 60 + 29 = 89; the half-plane cuts it at 86 to give a flat
    // base.
    auto body = [](P2 p) { return Intersect(Circle(p, {50, 60}, 29), p.y - 86); };
    auto handle = [](P2 p) {
        // The arc has radius 17 around x = 50, so it ends at x = 33 and 67, exactly where the two
        // straight pieces begin.
        return Union(Arc(p, {50, 33}, 17, 180 * kDeg, 360 * kDeg, 8),
                     Union(Segment(p, {33, 33}, {36, 44}, 4), Segment(p, {67, 33}, {64, 44}, 4)));
    };
    auto all = [&](P2 p) { return Union(body(p), handle(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x12151C);
    // Painted before the body, which then hides the lower ends of the handle.
    a.Body(handle, V(0x5B6478, 0x2C3240, 12, 46));
    a.Body(body, V(0x59637A, 0x252A36, 32, 88));
    // The band is wider than the body, and intersecting it with the body's circle makes its ends
    // follow the round edge.
    a.Body([](P2 p) { return Intersect(Box(p, {50, 64}, 30, 5), Circle(p, {50, 60}, 29)); }, S(0xFF9F1C));
    a.GlossArc({50, 60}, 21, 200 * kDeg, 250 * kDeg, 5, 0.45f);
}

void Legs(Art& a) {
    auto leg = [](P2 p, float side) {
        // `side` is -1 or 1, giving hips at x = 37 and 63. The knees sit 2 units nearer the
        // middle, at 39 and 61.
        const float x = 50 + side * 13;
        // The smooth union blends the thicker thigh into the thinner shin, without a crease at the
        // knee.
        return SmoothUnion(Segment(p, {x, 24}, {x - side * 2, 52}, 10.5f), Segment(p, {x - side * 2, 52}, {x, 78}, 8), 3);
    };
    auto legs = [&](P2 p) { return Union(leg(p, -1), leg(p, 1)); };
    auto shorts = [](P2 p) { return Box(p, {50, 22}, 27, 12, 5); };
    auto shoes = [](P2 p) { return Union(Box(p, {33, 85}, 11, 5.5f, 4), Box(p, {67, 85}, 11, 5.5f, 4)); };
    auto all = [&](P2 p) { return Union(Union(legs(p), shorts(p)), shoes(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x3A2216);
    a.Body(legs, V(0xFFD2A8, 0xE39A63, 20, 82));
    // Knee and calf lines give the legs their muscle.
    a.Body([](P2 p) { return Union(Arc(p, {37, 52}, 5, 200 * kDeg, 340 * kDeg, 1.5f), Arc(p, {63, 52}, 5, 200 * kDeg, 340 * kDeg, 1.5f)); },
           S(0x9C5A32, 0.6f));
    // Shorts and shoes come after the legs to cover their upper and lower ends.
    a.Body(shorts, V(0x4F8DFF, 0x2356C8, 10, 34));
    a.Body([](P2 p) { return Segment(p, {50, 14}, {50, 33}, 1.2f); }, S(0x163C8F));
    a.Body(shoes, V(0xFFFFFF, 0xCBD3DE, 79, 91));
    a.Body([](P2 p) { return Union(Box(p, {33, 85}, 10, 1.3f), Box(p, {67, 85}, 10, 1.3f)); }, S(0xE5393F));
}

void Abs(Art& a) {
    const P2 torso[] = {{22, 10}, {78, 10}, {70, 90}, {30, 90}};
    // Subtracting 5 from the distance pushes the edge outwards by 5 units and rounds the corners,
    // so the torso spans about y = 5 to 95.
    auto body = [&](P2 p) { return Polygon(p, torso) - 5.f; };
    a.Shadow(body, 4);
    a.Styled(body, V(0xFFD2A8, 0xE0955E, 6, 94), 0x3A2216);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            // Rows sit at y = 30, 48 and 66, and the half width falls from 8 to 7.4 and 6.8 to
            // follow the narrowing torso.
            const P2 c{col == 0 ? 40.5f : 59.5f, 30.f + static_cast<float>(row) * 18.f};
            const float hw = 8.f - static_cast<float>(row) * 0.6f;
            a.Body([&](P2 p) { return Box(p, c, hw, 7, 4); }, S(0xC97B47, 0.55f));
            // The lighter box is smaller and 1.2 units higher than the dark one, so the dark rim
            // is about 0.8 units at the top and 3.2 at the bottom, which reads as shade.
            a.Body([&](P2 p) { return Box(p, {c.x, c.y - 1.2f}, hw - 1.5f, 5, 3.5f); }, V(0xFFE0C2, 0xF0AE7C, c.y - 6, c.y + 4));
        }
    a.Body([](P2 p) { return Box(p, {50, 12}, 22, 3, 2); }, S(0xC97B47, 0.5f));  // chest line
    a.Gloss({30, 22}, {33, 70}, 2, 0.35f);
}

void Bench(Art& a) {
    auto pad = [](P2 p) { return Box(p, {50, 46}, 40, 8, 7); };
    auto frame = [](P2 p) {
        float d = Union(Box(p, {25, 68}, 4, 16, 1.5f), Box(p, {75, 68}, 4, 16, 1.5f));
        d = Union(d, Box(p, {25, 85}, 13, 3.5f, 2));
        d = Union(d, Box(p, {75, 85}, 13, 3.5f, 2));
        // The rail's top edge, 57 - 3 = 54, meets the pad's lower edge, 46 + 8 = 54, so the two
        // join without a gap.
        return Union(d, Box(p, {50, 57}, 34, 3, 1.5f));
    };
    auto all = [&](P2 p) { return Union(pad(p), frame(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x151A24);
    a.Body(frame, V(0xE6EBF2, 0x8592A6, 54, 89));
    a.Body(pad, V(0xFF6A5A, 0xC0282A, 38, 54));
    a.Body([](P2 p) { return Segment(p, {16, 42}, {84, 42}, 1.8f); }, S(0xFFFFFF, 0.45f));
}

void PlyoBox(Art& a) {
    // The faces share corners, and depth is the offset (20, -20): front corner (66, 38) goes to
    // (86, 18). A changed corner must be changed in every face that uses it.
    const P2 front[] = {{14, 38}, {66, 38}, {66, 90}, {14, 90}};
    const P2 top[] = {{14, 38}, {34, 18}, {86, 18}, {66, 38}};
    const P2 side[] = {{66, 38}, {86, 18}, {86, 70}, {66, 90}};
    // The slightly grown union serves only the shadow and outline; the faces below are painted at
    // their true size.
    auto box = [&](P2 p) { return Union(Union(Polygon(p, front), Polygon(p, top)), Polygon(p, side)) - 1.f; };
    a.Shadow(box, 4);
    a.Outline(box, 4, 0x4A2A10);
    a.Body([&](P2 p) { return Polygon(p, front); }, V(0xF2B872, 0xC98238, 38, 90));
    a.Body([&](P2 p) { return Polygon(p, top); }, S(0xFFD9A0));
    a.Body([&](P2 p) { return Polygon(p, side); }, V(0xC98238, 0x9E5E22, 18, 90));
    a.Body([](P2 p) { return Box(p, {40, 52}, 11, 4, 4); }, S(0x5A3214));  // hand hold
    // The seam turns at the front edge x = 66 and then follows the depth offset to (86, 44),
    // parallel to the side's top edge.
    a.Body([](P2 p) { return Union(Segment(p, {14, 64}, {66, 64}, 0.9f), Segment(p, {66, 64}, {86, 44}, 0.9f)); },
           S(0x8A521E, 0.6f));  // plank seams
}

void PullupBar(Art& a) {
    auto bar = [](P2 p) { return Segment(p, {14, 34}, {86, 34}, 4.5f); };
    auto grips = [](P2 p) { return Union(Segment(p, {24, 34}, {36, 34}, 6.5f), Segment(p, {64, 34}, {76, 34}, 6.5f)); };
    auto frame = [](P2 p) {
        // The brackets are centred on x = 14 and 86, the same points where the bar ends.
        return Union(Union(Box(p, {10, 55}, 5, 40, 2), Box(p, {90, 55}, 5, 40, 2)),
                     Union(Box(p, {14, 34}, 6, 7, 2), Box(p, {86, 34}, 6, 7, 2)));
    };
    auto all = [&](P2 p) { return Union(Union(bar(p), grips(p)), frame(p)); };
    a.Shadow(all, 4);
    a.Outline(all, 4, 0x141A24);
    a.Body(frame, V(0x6C7A92, 0x343D50, 14, 96));
    a.Body(bar, V(0xF4F6F9, 0x8F9BAD, 29, 39));
    // The grips are thicker than the bar, 6.5 against 4.5, and are painted later so that they wrap
    // it.
    a.Body(grips, V(0x3A3F4C, 0x16191F, 27, 41));
    a.Body([](P2 p) { return Union(Segment(p, {24, 31}, {36, 31}, 1.2f), Segment(p, {64, 31}, {76, 31}, 1.2f)); },
           S(0xFFFFFF, 0.35f));
}

void Plate(Art& a) {
    auto disc = [](P2 p) { return Circle(p, {50, 50}, 43); };
    a.Shadow(disc, 4);
    a.Styled(disc, V(0x4A5366, 0x1C212C, 7, 93), 0x0C0F15);
    a.Body([](P2 p) { return Ring(p, {50, 50}, 35, 3); }, S(0x6B768C));
    a.Body([](P2 p) { return Circle(p, {50, 50}, 15); }, V(0xE8ECF2, 0x8C98AA, 35, 65));
    // Painted over the hub of radius 15, this leaves a light ring around the centre hole.
    a.Body([](P2 p) { return Circle(p, {50, 50}, 7); }, S(0x0C0F15));
    for (int i = 0; i < 3; ++i) {
        // The holes are 120 degrees apart, starting at -90, which is straight up: the first centre
        // is (50, 25), the next about (71.7, 62.5). At 25 units from the middle they lie between
        // the hub and the raised ring.
        const float r = (static_cast<float>(i) * 120.f - 90.f) * kDeg;
        const P2 c{50 + std::cos(r) * 25, 50 + std::sin(r) * 25};
        a.Body([&](P2 p) { return Circle(p, c, 4.5f); }, S(0x0C0F15));
    }
    a.GlossArc({50, 50}, 39, 200 * kDeg, 255 * kDeg, 3.5f, 0.45f);
}

}  // namespace equipment

using namespace equipment;

// Each painter is a template argument of Icon, so the link between key and drawing is fixed at
// compile time; a new painter appears in the library only once it has a line here.
void AddEquipmentIcons(eng::PictureLibrary& lib) {
    lib.Add(icon::kDumbbell, Icon<Dumbbell>());
    lib.Add(icon::kBarbell, Icon<Barbell>());
    lib.Add(icon::kKettlebell, Icon<Kettlebell>());
    lib.Add(icon::kLegs, Icon<Legs>());
    lib.Add(icon::kAbs, Icon<Abs>());
    lib.Add(icon::kBench, Icon<Bench>());
    lib.Add(icon::kBox, Icon<PlyoBox>());
    lib.Add(icon::kPullupBar, Icon<PullupBar>());
    lib.Add(icon::kPlate, Icon<Plate>());
}

}  // namespace ironpulse::art
