/*
 * Holds input between the code that pushes it and the code that takes it, in one shared state with
 * a list per kind of event. Finger state is updated on push, so it can run ahead of events still
 * waiting.
 */
#include "platform/render/InputQueue.h"

#include <utility>

namespace Platform {
namespace {

struct State {
    std::vector<PointerEvent> pointers;
    std::vector<TextEvent> texts;
    std::vector<KeyEvent> keys;
    bool down = false;
    Vector2 position;
};

State& Queue() {
    static State state;
    return state;
}

// Swapping leaves the queue empty before the caller handles anything, so events pushed meanwhile
// wait for the next take.
template <class T>
std::vector<T> Take(std::vector<T>& list) {
    std::vector<T> out;
    out.swap(list);
    return out;
}

} // namespace

void InputQueue::Push(const PointerEvent& event) {
    State& q = Queue();
    q.pointers.push_back(event);
    q.position = event.position;
    if (event.type == PointerEvent::Down) q.down = true;
    if (event.type == PointerEvent::Up) q.down = false;
}

void InputQueue::Push(const TextEvent& event) {
    if (!event.text.empty()) Queue().texts.push_back(event);
}

void InputQueue::Push(const KeyEvent& event) { Queue().keys.push_back(event); }

std::vector<PointerEvent> InputQueue::TakePointerEvents() { return Take(Queue().pointers); }
std::vector<TextEvent> InputQueue::TakeTextEvents() { return Take(Queue().texts); }
std::vector<KeyEvent> InputQueue::TakeKeyEvents() { return Take(Queue().keys); }

bool InputQueue::PointerIsDown() { return Queue().down; }
Vector2 InputQueue::PointerPosition() { return Queue().position; }

// The position returns to its default as well.
void InputQueue::Clear() { Queue() = State{}; }

} // namespace Platform
