/*
 * Compares Easing::Evaluate with known points on the curves, then checks two properties a few
 * points cannot show: that the curves start at 0 and end at 1, and that the pieces of the bounce
 * join up.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

using Platform::Ease;
using Platform::Easing;

namespace {

struct Case {
    Ease ease;
    float u;
    float expected;
};

// Kept by hand: a new Ease value is covered by the end point test only once it is listed here.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::OutBounce};

} // namespace

TEST(Easing, KnownValues) {
    // The back curves leave the 0..1 range and mirror each other: OutBack(0.5) = 1 - InBack(0.5) =
    // 1 + 0.0876975. The first bounce arc is 7.5625 u^2, so 0.2 gives 7.5625 x 0.04 = 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f}, // -u(u-2)
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, // 0.5 v^3 with v = 0.5
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, // 0.5((v-2)^3 + 2) with v = 1.5
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.2f, 0.3025f},      // first arc
        {Ease::OutBounce, 0.5f, 0.765625f},    // second
        {Ease::OutBounce, 0.8f, 0.94f},        // third
        {Ease::OutBounce, 0.95f, 0.98453125f}, // last
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.u), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.u;
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : kAll) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-6f) << static_cast<int>(ease);
    }
}

// The bounce arcs meet: no jump where one branch hands over to the next.
TEST(Easing, OutBounceIsContinuousAtItsBreakpoints) {
    // The two samples lie 2e-4 apart, where the slope alone changes the value by far less than
    // 2e-3; a larger difference is a jump.
    for (float edge : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, edge - 1e-4f), Easing::Evaluate(Ease::OutBounce, edge + 1e-4f),
                    2e-3f)
            << edge;
    }
}
