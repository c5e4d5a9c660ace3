// Transforms through a hierarchy (rotation order Z, X, Y), re-parenting, and the
// camera's projection to the screen and back (taps on the character go through it).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/World.h"

namespace {

using namespace eng;

// Compares axis by axis, so a failure shows which coordinate is off. A tolerance of 0 asks for
// exact equality.
void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A point in the object's own space and where it must land. The object is a root at the origin
// with unit scale, so only the rotation moves the point.
struct RotationCase {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
};

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, EulerAnglesApplyZThenXThenY) {
    World w;
    GameObject* g = GameObject::Create("G");
    g->transform.localEulerAngles = GetParam().euler;
    ExpectNear(g->transform.TransformPoint(GetParam().in), GetParam().out, 1e-5f);
}

// The last two rows settle the order. With {0, 90, 90}, Z first takes X to Y, which the turn about
// Y leaves alone; Y first would give (0, 0, -1). With {90, 90, 0}, X first takes Y to Z and the
// turn about Y takes that to X; the other order would give (0, 0, 1).
INSTANTIATE_TEST_SUITE_P(Cases, Rotation,
                         ::testing::Values(RotationCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                           RotationCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           RotationCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           RotationCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           RotationCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                                           RotationCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           RotationCase{{90, 90, 0}, {0, 1, 0}, {1, 0, 0}}));

TEST(Transform, ChildPlacementGoesThroughTheParentsScaleRotationAndPosition) {
    World w;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localEulerAngles = {0, 0, 90};
    parent->transform.localScale = {2, 2, 2};
    GameObject* child = GameObject::Create("Child", parent);
    child->transform.localPosition = {1, 0, 0};

    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
    // moves to (10, 2, 0).
    ExpectNear(child->transform.position(), {10, 2, 0}, 1e-5f, "position");
    ExpectNear(child->transform.InverseTransformPoint(child->transform.position()), {0, 0, 0}, 1e-5f, "inverse");
    ExpectNear(child->transform.lossyScale(), {2, 2, 2}, 0, "scale");
    // The parent's turn about Z leaves this axis where it is, and its scale of 2 must not lengthen
    // the direction.
    ExpectNear(child->transform.forward(), {0, 0, 1}, 1e-5f, "forward");

    // The reverse path: less the parent's position (0, 0, 4) remains, the turn about Z does not
    // change it, and dividing by the scale gives (0, 0, 2).
    child->transform.SetPosition({10, 0, 4});
    ExpectNear(child->transform.localPosition, {0, 0, 2}, 1e-5f, "set world position");
    ExpectNear(child->transform.position(), {10, 0, 4}, 1e-5f, "read back");
}

TEST(Transform, ReparentingKeepsLocalOrWorldPlacementAsAsked) {
    World w;
    GameObject* a = GameObject::Create("A");
    a->transform.localPosition = {5, 5, 0};
    GameObject* b = GameObject::Create("B");
    b->transform.localPosition = {-3, 1, 0};
    b->transform.localScale = {0.5f, 0.5f, 0.5f};
    GameObject* g = GameObject::Create("G", a);
    g->transform.localPosition = {1, 2, 3};

    // True keeps the world placement, so the local values are worked out anew under b: (6, 7, 3)
    // less (-3, 1, 0) is (9, 6, 3), and dividing by 0.5 gives (18, 12, 6). The local scale becomes
    // 2 to cancel b's 0.5.
    g->SetParent(b, true);
    EXPECT_EQ(g->parent(), b);
    ExpectNear(g->transform.position(), {6, 7, 3}, 1e-5f, "world stays");
    ExpectNear(g->transform.lossyScale(), {1, 1, 1}, 1e-5f, "world scale stays");

    // False keeps those local numbers as they are, so the object jumps in the world. The counts
    // below check that it left b's list as well as joining a's.
    g->SetParent(a, false);
    ExpectNear(g->transform.localPosition, {18, 12, 6}, 1e-4f, "local stays");
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->childCount(), 0);

    w.log.SetEcho(false);
    // At this point g is a child of a, so accepting this would cut both off from the roots and
    // make every walk up the parents endless.
    a->SetParent(g);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(w.log.Contains("cannot become a child of itself"));

    // A null parent makes the object a root, so its bare name is now its full path.
    g->SetParent(nullptr);
    EXPECT_EQ(g->parent(), nullptr);
    EXPECT_EQ(w.FindByPath("G"), g);
}

