// The rating notice and the in-app review behind it.
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "sdk/SdkServiceFixture.h"
#include "sdk/services/AppRating.h"
#include "sdk/services/NotifyRate.h"
#include "sdk/services/SNativeMobile.h"
#include "standins/services/InAppReview.h"

using namespace InHouseSDK;

namespace {

// The rating page, "market://details?id=" + the app id, as the desktop opens it.
constexpr const char* kRatingPage = "https://play.google.com/store/apps/details?id=com.example.fourinrow";

// Runs the notice by tapping its controls on an SDK started at a chosen app start. The outcome is
// read from `recorded` (tracking names), `opened` (addresses), the rated flag and the state of the
// review dialog.
class RatingTest : public SdkServiceFixture {
protected:
    // The review is reached through static calls, so its state would outlive the test object. It
    // is reset here, before the base fixture takes the SDK down.
    void TearDown() override {
        Platform::InAppReview::Reset();
        SdkServiceFixture::TearDown();
    }
    // Starts the SDK in its n-th app start and lets the review preparation answer.
    void StartInAppStart(int n) {
        // For n = 3 the counter is set to 2 and the start raises it to 3, which the assertion
        // below confirms. A failed ASSERT leaves only this helper, so the calling test would still
        // go on.
        SDataManager::SetOpenAppCount(n - 1); // the start counts itself
        StartSdk();
        Settle();
        ASSERT_EQ(SDataManager::GetOpenAppCount(), n);
    }
    // Returns the notice that exists after showing, which may be null. Tests that show it twice
    // fetch the pointer again instead of reusing the first one.
    NotifyRate* ShowNotice() {
        Ui().ShowNotify<NotifyRate>();
        return Ui().GetExistNotify<NotifyRate>();
    }
    void Rate(NotifyRate& notice, int stars) {
        // Stars count from 1 and the items from 0, so 4 stars tap startItems[3]. Passing 0 would
        // turn -1 into a huge unsigned index.
        Tap(notice.startItems[static_cast<std::size_t>(stars - 1)]->gameObject());
        // Must follow the star tap: the button stays locked until a star is chosen.
        Tap(notice.btnRate->gameObject());
        Settle();
    }
};

TEST_F(RatingTest, HighRatingEarlyGoesToTheReviewLaterToTheStorePage) {
    struct Case {
        int stars, appStart;
        bool review;
    };
    // The boundary lies between starts 2 and 3: five stars lead to the review in start 2 and to
    // the store page in start 3.
    for (const Case& c : {Case{4, 1, true}, Case{5, 2, true}, Case{5, 3, false}}) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + ", start " + std::to_string(c.appStart));
        // The framework has already called SetUp once and will call TearDown after the body, so
        // this order keeps the pairs balanced while each case gets a fresh fixture.
        TearDown();
        SetUp();
        StartInAppStart(c.appStart);
        // Also holds for start 3, so the store page expected there comes from the start count and
        // not from a failed preparation.
        ASSERT_TRUE(sdk->GetAppRating()->IsReady());
        NotifyRate* notice = ShowNotice();
        ASSERT_NE(notice, nullptr);
        // Showing the notice records "rate_show" itself; clearing leaves just what the rating
        // adds.
        recorded.clear();
        Rate(*notice, c.stars);
        // Five stars are recorded under the same name as four.
        EXPECT_EQ(recorded, std::vector<std::string>{"rate_show_4"});
        EXPECT_TRUE(SDataManager::IsDoneRatedApp());
        EXPECT_EQ(Platform::InAppReview::IsDialogShown(), c.review);
        EXPECT_EQ(opened, c.review ? std::vector<std::string>{} : std::vector<std::string>{kRatingPage});
    }
}

TEST_F(RatingTest, FiveStarsThroughTheNoticeOpenTheReviewDialog) {
    StartInAppStart(1);
    NotifyRate* notice = ShowNotice();
    Advance(1.2); // the bounce
    Tap(notice->startItems[4]->gameObject());
    EXPECT_FALSE(Screenshot("rating_notice.png").empty());
    Tap(notice->btnRate->gameObject());
    Settle();
    // A person's next tap comes later than the double-tap shield the closing notice leaves.
    Advance(Platform::EventSystem::DOUBLE_TAP_SECONDS + 0.1);
    ASSERT_TRUE(Platform::InAppReview::IsDialogShown());
    // The notice has stars of the same names: look inside the store's dialog.
    Platform::GameObject* dialog = Find("REVIEW_DIALOG");
    ASSERT_NE(dialog, nullptr);
    Tap(*dialog->FindChild("star5"));
    EXPECT_FALSE(Screenshot("rating_review_dialog.png").empty());
    Tap(*dialog->FindChild("btnSubmit"));
    Settle();
    EXPECT_FALSE(Platform::InAppReview::IsDialogShown());
    EXPECT_EQ(Platform::InAppReview::LastRating(), 5);
}

