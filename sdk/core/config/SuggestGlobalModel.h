#pragma once
// The downloaded global promotion list: "Packages" only (its "IsOn" is not read).
#include <vector>

#include "sdk/core/config/SBaseModel.h"
#include "sdk/core/config/SuggestItemModel.h"

namespace InHouseSDK {

struct SuggestGlobalModel : SBaseModel {
    std::vector<SuggestItemModel> Packages;

    static constexpr const char* Name() { return "SuggestGlobalModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::Objects(o, "Packages", Packages);
    }
};

} // namespace InHouseSDK
