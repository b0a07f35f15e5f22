#pragma once
// STATS, from the menu: the kept record (DataManager) as a table, read from the store each
// time it shows. One row per computer level with the person's wins, draws and losses in three
// columns, then one row for two players: each side's wins and the draws. Children bound at
// creation: "lbl<Level><Column>" for Level in Easy, Medium, Hard, Expert and Column in Won,
// Drawn, Lost; "lblTwoP1", "lblTwoP2", "lblTwoDrawn" (texts); "btnClose".
#include <array>

#include "framework/ui/BasePopup.h"

namespace Platform {
class Text;
}

class StatsPopup : public BasePopup {
public:
    // Per level, easy to expert: won, drawn, lost.
    std::array<std::array<Platform::Text*, 3>, 4> lblLevels{};
    // Two players: player 1's wins, player 2's wins, draws.
    std::array<Platform::Text*, 3> lblTwo{};

    void Show(const Payload& data) override;
    void OnCloseButton();

protected:
    void Awake() override;
};
