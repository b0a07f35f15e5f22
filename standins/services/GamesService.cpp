#include "standins/services/GamesService.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "platform/core/Debug.h"
#include "standins/services/GamesStore.h"
#include "standins/services/LeaderboardScreen.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"

namespace Platform {
namespace {

std::atomic<bool>& Activated() {
    static std::atomic<bool> value{false};
    return value;
}

std::atomic<bool>& SignedIn() {
    static std::atomic<bool> value{false};
    return value;
}

SignInStatus ConfiguredSignIn() {
    const std::string value = StandInSettings::Get("games.signin", "success");
    if (value == "cancel") return SignInStatus::Canceled;
    if (value == "error") return SignInStatus::InternalError;
    return SignInStatus::Success;
}

} // namespace

bool GamesService::IsSupported() { return StandInSettings::Get("games.supported", "1") != "0"; }

void GamesService::Activate() { Activated() = true; }

bool GamesService::IsActivated() { return Activated(); }

void GamesService::Authenticate(std::function<void(SignInStatus)> done) {
    SignInStatus status = ConfiguredSignIn();
    if (!IsSupported() || !IsActivated()) status = SignInStatus::InternalError;
    ServiceWorker::Post([status, done = std::move(done)] {
        SignedIn() = status == SignInStatus::Success;
        Debug::Log(status == SignInStatus::Success    ? "Games service: signed in"
                   : status == SignInStatus::Canceled ? "Games service: sign-in cancelled"
                                                      : "Games service: sign-in failed");
        if (done) done(status);
    });
}

bool GamesService::IsAuthenticated() { return SignedIn(); }

std::string GamesService::LocalPlayerName() {
    const char* user = std::getenv("USER");
    std::string name = user && *user ? user : "Player";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void GamesService::ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) {
    const bool signedIn = IsAuthenticated();
    ServiceWorker::Post([score, leaderboardId, signedIn, done = std::move(done)] {
        const bool ok = signedIn && !leaderboardId.empty() && GamesStore::SubmitScore(leaderboardId, score);
        if (done) done(ok);
    });
}

void GamesService::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    const bool signedIn = IsAuthenticated();
    ServiceWorker::Post([achievementId, progress, signedIn, done = std::move(done)] {
        const bool ok = signedIn && !achievementId.empty() && progress == progress && // NaN is refused
                        GamesStore::SubmitProgress(achievementId, progress < 0 ? 0 : (progress > 100 ? 100 : progress));
        if (done) done(ok);
    });
}

void GamesService::ShowLeaderboardUI() {
    const bool signedIn = IsAuthenticated();
    LeaderboardScreen::Open(LeaderboardScreen::Kind::Leaderboards, signedIn, LocalPlayerName(),
                            signedIn ? GamesStore::Leaderboards() : std::vector<GamesScore>{});
}

void GamesService::ShowAchievementsUI() {
    const bool signedIn = IsAuthenticated();
    LeaderboardScreen::Open(LeaderboardScreen::Kind::Achievements, signedIn, LocalPlayerName(),
                            signedIn ? GamesStore::Achievements() : std::vector<GamesScore>{});
}

void GamesService::Reset() {
    Activated() = false;
    SignedIn() = false;
}

} // namespace Platform
