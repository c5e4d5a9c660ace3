// The dialog queue: popups appear one at a time, the next one half a second after the shown one
// closes, and nothing is queued twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/OpenDialogSequentially.h"

namespace {

using namespace eng;
using ironpulse::DialogAction;
using ironpulse::OpenDialogSequentially;

constexpr float kFrame = 1.f / 60.f;

// A popup that writes down every time it is asked to show itself.
class FakePopup : public Behaviour<FakePopup> {
public:
    std::vector<std::string>* opened = nullptr;
    void ShowPopup() { opened->push_back(gameObject()->name); }
    void ShowOther() { opened->push_back(gameObject()->name + ".other"); }
    void ShowNothing() {}
};

struct DialogQueueTest : ::testing::Test {
    World w;
    std::vector<std::string> opened;
    OpenDialogSequentially* queue = nullptr;

    void SetUp() override {
        w.log.SetEcho(false);
        queue = GameObject::Create("DialogQueue")->AddComponent<OpenDialogSequentially>();
    }
    FakePopup* Popup(const std::string& name) {
        auto* p = GameObject::Create(name)->AddComponent<FakePopup>();
        p->opened = &opened;
        return p;
    }
    static DialogAction Show(FakePopup* p) { return DialogAction::Bind(p, &FakePopup::ShowPopup); }
    using Opened = std::vector<std::string>;
};

TEST_F(DialogQueueTest, InstanceIsWrittenOnCreationAndReadsNullOnceDestroyed) {
    EXPECT_EQ(OpenDialogSequentially::instance.get(), queue);
    Destroy(queue->gameObject());
    w.Step(kFrame);
    EXPECT_FALSE(OpenDialogSequentially::instance);
}

TEST_F(DialogQueueTest, HeadOpensAtOnceReopensOnEveryAddAndTheNextFollowsHalfASecondAfterClose) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");

    queue->AddElementDialog(Show(a));
    EXPECT_EQ(opened, (Opened{"A"}));
    queue->AddElementDialog(Show(b));
    EXPECT_EQ(opened, (Opened{"A", "A"}));  // the head runs again, B waits
    EXPECT_TRUE(queue->temp == Show(a));
    EXPECT_EQ(w.log.Count("total function: 1"), 1);
    EXPECT_EQ(w.log.Count("total function: 2"), 1);

    queue->CloseDialog();
    EXPECT_EQ(queue->listFunction.size(), 1u);
    w.Advance(0.45f);
    EXPECT_EQ(opened, (Opened{"A", "A"}));
    w.Advance(0.1f);
    EXPECT_EQ(opened, (Opened{"A", "A", "B"}));
    EXPECT_TRUE(queue->temp == Show(b));

    // The last one closes: the queue is empty and nothing more opens.
    queue->CloseDialog();
    w.Advance(1.f);
    EXPECT_TRUE(queue->listFunction.empty());
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(DialogQueueTest, TheWaitFollowsTheGameClock) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    queue->AddElementDialog(Show(a));
    queue->AddElementDialog(Show(b));
    w.time.timeScale = 0.5f;
    queue->CloseDialog();
    w.Advance(0.9f);
    EXPECT_EQ(opened, (Opened{"A", "A"}));
    w.Advance(0.2f);
    EXPECT_EQ(opened, (Opened{"A", "A", "B"}));
}

TEST_F(DialogQueueTest, AnActionEqualToAQueuedOneChangesNothing) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    queue->AddElementDialog(Show(a));
    queue->AddElementDialog(Show(b));
    opened.clear();
    w.log.Clear();

    // Freshly built copies name the same operation on the same object; a named callable with the
    // same name is the same entry whatever it captured.
    queue->AddElementDialog(Show(b));
    queue->AddElementDialog(Show(a));
    queue->AddElementDialog(DialogAction::Bind(a, "Offline", [a] { a->ShowPopup(); }));
    queue->AddElementDialog(DialogAction::Bind(a, "Offline", [a] { a->ShowOther(); }));

    EXPECT_EQ(queue->listFunction.size(), 3u);
    EXPECT_EQ(opened, (Opened{"A"}));  // only the one new entry reopened the head
    EXPECT_EQ(w.log.Count("total function: "), 1);
}

