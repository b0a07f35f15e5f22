#pragma once
// "Social": share titles and texts in Vietnamese and English, and the fan page.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct SocialModel : SBaseModel {
    std::string TitleShareVN;
    std::string TitleShareEN;
    std::string ContentShareVN;
    std::string ContentShareEN;
    std::string FanpageUrl;

    static constexpr const char* Name() { return "SocialModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "TitleShareVN", TitleShareVN);
        SJsonRead::String(o, "TitleShareEN", TitleShareEN);
        SJsonRead::String(o, "ContentShareVN", ContentShareVN);
        SJsonRead::String(o, "ContentShareEN", ContentShareEN);
        SJsonRead::String(o, "FanpageUrl", FanpageUrl);
    }
};

} // namespace InHouseSDK
