#pragma once
// Stand-in for the phone's games service (sign-in, leaderboards, achievements).
//
// It behaves like the service from outside: every request answers later from the service
// thread (ServiceWorker), and the settings of StandInSettings provoke its failures:
// games.supported = 0 makes the device lack the service; games.signin = cancel | error
// makes every sign-in fail that way (the default succeeds, silently, as a returning player).
// While signed out, score and progress reports and score queries answer false. What the
// player reaches is kept in GamesStore (the persistent data folder), so the leaderboard
// screen lists the best score per leaderboard id across runs.
//
// The screens (ShowLeaderboardUI, ShowAchievementsUI) open at once on the main thread over
// the game (LeaderboardScreen), signed in or not: signed out they say so.
#include <functional>
#include <string>

#include "standins/services/SignInStatus.h"

namespace Platform {

class GamesService {
public:
    static bool IsSupported();
    // Makes this service the app's social platform; sign-in needs it first.
    static void Activate();
    static bool IsActivated();
    static void Authenticate(std::function<void(SignInStatus)> done);
    static bool IsAuthenticated();
    // The local player's display name (the desktop user's name).
    static std::string LocalPlayerName();

    static void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done);
    // Progress in percent, 0 to 100.
    static void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);

    // Main thread only.
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    // Back to signed out and not activated (tests).
    static void Reset();
};

} // namespace Platform
