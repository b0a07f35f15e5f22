#include "framework/GroupListenter.h"

#include <algorithm>

void GroupListenter::Attach(const Listener& action) {
    if (!Contains(action)) actions.push_back(action);
}

void GroupListenter::Detach(const Listener& action) {
    const auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) actions.erase(it);
}

void GroupListenter::Broadcast(const Payload& value) {
    // Index walk over the live list (see the header): no iterators, since the
    // listeners may change the list.
    for (std::size_t position = 0; position < actions.size(); ++position) {
        const Listener action = actions[position];
        action(value);
    }
}

bool GroupListenter::Contains(const Listener& action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}
