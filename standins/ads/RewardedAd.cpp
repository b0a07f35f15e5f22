#include "standins/ads/RewardedAd.h"

namespace Platform {

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAd(
        AdFormat::Rewarded, unitId, [](const std::string& id) { return std::make_shared<RewardedAd>(id); },
        [onLoaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (onLoaded) onLoaded(std::static_pointer_cast<RewardedAd>(ad), error);
        });
}

} // namespace Platform