TEST_F(RatingTest, LowRatingIsOnlyRecorded) {
    StartInAppStart(1);
    NotifyRate* notice = ShowNotice();
    recorded.clear();
    Rate(*notice, 3);
    EXPECT_EQ(recorded, std::vector<std::string>{"rate_show_3"});
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    EXPECT_FALSE(Platform::InAppReview::IsDialogShown());
    EXPECT_TRUE(opened.empty());
    // The notice is still read after closing, so hiding must leave the object alive.
    EXPECT_TRUE(notice->IsHide());
}

TEST_F(RatingTest, ShowLocksTheButtonsUntilAStarIsChosen) {
    StartInAppStart(1);
    NotifyRate* notice = ShowNotice();
    EXPECT_EQ(recorded.back(), "rate_show");
    Tap(notice->btnRate->gameObject());
    // "No" hides the notice once unlocked, so a notice that is still visible shows that the tap
    // was ignored.
    Tap(notice->btnNo->gameObject());
    EXPECT_FALSE(notice->IsHide());
    Tap(notice->startItems[3]->gameObject());
    EXPECT_EQ(notice->curStartItem, notice->startItems[3]);
    // Star index 3 was tapped, so items 0 to 3 carry the lit colour and the items after them the
    // normal one.
    for (std::size_t i = 0; i < notice->startItems.size(); ++i)
        EXPECT_EQ(notice->startItems[i]->imgIcon->color,
                  i < 4 ? notice->startItems[i]->clRate : notice->startItems[i]->clNormal);
    Tap(notice->btnNo->gameObject());
    EXPECT_TRUE(notice->IsHide());
    EXPECT_FALSE(SDataManager::IsDoneRatedApp());
    // Shown again, the stars are unlit and the buttons locked once more.
    notice = ShowNotice();
    EXPECT_EQ(notice->curStartItem, nullptr);
    EXPECT_FALSE(notice->btnRate->Interactable());
    EXPECT_EQ(notice->startItems[0]->imgIcon->color, notice->startItems[0]->clNormal);
}

TEST_F(RatingTest, FailedPreparationAtStartSendsAHighRatingToTheStorePage) {
    // Has to be set before the start, because the preparation is requested while the SDK starts.
    Platform::StandInSettings::Set("review.request", "error");
    StartInAppStart(1);
    EXPECT_FALSE(sdk->GetAppRating()->IsReady());
    Rate(*ShowNotice(), 4);
    EXPECT_EQ(opened, std::vector<std::string>{kRatingPage});
    EXPECT_FALSE(Platform::InAppReview::IsDialogShown());
}

TEST_F(RatingTest, FailedLaunchOpensTheStorePage) {
    StartInAppStart(1);
    // Set after the start, so the preparation has succeeded and only the launch fails.
    Platform::StandInSettings::Set("review.launch", "error");
    sdk->GetAppRating()->RateAndReview();
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{kRatingPage});
}

TEST_F(RatingTest, ASecondReviewPreparesANewOneAndAFailedForcedPreparationOpensTheStorePage) {
    StartInAppStart(1);
    AppRating* rating = sdk->GetAppRating();
    rating->RateAndReview();
    Settle();
    ASSERT_TRUE(Platform::InAppReview::IsDialogShown());
    Tap(*Find("btnNotNow"));
    Settle();
    EXPECT_TRUE(rating->IsReady()); // stays set after use
    rating->RateAndReview();        // the info was used: a new one is prepared first
    Settle();
    EXPECT_TRUE(Platform::InAppReview::IsDialogShown());
    Tap(*Find("btnNotNow"));
    Settle();
    Platform::StandInSettings::Set("review.request", "error");
    rating->RateAndReview();
    Settle();
    // The whole list is compared, so this also shows that the two earlier reviews opened no page.
    EXPECT_EQ(opened, std::vector<std::string>{kRatingPage});
}

TEST_F(RatingTest, StorePageMarksRatedWhateverTheFlag) {
    StartInAppStart(1);
    // The first pass sets the rated flag; the second runs with it already set and must open the
    // page again.
    for (int i = 0; i < 2; ++i) {
        sdk->Native()->GotoRateAppByUrl();
        EXPECT_TRUE(SDataManager::IsDoneRatedApp());
    }
    EXPECT_EQ(opened, (std::vector<std::string>{kRatingPage, kRatingPage}));
}

} // namespace
