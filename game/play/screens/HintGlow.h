#pragma once
// The hint's answer on the match screen: a glow over the hinted column, or, when no hint may be
// given, a short shake of the hint button.
//
// The glow ("pHintGlow", with its disc "imgHintDisc" in the colour of the side to move, its
// picture "imgGlow" and the side's symbol) fades in over 0.2 s, pulses, and fades out over the
// last 0.6 s of GLOW_SECONDS; any drop or lift ends it at once, since it belongs to the position
// it was asked for. The refusal shakes the button sideways for REFUSE_SECONDS and sets it back
// where it was bound. Both run in game time, advanced by the screen's Update.
//
// Bound once (Bind) to children of the screen, each of which may be absent; the glow only
// observes them. What a hint is worth (HintMove) and when one may be asked are the screen's.
#include <cstdint>

#include "game/play/screens/ColumnMarker.h"
#include "game/search/CellState.h"
#include "platform/core/Math.h"

namespace Platform {
class Button;
class GameObject;
class Image;
} // namespace Platform

class Board;

class HintGlow {
public:
    // How long a hint glows and how long a refused press shakes its button, in seconds.
    static constexpr float GLOW_SECONDS = 2.0f;
    static constexpr float REFUSE_SECONDS = 0.4f;

    // `button` shakes when refused (its place now is where it settles); `glow` is the glow
    // panel, its disc and picture found inside it by name; `symbol` shows the side's symbol.
    // Hides the glow.
    void Bind(Platform::Button* button, Platform::GameObject* glow, Platform::Image* symbol);

    // Glows over column `col` of `board` in the colours of `side`, starting faded out.
    void Show(const Board& board, std::int32_t col, CellState side);
    // Starts the button's shake.
    void Refuse();
    // Advances the glow and the shake by `dt` seconds. While `positionKept` is false (a drop
    // or a lift is under way, or the match is over) a glow ends at once.
    void Update(float dt, bool positionKept);
    // Ends the glow and hides it.
    void Clear();
    // Ends a refusal's shake with the button back in its place.
    void StopRefusal();

    // The column glowing, or -1 when none glows.
    std::int32_t Column() const { return glowLeft > 0 ? column : -1; }
    // The glow or the shake is running, so frames must keep coming.
    bool IsMoving() const { return glowLeft > 0 || refuseLeft > 0; }

private:
    Platform::Button* button = nullptr;
    Platform::Vector2 buttonHome;
    Platform::GameObject* glow = nullptr;
    Platform::GameObject* pulse = nullptr; // the glow picture, which pulses
    ColumnMarker marker;
    std::int32_t column = -1;
    float glowLeft = 0;   // seconds the hint still glows
    float refuseLeft = 0; // seconds the refused button still shakes
};
