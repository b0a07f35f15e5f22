#pragma once
// The in-game log console: the recent debug-log lines (LogHistory) over the game, newest at
// the bottom, each marked and coloured by severity (the SDK's rich-text tags left out), one row
// a line, cut with an ellipsis at the row's edge. Drag on the lines (or press the arrow
// buttons) to scroll back; new lines scroll back to the bottom unless the reader has scrolled
// up. Clear empties the history; Close hides the console.
//
// Built from the template "Platform/LogConsole": the root carries this component, a child
// "pLines" holds the line rows (Text children, top to bottom), and "btnUp", "btnDown",
// "btnClear", "btnClose" are buttons. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {

class Text;

class LogConsole : public Component, public IDragHandler {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/LogConsole";

    // Lines scrolled back from the newest.
    int ScrollOffset() const { return scroll; }
    void Scroll(int lines);
    // The texts shown, top to bottom (tests).
    std::vector<std::string> ShownLines() const;

    void OnDrag(const PointerEventData& event) override;
    std::string TypeName() const override { return "LogConsole"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    std::vector<Text*> rows;
    unsigned long long shownSerial = ~0ull;
    int scroll = 0;
    float dragCarry = 0;
};

} // namespace Platform
