#pragma once
// The base of every configuration sub-record: its on/off switch ("IsOn", 1 = on; read only
// where a record's owner says so).
#include "sdk/core/config/SJsonRead.h"

namespace InHouseSDK {

struct SBaseModel {
    int IsOn = 0;

    void ReadBase(const SJsonRead::Json& object) { SJsonRead::Int(object, "IsOn", IsOn); }
};

} // namespace InHouseSDK
