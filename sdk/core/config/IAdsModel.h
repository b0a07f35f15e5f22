#pragma once
// The base of an ad network's record: adds "TypeID" (not read by the system).
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct IAdsModel : SBaseModel {
    std::string TypeID;

    void ReadAdsBase(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "TypeID", TypeID);
    }
};

} // namespace InHouseSDK
