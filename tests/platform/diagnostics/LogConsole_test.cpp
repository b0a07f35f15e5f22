#include "platform/diagnostics/LogConsole.h"

#include "platform/diagnostics/LogHistory.h"
#include "platform/diagnostics/RegisterDiagnosticsComponents.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "standins/services/StandInFixture.h"

#include <algorithm>

using namespace Platform;

namespace {

class LogConsoleTest : public StandInFixture {
protected:
    void SetUp() override {
        StandInFixture::SetUp();
        RegisterDiagnosticsComponents();
        LogHistory::Start();
        LogHistory::Clear();
    }
    // Gives null when the template cannot be loaded or has no console on its root, so callers
    // assert the result before using it.
    LogConsole* Open() {
        auto prefab = Template::Load(LogConsole::TEMPLATE_PATH);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* root = prefab ? prefab->Instantiate(canvas) : nullptr;
        return root ? root->GetComponent<LogConsole>() : nullptr;
    }
};

TEST_F(LogConsoleTest, ShowsRecentLinesWithSeverityKeptWhileTheOutputIsOff) {
    const bool was = Debug::IsEnabled();
    // Switching the output off must not keep lines from the history.
    Debug::SetEnabled(false);
    Debug::Log("plain line");
    Debug::LogWarning("careful");
    Debug::LogError("broken\nsecond line");
    Debug::SetEnabled(was);
    LogConsole* console = Open();
    ASSERT_NE(console, nullptr);
    Step();
    EXPECT_EQ(console->ShownLines(), (std::vector<std::string>{"[I] plain line", "[W] careful", "[E] broken ..."}));
}

TEST_F(LogConsoleTest, ScrollsBackAndFollowsNewLinesAtTheBottom) {
    LogConsole* console = Open();
    ASSERT_NE(console, nullptr);
    for (int i = 0; i < 40; ++i) Debug::Log("line " + std::to_string(i));
    Step();
    auto shown = console->ShownLines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "[I] line 39");
    // Scroll counts lines back from the newest: 39 - 10 = 29. It takes effect without another
    // frame.
    console->Scroll(10);
    EXPECT_EQ(console->ShownLines().back(), "[I] line 29");
    console->Scroll(1000); // no further back than the oldest line
    EXPECT_EQ(console->ShownLines().front(), "[I] line 0");
    console->Scroll(-1000);
    EXPECT_EQ(console->ShownLines().back(), "[I] line 39");
    GameObject::Destroy(&console->gameObject());
}

TEST_F(LogConsoleTest, SdkMarkupIsLeftOutAndEveryRowStaysInsideItsPanelBesideTheButtons) {
    LogConsole* console = Open();
    ASSERT_NE(console, nullptr);
    Debug::Log("<b><color=green>[InHouseSDK] </color></b> <color=black>banner loaded</color>");
    Debug::Log("1 < 2 and <tag> stay");
    for (int i = 0; i < 40; ++i) Debug::Log("a long line " + std::string(200, 'w'));
    Step();
    console->Scroll(40);
    const auto shown = console->ShownLines();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "[I] [InHouseSDK]  banner loaded");
    EXPECT_EQ(shown[1], "[I] 1 < 2 and <tag> stay");

    GameObject& root = console->gameObject();
    const Rect panel = root.Rect().WorldRect();
    const Rect lines = root.FindChild("pLines")->Rect().WorldRect();
    float buttonsLeft = panel.x + panel.width;
    for (const char* name : {"btnUp", "btnDown", "btnClear", "btnClose"})
        buttonsLeft = std::min(buttonsLeft, root.FindChild(name)->Rect().WorldRect().x);
    console->Scroll(-40);
    int rows = 0;
    for (const auto& child : root.FindChild("pLines")->Children()) {
        auto* row = child->GetComponent<Text>();
        const Rect at = child->Rect().WorldRect();
        EXPECT_GE(at.y, lines.y) << child->Name() << " sticks out of the panel";
        EXPECT_LE(at.y + at.height, lines.y + lines.height) << child->Name();
        EXPECT_LE(at.x + at.width, buttonsLeft) << child->Name();
        const Text::Fitted drawn = row->FitTo(at.width);
        EXPECT_LE(FontCache::Measure(drawn.text, drawn.pixelSize, row->Face(), 0).x, at.width) << child->Name();
        ++rows;
    }
    EXPECT_EQ(rows, 16);
}

TEST(LogHistory, KeepsTheNewestLinesOnly) {
    LogHistory::Start();
    LogHistory::Clear();
    // Five more than fit, so n0 to n4 are pushed out and n5 is the oldest left.
    for (std::size_t i = 0; i < LogHistory::CAPACITY + 5; ++i) {
        std::string line = "n"; // appended, not "n" + temporary: GCC 12 flags that falsely at -O3
        line += std::to_string(i);
        Debug::Log(line);
    }
    const auto lines = LogHistory::Lines();
    ASSERT_EQ(lines.size(), LogHistory::CAPACITY);
    EXPECT_EQ(lines.front().text, "n5");
}

} // namespace
