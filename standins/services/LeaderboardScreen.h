#pragma once
// The games service stand-in's screens over the game: the leaderboards (one row per
// leaderboard id with the local player's best score) or the achievements (one row each
// with its progress), or a note that the player is not signed in. Close dismisses it.
// Built from "Platform/LeaderboardScreen" with rows of "Platform/LeaderboardRow".
// Opening a screen replaces one already open. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "standins/services/GamesScore.h"

namespace Platform {

class LeaderboardScreen : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/LeaderboardScreen";
    static constexpr const char* ROW_TEMPLATE_PATH = "Platform/LeaderboardRow";

    enum class Kind { Leaderboards, Achievements };

    // nullptr when the template is missing.
    static LeaderboardScreen* Open(Kind kind, bool signedIn, const std::string& playerName,
                                   const std::vector<GamesScore>& entries);
    // The open screen, or nullptr.
    static LeaderboardScreen* Current();

    void Close();
    // The texts of the rows shown, "id: score" each (diagnostics, tests).
    std::vector<std::string> RowTexts() const;
    // How a row names a leaderboard or achievement id: a leading "leaderboard_" or
    // "achievement_" dropped, underscores as spaces, the first letter capitalised
    // ("leaderboard_wins_against_the_computer" reads "Wins against the computer").
    static std::string DisplayName(const std::string& id);
    const std::string& Message() const { return message; }

    std::string TypeName() const override { return "LeaderboardScreen"; }

private:
    void Fill(Kind kind, bool signedIn, const std::string& playerName, const std::vector<GamesScore>& entries);

    std::vector<std::string> rows;
    std::string message;
};

} // namespace Platform
