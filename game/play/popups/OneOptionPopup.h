#pragma once
// The popup between the menu's One button and a match against the computer: the
// difficulty (easy, medium, hard, expert) and who moves first (you, random, CPU), opened
// with the choices last played, stored under "DIFFICULTY" and "PLAY_FIRST".
//
// Every choice is copied at once into GameManager.OnePlayer; only Play stores them.
// A "random" first mover is drawn when the popup opens and when random is chosen
// after another choice, never again while it stays selected.
//
// Children bound at creation: "btnEasy", "btnMedium", "btnHard", "btnExpert" (DiffButtons),
// "btnYou", "btnRandom", "btnCPU" (MoveButtons), "btnPlay", "btnLeaderboard",
// "btnClose", and "btnMy", the backdrop around the card, which closes the popup
// without a sound. The selected buttons are tinted clSelect (template property),
// the others white.
#include <array>
#include <span>

#include "framework/ui/BasePopup.h"
#include "platform/core/Math.h"

namespace Platform {
class Button;
}

class OneOptionPopup : public BasePopup {
public:
    // In value order: value k selects element k - 1.
    std::array<Platform::Button*, 4> DiffButtons{};
    std::array<Platform::Button*, 3> MoveButtons{};
    Platform::Color clSelect{0.184f, 0.875f, 0.627f, 1};
    // 1 easy, 2 medium, 3 hard, 4 expert; -1 before the first opening.
    int vlDifficul = -1;
    // 1 the person, 2 random, 3 the computer; -1 before the first opening.
    int vlMove = -1;

    // Reloads both choices from the store and applies them.
    void Show(const Payload& data) override;

    void OnEasyButton() { OnDifficultyButton(1); }
    void OnMediumButton() { OnDifficultyButton(2); }
    void OnHardButton() { OnDifficultyButton(3); }
    void OnExpertButton() { OnDifficultyButton(4); }
    void OnYouButton() { OnMoveButton(1); }
    void OnRandomButton() { OnMoveButton(2); }
    void OnCPUButton() { OnMoveButton(3); }
    // Stores the choices and opens the match screen.
    void OnPlayButton();
    void OnLeaderboardButton();
    void OnCloseButton();
    // Closes without a sound.
    void OnMyButton();

    // Tints the buttons and sets GameManager.OnePlayer.lvAI (an unknown value: Hard).
    void OnSelectDifficulty(int value);
    // Tints the buttons and sets GameManager.OnePlayer.isPlayFirst (2: a fair coin;
    // an unknown value: the computer opens).
    void OnSelectMove(int value);

protected:
    void Awake() override;

private:
    void OnDifficultyButton(int value);
    void OnMoveButton(int value);
    void Highlight(std::span<Platform::Button* const> buttons, int value) const;
};
