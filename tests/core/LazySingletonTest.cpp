/*
 * Tests the lazily created singleton through EventDispatcher: creation on first use, survival
 * across scene loads, removal of duplicates, and the ban on creating it again once it was
 * destroyed. That ban belongs to one world, so several tests run two worlds one after the other in
 * the same std::optional. Caller components register and post through EventDispatcherExtension,
 * which shows that the bus is usable before a scene change and harmless after its end.
 */
#include "core/LazySingleton.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

// Compared with the logged text as it stands, so the spelling must follow the code that writes it.
constexpr const char* kDestroyedWarning = "[Singleton] Singleton was already destroyed by quiting game. Returning null";

// Plays both roles, listener and poster. Being a component, it goes away with its scene, which is
// how a listener that never unregistered comes about.
class Caller : public eng::Behaviour<Caller> {
public:
    std::vector<bool> payloads;  // has_value of each delivered payload
    void OnMusicHandle(const std::any& p) { payloads.push_back(p.has_value()); }
};

// emplace destroys the world already in the slot before it builds the new one in the same storage.
// A reference from an earlier call is therefore dead after the next one. Neither registered scene
// contains a dispatcher, so one found later came from the singleton itself.
eng::World& NewWorld(std::optional<eng::World>& slot) {
    slot.emplace();
    slot->log.SetEcho(false);
    slot->scenes.Register(0, "A", [](eng::Scene&) { eng::GameObject::Create("SceneA"); });
    slot->scenes.Register(1, "B", [](eng::Scene&) { eng::GameObject::Create("SceneB"); });
    return *slot;
}

TEST(LazySingleton, FirstUseMakesOneNamedObjectThatOutlivesSceneLoads) {
    std::optional<eng::World> slot;
    eng::World& world = NewWorld(slot);
    world.scenes.LoadScene(0);
    world.Step(1.f / 60);
    ASSERT_FALSE(EventDispatcher::HasInstance());  // asking does not make one

    auto* caller = eng::GameObject::Create("Caller")->AddComponent<Caller>();
    EventDispatcherExtension::RegisterListener(caller, EventID::OnChangeMusic,
                                               MakeCallback(caller, &Caller::OnMusicHandle));
    EventDispatcher* first = EventDispatcher::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "EventDispatcher");
    // Living in the persistent scene is what lets the object survive LoadScene.
    EXPECT_EQ(first->gameObject()->scene(), &world.scenes.persistentScene());

    world.scenes.LoadScene(1);
    world.Step(1.f / 60);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    // Exactly one dispatcher after the load: scene B did not cause a second one to be made.
    EXPECT_EQ(world.FindObjectsOfType<EventDispatcher>().size(), 1u);
    // The caller went with scene A without removing itself; a new one posts into the same bus.
    auto* poster = eng::GameObject::Create("Poster")->AddComponent<Caller>();
    auto* listener = eng::GameObject::Create("Listener")->AddComponent<Caller>();
    EventDispatcherExtension::RegisterListener(listener, EventID::OnChangeMusic,
                                               MakeCallback(listener, &Caller::OnMusicHandle));
    EventDispatcherExtension::PostEvent(poster, EventID::OnChangeMusic);
    EventDispatcherExtension::PostEvent(poster, EventID::OnChangeMusic, true);
    // The first post carries no payload and the second carries true, so has_value reads false,
    // then true. That is about presence, not about the value sent.
    EXPECT_EQ(listener->payloads, (std::vector<bool>{false, true}));
}

TEST(LazySingleton, ASecondComponentOfTheTypeRemovesItself) {
    std::optional<eng::World> slot;
    eng::World& world = NewWorld(slot);
    EventDispatcher* first = EventDispatcher::Instance();
    eng::GameObject* other = eng::GameObject::Create("Other");
    other->AddComponent<EventDispatcher>();
    // Gives the duplicate a frame in which to find that the place is taken and remove itself.
    world.Step(1.f / 60);

    // Only the component is gone. The object that carried it is still there to be asked.
    EXPECT_EQ(other->GetComponent<EventDispatcher>(), nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<EventDispatcher>().size(), 1u);
}

TEST(LazySingleton, OnceDestroyedItIsNeverMadeAgainInThatWorldButANewWorldStartsClean) {
    std::optional<eng::World> slot;
    {
        eng::World& world = NewWorld(slot);
        EventDispatcher* first = EventDispatcher::Instance();
        ASSERT_NE(first, nullptr);
        // A Ref compares equal to null once its object is destroyed, which the raw pointer beside
        // it cannot show.
        eng::Ref<EventDispatcher> ref(first);
        eng::Destroy(first->gameObject());
        world.Step(1.f / 60);
        EXPECT_EQ(ref, nullptr);

        // Destroying alone logs nothing. The warning belongs to asking afterwards, one line for
        // each request, so the two calls below give a count of 2.
        EXPECT_FALSE(world.log.Contains(kDestroyedWarning));
        EXPECT_EQ(EventDispatcher::Instance(), nullptr);
        EXPECT_EQ(EventDispatcher::Instance(), nullptr);
        EXPECT_EQ(world.log.Count(kDestroyedWarning), 2);
        EXPECT_FALSE(EventDispatcher::HasInstance());

        // The helpers quietly do nothing, and a component of the type made by hand removes itself.
        auto* caller = eng::GameObject::Create("Caller")->AddComponent<Caller>();
        EventDispatcherExtension::RegisterListener(caller, EventID::OnChangeMusic,
                                                   MakeCallback(caller, &Caller::OnMusicHandle));
        EventDispatcherExtension::PostEvent(caller, EventID::OnChangeMusic);
        eng::GameObject::Create("Again")->AddComponent<EventDispatcher>();
        // The handmade component needs this frame to remove itself, as a duplicate does.
        world.Step(1.f / 60);
        EXPECT_TRUE(world.FindObjectsOfType<EventDispatcher>().empty());
        EXPECT_TRUE(caller->payloads.empty());
    }
    // Same storage, so very likely the same address: the flag must not carry over.
    eng::World& next = NewWorld(slot);
    // A flag kept by the world's address alone would still look set here and return null.
    EXPECT_NE(EventDispatcher::Instance(), nullptr);
    EXPECT_FALSE(next.log.Contains(kDestroyedWarning));
}

TEST(LazySingleton, TheWorldEndingWithTheSingletonAliveDoesNotBlockTheNextWorld) {
    std::optional<eng::World> slot;
    // The returned reference is not needed, since Instance works on the current world.
    NewWorld(slot);
    ASSERT_NE(EventDispatcher::Instance(), nullptr);
    // Here the dispatcher is destroyed by its world's teardown and not by a call to Destroy. The
    // new world must not take that for its own singleton having been destroyed.
    eng::World& next = NewWorld(slot);  // the old world tears down, destroying the dispatcher
    EXPECT_NE(EventDispatcher::Instance(), nullptr);
    EXPECT_FALSE(next.log.Contains(kDestroyedWarning));
}

}  // namespace
}  // namespace ironpulse
