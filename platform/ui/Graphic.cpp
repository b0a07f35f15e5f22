/*
 * Default touch test for drawn elements, taken from the world rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace Platform {

bool Graphic::HitTest(Vector2 screenPoint) const { return Rect().WorldRect().Contains(screenPoint); }

} // namespace Platform
