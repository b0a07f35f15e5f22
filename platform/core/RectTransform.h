#pragma once
// Rectangle layout of a scene object, as UI systems of phone game engines do it.
//
// With parent size P: size = P * (anchorMax - anchorMin) + sizeDelta; the pivot
// sits at P * lerp(anchorMin, anchorMax, pivot) + anchoredPosition, measured
// from the parent's lower-left corner. World units are screen pixels with the
// origin at the bottom-left. A root object (no parent) takes sizeDelta as its
// size and anchoredPosition as the world position of its pivot; a canvas is
// such a root, scaled by its localScale.
#include "platform/core/Math.h"

namespace Platform {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    Vector3 localScale{1, 1, 1};

    // Size in the object's own units.
    Vector2 Size() const;

    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Keeps the anchors and sets the size along the anchors' span.
    void SetSize(Vector2 size);

    // Fill the parent: anchors (0,0)-(1,1), offsets (0,0), pivot (0.5,0.5).
    void Stretch();

    // Position of the pivot relative to the parent's pivot, in the parent's units.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);

    // Position of the pivot in screen pixels.
    Vector3 Position() const;
    void SetPosition(Vector3 position);

    // Scale from own units to screen pixels.
    Vector2 LossyScale() const;

    // Own rectangle in local units around the pivot: lower-left = -size * pivot.
    Rect LocalRect() const;
    // Own rectangle in screen pixels.
    Rect WorldRect() const;

    // A point in own local units (relative to the pivot) to screen pixels, and back.
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;

private:
    struct Affine {
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    Affine WorldAffine() const;
    // Where the pivot sits, from the parent's lower-left corner, for a given parent size.
    Vector2 PivotInParent(Vector2 parentSize) const;

    GameObject& owner;
};

} // namespace Platform
