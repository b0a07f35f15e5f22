#pragma once
// "Admob": the AdMob network's application and ad unit identifiers; IsOn 1 = use it.
#include <string>

#include "sdk/core/config/IAdsModel.h"

namespace InHouseSDK {

struct AdsAdmobModel : IAdsModel {
    std::string AppID;
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardedID;
    std::string OpenID;

    static constexpr const char* Name() { return "AdsAdmobModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadAdsBase(o);
        SJsonRead::String(o, "AppID", AppID);
        SJsonRead::String(o, "BannerID", BannerID);
        SJsonRead::String(o, "InterstitialID", InterstitialID);
        SJsonRead::String(o, "RewardedID", RewardedID);
        SJsonRead::String(o, "OpenID", OpenID);
    }
};

} // namespace InHouseSDK
