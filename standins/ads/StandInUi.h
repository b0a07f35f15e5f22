#pragma once
// Building blocks of what the stand-in SDKs draw over the game: their own root canvas
// (kept across scene changes, above the game's canvases by its sorting order), panels,
// labels and buttons. Main thread.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace Platform {

class GameObject;
class Text;

class StandInUi {
public:
    // Drawing order of the stand-ins' canvases; the game's canvases sit at 0.
    static constexpr int BANNER_ORDER = 1000;
    static constexpr int CONSENT_ORDER = 2000;
    static constexpr int FULL_SCREEN_ORDER = 3000;

    // A root object with a canvas of `sortingOrder`, surviving scene changes; with
    // `scaled`, UI units of the game's 1080 x 1920 layout, otherwise screen pixels.
    static GameObject* Canvas(const std::string& name, int sortingOrder, bool scaled);
    // A child rectangle: anchors, pivot, size and position as RectTransform takes them.
    static GameObject* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 size, Vector2 position);
    // A child that fills its parent.
    static GameObject* Fill(const std::string& name, GameObject* parent);
    // A plain coloured rectangle on `object`; with `blocksTouches` it takes the touches on it.
    static void Paint(GameObject& object, Color color, bool blocksTouches);
    // A label on `parent`, which it fills.
    static Text* Label(GameObject* parent, const std::string& text, float fontSize, Color color, bool bold,
                       int alignment);
    // A coloured rectangle with a centred caption (none when empty) that calls `onClick` when tapped.
    static GameObject* Button(const std::string& name, GameObject* parent, const std::string& caption, Color color,
                              Color textColor, float fontSize, std::function<void()> onClick);
};

} // namespace Platform
