/*
 * Checks how AppFocus tells its listeners about moves between foreground and background.
 * Subscriptions and the current state are static, so the fixture resets them on both sides of a
 * test.
 */
#include "platform/core/AppFocus.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::AppFocus;

class AppFocusTest : public ::testing::Test {
protected:
    void SetUp() override { AppFocus::Reset(); }
    void TearDown() override { AppFocus::Reset(); }
};

TEST_F(AppFocusTest, ListenersHearOnlyRealChangesInSubscriptionOrder) {
    std::vector<int> heard;
    AppFocus::Subscribe([&](bool background) { heard.push_back(background ? 1 : 10); });
    AppFocus::Subscribe([&](bool background) { heard.push_back(background ? 2 : 20); });
    EXPECT_FALSE(AppFocus::IsInBackground());
    AppFocus::CameBack(); // already in the foreground
    AppFocus::WentToBackground();
    AppFocus::WentToBackground();
    EXPECT_TRUE(AppFocus::IsInBackground());
    AppFocus::CameBack();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 10, 20}));
}

TEST_F(AppFocusTest, AListenerMayRemoveAnotherWhileBeingTold) {
    std::vector<int> heard;
    int second = 0;
    // The second id is captured by reference because it exists only after the next Subscribe. The
    // second listener is removed before its turn, so it misses even the first change, and removing
    // it again on the second change does nothing.
    AppFocus::Subscribe([&](bool) {
        heard.push_back(1);
        AppFocus::Unsubscribe(second);
    });
    second = AppFocus::Subscribe([&](bool) { heard.push_back(2); });
    AppFocus::WentToBackground();
    AppFocus::CameBack();
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
}
