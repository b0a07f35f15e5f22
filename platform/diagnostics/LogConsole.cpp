#include "platform/diagnostics/LogConsole.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/LogHistory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

const Color kLogColor = Color::FromHex("#E8EAF6");
const Color kWarningColor = Color::FromHex("#FFD166");
const Color kErrorColor = Color::FromHex("#FF6B7A");

const char* Mark(LogType type) {
    switch (type) {
    case LogType::Warning: return "[W] ";
    case LogType::Error: return "[E] ";
    default: return "[I] ";
    }
}

// The SDK's log lines carry rich-text markup for a colouring console ("<b><color=green>[InHouseSDK]
// </color></b> <color=black>..."); this console colours by severity, so the markup goes. Only
// these tags are taken out, so a line that merely holds a '<' stays as it is.
std::string WithoutMarkup(const std::string& text) {
    static const char* const kTags[] = {"b", "/b", "i", "/i", "color=", "/color", "size=", "/size"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
        if (close != std::string::npos) {
            const std::string tag = text.substr(i + 1, close - i - 1);
            const bool known = std::any_of(std::begin(kTags), std::end(kTags), [&tag](const char* name) {
                const std::string known(name);
                return known.back() == '=' ? tag.size() > known.size() && tag.compare(0, known.size(), known) == 0
                                           : tag == known;
            });
            if (known) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Long lines are cut so one row stays one line (the rows end what is still too wide with an
// ellipsis); the console is for a glance.
std::string Shorten(const std::string& raw) {
    const std::string text = WithoutMarkup(raw);
    std::string line = text.substr(0, text.find('\n'));
    if (line.size() < text.size()) line += " ...";
    constexpr std::size_t kMax = 96;
    if (line.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut; // not inside a UTF-8 sequence
        line = line.substr(0, cut) + "...";
    }
    return line;
}

// A missing child or Button is skipped silently, so a template may leave a button out.
void OnClick(GameObject& root, const char* name, std::function<void()> action) {
    if (GameObject* child = root.FindChild(name))
        if (auto* button = child->GetComponent<Button>()) button->onClick.AddListener(std::move(action));
}

} // namespace

void LogConsole::Awake() {
    GameObject& root = gameObject();
    if (GameObject* lines = root.FindChild("pLines"))
        for (const auto& child : lines->Children())
            if (auto* text = child->GetComponent<Text>()) rows.push_back(text);
    OnClick(root, "btnUp", [this] { Scroll(static_cast<int>(rows.size()) / 2); });
    OnClick(root, "btnDown", [this] { Scroll(-static_cast<int>(rows.size()) / 2); });
    OnClick(root, "btnClear", [] { LogHistory::Clear(); });
    OnClick(root, "btnClose", [this] { gameObject().SetActive(false); });
}

void LogConsole::OnEnable() {
    scroll = 0;
    shownSerial = ~0ull;
    Refresh();
}

void LogConsole::Update() {
    Engine::Instance().RequestFrame(); // lines come from any thread; while it shows, it follows them
    if (LogHistory::Serial() != shownSerial) Refresh();
}

void LogConsole::Scroll(int lines) {
    scroll += lines;
    shownSerial = ~0ull;
    Refresh();
}

void LogConsole::OnDrag(const PointerEventData& event) {
    // Dragging down pulls older lines into view, one line per row height of travel.
    const float rowHeight = rows.empty() ? 20 : std::max(1.0f, rows[0]->Rect().WorldRect().height);
    // The fraction is carried between events so slow drags still add up: with rows 20 high, two
    // moves of 15 give -0.75 and then -1.5, which scrolls by 1 and keeps -0.5.
    dragCarry += -event.delta.y / rowHeight;
    const int whole = static_cast<int>(dragCarry);
    if (whole != 0) {
        dragCarry -= static_cast<float>(whole);
        Scroll(-whole);
    }
}

void LogConsole::Refresh() {
    const std::vector<LogHistory::Line> lines = LogHistory::Lines();
    shownSerial = LogHistory::Serial();
    const int visible = static_cast<int>(rows.size());
    const int total = static_cast<int>(lines.size());
    scroll = std::clamp(scroll, 0, std::max(0, total - visible));
    const int end = total - scroll; // one past the newest line shown
    const int begin = std::max(0, end - visible);
    for (int i = 0; i < visible; ++i) {
        const int index = begin + i;
        Text* row = rows[static_cast<std::size_t>(i)];
        // With 5 lines and 12 rows, the first 5 rows are filled and the other 7 cleared of old
        // text.
        if (index < end) {
            const LogHistory::Line& line = lines[static_cast<std::size_t>(index)];
            row->text = Mark(line.type) + Shorten(line.text);
            row->color = line.type == LogType::Error     ? kErrorColor
                         : line.type == LogType::Warning ? kWarningColor
                                                         : kLogColor;
        } else {
            row->text.clear();
        }
    }
}

std::vector<std::string> LogConsole::ShownLines() const {
    std::vector<std::string> out;
    // A row in use is never empty, because Mark puts a prefix before even a blank line.
    for (const Text* row : rows)
        if (!row->text.empty()) out.push_back(row->text);
    return out;
}

} // namespace Platform
