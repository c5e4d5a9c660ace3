#pragma once
// The game's event bus. Components that do not know each other post an EventID with one payload
// (an empty std::any when there is none); every callback registered for that id is called at once,
// Early ones first, then Normal, then Late, each band in registration order.
//
// Listeners register when they are shown and remove the very same callbacks when hidden:
//
//   void UIController::OnEnable() {
//       EventDispatcher::Instance()->RegisterListener(EventID::OnUpdateMoney,
//           MakeCallback(this, &UIController::OnUpdateMoneyHandle));
//   }
//   void UIController::OnDisable() {
//       if (EventDispatcher::HasInstance())
//           EventDispatcher::Instance()->RemoveListener(EventID::OnUpdateMoney,
//               MakeCallback(this, &UIController::OnUpdateMoneyHandle));
//   }
//   void UIController::OnUpdateMoneyHandle(const std::any&) { ... }
//
// Posting is synchronous and re-entrant. Each id's list is replaced, never edited in place, so a
// callback added or removed during a post does not change the list that post is calling.
#include <any>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Delegate.h"
#include "core/EventID.h"
#include "core/LazySingleton.h"

namespace ironpulse {

// One listener's handler for an event: compares equal to any callback built from the same
// (listener, handler) pair.
using EventCallback = Delegate<void(const std::any&)>;

// MakeCallback(this, &UIController::OnUpdateMoneyHandle): handler taking the payload.
template <class C, class B>
    requires std::is_base_of_v<B, C>
EventCallback MakeCallback(C* listener, void (B::*handler)(const std::any&)) {
    return EventCallback::Bind(listener, handler);
}
// A handler that ignores the payload.
template <class C, class B>
    requires std::is_base_of_v<B, C>
EventCallback MakeCallback(C* listener, void (B::*handler)()) {
    B* target = listener;
    return EventCallback(static_cast<const void*>(listener), HandlerKey::Of(handler),
                         [target, handler](const std::any&) { (target->*handler)(); },
                         EventCallback::GuardOf(listener));
}
// Any callable under a name of the listener's choosing.
template <class C, class F>
EventCallback MakeCallback(C* listener, std::string_view name, F&& fn) {
    return EventCallback::Bind(listener, name, std::forward<F>(fn));
}

// The payload as T; throws std::bad_any_cast when the poster sent something else.
template <class T>
const T& PayloadAs(const std::any& payload) {
    return std::any_cast<const T&>(payload);
}

class EventDispatcher final : public LazySingleton<EventDispatcher> {
public:
    // Appends `callback` to the id's list of that band; a band outside Early..Late registers nothing.
    void RegisterListener(EventID eventID, EventCallback callback, DispatcherType eventType = DispatcherType::Normal);
    // Calls the id's callbacks with `param`: Early, then Normal, then Late. An entry whose list has
    // become empty is dropped here. A listener that cannot read the payload stops the rest of this
    // post; the error is logged with the event id.
    void PostEvent(EventID eventID, const std::any& param = {});
    // Removes the most recent registration of the same (listener, handler) from each band. The
    // entry stays, possibly empty, until the next post of that id.
    void RemoveListener(EventID eventID, const EventCallback& callback);
    void ClearAllListener();

    // Inspection, for tools and tests.
    bool HasEntry(EventID eventID, DispatcherType eventType) const;
    std::size_t ListenerCount(EventID eventID, DispatcherType eventType) const;

private:
    using CallbackList = std::vector<EventCallback>;
    using ListPtr = std::shared_ptr<const CallbackList>;
    using ListenerMap = std::unordered_map<EventID, ListPtr>;

    ListenerMap* MapFor(DispatcherType eventType);
    const ListenerMap* MapFor(DispatcherType eventType) const;
    // Returns false when a callback failed and the post must stop.
    bool PostTo(ListenerMap& map, EventID eventID, const std::any& param);
    void DropDeadListeners(ListenerMap& map, EventID eventID);

    ListenerMap _earlyListeners;
    ListenerMap _normalListeners;
    ListenerMap _lateListeners;
};

}  // namespace ironpulse
