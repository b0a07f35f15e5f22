#pragma once
// The listeners of one event id, in registration order, without duplicates.
//
// Broadcast walks the live list by position and reads its length before every
// step, so during a broadcast:
//   - a listener attached meanwhile is called later in the same broadcast;
//   - a listener that detaches itself (or an earlier one) makes the next one move
//     into its position, and that one is skipped for this broadcast;
//   - a listener detached before its turn is not called.
// Each listener is copied before it is called, so the list may grow (and
// reallocate) or shrink during the call. An exception from a listener leaves
// Broadcast at once; the list is left as the listeners made it.
//
// Shared by the game bus and the SDK bus (SGroupListenter).
#include <cstddef>
#include <vector>

#include "framework/Listener.h"
#include "framework/Payload.h"

class GroupListenter {
public:
    // Appends `action` unless an equal listener is already there.
    void Attach(const Listener& action);
    // Removes the first listener equal to `action`, if any.
    void Detach(const Listener& action);
    void Broadcast(const Payload& value);

    std::size_t Count() const { return actions.size(); }
    bool Contains(const Listener& action) const;

private:
    std::vector<Listener> actions;
};
