#pragma once
// What the in-app review answers: no error, or why the request or launch failed.
namespace Platform {

enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound, // no store on this device (review.request / review.launch = error)
    InvalidRequest,    // a review info that was never issued or has been used already
};

} // namespace Platform
