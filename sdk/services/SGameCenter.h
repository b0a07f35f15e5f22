#pragma once
// Leaderboards through the games service: sign-in, the score of the person's wins against the
// computer, the service's leaderboard screen and a read-back of the player's own score.
// Achievements are supported but unused by the game.
//
// Added by SManager at its start step when the configuration's GameCenter block is on
// (IsOn 1) and given that block (Init); the block stays owned by the configuration, and
// sign-in trims its LeaderboardID in place. Every call into the service is guarded: a
// failure goes to the SDK logger's silent form after a prefix naming the call, and the game
// carries on. The service answers from its own thread; the answers reach this component on
// the main thread through SManager's queue, and are dropped once it is gone.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "sdk/core/config/GameCenterModel.h"
#include "standins/services/GamesLeaderboard.h"
#include "standins/services/SignInStatus.h"

namespace InHouseSDK {

class SGameCenter : public Platform::Component {
public:
    static constexpr const char* AUTHENTICATE_EXCEPTION = "------ Authenticate - EXCEPTION : ";
    static constexpr const char* SHOW_LEADERBOARD_EXCEPTION = "------ ShowLeaderboardUI - EXCEPTION : ";
    static constexpr const char* SHOW_ACHIEVEMENT_EXCEPTION = "------ ShowAchievenment - EXCEPTION : ";
    static constexpr const char* REPORT_ACHIEVEMENT_EXCEPTION = "------ ReportAchievement - EXCEPTION : ";
    static constexpr const char* IS_INITIALIZED_EXCEPTION = "------ IsInitialized - EXCEPTION : ";

    // The leaderboard query of the last RetrieveScore, or none.
    std::shared_ptr<Platform::GamesLeaderboard> m_Leaderboard;

    // The configuration's block, or nullptr before Init.
    GameCenterModel* Data() const { return data; }
    // The player is signed in.
    bool IsSignedIn() const { return isInited; }

    // Stores the block and signs in; nothing without a block.
    void Init(GameCenterModel* value);
    void ActiveGameCenter();
    bool IsAvailable() const;
    bool IsInitialized() const { return true; }

    // Records "s_leaderboard" and opens the service's leaderboard screen at once; signed out,
    // a new sign-in starts first without being waited for.
    void ShowLeaderboardUI();
    void ShowAchievenment();

    // Posts to the configured leaderboard.
    void ReportScore(int score);
    void ReportScore(const std::string& leaderboardID, long long score);
    // Progress in percent; the answer is written to the debug log.
    void ReportAchievement(const std::string& achievementId, double progress);
    // The player's score on that leaderboard, or -1 when there is none or the query fails;
    // OnComplete runs on the main thread.
    void RetrieveScore(const std::string& leaderboardID, std::function<void(long long)> OnComplete);

    std::string TypeName() const override { return "InHouseSDK.SGameCenter"; }

private:
    // Activates the service and signs in; `trim` trims the configured id first.
    void Authenticate(bool trim);
    void ProcessAuthentication(Platform::SignInStatus status);

    GameCenterModel* data = nullptr;
    bool isInited = false;
};

} // namespace InHouseSDK
