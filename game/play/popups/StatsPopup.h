#pragma once
// STATS, from the menu: the kept record (DataManager), one line per computer level (the
// person's wins, draws and losses) and one for two players (each side's wins and the draws),
// read from the store each time it shows. Children bound at creation: "lblEasy", "lblMedium",
// "lblHard", "lblExpert", "lblTwo" (texts) and "btnClose".
#include <array>

#include "framework/ui/BasePopup.h"

namespace Platform {
class Text;
}

class StatsPopup : public BasePopup {
public:
    // Per level, easy to expert.
    std::array<Platform::Text*, 4> lblLevels{};
    Platform::Text* lblTwo = nullptr;

    void Show(const Payload& data) override;
    void OnCloseButton();

protected:
    void Awake() override;
};