// The angle function that turns bone rotations back into euler angles, against the C
// library's: every quadrant, both axes, signed zeros, NaN; the many-at-once pass gives the
// same angles, zero and NaN lanes included.
TEST(Mathf, Atan2AgreesWithTheLibraryEverywhere) {
    std::vector<float> ys, xs;
    for (float y : {-3.f, -1.f, -0.25f, -0.f, 0.f, 1e-7f, 0.5f, 1.f, 2.f, 1e6f, std::nanf("")})
        for (float x : {-1e6f, -2.f, -1.f, -1e-7f, -0.f, 0.f, 0.3f, 1.f, 4.f}) {
            ys.push_back(y);
            xs.push_back(x);
            // The pair is stored before this check, so the NaN lanes also reach the many-at-once
            // pass. They leave the loop here because no comparison with NaN can succeed.
            if (std::isnan(y)) {
                EXPECT_TRUE(std::isnan(Mathf::Atan2(y, x)));
                continue;
            }
            // Worked out in double, so that rounding in the reference does not use up the small
            // tolerance.
            const double want = std::atan2(static_cast<double>(y), static_cast<double>(x));
            EXPECT_NEAR(Mathf::Atan2(y, x), want, 5e-7) << y << ", " << x;
            // Zero and minus zero compare equal, so EXPECT_NEAR cannot tell them apart; the sign
            // bit can.
            EXPECT_EQ(std::signbit(Mathf::Atan2(y, x)), std::signbit(std::atan2(y, x))) << y << ", " << x;
        }
    std::vector<float> many(ys.size());
    // Eleven values of y by nine of x make 99 pairs. That is not a multiple of four, so a pass
    // that works in groups also has a remainder to handle.
    Mathf::Atan2Many(ys.data(), xs.data(), many.data(), ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        if (std::isnan(ys[i])) EXPECT_TRUE(std::isnan(many[i]));
        else EXPECT_EQ(many[i], Mathf::Atan2(ys[i], xs[i])) << ys[i] << ", " << xs[i];
    }
}

// A rotation's pitch comes back as asin of its matrix term, taken through atan2, up to
// straight up and down.
TEST(Mathf, EulerAnglesComeBackAcrossTheWholePitchRange) {
    // A step of 7.5 has an exact float form, so the loop lands exactly on 90 and the comparison
    // with 90.f below is reliable.
    for (float pitch = -90.f; pitch <= 90.f; pitch += 7.5f) {
        const Quaternion q = Quaternion::Euler({pitch, 10, -20});
        float ys[3], xs[3];
        // Fills one y, x pair for each angle. Pair 0 belongs to the pitch and its y is the sine,
        // which is why asin of it is the reference.
        q.EulerAtan2Args(ys, xs);
        EXPECT_NEAR(Mathf::Atan2(ys[0], xs[0]), std::asin(static_cast<double>(ys[0])), 5e-7) << pitch;
        // At +-90 the float term rounds a hair under 1, which alone moves asin by ~0.02 degrees.
        EXPECT_NEAR(q.eulerAngles().x, pitch, std::fabs(pitch) == 90.f ? 0.05f : 1e-3f) << pitch;
    }
}

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, ScreenPointMapsBackToTheSameWorldPoint) {
    World w;
    GameObject* g = GameObject::Create("Main Camera");
    // Camera::main() finds the camera through this tag; the last test leaves the tag out and gets
    // null.
    g->tag = "MainCamera";
    g->transform.localPosition = GetParam().position;
    g->transform.localEulerAngles = GetParam().euler;
    Camera* cam = g->AddComponent<Camera>();
    cam->orthographic = GetParam().orthographic;
    EXPECT_EQ(Camera::main(), cam);

    // Given in the camera's own space, with z as the distance in front of it, so every case sees
    // the same points however the camera is turned.
    for (Vector3 local : {Vector3{0, 0, 10}, Vector3{1.5f, -2, 4}, Vector3{-3, 2.5f, 12}}) {
        Vector3 world = g->transform.TransformPoint(local);
        Vector3 screen = cam->WorldToScreenPoint(world);
        // The screen point carries the distance in z. ScreenToWorldPoint needs it, since a pixel
        // alone stands for a whole line of points.
        EXPECT_NEAR(screen.z, local.z, 1e-4f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f, GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"Perspective", false, {0, 1, -10}, {0, 0, 0}},
                                           CameraCase{"PerspectiveTurned", false, {2, 3, -4}, {10, 35, 0}},
                                           CameraCase{"Orthographic", true, {0, 0, -10}, {0, 0, 0}},
                                           CameraCase{"OrthographicTurned", true, {1, 2, 3}, {0, 90, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ProjectsToTheScreenEdgesWorkedOutByHand) {
    World w;
    GameObject* g = GameObject::Create("Cam");
    g->transform.localPosition = {0, 1, -10};
    Camera* cam = g->AddComponent<Camera>();  // fov 60 vertical on 1080 x 1920
    ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {540, 960, 10}, 1e-3f, "centre");
    // Half the visible height at distance 10: 10 * tan(30 degrees), about 5.77. A point that far
    // above the camera's own height of 1 must land on the top row, 1920.
    const float halfH = 10 * std::tan(30 * Mathf::Deg2Rad);
    ExpectNear(cam->WorldToScreenPoint({0, 1 + halfH, 0}), {540, 1920, 10}, 1e-2f, "top edge");
    // Half the width is half the height times 1080 / 1920, about 3.25 units, which must land on
    // column 0.
    ExpectNear(cam->WorldToScreenPoint({-halfH * 1080 / 1920, 1, 0}), {0, 960, 10}, 1e-2f, "left edge");
    Ray r = cam->ScreenPointToRay({540, 960});
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "ray");
    ExpectNear(r.origin, {0, 1, -10}, 1e-5f, "ray origin");

    cam->orthographic = true;  // size 5: half the screen height is 5 units
    // The half width is 5 * 1080 / 1920 = 2.8125 and the top is 1 + 5 = 6. Distance no longer
    // changes the scale but is still reported as z.
    ExpectNear(cam->WorldToScreenPoint({5 * 1080.f / 1920, 6, 0}), {1080, 1920, 10}, 1e-2f, "ortho corner");
    EXPECT_EQ(Camera::main(), nullptr);  // not tagged
}

}  // namespace
