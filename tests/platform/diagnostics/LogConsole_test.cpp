/*
 * Checks the on-screen log console and the history behind it. Debug lines flow into LogHistory,
 * which keeps the newest ones up to its capacity, and the console built from its template shows a
 * window onto them that can be scrolled. The history is static, so it is cleared before a test
 * logs its own lines.
 */
#include "platform/diagnostics/LogConsole.h"

#include "platform/diagnostics/LogHistory.h"
#include "platform/diagnostics/RegisterDiagnosticsComponents.h"
#include "platform/services/StandInFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"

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
