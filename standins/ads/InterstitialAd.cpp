#include "standins/ads/InterstitialAd.h"

namespace Platform {

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAd(
        AdFormat::Interstitial, unitId, [](const std::string& id) { return std::make_shared<InterstitialAd>(id); },
        [onLoaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (onLoaded) onLoaded(std::static_pointer_cast<InterstitialAd>(ad), error);
        });
}

} // namespace Platform
