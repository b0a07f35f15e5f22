#pragma once
// "ForceUpdate": with IsOn 1 the app must be updated; the force-update dialog's download
// button opens AppUrl.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct ForceUpdateModel : SBaseModel {
    std::string AppUrl;

    static constexpr const char* Name() { return "ForceUpdateModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "AppUrl", AppUrl);
    }
};

} // namespace InHouseSDK
