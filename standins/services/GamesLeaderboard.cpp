#include "standins/services/GamesLeaderboard.h"

#include <mutex>

#include "standins/services/GamesService.h"
#include "standins/services/GamesStore.h"
#include "standins/services/ServiceWorker.h"

namespace Platform {

struct GamesLeaderboard::Result {
    std::mutex mutex;
    std::optional<long long> localScore;
};

GamesLeaderboard::GamesLeaderboard() : result(std::make_shared<Result>()) {}

void GamesLeaderboard::LoadScores(std::function<void(bool)> done) {
    const std::string board = id;
    const bool signedIn = GamesService::IsAuthenticated();
    ServiceWorker::Post([board, signedIn, state = result, done = std::move(done)] {
        const bool ok = signedIn && !board.empty();
        {
            std::lock_guard lock(state->mutex);
            state->localScore = ok ? GamesStore::BestScore(board) : std::nullopt;
        }
        if (done) done(ok);
    });
}

std::optional<long long> GamesLeaderboard::LocalUserScore() const {
    std::lock_guard lock(result->mutex);
    return result->localScore;
}

} // namespace Platform
