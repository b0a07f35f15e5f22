#pragma once
// One promoted game. Entries with a blank GameID, AppID or GameName are dropped at load.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct SuggestItemModel : SBaseModel {
    std::string GameID;
    std::string GameName;
    // Its store identifier.
    std::string AppID;
    // "image", "video" or "gif", compared without regard to case.
    std::string Type;
    // 0 = not shown in English apps.
    int ApplyLang = -1;
    // Download address of the picture or video.
    std::string ResUrl;
    // A packaged picture or video to use instead of a download.
    std::string LocalPath;
    int ResH = -1;
    int ResW = -1;

    static constexpr const char* Name() { return "SuggestItemModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "GameID", GameID);
        SJsonRead::String(o, "GameName", GameName);
        SJsonRead::String(o, "AppID", AppID);
        SJsonRead::String(o, "Type", Type);
        SJsonRead::Int(o, "ApplyLang", ApplyLang);
        SJsonRead::String(o, "ResUrl", ResUrl);
        SJsonRead::String(o, "LocalPath", LocalPath);
        SJsonRead::Int(o, "ResH", ResH);
        SJsonRead::Int(o, "ResW", ResW);
    }
};

} // namespace InHouseSDK
