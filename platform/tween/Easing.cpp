/*
 * Maps progress u to an eased fraction with stateless formulas, picked by a switch; the bounce has
 * its own helper. Each curve gives 0 at u = 0 and 1 at u = 1, up to float rounding. u is not
 * clamped, so the range is up to the caller.
 */
#include "platform/tween/Easing.h"

namespace Platform {
namespace {

constexpr float kBack = 1.70158f;

float OutBounce(float u) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (u < 1 / d) return n * u * u;
    if (u < 2 / d) {
        // Shifts u so that this arc bottoms out at 0.75, reached at u = 1.5 / 2.75, about 0.545.
        u -= 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (u < 2.5f / d) {
        u -= 2.25f / d;
        return n * u * u + 0.9375f;
    }
    u -= 2.625f / d;
    return n * u * u + 0.984375f;
}

} // namespace

float Easing::Evaluate(Ease ease, float u) {
    switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return -u * (u - 2);
    case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : -1 + (4 - 2 * u) * u;
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: {
        const float v = u - 1;
        return v * v * v + 1;
    }
    case Ease::InOutCubic: {
        float v = 2 * u;
        if (v < 1) return 0.5f * v * v * v;
        v -= 2;
        return 0.5f * (v * v * v + 2);
    }
    // Below zero until u = kBack / (kBack + 1), about 0.63; at u = 0.5 it gives about -0.088.
    case Ease::InBack: return u * u * ((kBack + 1) * u - kBack);
    case Ease::OutBack: {
        const float v = u - 1;
        return v * v * ((kBack + 1) * v + kBack) + 1;
    }
    case Ease::OutBounce: return OutBounce(u);
    }
    return u;
}

} // namespace Platform
