#pragma once
// "App": this app's own settings. Without the record the app is English and portrait and
// neither clear rule applies.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct AppModel : SBaseModel {
    // This app's identifier in promotion lists (it never promotes itself).
    std::string GameID;
    // 1 = portrait: the SDK uses its vertical templates.
    int IsVertical = 1;
    std::string GameName;
    // 1 = English texts and templates; any other value = Vietnamese.
    int ApplyLang = 1;
    // 1 = apply the one-time clear-rate / clear-data rule at start.
    int IsClearRate = 0;
    int IsClearData = 0;

    static constexpr const char* Name() { return "AppModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "GameID", GameID);
        SJsonRead::Int(o, "IsVertical", IsVertical);
        SJsonRead::String(o, "GameName", GameName);
        SJsonRead::Int(o, "ApplyLang", ApplyLang);
        SJsonRead::Int(o, "IsClearRate", IsClearRate);
        SJsonRead::Int(o, "IsClearData", IsClearData);
    }
};

} // namespace InHouseSDK
