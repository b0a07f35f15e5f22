#include "sdk/services/AdMobConsent.h"

#include "standins/ads/ConsentForm.h"
#include "standins/ads/ConsentInformation.h"

namespace InHouseSDK {

bool AdMobConsent::CanRequestAds() { return Platform::ConsentInformation::CanRequestAds(); }

void AdMobConsent::Gather(const OnMain& onMain, Done done) {
    using Error = std::optional<Platform::FormError>;
    auto complete = [onMain, done](const Error& error) {
        onMain([done, error] {
            if (done) done(error ? std::optional<std::string>(error->message) : std::nullopt);
        });
    };
    auto updated = [onMain, complete](const Error& error) {
        onMain([complete, error] {
            if (error || CanRequestAds()) {
                complete(error);
                return;
            }
            Platform::ConsentForm::LoadAndShowConsentFormIfRequired(
                [complete](const Error& formError) { complete(formError); });
        });
    };
    Platform::ConsentInformation::Update({}, updated);
}

} // namespace InHouseSDK
