/*
 * Builds a Tweener from a pair of accessors for each supported property and hands it to the
 * manager. The target shortcuts all go through Make, which wraps the accessors around a weak
 * reference and ties the tween to its target. To takes the caller's own accessors and sets no
 * target. The start value is not read here but on the first step past the delay, so changes made
 * to the property before then count.
 */
#include "platform/tween/TweenShortcuts.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Platform {
namespace {

// A tween of `target` through accessors that take the live target. The tween checks
// the target before every step, so the accessors only run while it exists.
template <TweenValue T, class Target, class Get, class Set>
Tween Make(Target* target, Get get, Set set, T end, float duration) {
    // Nothing is registered for a null target; the caller gets an empty handle.
    if (!target) return Tween{};
    // The lambdas hold this reference instead of the raw pointer, since they can outlive the
    // target.
    ObjectRef<Target> ref(target);
    auto core = std::make_unique<Tweener<T>>(
        [ref, get]() -> T {
            // The T{} fallback only satisfies the return type; GoTo tests the target before
            // Startup calls the getter.
            Target* t = ref.Get();
            return t ? get(*t) : T{};
        },
        [ref, set](T value) {
            if (Target* t = ref.Get()) set(*t, value);
        },
        end, duration);
    // Has to come before Add, which takes ownership of the core.
    core->SetTarget(target);
    return TweenManager::Add(std::move(core));
}

} // namespace

// Writes all three coordinates at each step, so with a single-axis tween on the same object the
// one created later wins on the shared axis.
Tween DOMove(GameObject* target, Vector3 end, float duration) {
    return Make<Vector3>(
        target, [](GameObject& o) { return o.Rect().Position(); },
        [](GameObject& o, Vector3 v) { o.Rect().SetPosition(v); }, end, duration);
}

Tween DOMoveX(GameObject* target, float end, float duration) {
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().Position().x; },
        [](GameObject& o, float x) {
            // Read again at each step instead of being captured: if another tween has just set y
            // to 40, that 40 is written back unchanged.
            Vector3 p = o.Rect().Position();
            p.x = x;
            o.Rect().SetPosition(p);
        },
        end, duration);
}

Tween DOMoveY(GameObject* target, float end, float duration) {
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().Position().y; },
        [](GameObject& o, float y) {
            // Same read-modify-write as for X, with x and z carried over from the current
            // position.
            Vector3 p = o.Rect().Position();
            p.y = y;
            o.Rect().SetPosition(p);
        },
        end, duration);
}

Tween DOLocalMove(GameObject* target, Vector3 end, float duration) {
    return Make<Vector3>(
        target, [](GameObject& o) { return o.Rect().LocalPosition(); },
        [](GameObject& o, Vector3 v) { o.Rect().SetLocalPosition(v); }, end, duration);
}

Tween DOLocalMoveX(GameObject* target, float end, float duration) {
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().LocalPosition().x; },
        [](GameObject& o, float x) {
            // The current local y and z are fetched at each step, so other tweens may move them
            // meanwhile.
            Vector3 p = o.Rect().LocalPosition();
            p.x = x;
            o.Rect().SetLocalPosition(p);
        },
        end, duration);
}

Tween DOLocalMoveY(GameObject* target, float end, float duration) {
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().LocalPosition().y; },
        [](GameObject& o, float y) {
            // Only y comes from the tween; x and z are whatever the object has now.
            Vector3 p = o.Rect().LocalPosition();
            p.y = y;
            o.Rect().SetLocalPosition(p);
        },
        end, duration);
}

Tween DOAnchorPos(GameObject* target, Vector2 end, float duration) {
    return Make<Vector2>(
        target, [](GameObject& o) { return o.Rect().anchoredPosition; },
        [](GameObject& o, Vector2 v) { o.Rect().anchoredPosition = v; }, end, duration);
}

Tween DOAnchorPosX(GameObject* target, float end, float duration) {
    // The field can be changed in place, so no read of the other coordinate is needed.
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().anchoredPosition.x; },
        [](GameObject& o, float x) { o.Rect().anchoredPosition.x = x; }, end, duration);
}

Tween DOAnchorPosY(GameObject* target, float end, float duration) {
    return Make<float>(
        target, [](GameObject& o) { return o.Rect().anchoredPosition.y; },
        [](GameObject& o, float y) { o.Rect().anchoredPosition.y = y; }, end, duration);
}

Tween DOScale(GameObject* target, Vector3 end, float duration) {
    return Make<Vector3>(
        target, [](GameObject& o) { return o.Rect().localScale; },
        [](GameObject& o, Vector3 v) { o.Rect().localScale = v; }, end, duration);
}

// An end of 1.5 becomes (1.5, 1.5, 1.5). Each axis starts from its own current value, so an uneven
// scale such as (1, 2, 1) evens out by the end.
Tween DOScale(GameObject* target, float end, float duration) {
    return DOScale(target, Vector3{end, end, end}, duration);
}

// The target is a component, so SetTarget also records its game object, and killing by that object
// stops the fade.
Tween DOFade(Graphic* target, float end, float duration) {
    return Make<float>(
        target, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); }, end, duration);
}

// Changes the group's own alpha only; Canvas multiplies it into the graphics below when it walks
// the tree.
Tween DOFade(CanvasGroup* target, float end, float duration) {
    return Make<float>(
        target, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, end, duration);
}

// The end value is passed on as given; any limit on the range is up to SetFillAmount.
Tween DOFillAmount(Image* target, float end, float duration) {
    return Make<float>(
        target, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end, duration);
}

// The slider is read once, at the start, so a value set by other code during the tween is
// overwritten at the next step.
Tween DOValue(Slider* target, float end, float duration) {
    return Make<float>(
        target, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }, end, duration);
}

// T is deduced from `end` alone, which lets callers pass plain lambdas as accessors.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration) {
    // An empty std::function would throw when called in a later update, so it is refused here.
    // Without a target there is no liveness check: whatever the accessors capture must outlive the
    // tween.
    if (!getter || !setter) return Tween{};
    return TweenManager::Add(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// These match the extern declarations in the header; a further value type needs a line in both
// places.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);

} // namespace Platform
