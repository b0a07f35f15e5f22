#pragma once
// One entry of the games service stand-in's store: a leaderboard's best score of the local
// player, or an achievement's progress in percent.
#include <string>

namespace Platform {

struct GamesScore {
    std::string id;
    double value = 0;
};

} // namespace Platform
