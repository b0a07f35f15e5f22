#pragma once
// One reminder text; entries with a blank Content or Title are dropped at load.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct PushNotiItemModel : SBaseModel {
    std::string Content;
    std::string Title;
    int IconNumber = 0;

    static constexpr const char* Name() { return "PushNotiItemModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "Content", Content);
        SJsonRead::String(o, "Title", Title);
        SJsonRead::Int(o, "IconNumber", IconNumber);
    }
};

} // namespace InHouseSDK
