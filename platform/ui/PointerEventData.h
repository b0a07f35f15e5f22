#pragma once
// What the event system tells a handler about one pointer (a finger or the mouse).
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // movement since the previous event of this pointer
    Vector2 pressPosition; // where the press started
    // The element the press went to (the handler's object), and the graphic under the pointer now.
    ObjectRef<GameObject> pointerPress;
    ObjectRef<GameObject> pointerCurrentRaycast;
    bool dragging = false;
};

} // namespace Platform
