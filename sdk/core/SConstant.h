#pragma once
// The SDK's plain constants: stored flag keys, object names, toast defaults and file names.
// Those marked "not read" are kept for peers that may use the same keys.
namespace InHouseSDK {

struct SConstant {
    static constexpr const char* PLAY_PREF_FIRST_PLAY = "PLAY_PREF_FIRST_PLAY";       // not read
    static constexpr const char* PLAY_PREF_SOUND = "PLAY_PREF_SOUND";                 // the audio part's key
    static constexpr const char* PLAY_PREF_MUSIC = "PLAY_PREF_MUSIC";                 // the audio part's key
    static constexpr const char* PLAY_PREF_DONE_TUTORIAL = "PLAY_PREF_DONE_TUTORIAL"; // the game's key
    static constexpr const char* PLAY_PREF_RATE_APP = "PLAY_PREF_RATE_APP";
    // Followed by a game identifier.
    static constexpr const char* PLAY_PREF_SUGGEST = "PLAY_PREF_SUGGEST_";
    static constexpr const char* PLAY_PREF_CLEAR_DATA = "PLAY_PREF_CLEAR_DATA";
    static constexpr const char* PLAY_PREF_CLEAR_RATE = "PLAY_PREF_CLEAR_RATE";
    // The leading spaces are part of these keys.
    static constexpr const char* PLAY_PREF_DAILY_TIME = " PLAY_PREF_DAILY_TIME";                     // not read
    static constexpr const char* PLAY_PREF_DAILY_TIME_VIDEO_ADS = " PLAY_PREF_DAILY_TIME_VIDEO_ADS"; // not read
    static constexpr const char* PLAY_PREF_OPEN_APP_COUNT = "PLAY_PREF_OPEN_APP_COUNT";
    static constexpr const char* PLAY_PREF_AVAILABLE_LEADERBOARD = "PP_AVAILABLE_LEADERBOARD"; // not read
    static constexpr const char* PLAY_PREF_IOS_ATT = "PLAY_PREF_IOS_ATT";                      // not read

    static constexpr const char* NAME_SDK_CONTAINER = "SDK_CONTAINER";
    static constexpr const char* NAME_SDK_SUGGEST_POPUP = "SDK_SUGGEST_POPUP"; // not read
    static constexpr const char* NAME_SDK_RATE_POPUP = "SDK_RATE_POPUP";       // not read
    static constexpr const char* NAME_SDK_TOAST_MESSAGE = "SDK_TOAST_MESSAGE"; // not read
    static constexpr const char* NAME_SDK_REWARD_POPUP = "SDK_REWARD_POPUP";   // not read
    static constexpr const char* NAME_SDK_INFO_POPUP = "SDK_INFO_POPUP";       // not read
    static constexpr const char* NAME_SDK_FOCRE_POPUP = "SDK_FOCRE_POPUP";     // not read
    static constexpr const char* NAME_SDK_DAILY_REWARD = "SDK_DAILY_REWARD";   // not read

    // Default upward travel of a toast, in UI units, and its rise time in seconds.
    static constexpr float MOVE_DELTA_TOAST = 30.0f;
    static constexpr float TIME_DELTA_TOAST = 1.5f;

    // The packaged configuration: "InHouseSDK/Files/" + this + "-android".
    static constexpr const char* NAME_LOCAL_FILE_CONFIG = "config_app_local";
    // Under the persistent data folder, completed with "-android.json".
    static constexpr const char* NAME_REMOTE_FILE_CONFIG = "/data/config/config_app_remote";
    static constexpr const char* NAME_REMOTE_FILE_SUGGEST = "/data/config/config_suggest_remote";
    // Most promotion media downloads started per app start.
    static constexpr int SUGGEST_LIMIT_DOWNLOAD_RES = 2;
    // The largest configuration file (downloaded or already on disk) that is read: a larger
    // download is cut off, a larger file is skipped unread.
    static constexpr std::size_t CONFIG_FILE_MAX_BYTES = std::size_t{1} << 20;

    static constexpr const char* VIDEO_REWARDED_CODE_DAILY = "VIDEO_REWARDED_CODE_DAILY"; // not read
    static constexpr const char* VIDEO_REWARDED_CODE_ANY = "VIDEO_REWARDED_CODE_ANY";     // not read
};

} // namespace InHouseSDK
