#pragma once
// One-call access to the event bus from any component. The first argument is the calling
// component; it only marks where the call comes from. Each call goes through the lazy singleton,
// making the dispatcher on first use; once it is gone (the game is quitting) the call does nothing.
#include <any>

#include "core/EventDispatcher.h"

namespace eng {
class Component;
}

namespace ironpulse {

class EventDispatcherExtension {
public:
    static void RegisterListener(const eng::Component* listener, EventID eventID, EventCallback callback,
                                 DispatcherType eventType = DispatcherType::Normal);
    static void PostEvent(const eng::Component* listener, EventID eventID, const std::any& param);
    static void PostEvent(const eng::Component* sender, EventID eventID);
};

}  // namespace ironpulse
