#pragma once
// "AdsModel": advertising. IsOn other than 1 disables every ad; an empty order list
// disables that format. A record for a second network may be present and is not read.
#include <string>
#include <vector>

#include "sdk/core/config/AdsAdmobModel.h"
#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct AdsModel : SBaseModel {
    AdsAdmobModel Admob;
    std::vector<std::string> BannerOrder;
    std::vector<std::string> InterstitialOrder;
    std::vector<std::string> RewardVideoOrder;
    // Percentage threshold of interstitial requests subject to frequency.
    int InterstitialFrequency = 90;
    // Banner placement code handed to the ad network.
    int BannerPosition = 0;
    // Limit on app-open ads in one run; 0 or less disables them.
    int OpenTime = -1;

    static constexpr const char* Name() { return "AdsModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::Object(o, "Admob", Admob);
        SJsonRead::Strings(o, "BannerOrder", BannerOrder);
        SJsonRead::Strings(o, "InterstitialOrder", InterstitialOrder);
        SJsonRead::Strings(o, "RewardVideoOrder", RewardVideoOrder);
        SJsonRead::Int(o, "InterstitialFrequency", InterstitialFrequency);
        SJsonRead::Int(o, "BannerPosition", BannerPosition);
        SJsonRead::Int(o, "OpenTime", OpenTime);
    }
};

} // namespace InHouseSDK
