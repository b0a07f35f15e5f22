#include "standins/services/InAppReview.h"

#include <future>

#include "StandInFixture.h"
#include "platform/ui/Button.h"
#include "standins/services/ReviewDialog.h"

using namespace Platform;

namespace {

class InAppReviewTest : public StandInFixture {
protected:
    void TearDown() override {
        InAppReview::Reset();
        StandInFixture::TearDown();
    }

    static std::pair<std::optional<ReviewInfo>, ReviewErrorCode> Request() {
        std::promise<std::pair<std::optional<ReviewInfo>, ReviewErrorCode>> answer;
        InAppReview::RequestReviewFlow([&answer](std::optional<ReviewInfo> info, ReviewErrorCode code) {
            answer.set_value({info, code});
        });
        return answer.get_future().get();
    }

    // Launches and returns the answer's future; the dialog is open when the launch succeeded.
    static std::future<ReviewErrorCode> Launch(const ReviewInfo& info, std::promise<ReviewErrorCode>& answer) {
        InAppReview::LaunchReviewFlow(info, [&answer](ReviewErrorCode code) { answer.set_value(code); });
        return answer.get_future();
    }
};

TEST_F(InAppReviewTest, RequestFailsWhenTheSettingSaysSo) {
    EXPECT_EQ(Request().second, ReviewErrorCode::NoError);
    StandInSettings::Set("review.request", "error");
    auto [info, code] = Request();
    EXPECT_FALSE(info.has_value());
    EXPECT_EQ(code, ReviewErrorCode::PlayStoreNotFound);
}

TEST_F(InAppReviewTest, LaunchShowsTheDialogAndSucceedsWhetherOrNotThePersonRates) {
    for (bool rates : {true, false}) {
        auto [info, code] = Request();
        ASSERT_TRUE(info.has_value());
        std::promise<ReviewErrorCode> answer;
        auto launched = Launch(*info, answer);
        ASSERT_TRUE(InAppReview::IsDialogShown());
        GameObject* submit = Find("btnSubmit");
        ASSERT_NE(submit, nullptr);
        if (rates) {
            Tap(*submit); // locked before a star is chosen
            Step();
            EXPECT_TRUE(InAppReview::IsDialogShown());
            Tap(*Find("star4"));
            Tap(*submit);
        } else {
            Tap(*Find("btnNotNow"));
        }
        EXPECT_EQ(launched.get(), ReviewErrorCode::NoError);
        Step();
        EXPECT_FALSE(InAppReview::IsDialogShown());
        EXPECT_EQ(InAppReview::LastRating(), rates ? 4 : 0);
    }
}

TEST_F(InAppReviewTest, AReviewInfoLaunchesOnce) {
    auto [info, code] = Request();
    ASSERT_TRUE(info.has_value());
    std::promise<ReviewErrorCode> first;
    auto firstDone = Launch(*info, first);
    Tap(*Find("btnNotNow"));
    EXPECT_EQ(firstDone.get(), ReviewErrorCode::NoError);
    Step();
    std::promise<ReviewErrorCode> second;
    EXPECT_EQ(Launch(*info, second).get(), ReviewErrorCode::InvalidRequest);
    EXPECT_FALSE(InAppReview::IsDialogShown());
}

TEST_F(InAppReviewTest, LaunchFailsWithoutADialogWhenTheSettingSaysSo) {
    auto [info, code] = Request();
    ASSERT_TRUE(info.has_value());
    StandInSettings::Set("review.launch", "error");
    std::promise<ReviewErrorCode> answer;
    EXPECT_EQ(Launch(*info, answer).get(), ReviewErrorCode::PlayStoreNotFound);
    EXPECT_FALSE(InAppReview::IsDialogShown());
}

} // namespace
