#pragma once
// A tween of one value (a float or a vector) from the value it finds at its start
// to a fixed end value, through a getter and a setter.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace Platform {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3>;

template <TweenValue T>
class Tweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : TweenCore(Ease::OutQuad),
          getter(std::move(getter)),
          setter(std::move(setter)),
          end(end),
          duration(std::max(0.0f, duration)) {}

    double Duration() const override { return duration; }

protected:
    bool Startup() override {
        start = getter();
        return true;
    }

    bool Render(double loopTime, int loopIndex, bool final) override {
        float u = duration > 0 ? static_cast<float>(loopTime / duration) : 1.0f;
        u = std::clamp(u, 0.0f, 1.0f);
        const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        if (backwards) u = 1 - u;
        T value;
        if (final || u == 1.0f || u == 0.0f) {
            // Exact ends: no rounding drift on the value a tween settles on.
            value = u >= 1.0f ? end : start;
        } else {
            value = Lerp(start, end, Easing::Evaluate(ease, u));
        }
        if (snapping) value = Snap(value);
        setter(value);
        return true;
    }

private:
    static float Lerp(float a, float b, float e) { return a + (b - a) * e; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float e) { return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e)}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float e) {
        return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
    }
    // Half to even, as the default rounding mode does it.
    static float Snap(float v) { return std::nearbyint(v); }
    static Vector2 Snap(Vector2 v) { return {Snap(v.x), Snap(v.y)}; }
    static Vector3 Snap(Vector3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }

    Getter getter;
    Setter setter;
    T start{};
    T end;
    float duration;
};

} // namespace Platform
