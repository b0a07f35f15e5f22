#pragma once
// A leaderboard query of the games service stand-in: set its id, load its scores, then read
// the local player's score. LoadScores answers from the service thread with whether the
// scores loaded (false while signed out or without an id); LocalUserScore is empty when the
// player has no score on that leaderboard. Copies share one query.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class GamesLeaderboard {
public:
    GamesLeaderboard();

    std::string id;

    void LoadScores(std::function<void(bool)> done);
    // The local player's score from the last load that succeeded.
    std::optional<long long> LocalUserScore() const;

private:
    struct Result;
    std::shared_ptr<Result> result;
};

} // namespace Platform
