#pragma once
// A player panel: the name, the disc colour and the turn marker of one side of a match.
//
// The match screen has one panel per side (Prefabs/UI/Player); the result popup flies copies
// of them made from a narrower template with the same avatar and name
// (Prefabs/UI/PlayerResult), so that the two copies of a draw, scaled by 1.25 at x = -160
// and +160, stand side by side without overlapping.
//
// Children bound at creation: "imgCircle" (Image, the side's disc or avatar, tinted) and
// "lblName" (Text); optional: "pOnTurn" (the turn marker, absent on the popup's copies),
// every descendant named "imgLine" (decorations tinted like the disc) and "imgIcon" (Image on
// the avatar: a robot for the computer, a person otherwise) and "imgBadge" (Image, a small disc
// tinted like the disc, shown while the colour-blind switch is on) with its "imgSymbol" (Image,
// the side's symbol, see DiscSymbol). The marker and the badge start hidden.
// Template properties: "clUser1", "clUser2" (colours).
#include <cstdint>
#include <string>
#include <vector>

#include "game/play/root/GameMode.h"
#include "game/search/CellState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {
class GameObject;
class Image;
class Text;
} // namespace Platform

class Player : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/Player";
    static constexpr const char* RESULT_TEMPLATE_PATH = "Prefabs/UI/PlayerResult";

    Platform::Color clUser1{0.933f, 0.298f, 0.384f, 1};
    Platform::Color clUser2{1, 0.78f, 0.24f, 1};
    // Bound children: observers of objects of this panel.
    Platform::Image* imgCircle = nullptr;
    std::vector<Platform::Image*> imgLine;
    Platform::Text* lblName = nullptr;
    Platform::GameObject* pOnTurn = nullptr;
    Platform::Image* imgIcon = nullptr;
    Platform::Image* imgBadge = nullptr;
    Platform::Image* imgSymbol = nullptr;
    // Wins of the side; 0 at creation and at each match set-up (the score label reads it).
    std::int32_t numWin = 0;

    // The name of `state`'s side in `mode`: "YOU" / "CPU" against the computer, "PLAYER 1" /
    // "PLAYER 2" between two people; any state but User1 counts as the second side. Empty in
    // mode Online.
    static std::string NameOf(GameMode mode, CellState state);

    // In modes One and Two: the name, colour and symbol of `state`'s side (User1, or the second
    // side for any other state); the badge shows when the stored colour-blind switch is on. In
    // mode Online nothing changes.
    void Show(CellState state);
    // Shows the badge with `state`'s symbol, or hides it.
    void SetSymbol(CellState state, bool isOn);
    bool IsSymbolShown() const;
    // Tints imgCircle, the badge and every imgLine.
    void SetColor(Platform::Color cl);
    void SetOnTurn(bool isOn);
    // Shows the panel (the result popup may have hidden it) and hides the turn marker.
    void Clear();
    void SetName(const std::string& txtName);

    bool IsOnTurn() const;

protected:
    void Awake() override;
};
