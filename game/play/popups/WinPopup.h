#pragma once
// The popup that ends every match: "WIN!" or "DRAW!", the winner's player panel (both
// after a draw) flying from its place on the match screen to the middle, then the
// buttons. While the panels fly (2 s) nothing can be pressed; when they land the popup
// asks for an interstitial, shows the sunburst, the title and the buttons of the mode,
// and plays Sound_Complete. Every showing counts one finished match ("NUM_MATCH").
//
// Children bound at creation: "btnHome", "btnReset", "btnLeaderboard" (buttons),
// "pPlayer1Ani", "pPlayer2Ani" (copies of the player panel template, carrying a
// Player), "pSunBurst" (the decoration behind the title; its child "imgRays" runs the
// looping animation) and "lblWin" (the title).
//
// Show reads the FINISHED_GAME map: "win" (true when missing) and "state" (the
// winner's CellState, User1 when missing); without a payload it shows "WIN!" and flies
// copy 1.
#include <functional>

#include "framework/ui/BasePopup.h"
#include "platform/core/Math.h"

class GameScreen;
class Player;

namespace Platform {
class Button;
class GameObject;
class Text;
} // namespace Platform

class WinPopup : public BasePopup {
public:
    // Each of the two steps of the flight (grow, then move), seconds.
    static constexpr float TIME_FLY_STEP = 1.0f;
    static constexpr float WIN_SCALE = 1.5f;
    static constexpr float DRAW_SCALE = 1.25f;
    // Where the copies land after a draw: copy 1 left, copy 2 right of the middle.
    static constexpr float DRAW_OFFSET_X = 160.0f;

    Platform::Button* btnHome = nullptr;
    Platform::Button* btnReset = nullptr;
    Platform::Button* btnLeaderboard = nullptr;
    Platform::GameObject* pPlayer1Ani = nullptr;
    Platform::GameObject* pPlayer2Ani = nullptr;
    Platform::GameObject* pSunBurst = nullptr;
    Platform::Text* lblWin = nullptr;

    // The match screen, looked up through the UI manager on first use.
    GameScreen* GScreen();

    // The popup set-up, then the decoration and both copies hidden.
    void Init() override;
    void Show(const Payload& data) override;
    // Also stops the sunburst's loop and a flight still under way.
    void Hide() override;

    // Play again on the same screen: REST_GAME, then the popup hides.
    void OnResetButton();
    void OnHomeButton();
    void OnLeaderboardButton();

    // The landing, once per showing, when the flight ends.
    void OnFinishedAnimation(const Payload& data);

    // True between the landing and the next Show or Hide.
    bool IsLanded() const { return isLanded; }

protected:
    void Awake() override;

private:
    void SyncPlayers();
    // Scale to `scale` over one step, then move to `targetPos` (local) over another.
    void DoAnimationWin(std::function<void()> onComplete, Platform::GameObject* target, float scale,
                        Platform::Vector2 targetPos);
    void StartSunBurst();
    void StopSunBurst();
    void ShowButtons(bool isShow);

    GameScreen* gScreen = nullptr;
    Platform::GameObject* imgRays = nullptr;
    bool isLanded = false;
};
