#include "sdk/services/SGameCenter.h"

#include <exception>

#include "framework/SLogger.h"
#include "platform/core/Debug.h"
#include "platform/core/UnicodeText.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "standins/services/GamesService.h"

namespace InHouseSDK {
namespace {

// Runs `call`; a failure goes to the logger's silent form after `prefix`.
template <class F>
void Guarded(const char* prefix, F&& call) {
    // Catches only what is thrown while the call itself runs. Callbacks handed to the service run
    // later, outside this try block.
    try {
        call();
    } catch (const std::exception& e) {
        SLogger::Log(SLogger::Channel::InHouseSDK, std::string(prefix) + e.what());
    } catch (...) {
        SLogger::Log(SLogger::Channel::InHouseSDK, std::string(prefix) + "unknown failure");
    }
}

// Hands an answer of the service's thread to the main thread, for this component if it still exists.
// The handle is taken on the main thread, before the call whose answer it carries.
template <class F>
void OnMainThread(Platform::ObjectRef<SGameCenter> ref, F&& action) {
    SManager::RunOnMainThread([ref, action = std::forward<F>(action)]() mutable {
        // The handle is resolved when the queued step runs, not when it is queued, because the
        // component may be destroyed in between.
        if (SGameCenter* alive = ref.Get()) action(*alive);
    });
}

} // namespace

void SGameCenter::Init(GameCenterModel* value) {
    if (!value) return;
    // A repeated Init counts as signed out until the service answers with success again.
    isInited = false;
    data = value;
    ActiveGameCenter();
}

void SGameCenter::ActiveGameCenter() {
    if (!data || !IsAvailable()) return;
    Authenticate(true);
}

bool SGameCenter::IsAvailable() const { return Platform::GamesService::IsSupported(); }

void SGameCenter::Authenticate(bool trim) {
    Guarded(AUTHENTICATE_EXCEPTION, [&] {
        // Done before the service is called, so that ReportScore(int), which reads the same field,
        // posts to the id without stray spaces.
        if (trim && data) data->LeaderboardID = Platform::UnicodeText::Trim(data->LeaderboardID);
        Platform::GamesService::Activate();
        Platform::GamesService::Authenticate(
            [self = Platform::ObjectRef<SGameCenter>(this)](Platform::SignInStatus status) {
                OnMainThread(self, [status](SGameCenter& center) { center.ProcessAuthentication(status); });
            });
    });
}

void SGameCenter::ProcessAuthentication(Platform::SignInStatus status) {
    // A failed attempt leaves isInited as it was and is not announced; listeners hear of success
    // only.
    if (status != Platform::SignInStatus::Success) return;
    isInited = true;
    if (SListenerManager* bus = SListenerManager::TryInstance()) bus->Broadcast(SListenType::GAMECENTER_AUTHENTICATED);
}

void SGameCenter::ShowLeaderboardUI() {
    if (!data) return;
    if (!IsAvailable() || !isInited) Authenticate(false);
    Guarded(SHOW_LEADERBOARD_EXCEPTION, [] {
        // The record goes out before the service call, so a request is counted even if opening the
        // screen then throws.
        if (SListenerManager* bus = SListenerManager::TryInstance())
            bus->Broadcast(SListenType::ANALYTIS_RECORD, Payload("s_leaderboard"));
        Platform::GamesService::ShowLeaderboardUI();
    });
}

void SGameCenter::ShowAchievenment() {
    Guarded(SHOW_ACHIEVEMENT_EXCEPTION, [] { Platform::GamesService::ShowAchievementsUI(); });
}

void SGameCenter::ReportScore(int score) {
    if (data) ReportScore(data->LeaderboardID, score);
}

void SGameCenter::ReportScore(const std::string& leaderboardID, long long score) {
    Guarded(IS_INITIALIZED_EXCEPTION, [&] { Platform::GamesService::ReportScore(score, leaderboardID, [](bool) {}); });
}

void SGameCenter::ReportAchievement(const std::string& achievementId, double progress) {
    Guarded(REPORT_ACHIEVEMENT_EXCEPTION, [&] {
        // The id is copied into the callback because the answer may come after this method has
        // returned and its reference argument is gone. The answer is logged where it arrives,
        // without the main-thread queue.
        Platform::GamesService::ReportProgress(achievementId, progress, [achievementId](bool ok) {
            Platform::Debug::Log((ok ? "Successfully reported achievement " : "Failed to report achievement ") +
                                 achievementId);
        });
    });
}

void SGameCenter::RetrieveScore(const std::string& leaderboardID, std::function<void(long long)> OnComplete) {
    // Shared by the answer and the failure path, so both reach OnComplete through the main-thread
    // queue. If the component is gone by then, OnComplete is not called at all.
    auto complete = [self = Platform::ObjectRef<SGameCenter>(this), OnComplete](long long value) {
        OnMainThread(self, [OnComplete, value](SGameCenter&) {
            if (OnComplete) OnComplete(value);
        });
    };
    try {
        m_Leaderboard = std::make_shared<Platform::GamesLeaderboard>();
        m_Leaderboard->id = leaderboardID;
        auto board = m_Leaderboard;
        // The callback holds its own reference to the query: a second RetrieveScore replaces
        // m_Leaderboard, yet the first answer still reads its own board.
        board->LoadScores([board, complete](bool ok) {
            const auto score = ok ? board->LocalUserScore() : std::nullopt;
            // Tests whether a score is present, not its value: a stored score of 0 is reported as
            // 0, while a failed load or a missing score gives -1.
            complete(score ? *score : -1);
        });
    } catch (const std::exception& e) {
        SLogger::Log(SLogger::Channel::InHouseSDK, std::string(IS_INITIALIZED_EXCEPTION) + e.what());
        complete(-1);
    }
}

} // namespace InHouseSDK
