/*
 * Turns the review client's asynchronous operations into routines that check once per frame
 * whether an operation is done. InitReview fills _playReviewInfo and LaunchReview consumes it,
 * stepping InitReview inside itself when there is none. Both share one _reviewManager, created on
 * first need.
 */
#include "sdk/services/AppRating.h"

#include "sdk/core/SManager.h"
#include "sdk/services/SNativeMobile.h"

namespace InHouseSDK {

// The handle is kept so that LaunchReview can stop this quiet preparation.
void AppRating::Start() { _initTask = StartRoutine(InitReview(false)); }

void AppRating::OpenStorePage() {
    SManager* sdk = SManager::TryInstance();
    if (SNativeMobile* native = sdk ? sdk->Native() : nullptr) native->GotoRateAppByUrl();
}

Platform::RoutineStep AppRating::InitReview(bool force) {
    std::shared_ptr<Platform::ReviewOperation<Platform::ReviewInfo>> request;
    // The request lives in the closure and so survives between frames: the first step sends it,
    // later ones only poll it.
    return [this, force, request]() mutable {
        if (!request) {
            if (!_reviewManager) _reviewManager = std::make_unique<Platform::ReviewManager>();
            request = _reviewManager->RequestReviewFlow();
        }
        if (!request->IsDone()) return Platform::Wait::NextFrame();
        // Success needs both no error and a result; an operation that ends without a result counts
        // as a failure.
        if (request->Error() == Platform::ReviewErrorCode::NoError && request->Result()) {
            _playReviewInfo = request->Result();
            isReady = true;
        } else if (force) {
            OpenStorePage();
        }
        return Platform::Wait::Done();
    };
}

void AppRating::RateAndReview() { StartRoutine(LaunchReview()); }

Platform::RoutineStep AppRating::LaunchReview() {
    Platform::RoutineStep preparing;
    std::shared_ptr<Platform::ReviewOperation<Platform::ReviewManager::Launched>> launch;
    return [this, preparing, launch]() mutable {
        if (!launch) {
            if (!_playReviewInfo && !preparing) {
                // Stops the preparation begun at start before making a forced one, so two routines
                // do not both write _playReviewInfo.
                if (_initTask) StopRoutine(_initTask);
                _initTask = 0;
                preparing = InitReview(true);
            }
            if (preparing) {
                // The forced preparation is stepped by hand, one step per frame, so its end is
                // seen here and the launch can follow in the same frame.
                if (preparing().kind != Platform::Wait::Kind::Done) return Platform::Wait::NextFrame();
                preparing = nullptr;
                // Not prepared: the forced preparation has opened the store page already.
                if (!_playReviewInfo) return Platform::Wait::Done();
            }
            if (!_reviewManager) _reviewManager = std::make_unique<Platform::ReviewManager>();
            launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
        }
        if (!launch->IsDone()) return Platform::Wait::NextFrame();
        // Dropped before the error check, so a failed launch also makes the next one prepare
        // afresh.
        _playReviewInfo.reset(); // a review info is used once
        if (launch->Error() != Platform::ReviewErrorCode::NoError) OpenStorePage();
        return Platform::Wait::Done();
    };
}

} // namespace InHouseSDK
