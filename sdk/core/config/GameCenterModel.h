#pragma once
// "GameCenter": IsOn 1 = set up leaderboards at start.
#include <string>

#include "sdk/core/config/SBaseModel.h"

namespace InHouseSDK {

struct GameCenterModel : SBaseModel {
    std::string LeaderboardID;

    static constexpr const char* Name() { return "GameCenterModel"; }
    void Read(const SJsonRead::Json& o) {
        ReadBase(o);
        SJsonRead::String(o, "LeaderboardID", LeaderboardID);
    }
};

} // namespace InHouseSDK
