#pragma once
// The SDK bus: advertising, analytics, leaderboard and cross-promotion events. A
// scene singleton, brought up by the SDK manager at start; same contract as the
// game bus (see EventBus).
//
// Payloads by event id (ids without a sender carry nothing):
//   ADS_* life-cycle events    none, except ADS_VIDEO_REWARDED: bool, always true
//   ANALYTIS_RECORD            the analytics event name, string
//   GAMECENTER_AUTHENTICATED   none
//   SUGGEST_APP_SHOW           bool: true when the promotion popup was shown,
//                              false when it was closed
// Numbers missing from the enumeration (0, 1, 15) are not used.
#include <cstdint>

#include "framework/EventBus.h"
#include "framework/SSingleton.h"
#include "sdk/core/SGroupListenter.h"

namespace InHouseSDK {

enum class SListenType : std::int32_t {
    ADS_CLICKED_ADS = 2,
    ADS_BANNER_LOADED = 3,
    ADS_INTERSITITIAL_SHOW = 4,
    ADS_INTERSITITIAL_CLOSE = 5,
    ADS_VIDEO_SHOWING = 6,
    ADS_VIDEO_FAILED = 7,
    ADS_VIDEO_FINISHED = 8,
    ADS_VIDEO_SKIPED = 9,
    ADS_VIDEO_CLOSED = 10,
    ADS_VIDEO_REWARDED = 11,
    ADS_OPEN_SHOW = 12,
    ADS_OPEN_CLOSE = 13,
    ADS_OPEN_FAILED = 14,
    ADS_ATT_FINISH = 16,
    ANALYTIS_RECORD = 17,
    ANY_ACTION = 18,
    CLICKED_BUTTON = 19,
    FINISHED_DAILY_REWARD = 20,
    GAMECENTER_AUTHENTICATED = 21,
    SUGGEST_APP_SHOW = 22,
};

class SListenerManager : public SSingleton<SListenerManager>, public EventBus<SListenType, SGroupListenter> {
protected:
    // The bus needs no set-up beyond the base; it starts with no groups.
    void OnInited() override;
};

} // namespace InHouseSDK
