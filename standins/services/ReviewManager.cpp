#include "standins/services/ReviewManager.h"

#include "standins/services/InAppReview.h"

namespace Platform {

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation<ReviewInfo>>();
    InAppReview::RequestReviewFlow(
        [operation](std::optional<ReviewInfo> info, ReviewErrorCode code) { operation->Finish(info, code); });
    return operation;
}

std::shared_ptr<ReviewOperation<ReviewManager::Launched>> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation<Launched>>();
    InAppReview::LaunchReviewFlow(info, [operation](ReviewErrorCode code) {
        operation->Finish(code == ReviewErrorCode::NoError ? std::optional<Launched>(Launched{}) : std::nullopt, code);
    });
    return operation;
}

} // namespace Platform
