#pragma once
// Tweens of the usual targets, each returning its handle.
//
// Every shortcut reads its start value on the tween's first update, uses the
// default easing (out-quad) and is tied to its target: a tween whose target is
// gone ends quietly, and TweenManager::Kill(target) stops it (a component's tween
// also stops for its game object). A null target gives a handle to nothing.
//
// Positions: DOMove* set the world position (screen pixels), DOLocalMove* the
// position relative to the parent's pivot, DOAnchorPos* the anchored position.
// The single-axis variants change one coordinate and leave the others as they are
// at each step, so an X and a Y tween can run on one object together.
#include <functional>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace Platform {

class GameObject;
class Graphic;
class CanvasGroup;
class Image;
class Slider;

Tween DOMove(GameObject* target, Vector3 end, float duration);
Tween DOMoveX(GameObject* target, float end, float duration);
Tween DOMoveY(GameObject* target, float end, float duration);
Tween DOLocalMove(GameObject* target, Vector3 end, float duration);
Tween DOLocalMoveX(GameObject* target, float end, float duration);
Tween DOLocalMoveY(GameObject* target, float end, float duration);
Tween DOAnchorPos(GameObject* target, Vector2 end, float duration);
Tween DOAnchorPosX(GameObject* target, float end, float duration);
Tween DOAnchorPosY(GameObject* target, float end, float duration);
Tween DOScale(GameObject* target, Vector3 end, float duration);
Tween DOScale(GameObject* target, float end, float duration); // all three axes

// Colour alpha of an image, a text or any other graphic.
Tween DOFade(Graphic* target, float end, float duration);
Tween DOFade(CanvasGroup* target, float end, float duration);
Tween DOFillAmount(Image* target, float end, float duration);
// Goes through the slider's value setter: clamped to its range, listeners told.
Tween DOValue(Slider* target, float end, float duration);

// Any float or vector reached through a getter and a setter. Without SetTarget the
// tween has no target and runs until it ends or is stopped.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration);

extern template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
extern template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);

} // namespace Platform
