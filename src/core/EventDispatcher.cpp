/*
 * Delivers a posted event to the callbacks registered under its id, using one map per priority
 * band and one shared list per id. Registering and removing copy that list, change the copy and
 * swap it into the map, so a post in progress keeps walking the list it started with. A callback
 * that throws ends the post for the rest of its list and for the later bands. Callbacks whose
 * listener is gone are skipped, then cleared out of the map once the walk is over.
 */
#include "core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/Log.h"

namespace ironpulse {

EventDispatcher::ListenerMap* EventDispatcher::MapFor(DispatcherType eventType) {
    switch (eventType) {
        case DispatcherType::Early: return &_earlyListeners;
        case DispatcherType::Normal: return &_normalListeners;
        case DispatcherType::Late: return &_lateListeners;
    }
    // Reached only by a value cast from outside the enum; callers test for null.
    return nullptr;
}

const EventDispatcher::ListenerMap* EventDispatcher::MapFor(DispatcherType eventType) const {
    return const_cast<EventDispatcher*>(this)->MapFor(eventType);
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback, DispatcherType eventType) {
    ListenerMap* map = MapFor(eventType);
    if (!map) return;
    ListPtr& slot = (*map)[eventID];
    // An id seen for the first time has a null slot and starts with an empty list. Duplicates are
    // not filtered: registering the same callback twice makes it run twice per post.
    auto next = slot ? std::make_shared<CallbackList>(*slot) : std::make_shared<CallbackList>();
    next->push_back(std::move(callback));
    slot = std::move(next);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    for (ListenerMap* map : {&_earlyListeners, &_normalListeners, &_lateListeners})
        if (!PostTo(*map, eventID, param)) return;
}

bool EventDispatcher::PostTo(ListenerMap& map, EventID eventID, const std::any& param) {
    auto it = map.find(eventID);
    if (it == map.end()) return true;
    if (!it->second || it->second->empty()) {
        // No callback has run yet, so the iterator is still valid here.
        map.erase(it);
        return true;
    }
    // Callbacks may register, remove or post; they replace map entries, never this list.
    const ListPtr list = it->second;
    bool sawDead = false;
    std::string failure;
    for (const EventCallback& callback : *list) {
        // Tested right before each call, since an earlier callback in this list may have destroyed
        // the listener.
        if (!callback.alive()) {
            sawDead = true;
            continue;
        }
        try {
            callback(param);
        } catch (const std::bad_any_cast&) {
            failure = "a listener could not read the payload (" +
                      (param.has_value() ? detail::ShortTypeName(param.type()) : std::string("none")) + ")";
        } catch (const std::exception& e) {
            failure = std::string("a listener failed: ") + e.what();
        } catch (...) {
            failure = "a listener failed";
        }
        if (!failure.empty()) break;
    }
    // Also runs after a failure, as the break above leaves only the loop.
    if (sawDead) DropDeadListeners(map, eventID);
    if (failure.empty()) return true;
    eng::Debug::LogError("[EventDispatcher] PostEvent " + ToString(eventID) + ": " + failure +
                         "; the rest of this post is skipped");
    return false;
}

void EventDispatcher::DropDeadListeners(ListenerMap& map, EventID eventID) {
    // Looked up afresh, because callbacks may have replaced or erased the entry since PostTo found
    // it.
    auto it = map.find(eventID);
    if (it == map.end() || !it->second) return;
    auto next = std::make_shared<CallbackList>(*it->second);
    const auto dropped = std::erase_if(*next, [](const EventCallback& c) { return !c.alive(); });
    // A nested post may have dropped them already; then there is nothing to swap or log.
    if (dropped == 0) return;
    it->second = std::move(next);
    eng::Debug::LogError("[EventDispatcher] " + std::to_string(dropped) + " listener(s) of " + ToString(eventID) +
                         " were destroyed without removing their callback; dropped");
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    for (ListenerMap* map : {&_earlyListeners, &_normalListeners, &_lateListeners}) {
        auto it = map->find(eventID);
        if (it == map->end() || !it->second) continue;
        const CallbackList& current = *it->second;
        auto last = std::find(current.rbegin(), current.rend(), callback);
        if (last == current.rend()) continue;
        auto next = std::make_shared<CallbackList>(current);
        // Turns the reverse iterator into an index: with three callbacks and the match at index 1,
        // the distance to rend is 2, and 2 - 1 = 1.
        next->erase(next->begin() + (std::distance(last, current.rend()) - 1));
        it->second = std::move(next);
    }
}

void EventDispatcher::ClearAllListener() {
    _earlyListeners.clear();
    _normalListeners.clear();
    _lateListeners.clear();
}

// An entry emptied by RemoveListener still counts here, while ListenerCount gives 0 for it.
bool EventDispatcher::HasEntry(EventID eventID, DispatcherType eventType) const {
    const ListenerMap* map = MapFor(eventType);
    return map && map->count(eventID) > 0;
}

std::size_t EventDispatcher::ListenerCount(EventID eventID, DispatcherType eventType) const {
    const ListenerMap* map = MapFor(eventType);
    if (!map) return 0;
    auto it = map->find(eventID);
    return it == map->end() || !it->second ? 0 : it->second->size();
}

}  // namespace ironpulse
