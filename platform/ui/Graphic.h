#pragma once
// Base of every drawn UI element (images, texts, lines).
//
// Drawing order is hierarchy order: a later sibling draws over an earlier one.
// A graphic with raycastTarget set accepts touches inside its rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class Renderer;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Draws the element; `alpha` is the product of the enclosing groups' alphas.
    virtual void Draw(Renderer& renderer, float alpha) = 0;

    // Whether a screen point hits this element (its world rectangle by default).
    virtual bool HitTest(Vector2 screenPoint) const;

    // Colour alpha, for tweens that fade an element.
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

} // namespace Platform
