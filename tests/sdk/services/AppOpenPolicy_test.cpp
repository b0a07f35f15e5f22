// When an app-open ad shows: the adapter's tests play the allowance, an ad held back under an
// interstitial and a stale one through the stand-ins; here the age's edge and each reason to wait.
#include <gtest/gtest.h>

#include <chrono>

#include "sdk/services/AppOpenPolicy.h"

using InHouseSDK::AppOpenPolicy;
using Step = AppOpenPolicy::Step;

TEST(AppOpenPolicy, ShowsAFreshLoadedAdAndLoadsAnotherWhenNoneIsFreshOrLoaded) {
    const AppOpenPolicy::Clock::time_point arrived{std::chrono::hours(100)};
    const auto justBefore = arrived + AppOpenPolicy::TIMEOUT - std::chrono::seconds(1);
    const auto atTimeout = arrived + AppOpenPolicy::TIMEOUT;
    struct Case {
        const char* name;
        bool allowed, onScreen, anotherUp, canShow;
        AppOpenPolicy::Clock::time_point now;
        Step step;
    } cases[] = {
        {"fresh and loaded", true, false, false, true, arrived, Step::Show},
        {"a second before its timeout", true, false, false, true, justBefore, Step::Show},
        {"at its timeout: stale", true, false, false, true, atTimeout, Step::Load},
        {"none the SDK would show", true, false, false, false, arrived, Step::Load},
        {"another full-screen ad up", true, false, true, true, arrived, Step::Wait},
        {"one on screen already", true, true, false, true, arrived, Step::Wait},
        {"turned off or not configured", false, false, false, true, arrived, Step::Wait},
    };
    AppOpenPolicy policy;
    policy.Arrived(arrived);
    for (const Case& c : cases)
        EXPECT_EQ(policy.Next(c.allowed, c.onScreen, c.anotherUp, c.canShow, c.now), c.step) << c.name;
}
