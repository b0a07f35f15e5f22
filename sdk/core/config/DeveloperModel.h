#pragma once
// "Developer": this app's store identifier, the maker's store developer id, and the account
// that selects the packaged default promotion picture.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct DeveloperModel : SBaseModel {
    std::string AppID;
    std::string DeveloperID;
    std::string AccID;

    static constexpr const char* Name() { return "DeveloperModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "AppID", AppID);
        SJsonRead::String(o, "DeveloperID", DeveloperID);
        SJsonRead::String(o, "AccID", AccID);
    }
};

} // namespace InHouseSDK
