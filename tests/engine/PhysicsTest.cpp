// The physics components over the null simulation: rays against colliders on layers, the
// fixed step under time scale, forces, kinematic bodies following their objects, clones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A board of five boxes side by side on layer 8, tagged by colour, and a wall in front of it
// on another layer: the needle's ray must see through the wall to the board.
struct BoardFixture : ::testing::Test {
    World w;
    GameObject* board = GameObject::Create("Board");
    std::vector<BoxCollider*> sections;
    BoxCollider* wall = nullptr;

    void SetUp() override {
        const char* tags[] = {"Red", "Orange", "Yellow", "LightGreen", "Green"};
        board->transform.localPosition = {0, 2, 5};
        board->transform.localEulerAngles = {0, 0, 90};  // the sections run up the board
        for (int i = 0; i < 5; ++i) {
            GameObject* s = GameObject::Create(tags[i], board);
            s->tag = tags[i];
            s->layer = 8;
            s->transform.localPosition = {static_cast<float>(i - 2), 0, 0};
            auto* box = s->AddComponent<BoxCollider>();
            box->size = {1, 1, 0.2f};
            sections.push_back(box);
        }
        GameObject* front = GameObject::Create("Wall");
        front->layer = 3;
        front->transform.localPosition = {0, 0, 2};
        wall = front->AddComponent<BoxCollider>();
        wall->size = {20, 20, 0.5f};
    }
};

TEST_F(BoardFixture, RayFindsTheSectionOnItsLayerBehindAnotherLayer) {
    struct Case {
        float y;
        const char* tag;
    } cases[] = {{0.1f, "Red"}, {1.1f, "Orange"}, {2.f, "Yellow"}, {2.9f, "LightGreen"}, {4.2f, "Green"}};
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, c.y, -3}, {0, 0, 1}, hit, 100, 1 << 8)) << c.tag;
        EXPECT_EQ(hit.collider->gameObject()->tag, c.tag);
        EXPECT_NEAR(hit.distance, 7.9f, 1e-4f) << c.tag;  // front face of the board at z 4.9
        ExpectNear(hit.point, {0, c.y, 4.9f}, 1e-4f, c.tag);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-4f, c.tag);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, -3}, {0, 0, 2}, hit));  // every layer: the wall comes first
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 2, -3}, {0, 0, 1}, hit, 100, 1 << 5));  // nothing on layer 5
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 2, -3}, {0, 0, 1}, hit, 7.5f, 1 << 8));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 6, -3}, {0, 0, 1}, hit, 100, 1 << 8));   // past the board's end
    EXPECT_FALSE(Physics::Raycast({0, 2, -3}, {0, 0, -1}, hit, 100, 1 << 8));  // pointing away
}

