#pragma once
// The abstract ad-network adapter. An adapter is a behaviour on the ads manager's own
// object; the manager chooses among adapters by the network names of its order lists
// (GetAdsName) and asks them to load and show. Main thread.
#include <string>

#include "platform/core/Component.h"

namespace InHouseSDK {

class IAds : public Platform::Component {
public:
    // Reads the adapter's identifiers from the configuration; no network traffic.
    virtual void Init() = 0;
    // Brings the network up (consent, SDK start) and starts loading every format it has ids for.
    virtual void RequestAds() = 0;
    virtual void RequestAdsBanner() = 0;
    virtual void RequestAdsIntersitial() = 0;
    virtual void RequestAdsRewardVideo() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    // The reward is announced on the SDK bus (ADS_VIDEO_REWARDED).
    virtual void ShowRewardVideo() = 0;
    virtual bool IsLoadedBanner() = 0;
    // Loaded and can be shown now.
    virtual bool IsLoadedInterstitial() = 0;
    virtual bool IsLoadedRewardVideo() = 0;
    // The network name of the order lists and the analytics records ("admob").
    virtual std::string GetAdsName() = 0;
};

} // namespace InHouseSDK
