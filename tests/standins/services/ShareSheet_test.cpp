#include "standins/services/ShareSheet.h"

#include <future>

#include "StandInFixture.h"
#include "platform/desktop/Toast.h"

using namespace Platform;

namespace {

using ShareSheetTest = StandInFixture;

TEST_F(ShareSheetTest, SharesTheTextAndShowsTheConfirmationForAWhile) {
    std::promise<bool> answer;
    ShareSheet::Share({"/tmp/cache/screenshot.png", "Share", "Four in a Row", "", "https://example.com/app"},
                      [&answer](bool ok) { answer.set_value(ok); });
    EXPECT_TRUE(answer.get_future().get());
    EXPECT_EQ(ShareSheet::LastSharedText(), "Share\nFour in a Row\nhttps://example.com/app");
    ASSERT_NE(Toast::Current(), nullptr);
    EXPECT_EQ(Toast::Current()->Detail(), "Picture: screenshot.png") << "the player sees the picture, not its path";
    Engine::Instance().Advance(Toast::SHOW_SECONDS);
    EXPECT_NE(Toast::Current(), nullptr);
    Engine::Instance().Advance(Toast::FADE_SECONDS + 0.1);
    EXPECT_EQ(Toast::Current(), nullptr);
}

TEST_F(ShareSheetTest, FailureBySettingSharesNothing) {
    StandInSettings::Set("share", "error");
    std::promise<bool> answer;
    ShareSheet::Share({"", "Share", "Should not appear", "", ""}, [&answer](bool ok) { answer.set_value(ok); });
    EXPECT_FALSE(answer.get_future().get());
    EXPECT_NE(ShareSheet::LastSharedText(), "Share\nShould not appear");
}

} // namespace
