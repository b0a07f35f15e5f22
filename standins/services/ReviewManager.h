#pragma once
// The in-app review client as apps hold it: each request is an operation to poll.
// Built on InAppReview; LaunchReviewFlow is main thread only, as there.
#include <memory>

#include "standins/services/ReviewInfo.h"
#include "standins/services/ReviewOperation.h"

namespace Platform {

class ReviewManager {
public:
    // The launch's result carries nothing; only its error matters.
    struct Launched {};

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<ReviewOperation<Launched>> LaunchReviewFlow(const ReviewInfo& info);
};

} // namespace Platform
