/*
 * Checks the event bus by having scene components write their tags into one shared journal and
 * comparing its order with the expected calls. A test makes listeners, registers callbacks for an
 * event id and a band, posts, and reads the journal, clearing it when a second post is to be
 * judged alone. The cases cover which callback a removal hits, the order of bands, changes and
 * posts made while a post is running, unreadable payloads, and listeners destroyed while still
 * registered. Failures inside a post are expected to end up in the world's log, not as exceptions
 * at the caller.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

// A scene component that writes its tag into a shared journal when called.
class Listener : public eng::Behaviour<Listener> {
public:
    std::string tag;
    // Points at the fixture's journal and must be set before the first event arrives, since the
    // handlers write straight through it. Make does this.
    std::vector<std::string>* journal = nullptr;
    std::function<void(const std::any&)> alsoDo;  // runs inside the handler, after the journal entry

    void OnEventHandle(const std::any& payload) {
        // The tag goes in before alsoDo runs, so entries from a nested post come after the entry
        // of the listener that sent it.
        journal->push_back(tag);
        if (alsoDo) alsoDo(payload);
    }
    void OnOtherHandle(const std::any&) { journal->push_back(tag + ".other"); }
    // Takes no payload, which shows that MakeCallback accepts handlers with and without the
    // parameter.
    void OnPlainHandle() { journal->push_back(tag + ".plain"); }
    void OnSkinHandle(const std::any& payload) {
        // The payload is read before anything is written, so a post that fails here leaves no
        // entry from this listener. MessagerSkin{12, true} on a listener tagged reader gives
        // "reader:12/off".
        const MessagerSkin& skin = PayloadAs<MessagerSkin>(payload);
        journal->push_back(tag + ":" + std::to_string(skin.idSkin) + (skin.isUse ? "/off" : "/on"));
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own world and an
// empty journal.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests cause errors on purpose. Turning the echo off keeps them out of the output,
        // while Count and Contains can still find them in the log.
        world.log.SetEcho(false);
        dispatcher = EventDispatcher::Instance();
        ASSERT_NE(dispatcher, nullptr);
    }

    Listener* Make(const std::string& tag) {
        auto* l = eng::GameObject::Create(tag)->AddComponent<Listener>();
        l->tag = tag;
        l->journal = &journal;
        return l;
    }
    // Builds a new callback on each call. Removal works with it only because callbacks are matched
    // by listener and handler, not by the object that was registered.
    static EventCallback Handler(Listener* l) { return MakeCallback(l, &Listener::OnEventHandle); }

    eng::World world;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> journal;
};

using Calls = std::vector<std::string>;

TEST_F(EventDispatcherTest, PostWithoutListenersDoesNothingAndAnEmptiedEntryGoesAtTheNextPost) {
    dispatcher->PostEvent(EventID::OnUpdateMoney);
    EXPECT_FALSE(dispatcher->HasEntry(EventID::OnUpdateMoney, DispatcherType::Normal));

    Listener* a = Make("a");
    dispatcher->RegisterListener(EventID::OnUpdateMoney, Handler(a));
    dispatcher->RemoveListener(EventID::OnUpdateMoney, Handler(a));
    // Removing the last callback leaves an empty entry behind, so HasEntry and ListenerCount
    // answer different questions here. The next post clears the entry away.
    EXPECT_TRUE(dispatcher->HasEntry(EventID::OnUpdateMoney, DispatcherType::Normal));
    EXPECT_EQ(dispatcher->ListenerCount(EventID::OnUpdateMoney, DispatcherType::Normal), 0u);

    dispatcher->PostEvent(EventID::OnUpdateMoney);
    EXPECT_FALSE(dispatcher->HasEntry(EventID::OnUpdateMoney, DispatcherType::Normal));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, CallbackIdentityIsTheListenerAndHandlerPair) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    dispatcher->RegisterListener(EventID::OnUpdateMoney, Handler(a));
    dispatcher->RegisterListener(EventID::OnUpdateMoney, MakeCallback(a, &Listener::OnOtherHandle));
    // The same pair is registered a second time on purpose: it is not merged with the first and
    // gets called twice.
    dispatcher->RegisterListener(EventID::OnUpdateMoney, Handler(a));
    dispatcher->RegisterListener(EventID::OnUpdateMoney, Handler(b));
    dispatcher->RegisterListener(EventID::OnUpdateMoney, MakeCallback(b, &Listener::OnPlainHandle));

    dispatcher->PostEvent(EventID::OnUpdateMoney);
    EXPECT_EQ(journal, (Calls{"a", "a.other", "a", "b", "b.plain"}));

    // A freshly built callback of the same pair removes its last registration only; another
    // handler of the same listener and the same handler of another listener stay.
    journal.clear();
    dispatcher->RemoveListener(EventID::OnUpdateMoney, Handler(a));
    dispatcher->PostEvent(EventID::OnUpdateMoney);
    // The remaining "a" stands before "a.other", which shows that the later of its two
    // registrations went. Removing the first would have given a.other, a, b, b.plain.
    EXPECT_EQ(journal, (Calls{"a", "a.other", "b", "b.plain"}));

    journal.clear();
    // This takes the one registration of the pair that is left, and the repeat after it must be
    // harmless.
    dispatcher->RemoveListener(EventID::OnUpdateMoney, Handler(a));
    dispatcher->RemoveListener(EventID::OnUpdateMoney, Handler(a));  // nothing left to remove
    dispatcher->RemoveListener(EventID::OnUpdateDiamond, Handler(b));  // other id: untouched
    dispatcher->RemoveListener(EventID::OnUpdateMoney, MakeCallback(b, &Listener::OnPlainHandle));
    dispatcher->PostEvent(EventID::OnUpdateMoney);
    EXPECT_EQ(journal, (Calls{"a.other", "b"}));
}

TEST_F(EventDispatcherTest, BandsRunEarlyThenNormalThenLateWhateverTheRegistrationOrder) {
    dispatcher->RegisterListener(EventID::OnResetCam, Handler(Make("late")), DispatcherType::Late);
    dispatcher->RegisterListener(EventID::OnResetCam, Handler(Make("normal1")), DispatcherType::Normal);
    dispatcher->RegisterListener(EventID::OnResetCam, Handler(Make("early")), DispatcherType::Early);
    // Without a band argument the listener goes into Normal, behind normal1, because a band keeps
    // its order of registration.
    dispatcher->RegisterListener(EventID::OnResetCam, Handler(Make("normal2")));

    dispatcher->PostEvent(EventID::OnResetCam);
    EXPECT_EQ(journal, (Calls{"early", "normal1", "normal2", "late"}));
}

TEST_F(EventDispatcherTest, ABandOutsideEarlyToLateRegistersNothing) {
    Listener* a = Make("a");
    // The casts make band values that have no name in the enum. Such a registration must be
    // dropped, not moved into one of the real bands.
    for (int band : {-1, 3, 100}) {
        dispatcher->RegisterListener(EventID::OnDragCam, Handler(a), static_cast<DispatcherType>(band));
        dispatcher->RemoveListener(EventID::OnDragCam, Handler(a));  // must not touch the real bands
    }
    for (DispatcherType t : {DispatcherType::Early, DispatcherType::Normal, DispatcherType::Late})
        EXPECT_FALSE(dispatcher->HasEntry(EventID::OnDragCam, t));
    dispatcher->PostEvent(EventID::OnDragCam, true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, ChangesDuringAPostTakeEffectFromTheNextPost) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    Listener* late = Make("late");
    bool changed = false;
    a->alsoDo = [&](const std::any&) {
        // exchange returns the old value, so the first call goes on and later calls return here.
        // Otherwise the second post would register c and late again and they would be called
        // twice.
        if (std::exchange(changed, true)) return;
        dispatcher->RemoveListener(EventID::OnShowUiMain, Handler(b));
        dispatcher->RegisterListener(EventID::OnShowUiMain, Handler(c));
        // Later bands are read when their turn comes.
        dispatcher->RegisterListener(EventID::OnShowUiMain, Handler(late), DispatcherType::Late);
    };
    dispatcher->RegisterListener(EventID::OnShowUiMain, Handler(a));
    dispatcher->RegisterListener(EventID::OnShowUiMain, Handler(b));

    dispatcher->PostEvent(EventID::OnShowUiMain, true);
    // The Normal band runs as it stood when its turn began: b is still called though already
    // removed, and c is not called though already added. The Late band had not been read yet, so
    // its new listener is called.
    EXPECT_EQ(journal, (Calls{"a", "b", "late"}));

    journal.clear();
    dispatcher->PostEvent(EventID::OnShowUiMain, true);
    EXPECT_EQ(journal, (Calls{"a", "c", "late"}));
}

TEST_F(EventDispatcherTest, APostFromInsideACallbackIsDeliveredBeforeTheOuterPostGoesOn) {
    Listener* zoom1 = Make("zoom1");
    Listener* zoom2 = Make("zoom2");
    Listener* ui = Make("ui");
    zoom1->alsoDo = [&](const std::any& payload) {
        const auto& cam = PayloadAs<MessagerCamera>(payload);
        // Posts from inside the handler with the flag turned round: isZoom true sends false, which
        // the ui listener records as "hidden".
        dispatcher->PostEvent(EventID::OnShowUiMain, !cam.isZoom);
    };
    ui->alsoDo = [&](const std::any& payload) { journal.push_back(PayloadAs<bool>(payload) ? "shown" : "hidden"); };
    dispatcher->RegisterListener(EventID::OnZoomCam, Handler(zoom1));
    dispatcher->RegisterListener(EventID::OnZoomCam, Handler(zoom2));
    dispatcher->RegisterListener(EventID::OnShowUiMain, Handler(ui));

    dispatcher->PostEvent(EventID::OnZoomCam, MessagerCamera{true, true, 0.f});
    // The inner post runs to its end between zoom1 and zoom2. If posts were queued, zoom2 would
    // come before ui.
    EXPECT_EQ(journal, (Calls{"zoom1", "ui", "hidden", "zoom2"}));
}

TEST_F(EventDispatcherTest, AWrongPayloadStopsThatPostWithAnErrorNamingTheEvent) {
    Listener* before = Make("before");
    Listener* reader = Make("reader");
    Listener* after = Make("after");
    Listener* late = Make("late");
    dispatcher->RegisterListener(EventID::OnUseSkin, Handler(before));
    dispatcher->RegisterListener(EventID::OnUseSkin, MakeCallback(reader, &Listener::OnSkinHandle));
    dispatcher->RegisterListener(EventID::OnUseSkin, Handler(after));
    dispatcher->RegisterListener(EventID::OnUseSkin, Handler(late), DispatcherType::Late);

    // An int is posted where the reader expects a MessagerSkin. The failure must stay inside
    // PostEvent, and it ends the rest of the Normal band as well as the Late band, so only the
    // listener ahead of the reader has written.
    ASSERT_NO_THROW(dispatcher->PostEvent(EventID::OnUseSkin, 7));
    EXPECT_EQ(journal, (Calls{"before"}));
    EXPECT_EQ(world.log.Count("PostEvent OnUseSkin (101)"), 1);

    // The bus is still in order afterwards.
    journal.clear();
    // A readable payload now reaches all four listeners, so the failed post removed none of them,
    // and the error count stays at one.
    dispatcher->PostEvent(EventID::OnUseSkin, MessagerSkin{12, true});
    EXPECT_EQ(journal, (Calls{"before", "reader:12/off", "after", "late"}));
    EXPECT_EQ(world.log.Count("PostEvent OnUseSkin (101)"), 1);
}

TEST_F(EventDispatcherTest, AFailureInsideANestedPostEndsOnlyTheNestedPost) {
    Listener* outer1 = Make("outer1");
    Listener* outer2 = Make("outer2");
    Listener* reader = Make("reader");
    // The reader needs a MessagerSkin, so this nested post without a payload fails. The inner
    // PostEvent deals with that itself and returns normally to outer1, which is why outer2 still
    // gets its turn.
    outer1->alsoDo = [&](const std::any&) { dispatcher->PostEvent(EventID::OnUseSkin); };  // no payload
    dispatcher->RegisterListener(EventID::OnReloadCloseShop, Handler(outer1));
    dispatcher->RegisterListener(EventID::OnReloadCloseShop, Handler(outer2));
    dispatcher->RegisterListener(EventID::OnUseSkin, MakeCallback(reader, &Listener::OnSkinHandle));

    dispatcher->PostEvent(EventID::OnReloadCloseShop);
    EXPECT_EQ(journal, (Calls{"outer1", "outer2"}));
    EXPECT_TRUE(world.log.Contains("PostEvent OnUseSkin (101): a listener could not read the payload (none)"));
}

TEST_F(EventDispatcherTest, AListenerDestroyedWithoutRemovingItselfIsSkippedAndDropped) {
    Listener* gone = Make("gone");
    Listener* stays = Make("stays");
    dispatcher->RegisterListener(EventID::OnUpdateDiamond, Handler(gone));
    dispatcher->RegisterListener(EventID::OnUpdateDiamond, Handler(stays));
    eng::Destroy(gone->gameObject());
    // Stepping the world lets the destruction take effect before the post, while the callback is
    // still registered.
    world.Step(1.f / 60);

    dispatcher->PostEvent(EventID::OnUpdateDiamond);
    EXPECT_EQ(journal, (Calls{"stays"}));
    // The count falls from two to one, so the post removes the dead registration as well as
    // skipping it.
    EXPECT_EQ(dispatcher->ListenerCount(EventID::OnUpdateDiamond, DispatcherType::Normal), 1u);
    EXPECT_TRUE(world.log.Contains("destroyed without removing their callback"));
}

TEST_F(EventDispatcherTest, ClearAllListenerEmptiesEveryBand) {
    Listener* a = Make("a");
    dispatcher->RegisterListener(EventID::OnAudiWin, Handler(a), DispatcherType::Early);
    dispatcher->RegisterListener(EventID::OnAudiLose, Handler(a));
    dispatcher->RegisterListener(EventID::OnAudiAttack, Handler(a), DispatcherType::Late);
    dispatcher->ClearAllListener();
    // Each id has its listener in a different band, so a band missed by the clearing would show up
    // as an entry in the journal.
    for (EventID id : {EventID::OnAudiWin, EventID::OnAudiLose, EventID::OnAudiAttack}) dispatcher->PostEvent(id);
    EXPECT_TRUE(journal.empty());
    // No entry is left either, unlike after RemoveListener, where an empty one waits for the next
    // post; here the posts above have already run.
    EXPECT_FALSE(dispatcher->HasEntry(EventID::OnAudiLose, DispatcherType::Normal));
}

}  // namespace
}  // namespace ironpulse
