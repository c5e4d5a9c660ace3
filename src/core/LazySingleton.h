#pragma once
// A component of which the game needs exactly one, made on first use.
//
//   Instance()  the live instance; if there is none, a new object named after the type is made
//               (kept across scene loads) and the component added to it. Once the instance has
//               been destroyed - the game is quitting - every later lookup logs a warning and
//               yields null; the singleton is never made again.
//   Awake       the first component of the type becomes the instance; any other removes itself.
//   OnDestroy   the instance's destruction sets the destroyed flag for good.
//
// The destroyed flag belongs to the world it was set in, so a new world (each test makes one)
// starts clean while the running game keeps the rule above.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace ironpulse {

namespace detail {
// Serial number of the current world for the destroyed flag; 0 when there is none.
std::uint64_t WorldSerial();
// "EventDispatcher" for ironpulse::EventDispatcher.
std::string ShortTypeName(const std::type_info& type);
bool HasWorld();
inline constexpr const char* kSingletonDestroyedWarning =
    "[Singleton] Singleton was already destroyed by quiting game. Returning null";
}  // namespace detail

template <class T>
class LazySingleton : public eng::Behaviour<T> {
public:
    static T* Instance() {
        if (singletonDestroyed()) {
            eng::Debug::LogWarning(detail::kSingletonDestroyedWarning);
            return nullptr;
        }
        if (T* live = instance_.get()) return live;
        if (!detail::HasWorld()) {
            eng::Debug::LogError("[Singleton] no world to make " + detail::ShortTypeName(typeid(T)) + " in");
            return nullptr;
        }
        // Kept across scene loads: a destroyed lazy singleton is never made again, so one that
        // went down with a scene would be gone for the rest of the run.
        eng::GameObject* holder = eng::GameObject::Create(detail::ShortTypeName(typeid(T)));
        eng::DontDestroyOnLoad(holder);
        T* made = holder->AddComponent<T>();
        if (!instance_) instance_ = made;  // in case Awake has not run yet
        return instance_.get();
    }

    // The live instance without making one and without the warning (for removals on the way out).
    static bool HasInstance() { return !singletonDestroyed() && static_cast<bool>(instance_); }

    // Set once the instance of this world has been destroyed; never cleared in that world.
    static bool singletonDestroyed() {
        return destroyedIn_ != 0 && destroyedIn_ == detail::WorldSerial();
    }

    void Awake() override {
        if (!instance_ && !singletonDestroyed()) {
            instance_ = static_cast<T*>(this);
            return;
        }
        if (instance_.get() != static_cast<T*>(this)) eng::Destroy(this);
    }

    void OnDestroy() override {
        if (instance_.get() != static_cast<T*>(this)) return;
        destroyedIn_ = detail::WorldSerial();
        instance_.reset();
    }

private:
    inline static eng::Ref<T> instance_;
    inline static std::uint64_t destroyedIn_ = 0;
};

}  // namespace ironpulse