TEST_F(BoardFixture, RaysSeeCollidersWhereTheyAreNowAndOnlyWhileTheyAreOn) {
    RaycastHit hit;
    board->transform.localPosition = {0, 10, 5};  // moved since the last step: sections from y 8 up
    ASSERT_TRUE(Physics::Raycast({0, 8.1f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_EQ(hit.collider, sections[0]);

    sections[0]->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 8.1f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    sections[0]->SetEnabled(true);
    sections[1]->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics::Raycast({0, 8.1f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_FALSE(Physics::Raycast({0, 9.1f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    Destroy(sections[2]->gameObject());
    w.Step(kFrame);
    EXPECT_FALSE(Physics::Raycast({0, 10.f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_TRUE(Physics::Raycast({0, 11.f, -3}, {0, 0, 1}, hit, 100, 1 << 8));
    EXPECT_EQ(hit.collider, sections[3]);
}

struct ShapeCase {
    const char* name;
    Vector3 origin, direction;
    bool hits;
    float distance;
    Vector3 normal;
};

class ShapeRay : public ::testing::TestWithParam<ShapeCase> {};

// A sphere, a capsule lying along x and a scaled box, one object each, far apart.
TEST_P(ShapeRay, MeetsTheShapeAtItsSurface) {
    World w;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform.localPosition = {0, 0, 0};
    auto* s = ball->AddComponent<SphereCollider>();
    s->radius = 1;
    s->center = {0, 1, 0};
    GameObject* pill = GameObject::Create("Pill");
    pill->transform.localPosition = {10, 0, 0};
    auto* c = pill->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 3;
    c->direction = 0;
    GameObject* crate = GameObject::Create("Crate");
    crate->transform.localPosition = {20, 0, 0};
    crate->transform.localScale = {2, 2, 2};
    crate->transform.localEulerAngles = {0, 45, 0};
    crate->AddComponent<BoxCollider>();

    const ShapeCase& k = GetParam();
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(k.origin, k.direction, hit), k.hits) << k.name;
    if (!k.hits) return;
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.name;
    ExpectNear(hit.normal, k.normal, 1e-3f, k.name);
}

const float kDiag = std::sqrt(2.f);  // the turned crate's corner, 2 x 0.5 x sqrt 2 from its middle

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRay,
    ::testing::Values(ShapeCase{"sphere from above", {0, 5, 0}, {0, -1, 0}, true, 3, {0, 1, 0}},
                      ShapeCase{"sphere grazed", {0.99f, 1, -5}, {0, 0, 1}, true, 5 - std::sqrt(1 - 0.99f * 0.99f), {0.99f, 0, -std::sqrt(1 - 0.99f * 0.99f)}},
                      ShapeCase{"sphere missed", {1.01f, 1, -5}, {0, 0, 1}, false, 0, {}},
                      ShapeCase{"capsule side", {10, 5, 0}, {0, -1, 0}, true, 4.5f, {0, 1, 0}},
                      ShapeCase{"capsule cap", {15, 0, 0}, {-1, 0, 0}, true, 3.5f, {1, 0, 0}},
                      ShapeCase{"capsule past its cap", {11.6f, 5, 0}, {0, -1, 0}, false, 0, {}},
                      ShapeCase{"capsule cap corner", {11.25f, 5, 0}, {0, -1, 0}, true, 5 - std::sqrt(0.25f - 0.0625f), {0.5f, std::sqrt(0.25f - 0.0625f) * 2, 0}},
                      ShapeCase{"turned box face", {20.1f, 0, -5}, {0, 0, 1}, true, 5.1f - kDiag, {0.7071f, 0, -0.7071f}},
                      ShapeCase{"from inside the box", {20, 0, 0}, {1, 0, 0}, true, 0, {-1, 0, 0}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A body dropped in a world with no floor: it falls as a stone does, whatever the frame rate
// and the time scale, and is drawn between steps.
TEST(PhysicsStep, FixedStepsOfGameTimeWhateverTheFramesAndTheTimeScale) {
    auto dropFor = [](float seconds, float frame, float scale) {
        World w;
        w.time.timeScale = scale;
        GameObject* g = GameObject::Create("Stone");
        g->transform.localPosition = {0, 10, 0};
        g->AddComponent<SphereCollider>()->radius = 0.1f;
        g->AddComponent<Rigidbody>()->mass = 2;
        w.Advance(seconds, frame);
        return std::pair{g->transform.localPosition.y, w.physics().stepCount()};
    };
    const auto [y, steps] = dropFor(1, kFrame, 1);
    EXPECT_EQ(steps, 60);
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.1f);  // semi-implicit steps fall a little further
    // Half speed: twice the real time gives the same fall, step for step.
    const auto [ySlow, stepsSlow] = dropFor(2, kFrame, 0.5f);
    EXPECT_EQ(stepsSlow, 60);
    EXPECT_FLOAT_EQ(ySlow, y);
    // 144 Hz frames land between steps: drawn between the last two, never ahead of them.
    const auto [yFast, stepsFast] = dropFor(1, 1.f / 144.f, 1);
    EXPECT_EQ(stepsFast, 60);
    EXPECT_NEAR(yFast, y, 0.17f);
    EXPECT_GE(yFast, y);
    // A stall runs its steps in one frame, as many as the clamped frame holds.
    World w;
    w.Step(1.f);
    EXPECT_EQ(w.physics().stepCount(), 20);
}

TEST(PhysicsForces, ModesScaleByMassAndStepAndKinematicBodiesIgnoreThem) {
    World w;
    w.physics().SetGravity({});
    auto make = [](const char* name, float mass) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    };
    Rigidbody* force = make("Force", 2);
    Rigidbody* impulse = make("Impulse", 2);
    Rigidbody* change = make("Change", 2);
    Rigidbody* still = make("Kinematic", 2);
    still->isKinematic = true;
    force->AddForce({0, 120, 0});  // over one step: 120 N / 2 kg / 60 = 1 m/s
    impulse->AddForce({0, 18, 9}, ForceMode::Impulse);
    change->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    still->AddForce({0, 18, 9}, ForceMode::Impulse);
    w.Step(kFrame);
    ExpectNear(force->velocity(), {0, 1, 0}, 1e-5f, "force");
    ExpectNear(impulse->velocity(), {0, 9, 4.5f}, 1e-5f, "impulse");
    ExpectNear(change->velocity(), {3, 0, 0}, 1e-5f, "velocity change");
    ExpectNear(still->velocity(), {}, 1e-5f, "kinematic");
    w.Step(kFrame);  // a force acts for one step only
    ExpectNear(force->velocity(), {0, 1, 0}, 1e-5f, "force after");
    // Two steps taken, drawn between them: a frame whose time ends on a step shows the one before.
    ExpectNear(impulse->gameObject()->transform.localPosition, Vector3{0, 9, 4.5f} * kFrame, 1e-4f);

    force->SetVelocity({0, 0, -2});
    EXPECT_EQ(force->velocity(), (Vector3{0, 0, -2}));
    w.Step(kFrame);
    ExpectNear(force->velocity(), {0, 0, -2}, 1e-5f, "set");
}

// Bones posed by an animation carry kinematic bodies; let go, a body starts where its bone
// was drawn and moves its bone from then on, child bones riding along.
TEST(PhysicsKinematic, BodiesFollowTheirBonesUntilLetGo) {
    World w;
    GameObject* root = GameObject::Create("Figure");
    root->transform.localPosition = {1, 0, 0};
    GameObject* hips = GameObject::Create("Hips", root);
    hips->transform.localPosition = {0, 1, 0};
    GameObject* shin = GameObject::Create("Shin", hips);
    shin->transform.localPosition = {0, -0.5f, 0};
    GameObject* foot = GameObject::Create("Foot", shin);
    foot->transform.localPosition = {0, -0.4f, 0.1f};
    auto* col = shin->AddComponent<CapsuleCollider>();
    col->center = {0, -0.2f, 0};
    col->radius = 0.05f;
    col->height = 0.4f;
    auto* rb = shin->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->mass = 3;

    for (int i = 0; i < 30; ++i) {
        shin->transform.localEulerAngles = {static_cast<float>(i) * 3, 0, 0};
        w.Step(kFrame);
    }
    const Vector3 held = shin->transform.position();
    const Vector3 heldEuler = shin->transform.localEulerAngles;
    ExpectNear(held, {1, 0.5f, 0}, 1e-5f);
    // Nothing moves it while it is kinematic, and a ray finds the body where the bone is.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(shin->transform.TransformPoint({0, -0.2f, 0}) + Vector3{-3, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, col);
    EXPECT_NEAR(hit.distance, 2.95f, 1e-3f);

    rb->isKinematic = false;
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);  // 1 m/s forwards
    const Vector3 footBefore = foot->transform.position();
    w.Advance(0.5f);
    const float fall = 0.5f * 9.81f * 0.25f;
    ExpectNear(shin->transform.position(), held + Vector3{0, -fall, 0.5f}, 0.06f, "let go");
    ExpectNear(shin->transform.localEulerAngles, heldEuler, 0.05f, "turned as drawn");
    ExpectNear(foot->transform.position(), footBefore + (shin->transform.position() - held), 1e-3f, "foot rides");
}

// Instantiating a template keeps its bodies joined to the copies, not to the template.
TEST(PhysicsClone, JointsOfACopyJoinTheCopiedBodies) {
    World w;
    GameObject* tpl = GameObject::Create("Arm");
    GameObject* upper = GameObject::Create("Upper", tpl);
    GameObject* fore = GameObject::Create("Fore", upper);
    fore->transform.localPosition = {0, -0.3f, 0};
    for (GameObject* g : {upper, fore}) {
        g->AddComponent<SphereCollider>()->radius = 0.1f;
        g->AddComponent<Rigidbody>()->isKinematic = true;
    }
    auto* hinge = fore->AddComponent<HingeJoint>();
    hinge->connectedBody = upper->GetComponent<Rigidbody>();
    hinge->useLimits = true;
    hinge->limits = {0, 140};

    GameObject* copy = Instantiate(tpl);
    auto* copiedHinge = copy->Find("Upper/Fore")->GetComponent<HingeJoint>();
    ASSERT_NE(copiedHinge, nullptr);
    EXPECT_EQ(copiedHinge->connectedBody.get(), copy->Find("Upper")->GetComponent<Rigidbody>());
    EXPECT_EQ(copiedHinge->limits.max, 140);
    EXPECT_TRUE(copiedHinge->useLimits);
    auto* copiedBall = copy->Find("Upper/Fore")->GetComponent<SphereCollider>();
    ASSERT_NE(copiedBall, nullptr);
    EXPECT_FLOAT_EQ(copiedBall->radius, 0.1f);
    EXPECT_TRUE(copy->Find("Upper")->GetComponent<Rigidbody>()->isKinematic);
}

}  // namespace
