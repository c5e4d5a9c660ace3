/*
 * Builds one picture per exercise from a table instead of a painter for each. An entry picks a
 * badge colour, an equipment painter and a motion mark, and AddExerciseIcons registers a painter
 * that layers them in that order. The equipment painters are written for a full canvas of 100
 * units, so they run unchanged through Placed, which shrinks their shapes and gradients onto the
 * badge. The badge and the motion mark go straight to the full canvas, so their coordinates are
 * not scaled.
 */
#include <cmath>
#include <iterator>

#include "art/icons/GameIcons.h"
#include "art/icons/EquipmentPainters.h"
#include "art/icons/IconStyle.h"

namespace ironpulse::art {

namespace {

// Paints a picture of the library scaled by `k` about the point `at` of the canvas: the
// equipment of an exercise, drawn small on its badge.
class Placed final : public eng::PictureCanvas {
public:
    Placed(eng::PictureCanvas& inner, P2 at, float k) : inner_(inner), at_(at), k_(k) {}
    // A gradient lives in the same coordinates as its shape, so its ends, centre and radius have
    // to move with it, or the small picture would take its colours from the wrong part of the
    // ramp. The softness is in pixels and passes through as it is.
    void Fill(eng::ShapeRef shape, const Paint& paint, float softnessPx) override {
        Paint moved = paint;
        moved.y0 = at_.y + (paint.y0 - 50) * k_;
        moved.y1 = at_.y + (paint.y1 - 50) * k_;
        moved.centre = Map(paint.centre);
        moved.radius = paint.radius * k_;
        // The point goes back into the picture's own space, and the distance found there is
        // multiplied by k to be in canvas units again; without that the edges would blur or
        // sharpen with the scale. With at = (50, 52) and k = 0.58, canvas x = 79 gives 29 / 0.58 +
        // 50 = 100, the picture's right edge.
        inner_.Fill([&](P2 p) { return shape(P2{(p.x - at_.x) / k_ + 50, (p.y - at_.y) / k_ + 50}) * k_; }, moved,
                    softnessPx);
    }
    // Art::Shadow sizes its blur from this, so a scaled picture has to report its smaller units to
    // get a smaller blur.
    float pixelsPerUnit() const override { return inner_.pixelsPerUnit() * k_; }
    float designWidth() const override { return 100; }

private:
    P2 Map(P2 p) const { return {at_.x + (p.x - 50) * k_, at_.y + (p.y - 50) * k_}; }
    eng::PictureCanvas& inner_;
    P2 at_;
    float k_;
};

enum class Area { Arm, Leg, Body };
// What moves in the exercise, drawn over the equipment so two exercises with the same
// equipment still read apart.
enum class Motion { None, Up, Down, Curl, Circle, Sideways, Waves, Hold, Jump };

struct ExerciseIcon {
    const char* anim;
    Area area;
    void (*equipment)(Art&);
    Motion motion;
};

void Badge(Art& a, Area area) {
    switch (area) {
        case Area::Arm: RoundBadge(a, 0xFFB36B, 0xF06A10, 0x5E2600); break;
        case Area::Leg: RoundBadge(a, 0x8CCBFF, 0x1F7FE0, 0x0B2E66); break;
        case Area::Body: RoundBadge(a, 0x8CE6A2, 0x239B4A, 0x0C461A); break;
    }
}

// Turn is applied here to the corners and not to the sampled point, so a positive deg turns the
// head anticlockwise on screen: 0 points up, 90 left, -90 right.
void ArrowHead(Art& a, P2 tip, float deg) {
    const P2 pts[] = {Turn({tip.x, tip.y}, tip, deg), Turn({tip.x - 6, tip.y + 9}, tip, deg), Turn({tip.x + 6, tip.y + 9}, tip, deg)};
    a.Body([&](P2 p) { return Polygon(p, pts) - 1.f; }, S(0xFFFFFF));
}

void DrawMotion(Art& a, Motion m) {
    const Paint white = S(0xFFFFFF);
    auto line = [&](P2 from, P2 to) { a.Body([&](P2 p) { return Segment(p, from, to, 2.6f); }, white); };
    switch (m) {
        case Motion::None: break;
        // The head is 9 long, so with its tip at y = 28 the base lies at 37, and the shaft ending
        // at 36 runs just into it.
        case Motion::Up: line({82, 70}, {82, 36}); ArrowHead(a, {82, 28}, 0); break;
        case Motion::Down: line({82, 30}, {82, 64}); ArrowHead(a, {82, 72}, 180); break;
        case Motion::Curl:
            a.Body([](P2 p) { return Arc(p, {50, 50}, 33, -40 * kDeg, 60 * kDeg, 5); }, white);
            ArrowHead(a, {74, 27}, 20);
            break;
        case Motion::Circle:
            a.Body([](P2 p) { return Arc(p, {50, 50}, 34, 200 * kDeg, 480 * kDeg, 4.5f); }, white);
            ArrowHead(a, {33, 24}, -60);
            break;
        case Motion::Sideways:
            line({24, 84}, {76, 84});
            ArrowHead(a, {16, 84}, 90);
            ArrowHead(a, {84, 84}, -90);
            break;
        case Motion::Waves:
            // With y down, 200 to 340 degrees is a crest and 20 to 160 a trough; the two meet near
            // x = 48 to make one ripple.
            for (int i = 0; i < 3; ++i) {
                const float y = 74 + 6 * static_cast<float>(i);
                a.Body([&](P2 p) { return Arc(p, {40, y}, 8, 200 * kDeg, 340 * kDeg, 2.5f); }, white);
                a.Body([&](P2 p) { return Arc(p, {56, y}, 8, 20 * kDeg, 160 * kDeg, 2.5f); }, white);
            }
            break;
        case Motion::Hold:
            a.Body([](P2 p) { return Ring(p, {80, 26}, 9, 3); }, white);
            line({80, 26}, {80, 20});
            line({80, 26}, {85, 26});
            break;
        case Motion::Jump:
            line({20, 40}, {20, 66});
            line({30, 32}, {30, 60});
            ArrowHead(a, {25, 22}, 0);
            break;
    }
}

// Each client's fifteen exercises, named as their animations; squats and lunges are shared.
using namespace equipment;
// Equipment and motion may repeat as long as the area differs: Mountain_Climber and Jump_Squat
// share both and are told apart by the badge colour alone.
constexpr ExerciseIcon kExercises[] = {
    {"Bicep_Curl", Area::Arm, Dumbbell, Motion::Curl},       {"Squad", Area::Leg, Legs, Motion::Down},
    {"Sit_Up", Area::Body, Abs, Motion::Curl},               {"Hammer_Curl", Area::Arm, Dumbbell, Motion::Up},
    {"Lunge", Area::Leg, Legs, Motion::Sideways},            {"Push_Up", Area::Body, Plate, Motion::Down},
    {"Tricep_Dip", Area::Arm, Bench, Motion::Down},          {"Leg_Press", Area::Leg, Plate, Motion::Sideways},
    {"Bench_Press", Area::Body, Bench, Motion::Up},          {"Barbell_Curl", Area::Arm, Barbell, Motion::Curl},
    {"Box_Jump", Area::Leg, PlyoBox, Motion::Jump},          {"Leg_Raise", Area::Body, PullupBar, Motion::Curl},
    {"Pull_Up", Area::Arm, PullupBar, Motion::Up},           {"Barbell_Squat", Area::Leg, Barbell, Motion::Down},
    {"Weighted_Crunch", Area::Body, Plate, Motion::Curl},    {"Arm_Circle", Area::Arm, Dumbbell, Motion::Circle},
    {"Crunch", Area::Body, Abs, Motion::Down},               {"Dumbbell_Raise", Area::Arm, Dumbbell, Motion::Sideways},
    {"Plank", Area::Body, Abs, Motion::Hold},                {"Band_Row", Area::Arm, Legs, Motion::Waves},
    {"Step_Up", Area::Leg, PlyoBox, Motion::Up},             {"Mountain_Climber", Area::Body, Legs, Motion::Jump},
    {"Kettlebell_Press", Area::Arm, Kettlebell, Motion::Up}, {"Glute_Bridge", Area::Leg, Legs, Motion::Up},
    {"Russian_Twist", Area::Body, Kettlebell, Motion::Sideways}, {"Battle_Rope", Area::Arm, Kettlebell, Motion::Waves},
    {"Jump_Squat", Area::Leg, Legs, Motion::Jump},           {"Burpee", Area::Body, Abs, Motion::Jump},
};

}  // namespace

void AddExerciseIcons(eng::PictureLibrary& lib) {
    for (const ExerciseIcon& e : kExercises)
        lib.Add(std::string("ex_") + e.anim, {1, [&e](eng::PictureCanvas& c) {
                    // The painter holds a reference to its table entry, which works because the
                    // table has static storage; entries of a local table would be gone by the time
                    // a picture is painted.
                    Art a(c);
                    Badge(a, e.area);
                    Placed small(c, {50, 52}, 0.58f);
                    Art inner(small);
                    e.equipment(inner);
                    DrawMotion(a, e.motion);
                }});
}

}  // namespace ironpulse::art
