#pragma once
// A full-screen rewarded test ad of the stand-in ads SDK (see FullScreenAd). The reward
// callback runs only when the ad has been watched to the end; a skip closes it without.
#include "standins/ads/FullScreenAd.h"

namespace Platform {

class RewardedAd : public FullScreenAd {
public:
    // Answers with the ad, or none and the reason, where MobileAds raises events.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);

    // `onReward` receives the reward, where MobileAds raises events.
    void Show(std::function<void(Reward)> onReward) {
        ShowAd(onReward ? std::move(onReward) : [](Reward) {});
    }

    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
};

} // namespace Platform
