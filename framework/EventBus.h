#pragma once
// The publish-subscribe bus behind the game bus (ListenerManager) and the SDK bus
// (InHouseSDK::SListenerManager); they differ only in their event-id enumeration
// and group class.
//
// One group per event id, made on the first Register for that id and kept (even
// when empty) until Clear. Delivery is synchronous, in registration order, on the
// caller's thread; the bus takes no locks and is used from the main thread only.
// A listener may register, unregister or broadcast from inside a broadcast (see
// GroupListenter for the live-walk rules); an exception from a listener reaches the
// sender and leaves the bus intact.
#include <map>
#include <memory>
#include <utility>

#include "framework/Listener.h"
#include "framework/Payload.h"

template <class Id, class Group>
class EventBus {
public:
    void Register(Id type, const Listener& action) {
        std::shared_ptr<Group>& group = listeners[type];
        if (!group) group = std::make_shared<Group>();
        group->Attach(action);
    }

    void Unregister(Id type, const Listener& action) {
        const auto it = listeners.find(type);
        if (it != listeners.end()) it->second->Detach(action);
    }

    void UnregisterAll(const Listener& action) {
        for (auto& [type, group] : listeners) group->Detach(action);
    }

    // The payload is taken by value so a listener that changes the sender's
    // variable does not change what the later listeners receive.
    void Broadcast(Id type, Payload value = {}) {
        const auto it = listeners.find(type);
        if (it == listeners.end()) return;
        // A listener may Clear the bus mid-broadcast; this reference keeps the group
        // being walked alive until the walk ends.
        const std::shared_ptr<Group> group = it->second;
        group->Broadcast(value);
    }

    void Clear() { listeners.clear(); }

    // Number of listeners registered for `type` (0 when it has no group).
    std::size_t Count(Id type) const {
        const auto it = listeners.find(type);
        return it == listeners.end() ? 0 : it->second->Count();
    }
    bool HasGroup(Id type) const { return listeners.contains(type); }

protected:
    // Shared only so a running broadcast can outlive Clear; the bus is the owner.
    std::map<Id, std::shared_ptr<Group>> listeners;
};
