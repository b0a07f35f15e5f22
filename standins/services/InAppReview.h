#pragma once
// Stand-in for the store's in-app review service.
//
// RequestReviewFlow prepares a review and answers later, from the service thread
// (ServiceWorker), with a ReviewInfo or an error (setting review.request = error).
// LaunchReviewFlow, called on the main thread, shows the store's small "rate this game"
// dialog (ReviewDialog) over the game and answers when the person closes it: NoError
// whether or not they rated, as the store does (an app must not learn whether a review was
// written). A review info launches once; launching it again, or one never issued, answers
// InvalidRequest without a dialog. Setting review.launch = error answers PlayStoreNotFound
// without a dialog. Answers come from the service thread; callers hop to the main thread.
#include <functional>
#include <optional>

#include "standins/services/ReviewErrorCode.h"
#include "standins/services/ReviewInfo.h"

namespace Platform {

class InAppReview {
public:
    using RequestDone = std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;

    static void RequestReviewFlow(RequestDone done);
    // Main thread only.
    static void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

    // Whether the review dialog is on screen. Main thread only.
    static bool IsDialogShown();
    // The stars given in the last submitted review, 0 when none was (diagnostics, tests).
    static int LastRating();
    // Forgets issued infos and the last rating, and closes the dialog (tests).
    static void Reset();
};

} // namespace Platform
