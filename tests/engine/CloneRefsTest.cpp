// References inside an instantiated template: after Instantiate, every Ref a copied
// component carries that pointed into the template points at the matching copy, wherever
// the Ref sits (a field, a container, a callback's capture); refs to anything outside the
// template are left alone. No component lists its references for this.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

class Marker : public Behaviour<Marker> {
public:
    int id = 0;
};

// Its Object part does not start at the class's own address, so a ref to it must keep
// the right offset when it moves to the copy.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};
class Offset : public Padding, public Behaviour<Offset> {};

class Links : public Behaviour<Links> {
public:
    Ref<GameObject> root;
    Ref<Marker> onGrandchild;   // a component two levels down
    Ref<Component> asBase;      // typed as its base
    Ref<Offset> offset;
    Ref<GameObject> outside;    // not part of the template
    Ref<Marker> dead;           // its target was destroyed before the copy
    std::vector<Ref<Marker>> list;
    std::map<std::string, Ref<GameObject>> byName;
    std::function<Marker*()> pick;  // a callback holding a ref
};

// Builds more refs than it copies while it is copied: temporaries and a growing list
// whose refs move to a new buffer must all end up right.
class Growing : public Behaviour<Growing> {
public:
    Growing() = default;
    Growing(const Growing& o) : Behaviour<Growing>(o), list(o.list) {
        Ref<Marker> temp = o.list.empty() ? Ref<Marker>() : o.list.front();
        for (int i = 0; i < 40; ++i) list.push_back(temp);  // reallocates several times
    }
    std::vector<Ref<Marker>> list;
};

Marker* MarkerOf(GameObject* g) { return g ? g->GetComponent<Marker>() : nullptr; }

struct CloneRefs : ::testing::Test {
    World w;
    GameObject* outsideObj = GameObject::Create("Outside");
    GameObject* holder = GameObject::Create("Templates");
    GameObject* tmpl = GameObject::Create("Row", holder);
    GameObject* child = GameObject::Create("Child", tmpl);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    Links* links = tmpl->AddComponent<Links>();

    void SetUp() override {
        w.log.SetEcho(false);
        holder->SetActive(false);
        child->AddComponent<Marker>()->id = 1;
        grandchild->AddComponent<Marker>()->id = 2;
        auto* off = child->AddComponent<Offset>();
        links->root = tmpl;
        links->onGrandchild = MarkerOf(grandchild);
        links->asBase = MarkerOf(child);
        links->offset = off;
        links->outside = outsideObj;
        GameObject* doomed = GameObject::Create("Doomed", tmpl);
        links->dead = doomed->AddComponent<Marker>();
        Destroy(doomed);
        w.Step(1.f / 60);
        links->list = {MarkerOf(child), MarkerOf(grandchild), Ref<Marker>(outsideObj->AddComponent<Marker>())};
        links->byName = {{"child", child}, {"outside", outsideObj}};
        Ref<Marker> picked = MarkerOf(grandchild);
        links->pick = [picked] { return picked.get(); };
    }
};

TEST_F(CloneRefs, RefsIntoTheTemplateFollowTheCopyAndOthersStay) {
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    auto* l = copy->GetComponent<Links>();
    GameObject* cChild = copy->Find("Child");
    GameObject* cGrand = copy->Find("Child/Grandchild");
    ASSERT_TRUE(l && cChild && cGrand);

    EXPECT_EQ(l->root.get(), copy);
    EXPECT_EQ(l->onGrandchild.get(), MarkerOf(cGrand));
    EXPECT_EQ(l->asBase.get(), MarkerOf(cChild));
    EXPECT_EQ(l->offset.get(), cChild->GetComponent<Offset>());
    EXPECT_EQ(l->offset->pad[2], 3);
    EXPECT_EQ(l->outside.get(), outsideObj);
    EXPECT_EQ(l->dead, nullptr);

    ASSERT_EQ(l->list.size(), 3u);
    EXPECT_EQ(l->list[0].get(), MarkerOf(cChild));
    EXPECT_EQ(l->list[1].get(), MarkerOf(cGrand));
    EXPECT_EQ(l->list[2].get(), MarkerOf(outsideObj));
    EXPECT_EQ(l->byName["child"].get(), cChild);
    EXPECT_EQ(l->byName["outside"].get(), outsideObj);
    ASSERT_TRUE(l->pick);
    EXPECT_EQ(l->pick(), MarkerOf(cGrand));

    // The template itself is untouched.
    EXPECT_EQ(links->root.get(), tmpl);
    EXPECT_EQ(links->onGrandchild.get(), MarkerOf(grandchild));
    EXPECT_EQ(links->pick(), MarkerOf(grandchild));
}

TEST_F(CloneRefs, CopiesAreIndependentOfTheTemplateAndOfEachOther) {
    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(a);  // a copy of a copy points into itself, not into the first copy
    Destroy(tmpl);
    w.Step(1.f / 60);
    auto* la = a->GetComponent<Links>();
    auto* lb = b->GetComponent<Links>();
    EXPECT_EQ(la->onGrandchild.get(), MarkerOf(a->Find("Child/Grandchild")));
    EXPECT_EQ(lb->onGrandchild.get(), MarkerOf(b->Find("Child/Grandchild")));
    EXPECT_EQ(lb->list[0].get(), MarkerOf(b->Find("Child")));
    Destroy(a);
    w.Step(1.f / 60);
    EXPECT_TRUE(lb->root);
    EXPECT_EQ(lb->pick(), MarkerOf(b->Find("Child/Grandchild")));
}

TEST_F(CloneRefs, RefsMadeWhileCopyingEndUpRight) {
    auto* g = tmpl->AddComponent<Growing>();
    g->list = {MarkerOf(child), Ref<Marker>(MarkerOf(outsideObj))};
    GameObject* copy = Instantiate(tmpl);
    auto* cg = copy->GetComponent<Growing>();
    ASSERT_EQ(cg->list.size(), 42u);
    EXPECT_EQ(cg->list[0].get(), MarkerOf(copy->Find("Child")));
    EXPECT_EQ(cg->list[1].get(), MarkerOf(outsideObj));
    for (std::size_t i = 2; i < cg->list.size(); ++i) EXPECT_EQ(cg->list[i].get(), MarkerOf(copy->Find("Child")));
}

TEST_F(CloneRefs, ACopyPlacedInsideItsTemplatePointsAtItself) {
    GameObject* copy = Instantiate(tmpl, child);
    auto* l = copy->GetComponent<Links>();
    EXPECT_EQ(l->root.get(), copy);
    EXPECT_EQ(l->onGrandchild.get(), MarkerOf(copy->Find("Child/Grandchild")));
    EXPECT_EQ(copy->Find("Child/Row(Clone)"), nullptr);  // the copy was not copied into itself
}

}  // namespace
