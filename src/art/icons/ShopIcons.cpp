/*
 * Paints the shop's decoration, accessory and room pictures from shape functions that are negative
 * inside a shape, on a square about 100 units wide with y growing downwards. AddShopIcons
 * registers a painter under each name; when run with a canvas, a painter wraps it in an Art and
 * hands over to Decor, Accessory or RoomsButton, while Room fills the canvas directly. Within a
 * picture the order of calls is the order of layers, so backgrounds come first and details last.
 * The numbers in the names select the switch cases and the table row, so loops, cases and enum
 * have to stay in step.
 */
#include <cmath>
#include <functional>
#include <string>

#include "art/icons/GameIcons.h"
#include "art/icons/IconStyle.h"
#include "art/room/DecorMeshes.h"

namespace ironpulse::art {

namespace {

using Shape = std::function<float(P2)>;

// A shape with the house outline and a two-tone body.
void Piece(Art& a, const Shape& f, unsigned top, unsigned bottom, float y0 = 10, float y1 = 90, unsigned ink = 0x1E2233) {
    // No call here overrides y0 and y1, so every piece uses the same 10 to 90 range, however small
    // or low it sits in the picture.
    a.Styled(f, V(top, bottom, y0, y1), ink, 3.5f);
}

// Colours are fixed for each kind and don't follow the main and accent colours given to DecorMesh.
// There is no default case, so a kind without a case leaves the canvas untouched.
void Decor(Art& a, DecorKind kind) {
    switch (kind) {
    case DecorKind::Rug:
        // Scaling y about the centre squashes the circle into an oval: radius 42 stays 42 sideways
        // but becomes 42 / 1.8, about 23, up and down. The shadow, the body and both inner rings
        // need the same factor and centre to stay concentric.
        a.Shadow([](P2 p) { return Circle({p.x, (p.y - 55) * 1.8f + 55}, {50, 55}, 42); }, 2);
        Piece(a, [](P2 p) { return Circle({p.x, (p.y - 55) * 1.8f + 55}, {50, 55}, 42); }, 0x5C6BC0, 0x3949AB);
        a.Body([](P2 p) { return Circle({p.x, (p.y - 55) * 1.8f + 55}, {50, 55}, 28); }, S(0xFFC107));
        a.Body([](P2 p) { return Circle({p.x, (p.y - 55) * 1.8f + 55}, {50, 55}, 14); }, S(0x3F51B5));
        return;
    case DecorKind::Poster:
        a.Shadow([](P2 p) { return Box(p, {50, 50}, 30, 40, 3); }, 3);
        Piece(a, [](P2 p) { return Box(p, {50, 50}, 30, 40, 3); }, 0x42A5F5, 0x1565C0);
        a.Body([](P2 p) { return Circle(p, {50, 40}, 14); }, S(0xFFD54F));
        a.Body([](P2 p) { return Box(p, {50, 70}, 18, 4, 2); }, S(0xFFFFFF));
        return;
    case DecorKind::FloorLamp:
        Piece(a, [](P2 p) { return Union(Box(p, {50, 58}, 3, 30), Box(p, {50, 88}, 16, 4, 2)); }, 0x90A4AE, 0x455A64);
        Piece(a, [](P2 p) { return Box(p, {50, 24}, 22, 14, 4); }, 0xFF8A65, 0xE64A19);
        a.Body([](P2 p) { return Box(p, {50, 39}, 16, 2); }, S(0xFFF3C4));
        return;
    case DecorKind::Plant:
        for (int k = 0; k < 5; ++k) {
            // The five leaves fan out at -44, -22, 0, 22 and 44, turned about the middle of the
            // picture. Each lambda takes d by value.
            const float d = static_cast<float>(k - 2) * 22;
            Piece(a, [d](P2 p) { return Box(Turn(p, {50, 50}, d), {50, 30}, 7, 24, 7); }, 0x66BB6A, 0x2E7D32);
        }
        Piece(a, [](P2 p) { return Box(p, {50, 76}, 18, 14, 3); }, 0xECEFF1, 0x90A4AE);
        return;
    case DecorKind::Clock:
        a.Shadow([](P2 p) { return Circle(p, {50, 50}, 38); }, 3);
        Piece(a, [](P2 p) { return Circle(p, {50, 50}, 38); }, 0x37474F, 0x263238);
        a.Body([](P2 p) { return Circle(p, {50, 50}, 30); }, S(0xFFFFFF));
        a.Body([](P2 p) { return Segment(p, {50, 50}, {50, 30}, 3); }, S(0x263238));
        a.Body([](P2 p) { return Segment(p, {50, 50}, {66, 56}, 3); }, S(0xE53935));
        return;
    case DecorKind::TrophyShelf:
        Piece(a, [](P2 p) { return Box(p, {50, 78}, 40, 5, 2); }, 0x8D6E63, 0x5D4037);
        for (float x : {24.f, 50.f, 76.f}) {
            // The middle cup is drawn larger. Its bowl centre rises from y = 44 to 72 - 36.4 =
            // 35.6 and its radius grows from 10 to 13. Comparing floats with == works because x
            // comes straight from the list, where 50 is exact.
            const float s = x == 50 ? 1.3f : 1.f;
            Piece(a, [x, s](P2 p) { return Union(Circle(p, {x, 72 - 28 * s}, 10 * s), Box(p, {x, 68}, 3, 8 * s)); }, 0xFFE082, 0xF9A825);
        }
        return;
    case DecorKind::SpeedBag:
        Piece(a, [](P2 p) { return Box(p, {50, 22}, 34, 6, 3); }, 0xA1887F, 0x6D4C41);
        // A factor below 1 stretches instead of squashing: the half height is 20 / 0.75, about 27,
        // so the bag hangs from y = 29, just under the board, whose lower edge is at 28.
        Piece(a, [](P2 p) { return Circle({p.x, (p.y - 56) * 0.75f + 56}, {50, 56}, 20); }, 0xEF5350, 0xB71C1C);
        return;
    case DecorKind::Banner:
        Piece(a, [](P2 p) { return Box(p, {50, 16}, 36, 3, 2); }, 0xFFE082, 0xF9A825);
        Piece(a, [](P2 p) {
            const P2 pts[] = {{24, 18}, {76, 18}, {76, 70}, {50, 88}, {24, 70}};
            return Polygon(p, pts);
        }, 0xE53935, 0x8E1B1B);
        a.Body([](P2 p) { return Star(p, {50, 46}, 14, 6); }, S(0xFFD54F));
        return;
    case DecorKind::NeonBolt:
    case DecorKind::NeonSun:
    case DecorKind::NeonHeart:
    case DecorKind::NeonStar: {
        a.Shadow([](P2 p) { return Box(p, {50, 50}, 40, 32, 8); }, 2);
        a.Styled([](P2 p) { return Box(p, {50, 50}, 40, 32, 8); }, S(0x1A1A2E), 0x0B0B16, 3);
        // The last colour belongs to NeonStar, the one kind left after the three tests, because
        // the case labels admit just four.
        const unsigned glow = kind == DecorKind::NeonBolt ? 0xFFEB3B : kind == DecorKind::NeonSun ? 0xFFCA28
                              : kind == DecorKind::NeonHeart ? 0xFF4081 : 0x18FFFF;
        Shape f;
        if (kind == DecorKind::NeonBolt) {
            f = [](P2 p) {
                const P2 pts[] = {{46, 22}, {64, 22}, {54, 46}, {66, 46}, {40, 80}, {48, 54}, {36, 54}};
                return std::fabs(Polygon(p, pts)) - 2.5f;
            };
        } else if (kind == DecorKind::NeonSun) {
            f = [](P2 p) { return std::fabs(Circle(p, {50, 50}, 16)) - 2.5f; };
        } else if (kind == DecorKind::NeonHeart) {
            f = [](P2 p) {
                // The triangle closes the two round lobes into a point. The parts are joined
                // before std::fabs, so only the outer contour lights up; outlining them one by one
                // would also draw the edges where they overlap.
                const P2 tip[] = {{33, 48}, {67, 48}, {50, 70}};
                return std::fabs(Union(Union(Circle(p, {42, 44}, 10), Circle(p, {58, 44}, 10)), Polygon(p, tip))) - 2.5f;
            };
        } else {
            f = [](P2 p) { return std::fabs(Star(p, {50, 52}, 24, 10)) - 2.5f; };
        }
        // Subtracting 4 more widens the tube's half width from 2.5 to 6.5 for a faint halo. It is
        // painted first so the solid tube lies on top. The lambda holds f by reference, so it may
        // be used only while this call runs.
        a.canvas().Fill([&](P2 p) { return f(p) - 4; }, S(glow, 0.35f), 3);
        a.Body(f, S(glow));
        return;
    }
    case DecorKind::Bench:
        Piece(a, [](P2 p) { return Box(p, {50, 46}, 36, 8, 4); }, 0xEF5350, 0xC62828);
        Piece(a, [](P2 p) { return Union(Box(p, {28, 68}, 4, 16), Box(p, {72, 68}, 4, 16)); }, 0x78909C, 0x37474F);
        return;
    case DecorKind::BeltStand:
        Piece(a, [](P2 p) { return Box(p, {50, 56}, 40, 12, 10); }, 0x424242, 0x111111);
        Piece(a, [](P2 p) { return Circle({p.x, (p.y - 56) * 1.3f + 56}, {50, 56}, 18); }, 0xFFE082, 0xF9A825);
        a.Body([](P2 p) { return Circle(p, {50, 56}, 6); }, S(0xE53935));
        return;
    case DecorKind::KettlebellRow:
        for (float x : {30.f, 70.f}) {
            // The handle is a ring of radius 10 and half width 3. It reaches down to y = 53, past
            // the top of the ball at 46, so the two merge under one outline.
            Piece(a, [x](P2 p) { return Union(Circle(p, {x, 62}, 16), std::fabs(Circle(p, {x, 40}, 10)) - 3); }, 0x546E7A, 0x263238);
        }
        return;
    case DecorKind::Surfboard:
        // Narrowing works on x here: the half width is 40 / 3.2 = 12.5 against a half height of
        // 40.
        Piece(a, [](P2 p) { return Circle({(p.x - 50) * 3.2f + 50, p.y}, {50, 50}, 40); }, 0xFF8A65, 0xE64A19);
        a.Body([](P2 p) { return Box(p, {50, 50}, 2, 36); }, S(0xFFFFFF));
        return;
    case DecorKind::Lounger:
        Piece(a, [](P2 p) { return Union(Box(p, {56, 56}, 32, 6, 3), Box(Turn(p, {22, 44}, -35), {22, 40}, 6, 16, 3)); }, 0x4FC3F7, 0x0288D1);
        Piece(a, [](P2 p) { return Union(Box(p, {34, 72}, 3, 12), Box(p, {80, 72}, 3, 12)); }, 0xFFAB91, 0xE64A19);
        return;
    case DecorKind::SpeakerTower:
        Piece(a, [](P2 p) { return Box(p, {50, 50}, 24, 38, 5); }, 0x424242, 0x1A1A1A);
        a.Body([](P2 p) { return Circle(p, {50, 64}, 13); }, S(0x26C6DA));
        a.Body([](P2 p) { return Circle(p, {50, 30}, 8); }, S(0x26C6DA));
        a.Body([](P2 p) { return Circle(p, {50, 64}, 5); }, S(0x1A1A1A));
        return;
    case DecorKind::Sofa:
        Piece(a, [](P2 p) { return Union(Box(p, {50, 48}, 34, 14, 6), Box(p, {50, 66}, 40, 10, 5)); }, 0x607D8B, 0x37474F);
        Piece(a, [](P2 p) { return Union(Box(p, {14, 60}, 7, 14, 4), Box(p, {86, 60}, 7, 14, 4)); }, 0x546E7A, 0x263238);
        return;
    case DecorKind::WeightRack:
        Piece(a, [](P2 p) { return Union(Box(p, {50, 84}, 38, 4), Union(Box(p, {16, 54}, 3, 32), Box(p, {84, 54}, 3, 32))); }, 0x78909C, 0x37474F);
        for (float x : {32.f, 50.f, 68.f}) Piece(a, [x](P2 p) { return Union(Box(p, {x, 50}, 2, 28), Box(p, {x, 76}, 8, 4, 2)); }, 0xEF5350, 0xB71C1C);
        return;
    }
}

// The ids are the numbers in the "acc_" names. An id without a case draws nothing.
void Accessory(Art& a, int id) {
    switch (id) {
    case 0:  // shoes
        Piece(a, [](P2 p) { return Union(Box(p, {44, 52}, 20, 16, 8), Box(p, {58, 64}, 32, 10, 8)); }, 0xEF5350, 0xC62828);
        a.Body([](P2 p) { return Box(p, {56, 75}, 32, 3, 2); }, S(0xFFFFFF));
        for (float x : {38.f, 46.f}) a.Body([x](P2 p) { return Segment(p, {x, 46}, {x + 6, 46}, 1.8f); }, S(0xFFFFFF));
        return;
    case 1:  // bold brows
    case 5:
        for (float s : {-1.f, 1.f}) {
            // Ids 1 and 5 share one drawing at two strengths, and s mirrors it about x = 50. At k
            // = 1 a brow runs from y = 44 at the inner end to 50 at the outer with thickness value
            // 7; at k = 0.6 it runs from 45.6 to 47.6 with 5, so it is flatter and thinner.
            const float k = id == 1 ? 1.f : 0.6f;
            Piece(a, [s, k](P2 p) { return Segment(p, {50 + s * 10, 48 - 4 * k}, {50 + s * 38, 44 + 6 * k}, 5 * k + 2); }, 0x5D4037, 0x3E2723);
        }
        a.Body([](P2 p) { return Circle(p, {32, 62}, 5); }, S(0x3E2723));
        a.Body([](P2 p) { return Circle(p, {68, 62}, 5); }, S(0x3E2723));
        return;
    case 2:  // knee pads
        Piece(a, [](P2 p) { return Box(p, {50, 50}, 22, 30, 12); }, 0x455A64, 0x263238);
        a.Body([](P2 p) { return Circle(p, {50, 50}, 10); }, S(0xFF9800));
        return;
    case 3:  // gloves
        Piece(a, [](P2 p) { return Union(Circle(p, {50, 42}, 26), Box(p, {50, 72}, 16, 14, 4)); }, 0xEF5350, 0xB71C1C);
        Piece(a, [](P2 p) { return Circle(p, {26, 48}, 10); }, 0xEF5350, 0xB71C1C);
        a.Body([](P2 p) { return Box(p, {50, 80}, 17, 4, 2); }, S(0xFFFFFF));
        return;
    case 4:  // smart watch
        Piece(a, [](P2 p) { return Box(p, {50, 50}, 12, 42, 6); }, 0x424242, 0x1A1A1A);
        Piece(a, [](P2 p) { return Box(p, {50, 50}, 20, 22, 7); }, 0x37474F, 0x1A1A1A);
        a.Body([](P2 p) { return Box(p, {50, 50}, 14, 16, 4); }, V(0x4FC3F7, 0x0288D1, 34, 66));
        return;
    default: return;
    }
}

// A room as seen from its door: back wall, side walls and floor in the room's colours.
struct RoomColours { unsigned wall, side, floor, accent; };
// The row number is the room number in "room_0", "room_1" and so on. Raising kRoomIconCount
// without adding rows leaves the new ones zero, which gives black; lowering it below five fails to
// compile.
const RoomColours kRoomColours[kRoomIconCount] = {
    {0xF1E2C6, 0xE2D0B0, 0xC98B55, 0xFF5A5F}, {0xA8453A, 0x8E3A31, 0x8E9297, 0xE0B44A},
    {0x5CCFC4, 0x4CB5AB, 0xF1E3C8, 0x2E9FD6}, {0xB76A48, 0x9C5A3C, 0x5B3A27, 0x9FB3C8},
    {0x252B5C, 0x1C2148, 0x22252C, 0xF5C542},
};

// Room pictures are 100 by 75 units, matching the 4:3 ratio they are registered with. The index
// isn't checked, so it must be below kRoomIconCount.
void Room(eng::PictureCanvas& c, int i) {
    const RoomColours& r = kRoomColours[i];
    // The side colour covers the whole picture first; what the back wall and floor leave uncovered
    // becomes the side walls.
    c.Fill([](P2 p) { return Box(p, {50, 37.5f}, 50, 37.5f); }, S(r.side));
    c.Fill([](P2 p) { return Box(p, {50, 30}, 32, 22); }, S(r.wall));
    // The far edge, from 18 to 82 at y = 52, meets the foot of the back wall exactly (50 ± 32, 30
    // + 22). Move one and the other must follow, or the side colour shows between them.
    const P2 floor[] = {{18, 52}, {82, 52}, {100, 75}, {0, 75}};
    c.Fill([&](P2 p) { return Polygon(p, floor); }, S(r.floor));
    c.Fill([](P2 p) { return Box(p, {50, 28}, 10, 12, 1); }, S(r.accent));
    c.Fill([](P2 p) { return Box(p, {50, 62}, 16, 5, 1); }, S(0x2B2E35, 0.8f));
}

void RoomsButton(Art& a) {
    // The walls start at y = 42, above the eaves at 46, so roof and walls overlap and the outline
    // runs round the house without a line between them.
    auto house = [](P2 p) {
        const P2 roof[] = {{14, 46}, {50, 16}, {86, 46}};
        return Union(Polygon(p, roof), Box(p, {50, 64}, 28, 22, 3));
    };
    a.Shadow(house, 4);
    a.Styled(house, V(0xFFFFFF, 0xCFD8DC, 16, 86), 0x1E2233);
    a.Body([](P2 p) { return Box(p, {50, 72}, 9, 14, 2); }, S(0x26A69A));
    a.Body([](P2 p) { return Star(p, {50, 42}, 9, 4); }, S(0xFFC107));
}

}  // namespace

void AddShopIcons(eng::PictureLibrary& lib) {
    // Covers the kinds from 0 up to and including NeonStar, so the enum has to be contiguous, and
    // a kind placed after NeonStar gets no picture until this bound moves. The painters capture
    // the index by value, since the loop variable is gone when they run later.
    for (int k = 0; k <= static_cast<int>(DecorKind::NeonStar); ++k)
        lib.Add("deco_" + std::to_string(k), {1, [k](eng::PictureCanvas& c) {
                    Art a(c);
                    Decor(a, static_cast<DecorKind>(k));
                }});
    // The bound matches cases 0 to 5 in Accessory. A new accessory needs both a case and a higher
    // bound.
    for (int id = 0; id < 6; ++id)
        lib.Add("acc_" + std::to_string(id), {1, [id](eng::PictureCanvas& c) {
                    Art a(c);
                    Accessory(a, id);
                }});
    // The first value is the picture's ratio of width to height: 4:3 here, 1 for the square icons
    // above.
    for (int i = 0; i < kRoomIconCount; ++i)
        lib.Add("room_" + std::to_string(i), {4.f / 3.f, [i](eng::PictureCanvas& c) { Room(c, i); }});
    lib.Add(icon::kRooms, Icon<RoomsButton>());
}

}  // namespace ironpulse::art
