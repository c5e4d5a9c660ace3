// Lifecycle of objects and components as the game code expects it: hook order,
// deferred Awake and Destroy, Refs that read null, and template instantiation.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/LifecycleProbe.h"

namespace {

using namespace eng;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Probe;

constexpr float kFrame = 1.f / 60.f;

TEST(Lifecycle, HooksFollowActivationOfAnAncestorAndDestroyWaitsForFrameEnd) {
    Journal j;  // outlives the world: teardown still writes to it
    World w;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Probe* a = child->AddComponent<Probe>(&j, "A");
    EXPECT_EQ(j, (Journal{"0:A.Awake", "0:A.OnEnable"}));

    w.Step(kFrame);
    w.Step(kFrame);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    w.Step(kFrame);  // hidden: no Update
    parent->SetActive(true);

    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(a);
    bool aliveAfterDestroyCall = false;
    a->onUpdate = [&](Probe&) {
        Destroy(parent);
        aliveAfterDestroyCall = parentRef && probeRef && w.FindByPath("Parent/Child") == nullptr;
    };
    w.Step(kFrame);

    EXPECT_EQ(j, (Journal{"0:A.Awake", "0:A.OnEnable", "1:A.Start", "1:A.Update", "2:A.Update", "2:A.OnDisable",
                          "3:A.OnEnable", "4:A.Update", "4:A.OnDisable", "4:A.OnDestroy"}));
    // Still there (though no longer found by path) for the rest of the frame; null once it ends.
    EXPECT_TRUE(aliveAfterDestroyCall);
    EXPECT_EQ(parentRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(w.FindByPath("Parent"), nullptr);
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    Journal j;
    World w;
    GameObject* g = GameObject::Create("G");
    g->SetActive(false);
    g->AddComponent<Probe>(&j, "A");
    Probe* off = g->AddComponent<Probe>(&j, "Off");
    off->SetEnabled(false);
    GameObject::Create("C", g)->AddComponent<Probe>(&j, "B");
    w.Step(kFrame);
    EXPECT_TRUE(j.empty()) << j.front();

    g->SetActive(true);
    // A disabled component is woken with its object but neither enabled nor started.
    EXPECT_EQ(j, (Journal{"1:A.Awake", "1:A.OnEnable", "1:Off.Awake", "1:B.Awake", "1:B.OnEnable"}));
    w.Step(kFrame);
    EXPECT_EQ(Only(j, "Off"), (Journal{"1:Off.Awake"}));
    EXPECT_EQ(Only(j, "B"), (Journal{"1:B.Awake", "1:B.OnEnable", "2:B.Start", "2:B.Update"}));

    off->SetEnabled(true);
    w.Step(kFrame);
    EXPECT_EQ(Only(j, "Off"), (Journal{"1:Off.Awake", "2:Off.OnEnable", "3:Off.Start", "3:Off.Update"}));
}

TEST(Lifecycle, RefsToDestroyedComponentsAndObjectsReadNull) {
    Journal j;
    World w;
    GameObject* g = GameObject::Create("G");
    Probe* keep = g->AddComponent<Probe>(&j, "Keep");
    Probe* drop = g->AddComponent<Probe>(&j, "Drop");
    Probe* inChild = GameObject::Create("Child", g)->AddComponent<Probe>(&j, "Child");
    Ref<Probe> keepRef(keep), dropRef(drop);
    Ref<Component> childRef = Ref<Probe>(inChild);
    Ref<GameObject> gRef(g);

    Destroy(drop);
    EXPECT_TRUE(dropRef);  // deferred
    w.Step(kFrame);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(Only(j, "Drop").back(), "1:Drop.OnDestroy");
    ASSERT_EQ(g->components().size(), 1u);
    EXPECT_EQ(keepRef.get(), keep);

    // Destroyed Refs stay null for good, even once new objects take the freed memory.
    Destroy(g);
    w.Step(kFrame);
    for (int i = 0; i < 50; ++i) GameObject::Create("Filler")->AddComponent<Probe>();
    EXPECT_EQ(gRef, nullptr);
    EXPECT_EQ(keepRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(Only(j, "Child").back(), "2:Child.OnDestroy");
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;
    World w;
    GameObject* g = GameObject::Create("G");
    Probe* adder = g->AddComponent<Probe>(&j, "Adder");
    adder->onUpdate = [&](Probe& self) {
        if (eng::Time::frameCount() == 1) self.gameObject()->AddComponent<Probe>(&j, "New");
    };
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_EQ(Only(j, "New"), (Journal{"1:New.Awake", "1:New.OnEnable", "2:New.Start", "2:New.Update"}));
}

// The frame loop keeps its list of components between frames. Objects that hold only data
// (a rect and an image: a particle, a coin label) come and go every frame without a new
// list; everything that does have per-frame work still runs from the next frame on.
TEST(Lifecycle, ShowingDataOnlyObjectsKeepsEveryComponentWithWorkRunning) {
    Journal j;
    World w;
    GameObject::Create("Ticker")->AddComponent<Probe>(&j, "Ticker");
    GameObject* dataOnly = GameObject::Create("Label");
    dataOnly->AddComponent<RectTransform>();
    dataOnly->AddComponent<Image>();
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    GameObject* plate = GameObject::Create("Plate", panel);
    plate->AddComponent<RectTransform>();
    GameObject::Create("Button", plate)->AddComponent<Probe>(&j, "Deep");
    GameObject* prototype = GameObject::Create("Prototype");
    prototype->SetActive(false);
    prototype->AddComponent<Probe>(&j, "Copy");
    w.Step(kFrame);
    for (int i = 0; i < 3; ++i) {
        dataOnly->SetActive(i % 2 == 1);
        GameObject::Create("Particle", dataOnly)->AddComponent<Image>();
        w.Step(kFrame);
    }
    panel->SetActive(true);  // a component with work two levels below data-only objects
    dataOnly->SetActive(true);
    w.Step(kFrame);
    Instantiate(prototype)->SetActive(true);
    w.Step(kFrame);
    EXPECT_EQ(Only(j, "Ticker").size(), 3u + 6u);  // Awake, OnEnable, Start and one Update a frame
    EXPECT_EQ(Only(j, "Deep"),
              (Journal{"4:Deep.Awake", "4:Deep.OnEnable", "5:Deep.Start", "5:Deep.Update", "6:Deep.Update"}));
    EXPECT_EQ(Only(j, "Copy"), (Journal{"5:Copy.Awake", "5:Copy.OnEnable", "6:Copy.Start", "6:Copy.Update"}));
}

// An effect shown again keeps its place in the list; one that was hidden while the list was
// collected again is put back into it when shown.
TEST(Lifecycle, AComponentShownAgainRunsWhetherOrNotTheListChangedMeanwhile) {
    Journal j;
    World w;
    GameObject* fx = GameObject::Create("Fx");
    fx->AddComponent<Probe>(&j, "Fx");
    w.Step(kFrame);
    fx->SetActive(false);
    w.Step(kFrame);
    fx->SetActive(true);
    w.Step(kFrame);
    fx->SetActive(false);
    GameObject::Create("Other")->AddComponent<Probe>(&j, "Other");  // the list is collected again without Fx
    w.Step(kFrame);
    fx->SetActive(true);
    w.Step(kFrame);
    EXPECT_EQ(Only(j, "Fx"), (Journal{"0:Fx.Awake", "0:Fx.OnEnable", "1:Fx.Start", "1:Fx.Update", "1:Fx.OnDisable",
                                      "2:Fx.OnEnable", "3:Fx.Update", "3:Fx.OnDisable", "4:Fx.OnEnable", "5:Fx.Update"}));
}

// The victim sits before or after its killer in update order; either way nothing of
// it runs after the Destroy call, and it is torn down at the end of that frame.
class DestroyFromUpdate : public ::testing::TestWithParam<bool> {};

TEST_P(DestroyFromUpdate, VictimDoesNotRunAfterBeingDestroyed) {
    const bool victimFirst = GetParam();
    Journal j;
    World w;
    GameObject* victim = nullptr;
    GameObject* killer = nullptr;
    if (victimFirst) victim = GameObject::Create("Victim");
    killer = GameObject::Create("Killer");
    if (!victimFirst) victim = GameObject::Create("Victim");
    Probe* v = victim->AddComponent<Probe>(&j, "V");
    Probe* k = killer->AddComponent<Probe>(&j, "K");
    int victimRoutineRuns = 0;
    v->StartCoroutine([](int& runs) -> Routine {
        while (true) {
            co_await NextFrame{};
            ++runs;
        }
    }(victimRoutineRuns));
    k->onUpdate = [&](Probe&) {
        if (eng::Time::frameCount() == 2) Destroy(victim);
    };

    w.Step(kFrame);
    w.Step(kFrame);
    w.Step(kFrame);

    Journal expected{"0:V.Awake", "0:V.OnEnable", "1:V.Start", "1:V.Update"};
    if (victimFirst) expected.push_back("2:V.Update");
    expected.push_back("2:V.OnDisable");
    expected.push_back("2:V.OnDestroy");
    EXPECT_EQ(Only(j, "V"), expected);
    EXPECT_EQ(victimRoutineRuns, 1);
    EXPECT_EQ(w.routines.Count(), 0u);
    EXPECT_EQ(Only(j, "K").back(), "3:K.Update");
}

INSTANTIATE_TEST_SUITE_P(Order, DestroyFromUpdate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "VictimFirst" : "KillerFirst"; });

TEST(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    Journal j;
    World w;
    w.log.SetEcho(false);
    GameObject::Create("Bad")->AddComponent<Probe>(&j, "Bad")->onUpdate = [](Probe&) {
        throw std::runtime_error("broken table row");
    };
    GameObject::Create("Good")->AddComponent<Probe>(&j, "Good");
    EXPECT_NO_THROW(w.Step(kFrame));
    EXPECT_NO_THROW(w.Step(kFrame));
    EXPECT_EQ(Only(j, "Good"), (Journal{"0:Good.Awake", "0:Good.OnEnable", "1:Good.Start", "1:Good.Update",
                                        "2:Good.Update"}));
    EXPECT_EQ(w.log.Count("broken table row"), 2);
}

// A template component that points into its own tree and at something outside it
// (every kind of reference a copy carries is covered in CloneRefsTest).
class Holder : public Behaviour<Holder> {
public:
    int value = 0;
    Ref<Probe> inner;
    Ref<GameObject> outside;
};

// Not made through Behaviour<>, so it cannot be copied.
class PlainComponent : public Component {};

struct TemplateFixture : ::testing::Test {
    Journal j;
    World w;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* holder = GameObject::Create("Templates");
    GameObject* tmpl = nullptr;
    Probe* body = nullptr;

    void SetUp() override {
        w.log.SetEcho(false);
        tmpl = GameObject::Create("Enemy", holder);
        tmpl->transform.localPosition = {3, 4, 5};
        tmpl->tag = "Enemy";
        auto* h = tmpl->AddComponent<Holder>();
        h->value = 7;
        GameObject* b = GameObject::Create("Body", tmpl);
        b->transform.localScale = {2, 2, 2};
        body = b->AddComponent<Probe>(&j, "Body");
        h->inner = body;
        h->outside = outside;
        GameObject* hat = GameObject::Create("Hat", b);
        hat->SetActive(false);
        hat->AddComponent<Probe>(&j, "Hat");
        tmpl->AddComponent<PlainComponent>();
    }
};

TEST_F(TemplateFixture, CopyHasChildrenComponentsAndRemappedRefs) {
    holder->SetActive(false);  // templates wait in a hidden holder
    j.clear();
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->transform.localPosition, (Vector3{3, 4, 5}));
    GameObject* copyBody = copy->Find("Body");
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->transform.localScale, (Vector3{2, 2, 2}));
    GameObject* copyHat = copy->Find("Body/Hat");
    ASSERT_NE(copyHat, nullptr);
    EXPECT_FALSE(copyHat->activeSelf());

    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, tmpl->GetComponent<Holder>());
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(h->inner.get(), copyBody->GetComponent<Probe>());
    EXPECT_NE(h->inner.get(), body);
    EXPECT_EQ(h->outside.get(), outside);  // outside the template: left as it was

    EXPECT_EQ(copy->GetComponent<PlainComponent>(), nullptr);
    EXPECT_TRUE(w.log.Contains("cannot be copied"));
    // Only the copy's active body wakes; the inactive hat waits for activation.
    EXPECT_EQ(j, (Journal{"0:Body.Awake", "0:Body.OnEnable"}));

    // The copy lives on its own: the template goes, the copy runs on.
    Destroy(tmpl);
    w.Step(kFrame);
    EXPECT_TRUE(h->inner);
    EXPECT_EQ(j, (Journal{"0:Body.Awake", "0:Body.OnEnable", "1:Body.Start", "1:Body.Update", "1:Body.OnDestroy"}));
}

TEST_F(TemplateFixture, CopyOfInactiveTemplateIsInactiveAndAsleep) {
    tmpl->SetActive(false);
    j.clear();
    GameObject* copy = Instantiate(tmpl, outside);
    EXPECT_EQ(copy->parent(), outside);
    EXPECT_FALSE(copy->activeSelf());
    w.Step(kFrame);
    EXPECT_TRUE(j.empty());
    copy->SetActive(true);
    EXPECT_EQ(j, (Journal{"1:Body.Awake", "1:Body.OnEnable"}));
}

TEST_F(TemplateFixture, InstantiatingAComponentReturnsItsOwnCopy) {
    // Two components of one type: the copy of the second one, not the first of its type.
    tmpl->AddComponent<Holder>()->value = 99;
    const Holder* second = nullptr;
    for (auto& c : tmpl->components())
        if (auto* hh = dynamic_cast<Holder*>(c.get()); hh && hh->value == 99) second = hh;
    ASSERT_NE(second, nullptr);
    Holder* copy = Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 99);
    EXPECT_EQ(copy->gameObject()->name, "Enemy(Clone)");
}

}  // namespace
