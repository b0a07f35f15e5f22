#pragma once
// The easing table shared by every tween: u runs 0..1 over one loop, the result is
// the fraction of the way from the start value to the end value (OutBack overshoots).
namespace Platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the default for tweens
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutBounce,
};

class Easing {
public:
    static float Evaluate(Ease ease, float u);
};

} // namespace Platform
