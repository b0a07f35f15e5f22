/*
 * Drives the cheat popup the way a tester would: open it, filter the command list, select a
 * command, fill in its parameter rows and tap run. The outcome is read from three places, namely
 * the popup's own widgets, the lines the fixture collected in the log, and whether the popup is
 * still open. What a command returns decides that last point: text or false keeps the popup open,
 * while true or no result closes it. The last test builds a popup from a template that lacks the
 * needed children.
 */
#include "sdk/cheat/PopupCheatTool.h"

#include <algorithm>

#include "platform/ui/Template.h"
#include "platform/ui/TemplateError.h"
#include "sdk/cheat/CheatFixture.h"

using namespace InHouseSDK;

namespace {

class PopupCheatToolTest : public CheatFixture {
protected:
    // Compares whole lines, so a logged line with extra text before or after does not count as a
    // match.
    bool Logged(const std::string& line) const { return std::find(logged.begin(), logged.end(), line) != logged.end(); }
    // Skips inactive shortcuts, so the result is the visible list in child order, read from the
    // labels on screen and not from the popup's stored data.
    static std::vector<std::string> Recent(const PopupCheatTool& popup) {
        std::vector<std::string> names;
        for (const auto& shortcut : popup.pRecentContain->Children())
            if (shortcut->ActiveSelf()) names.push_back(shortcut->GetComponentInChildren<Platform::Text>(true)->text);
        return names;
    }
};

TEST_F(PopupCheatToolTest, FilterAdsInAnyCaseListsExactlyTheFiveCommands) {
    PopupCheatTool& popup = OpenPopup();
    EXPECT_EQ(popup.ShownCommands().size(), 25u);
    // LoadScoreAtGameCenter belongs here because "LoadScore" contains "adS", which matches once
    // case is ignored.
    const std::vector<std::string> ads{"ShowAdsInterstitial", "ShowAdsReward", "ShowAdsBanner", "HideAdsBanner",
                                       "LoadScoreAtGameCenter"};
    for (const char* filter : {"ads", " ADS ", "aDs"}) {
        popup.ifMethod->SetText(filter);
        EXPECT_EQ(popup.ShownCommands(), ads) << filter;
    }
    // Entries are reused by name: clearing the filter makes none.
    const std::size_t made = popup.pMethodContain->ChildCount();
    Tap(popup.buttonClear->gameObject());
    EXPECT_EQ(popup.ShownCommands().size(), 25u);
    EXPECT_EQ(popup.pMethodContain->ChildCount(), made);
}

TEST_F(PopupCheatToolTest, TextResultStaysOpenAndACommandWithoutResultClosesAndClearsTheFilter) {
    PopupCheatTool& popup = OpenPopup();
    popup.ifMethod->SetText("fps");
    // The command's name does not contain "fps", so a command can be selected by name while the
    // filter hides it.
    popup.SelectCommand("ShowCurrentFrameRate");
    Tap(popup.buttonRun->gameObject());
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_TRUE(popup.pShowMessage->ActiveSelf());
    EXPECT_FALSE(popup.pInputMethod->ActiveSelf());
    EXPECT_EQ(popup.lblMessage->text, Console().ShowCurrentFrameRate());
    EXPECT_EQ(popup.curMethod, nullptr);

    popup.SelectCommand("ChangeFps30");
    Tap(popup.buttonRun->gameObject());
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(popup.ifMethod->GetText(), "");
    EXPECT_EQ(popup.ShownCommands().size(), 25u);
    EXPECT_FALSE(popup.pDetail->ActiveSelf());
}

TEST_F(PopupCheatToolTest, ExampleMethodDRowsStandInParameterOrderAndValuesReachTheRightParameters) {
    PopupCheatTool& popup = OpenPopup();
    popup.SelectCommand("ExampleMethodD");
    const auto rows = Rows(popup);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->lblName->text, "para1");
    EXPECT_EQ(rows[1]->lblName->text, "para3");
    EXPECT_EQ(rows[2]->lblName->text, "para2");
    EXPECT_EQ(rows[1]->ifPara->contentType, Platform::InputField::ContentType::DecimalNumber);
    EXPECT_EQ(rows[2]->ifPara->contentType, Platform::InputField::ContentType::IntegerNumber);
    EXPECT_EQ(popup.lblDetail->text, "bool ExampleMethodD (string para1, float para3, int para2)");
    rows[0]->ifPara->SetText("abc");
    // The blanks around 2.5 must not reach the value. The log line prints para2 before para3, so 7
    // comes ahead of 2.5 although its row is the last one; swapped values would show up there.
    rows[1]->ifPara->SetText(" 2.5 ");
    rows[2]->ifPara->SetText("7");
    Tap(popup.buttonRun->gameObject());
    EXPECT_TRUE(Logged("ExampleMethodD abc + para2:  7 : 2.5"));
    EXPECT_TRUE(IsOpen(popup)); // answered false
}