TEST_F(DialogQueueTest, EntriesAreTheSameOnlyForTheSameOperationOnTheSameObject) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    const DialogAction entries[] = {
        DialogAction::Bind(a, &FakePopup::ShowPopup),
        DialogAction::Bind(a, &FakePopup::ShowOther),  // same object, other operation
        DialogAction::Bind(b, &FakePopup::ShowPopup),  // other object, same operation
        DialogAction::Bind(a, &FakePopup::ShowPopup),  // a copy of the first
    };
    for (const auto& e : entries) queue->AddElementDialog(e);
    EXPECT_EQ(queue->listFunction.size(), 3u);
}

TEST_F(DialogQueueTest, CloseAllEmptiesTheQueueWithoutOpeningAnythingAndKeepsTemp) {
    FakePopup* a = Popup("A");
    for (auto* p : {a, Popup("B"), Popup("C")}) queue->AddElementDialog(Show(p));
    opened.clear();

    queue->CloseAllDialog();
    EXPECT_TRUE(queue->listFunction.empty());
    EXPECT_TRUE(queue->temp == Show(a));
    queue->CloseDialog();  // on an empty queue: nothing happens
    w.Advance(1.f);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DialogQueueTest, CloseWhenTheEntryOpenedLastIsGoneRemovesNothingButStillOpensTheHead) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    queue->AddElementDialog(Show(a));
    queue->AddElementDialog(Show(b));
    opened.clear();

    queue->CloseDialog();  // A leaves
    queue->CloseDialog();  // A is no longer queued: B stays
    ASSERT_EQ(queue->listFunction.size(), 1u);
    EXPECT_TRUE(queue->listFunction.front() == Show(b));
    w.Advance(0.55f);
    EXPECT_EQ(opened, (Opened{"B", "B"}));  // each close opens the head once
}

TEST_F(DialogQueueTest, AStepThatShowsNothingHoldsTheQueueUntilCloseAll) {
    FakePopup* tutorial = Popup("Tutorial");
    FakePopup* water = Popup("Water");
    queue->AddElementDialog(DialogAction::Bind(tutorial, &FakePopup::ShowNothing));
    queue->AddElementDialog(Show(water));
    w.Advance(5.f);
    EXPECT_TRUE(opened.empty());

    queue->CloseAllDialog();
    queue->AddElementDialog(Show(water));
    EXPECT_EQ(opened, (Opened{"Water"}));
}

TEST_F(DialogQueueTest, AQueuedDialogWhoseObjectWasDestroyedIsSkippedNotCalled) {
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    FakePopup* c = Popup("C");
    for (auto* p : {a, b, c}) queue->AddElementDialog(Show(p));
    opened.clear();
    Destroy(b->gameObject());
    w.Step(kFrame);

    queue->CloseDialog();
    w.Advance(0.55f);
    EXPECT_EQ(opened, (Opened{"C"}));
    EXPECT_EQ(queue->listFunction.size(), 1u);
    EXPECT_TRUE(w.log.Contains("whose object is gone"));
}

// While something else holds the screen the head waits, and opens as soon as it is released;
// a dialog closed meanwhile still leaves its successor the half second.
TEST_F(DialogQueueTest, AHeldQueueOpensItsHeadOnceReleased) {
    bool held = true;
    queue->isHeld = [&held] { return held; };
    FakePopup* a = Popup("A");
    FakePopup* b = Popup("B");
    queue->AddElementDialog(Show(a));
    w.Advance(2.f);
    EXPECT_TRUE(opened.empty());
    held = false;
    w.Step(kFrame);
    EXPECT_EQ(opened, (Opened{"A"}));

    held = true;
    queue->AddElementDialog(Show(b));  // the head's second run waits too
    EXPECT_EQ(opened, (Opened{"A"}));
    queue->CloseDialog();
    held = false;
    w.Step(kFrame);
    EXPECT_EQ(opened, (Opened{"A"})) << "B keeps its half second";
    w.Advance(0.55f);
    EXPECT_EQ(opened, (Opened{"A", "B"}));
}

}  // namespace
