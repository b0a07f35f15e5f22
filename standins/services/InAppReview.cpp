#include "standins/services/InAppReview.h"

#include <mutex>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "standins/services/ReviewDialog.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"

namespace Platform {
namespace {

struct State {
    std::mutex mutex;
    std::set<unsigned long long> issued; // infos not launched yet
    unsigned long long nextToken = 1;
    int lastRating = 0;
    ObjectRef<GameObject> dialog; // main thread only
};

State& Review() {
    static State state;
    return state;
}

} // namespace

void InAppReview::RequestReviewFlow(RequestDone done) {
    const bool fails = StandInSettings::Is("review.request", "error", "success");
    ServiceWorker::Post([done = std::move(done), fails] {
        if (!done) return;
        if (fails) {
            done(std::nullopt, ReviewErrorCode::PlayStoreNotFound);
            return;
        }
        ReviewInfo info;
        {
            std::lock_guard lock(Review().mutex);
            info.token = Review().nextToken++;
            Review().issued.insert(info.token);
        }
        done(info, ReviewErrorCode::NoError);
    });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    auto answer = [done = std::move(done)](ReviewErrorCode code) {
        ServiceWorker::Post([done, code] {
            if (done) done(code);
        });
    };
    bool known = false;
    {
        std::lock_guard lock(Review().mutex);
        known = Review().issued.erase(info.token) > 0;
    }
    if (!known) {
        answer(ReviewErrorCode::InvalidRequest);
        return;
    }
    if (StandInSettings::Is("review.launch", "error", "success")) {
        answer(ReviewErrorCode::PlayStoreNotFound);
        return;
    }
    if (GameObject* open = Review().dialog.Get()) GameObject::DestroyImmediate(open);
    ReviewDialog* dialog = ReviewDialog::Open([answer](int stars) {
        {
            std::lock_guard lock(Review().mutex);
            Review().lastRating = stars;
        }
        Debug::Log(stars > 0 ? "In-app review: rated " + std::to_string(stars) + " of 5 stars"
                             : "In-app review: closed without rating");
        answer(ReviewErrorCode::NoError);
    });
    if (!dialog) {
        answer(ReviewErrorCode::PlayStoreNotFound);
        return;
    }
    Review().dialog = ObjectRef<GameObject>(&dialog->gameObject());
    Debug::Log("In-app review: showing the review dialog");
}

bool InAppReview::IsDialogShown() {
    GameObject* dialog = Review().dialog.Get();
    return dialog && !dialog->IsDestroying();
}

int InAppReview::LastRating() {
    std::lock_guard lock(Review().mutex);
    return Review().lastRating;
}

void InAppReview::Reset() {
    if (GameObject* open = Review().dialog.Get()) GameObject::DestroyImmediate(open);
    Review().dialog = {};
    std::lock_guard lock(Review().mutex);
    Review().issued.clear();
    Review().lastRating = 0;
}

} // namespace Platform
