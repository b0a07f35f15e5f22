#include "standins/ads/AppOpenAd.h"

namespace Platform {

void AppOpenAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAd(
        AdFormat::AppOpen, unitId, [](const std::string& id) { return std::make_shared<AppOpenAd>(id); },
        [onLoaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (onLoaded) onLoaded(std::static_pointer_cast<AppOpenAd>(ad), error);
        });
}

} // namespace Platform
