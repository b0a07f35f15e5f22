#pragma once
// A full-screen interstitial test ad of the stand-in ads SDK (see FullScreenAd).
#include "standins/ads/FullScreenAd.h"

namespace Platform {

class InterstitialAd : public FullScreenAd {
public:
    // Answers with the ad, or none and the reason, where MobileAds raises events.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);

    void Show() { ShowAd(nullptr); }

    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

} // namespace Platform
