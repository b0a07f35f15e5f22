#pragma once
// A prepared review flow of the store's in-app review (InAppReview): a token that launches
// the review once.
namespace Platform {

struct ReviewInfo {
    unsigned long long token = 0;
};

} // namespace Platform
