/*
 * Forwards each call to the bus without using the component argument; the null test covers a
 * dispatcher that is already destroyed or cannot be made.
 */
#include "core/EventDispatcherExtension.h"

#include <utility>

namespace ironpulse {

void EventDispatcherExtension::RegisterListener(const eng::Component*, EventID eventID, EventCallback callback,
                                                DispatcherType eventType) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance())
        dispatcher->RegisterListener(eventID, std::move(callback), eventType);
}

void EventDispatcherExtension::PostEvent(const eng::Component*, EventID eventID, const std::any& param) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->PostEvent(eventID, param);
}

// The empty payload makes PayloadAs throw in a handler that expects a value, which ends the post.
void EventDispatcherExtension::PostEvent(const eng::Component*, EventID eventID) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->PostEvent(eventID, std::any());
}

}  // namespace ironpulse
