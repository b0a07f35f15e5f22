#pragma once
// "PushNoti": IsOn 1 = set up local reminders at start. The list's key is spelled "Packpages".
#include <vector>

#include "sdk/core/config/PushNotiItemModel.h"
#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct PushNotiModel : SBaseModel {
    std::vector<PushNotiItemModel> Packpages;

    static constexpr const char* Name() { return "PushNotiModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::Objects(o, "Packpages", Packpages);
    }
};

} // namespace InHouseSDK
