/*
 * Computes size, position and scale afresh on each call by walking up the parents, so a change to
 * a parent shows at once in its children. WorldAffine combines the offsets and scales along that
 * chain, and the world-space methods build on it. The setters solve the same equations backwards
 * and store the result in sizeDelta or anchoredPosition.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"

namespace Platform {
namespace {

const RectTransform* ParentRect(const GameObject& owner) {
    const GameObject* parent = owner.Parent();
    return parent ? &parent->Rect() : nullptr;
}

} // namespace

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect(owner);
    if (!parent) return sizeDelta;
    // A parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give 400 * 0.5 - 20 = 180.
    return parent->Size() * (anchorMax - anchorMin) + sizeDelta;
}

// The lower-left corner measured from the anchorMin point; the parent's size cancels out, so it
// isn't needed.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }

// Moves the lower-left corner and leaves OffsetMax as it was. With pivot 0.5, sizeDelta 100 and
// position 0, changing -50 to -30 gives sizeDelta 80 and position 10, so the upper offset is still
// 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + offset * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    sizeDelta = sizeDelta + offset;
    // Shifting by the pivot's share of the growth keeps OffsetMin unchanged.
    anchoredPosition = anchoredPosition + offset * pivot;
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = ParentRect(owner);
    Vector2 span = parent ? parent->Size() * (anchorMax - anchorMin) : Vector2{0, 0};
    sizeDelta = size - span;
}

void RectTransform::Stretch() {
    pivot = {0.5f, 0.5f};
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Vector2 RectTransform::PivotInParent(Vector2 parentSize) const {
    return Vector2::Lerp(parentSize * anchorMin, parentSize * anchorMax, pivot) + anchoredPosition;
}

Vector3 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect(owner);
    if (!parent) return anchoredPosition;
    const Vector2 parentSize = parent->Size();
    // Moves the origin from the parent's lower-left corner to its pivot, the point that the
    // parent's world offset describes.
    return PivotInParent(parentSize) - parentSize * parent->pivot;
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const RectTransform* parent = ParentRect(owner);
    if (!parent) {
        anchoredPosition = position;
        return;
    }
    const Vector2 parentSize = parent->Size();
    const Vector2 wanted = Vector2(position) + parentSize * parent->pivot;
    // Adding the difference leaves anchors and size untouched.
    anchoredPosition = anchoredPosition + (wanted - PivotInParent(parentSize));
}

RectTransform::Affine RectTransform::WorldAffine() const {
    const Vector2 ownScale{localScale.x, localScale.y};
    const RectTransform* parent = ParentRect(owner);
    if (!parent) return {anchoredPosition, ownScale};
    const Affine parentAffine = parent->WorldAffine();
    const Vector2 local = LocalPosition();
    // The parent's scale applies to this object's position, its own scale only to what lies inside
    // it: a parent at 100 with scale 2 puts local 10 at 120.
    return {parentAffine.offset + parentAffine.scale * local, parentAffine.scale * ownScale};
}

Vector3 RectTransform::Position() const { return WorldAffine().offset; }

void RectTransform::SetPosition(Vector3 position) {
    const RectTransform* parent = ParentRect(owner);
    if (!parent) {
        anchoredPosition = position;
        return;
    }
    SetLocalPosition(parent->WorldToLocal(position));
}

Vector2 RectTransform::LossyScale() const { return WorldAffine().scale; }

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
    const Affine affine = WorldAffine();
    const Rect local = LocalRect();
    Vector2 a = affine.offset + affine.scale * Vector2{local.x, local.y};
    // A negative scale swaps the two corners, hence the min and abs below, which keep width and
    // height non-negative.
    Vector2 b = affine.offset + affine.scale * Vector2{local.xMax(), local.yMax()};
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    const Affine affine = WorldAffine();
    return affine.offset + affine.scale * local;
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    const Affine affine = WorldAffine();
    Vector2 scale = affine.scale;
    // A zero scale has no inverse; dividing by 1 on that axis avoids a division by zero.
    if (scale.x == 0) scale.x = 1;
    if (scale.y == 0) scale.y = 1;
    return (world - affine.offset) / scale;
}

} // namespace Platform
