#pragma once
// A full-screen app-open test ad, shown as the app opens or returns of the stand-in ads SDK (see FullScreenAd).
#include "standins/ads/FullScreenAd.h"

namespace Platform {

class AppOpenAd : public FullScreenAd {
public:
    // Answers with the ad, or none and the reason, where MobileAds raises events.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);

    void Show() { ShowAd(nullptr); }

    explicit AppOpenAd(std::string unitId) : FullScreenAd(AdFormat::AppOpen, std::move(unitId)) {}
};

} // namespace Platform
