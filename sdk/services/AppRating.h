#pragma once
// The store's in-app review: prepared once at start, launched on request, with the store's
// rating page as the fallback whenever the review cannot be had.
//
// Added by SManager on its own object at the start step. At its first frame it prepares a
// review (InitReview without force); a failure then is silent and leaves IsReady false.
// RateAndReview launches the prepared review, preparing a new one first (forced) when none
// is left: a review info is used once, so a second launch prepares again. A failed forced
// preparation or a failed launch opens the store's rating page (SNativeMobile).
// The review client's answers are polled once per frame by the routines below.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "standins/services/ReviewInfo.h"
#include "standins/services/ReviewManager.h"

namespace InHouseSDK {

class AppRating : public Platform::Component {
public:
    // A review has been prepared once in this run; stays set after it is used.
    bool IsReady() const { return isReady; }

    // Starts LaunchReview.
    void RateAndReview();
    // Routine: prepares a review; with `force`, a failure opens the store page.
    Platform::RoutineStep InitReview(bool force);
    // Routine: launches the prepared review (preparing one first when none is left).
    Platform::RoutineStep LaunchReview();

    std::string TypeName() const override { return "InHouseSDK.AppRating"; }

protected:
    void Start() override;

private:
    static void OpenStorePage();

    std::unique_ptr<Platform::ReviewManager> _reviewManager;
    std::optional<Platform::ReviewInfo> _playReviewInfo;
    Platform::RoutineHandle _initTask = 0;
    bool isReady = false;
};

} // namespace InHouseSDK
