#pragma once
// The SDK configuration: one JSON object whose keys are the field names below, compared
// exactly. Unknown keys are ignored; a missing key or a value of the wrong type leaves the
// default. Owned by SDataManager and shared by reference (SManager::Data()); the ads adapter
// and cross-promotion change parts of it in place during the run.
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/config/AdsModel.h"
#include "sdk/core/config/AppModel.h"
#include "sdk/core/config/DeveloperModel.h"
#include "sdk/core/config/ForceUpdateModel.h"
#include "sdk/core/config/GameCenterModel.h"
#include "sdk/core/config/PushNotiModel.h"
#include "sdk/core/config/SocialModel.h"
#include "sdk/core/config/SuggestModel.h"

namespace InHouseSDK {

struct SDataModel {
    // Identifier of the configuration; not read by the system.
    int ID = -1;
    // 1 = fetch the remote configuration, the global promotion list and media at start.
    int IsDownload = 0;
    std::string ConfigURL;
    ForceUpdateModel ForceUpdate;
    InHouseSDK::AdsModel AdsModel;
    SocialModel Social;
    GameCenterModel GameCenter;
    PushNotiModel PushNoti;
    DeveloperModel Developer;
    AppModel App;
    SuggestModel Suggest;

    void Read(const SJsonRead::Json& o);

    // The record read from JSON text, or nullptr when the text does not parse, is not a JSON
    // object, or nests deeper than the reader accepts. Never throws.
    static std::unique_ptr<SDataModel> Parse(std::string_view text);
    // Parses JSON text with the nesting cap; a discarded value (is_discarded()) on failure.
    static SJsonRead::Json ParseJson(std::string_view text);

    // Deeper nesting than any configuration needs is refused instead of parsed.
    static constexpr int MAX_DEPTH = 64;
};

} // namespace InHouseSDK
