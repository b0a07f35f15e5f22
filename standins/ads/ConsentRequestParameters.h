#pragma once
// What a consent-information update asks with. Default parameters are the usual ones;
// an age-of-consent flag is kept for requests that carry it.
namespace Platform {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

} // namespace Platform