TEST_F(PopupCheatToolTest, RowsAreReusedByTypeName) {
    PopupCheatTool& popup = OpenPopup();
    // This command needs the most rows of each type: two for strings, one for an int and one for a
    // float. The two commands after it need no more of any type, so the total stays at four
    // although the order of types changes.
    popup.SelectCommand("ExampleMethodA"); // string, int, float, string
    popup.SelectCommand("SetNotify");      // string, string, int
    popup.SelectCommand("ExampleMethodD"); // string, float, int
    EXPECT_EQ(popup.pInputContain->ChildCount(), 4u);
}

TEST_F(PopupCheatToolTest, LettersInAnIntegerFieldArriveAsMinusOne) {
    PopupCheatTool& popup = OpenPopup();
    // A number that cannot be read becomes -1 and the command still runs. The second call shows
    // the same for a float parameter.
    Run(popup, "ExampleMethodB", {"x", "twelve", "1.5"});
    EXPECT_TRUE(Logged("ExampleMethodB x + para2:  -1 : 1.5"));
    Run(popup, "ExampleMethodC", {"y", "3", "not a number"});
    EXPECT_TRUE(Logged("ExampleMethodC y + para2:  3 : -1"));
}

TEST_F(PopupCheatToolTest, YesNoAnswersDecideWhetherThePopupCloses) {
    PopupCheatTool& popup = OpenPopup();
    popup.SelectCommand("ExampleMethodB");
    // The parameter rows are left as they are, so a command can be run without typing any values.
    Tap(popup.buttonRun->gameObject());
    EXPECT_FALSE(IsOpen(popup));
    // The true answer closed the popup, so it has to be opened again through the floating button.
    Tap(Floating().gameObject());
    popup.SelectCommand("ExampleMethodC");
    Tap(popup.buttonRun->gameObject());
    EXPECT_TRUE(IsOpen(popup));
}

TEST_F(PopupCheatToolTest, RecentListKeepsTheLastFourAndRerunningDoesNotMoveOne) {
    PopupCheatTool& popup = OpenPopup();
    // Five commands go through four places, so the oldest, DoSomeThing, drops out.
    for (const char* name :
         {"DoSomeThing", "ChangeFps30", "ShowCurrentFrameRate", "ShowLanguageSystem", "HideFPSDisplay"})
        Run(popup, name);
    const std::vector<std::string> lastFour{"ChangeFps30", "ShowCurrentFrameRate", "ShowLanguageSystem",
                                            "HideFPSDisplay"};
    EXPECT_EQ(Recent(popup), lastFour);
    // Already listed at index 1, so it keeps that place instead of moving to the end.
    Run(popup, "ShowCurrentFrameRate");
    EXPECT_EQ(Recent(popup), lastFour);
    // A shortcut selects its command.
    Tap(*popup.pRecentContain->Child(2));
    ASSERT_NE(popup.curMethod, nullptr);
    EXPECT_EQ(popup.curMethod->name, "ShowLanguageSystem");
}

TEST_F(PopupCheatToolTest, RunWithoutASelectedCommandDoesNothing) {
    PopupCheatTool& popup = OpenPopup();
    Tap(popup.buttonRun->gameObject());
    EXPECT_TRUE(IsOpen(popup));
    // A run with nothing selected must not leave an entry in the recent list either.
    EXPECT_TRUE(Recent(popup).empty());
}

TEST_F(PopupCheatToolTest, ClosedPopupKeepsItsFilterForTheNextOpening) {
    PopupCheatTool& popup = OpenPopup();
    popup.ifMethod->SetText("Example");
    Tap(popup.buttonQuit->gameObject());
    EXPECT_FALSE(IsOpen(popup));
    Tap(Floating().gameObject());
    EXPECT_TRUE(IsOpen(popup));
    // The four are ExampleMethodA to ExampleMethodD. Quitting keeps the filter, unlike running a
    // command without a result, which empties it.
    EXPECT_EQ(popup.ShownCommands().size(), 4u);
}

// Found by fuzzing: a popup template without the children the popup binds failed its build as it
// should, but destroying the half-built copy dereferenced the fields Awake never set.
TEST_F(PopupCheatToolTest, PopupWhoseBindingFailsIsDestroyedWithoutTouchingUnboundFields) {
    auto broken = Platform::Template::Parse(R"({"name": "pCheatPopup", "components": [{"type": "PopupCheatTool"}]})",
                                            "Tests/BrokenCheatPopup");
    ASSERT_NE(broken, nullptr);
    EXPECT_THROW(broken->Instantiate(canvas), Platform::TemplateError);
    // The exception alone is not enough: the half-built object must also be gone from the canvas.
    EXPECT_EQ(canvas->FindChild("pCheatPopup"), nullptr);
}

} // namespace
