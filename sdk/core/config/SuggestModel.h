#pragma once
// "Suggest": cross-promotion. IsOn 1 = the cross-promotion component exists in this run.
#include <string>
#include <vector>

#include "sdk/core/config/SBaseModel.h"
#include "sdk/core/config/SuggestItemModel.h"

namespace InHouseSDK {

struct SuggestModel : SBaseModel {
    // Promoted before all others while not yet done.
    std::string ForceID;
    // Percent chance of the promotion popup at start.
    int ShowFrequency = -1;
    // Where the global promotion list is downloaded from.
    std::string GlobalURL;
    // App starts needed before the promotion popup may appear at start.
    int OpenAppCount = -1;
    // In order of preference.
    std::vector<SuggestItemModel> Packages;

    static constexpr const char* Name() { return "SuggestModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "ForceID", ForceID);
        SJsonRead::Int(o, "ShowFrequency", ShowFrequency);
        SJsonRead::String(o, "GlobalURL", GlobalURL);
        SJsonRead::Int(o, "OpenAppCount", OpenAppCount);
        SJsonRead::Objects(o, "Packages", Packages);
    }
};

} // namespace InHouseSDK
