#pragma once
// The games service stand-in's record of the local player: the best score per leaderboard id
// and the progress per achievement id, in the SQLite file "games.sqlite" of the persistent
// data folder (Paths), so a leaderboard lasts across runs as it would at the service.
//
// Ids are bound as statement parameters, never spliced into SQL. A score replaces the stored
// one only when it is higher (the service keeps a player's best); progress likewise only
// grows. Every call opens the file afresh (the data folder may change between runs of the
// tests) and serialises on one lock. A failure is logged and reported as false / empty.
// Safe from any thread.
#include <optional>
#include <string>
#include <vector>

#include "standins/services/GamesScore.h"

namespace Platform {

class GamesStore {
public:
    static constexpr const char* FILE_NAME = "games.sqlite";

    static bool SubmitScore(const std::string& leaderboardId, long long score);
    static std::optional<long long> BestScore(const std::string& leaderboardId);
    static bool SubmitProgress(const std::string& achievementId, double progress);
    static std::optional<double> Progress(const std::string& achievementId);

    // Every leaderboard with its best score, by id.
    static std::vector<GamesScore> Leaderboards();
    static std::vector<GamesScore> Achievements();
};

} // namespace Platform
