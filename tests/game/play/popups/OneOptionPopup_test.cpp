#include "game/play/popups/OneOptionPopup.h"

#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/GameScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using Platform::PlayerPrefs;

class OneOptionPopupTest : public MenuScreensFixture {
protected:
    OneOptionPopup& Open() {
        ui->ShowPopup<OneOptionPopup>();
        return *ui->GetExistPopup<OneOptionPopup>();
    }
    // 1-based index of the tinted button of a row; 0 when none is, -1 when several are.
    static int Highlighted(const OneOptionPopup& popup, std::span<Platform::Button* const> row) {
        int found = 0;
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            const Platform::Color tint = row[i]->gameObject().GetComponent<Platform::Image>()->color;
            if (tint == popup.clSelect)
                found = found ? -1 : i + 1;
            else
                EXPECT_EQ(tint, Platform::Color::White()) << "button " << i + 1;
        }
        return found;
    }
};

TEST_F(OneOptionPopupTest, EmptyStoreOpensOnMediumAndRandomAndPlayStoresThemAndStartsTheMatch) {
    OneOptionPopup& popup = Open();
    EXPECT_EQ(popup.vlDifficul, 2);
    EXPECT_EQ(popup.vlMove, 2);
    EXPECT_EQ(Highlighted(popup, popup.DiffButtons), 2);
    EXPECT_EQ(Highlighted(popup, popup.MoveButtons), 2);
    EXPECT_EQ(game->OnePlayer.lvAI, LevelAI::Medium);
    EXPECT_FALSE(PlayerPrefs::HasKey("DIFFICULTY")) << "opening stores nothing";

    Tap(popup, "btnPlay");
    EXPECT_EQ(PlayerPrefs::GetInt("DIFFICULTY", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAY_FIRST", -1), 2);
    // Then the match screen records its own events.
    ASSERT_GE(sdkCalls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sdkCalls.begin(), sdkCalls.begin() + 2),
              (std::vector<std::string>{"Record:ai", "Record:medium"}));
    EXPECT_TRUE(popup.IsHide());
    auto* match = dynamic_cast<GameScreen*>(ui->CurScreen());
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(match->IsHide());
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played().front(), kClick);
}

struct StoredCase {
    int difficulty, playFirst;
    int diffHighlight, moveHighlight;
    LevelAI level;
    bool personFirst;
};

TEST_F(OneOptionPopupTest, StoredChoicesAreHighlightedAndCopiedUnknownOnesMeanHardAndTheComputerFirst) {
    for (const StoredCase& c :
         {StoredCase{1, 1, 1, 1, LevelAI::Easy, true}, StoredCase{3, 3, 3, 3, LevelAI::Hard, false},
          StoredCase{2, 3, 2, 3, LevelAI::Medium, false}, StoredCase{4, 1, 4, 1, LevelAI::Expert, true},
          StoredCase{7, 0, 0, 0, LevelAI::Hard, false}}) {
        SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.playFirst));
        PlayerPrefs::SetInt("DIFFICULTY", c.difficulty);
        PlayerPrefs::SetInt("PLAY_FIRST", c.playFirst);
        OneOptionPopup& popup = Open();
        EXPECT_EQ(Highlighted(popup, popup.DiffButtons), c.diffHighlight);
        EXPECT_EQ(Highlighted(popup, popup.MoveButtons), c.moveHighlight);
        EXPECT_EQ(game->OnePlayer.lvAI, c.level);
        EXPECT_EQ(game->OnePlayer.isPlayFirst, c.personFirst);
        popup.OnPlayButton();
        EXPECT_EQ(PlayerPrefs::GetInt("DIFFICULTY"), c.difficulty) << "stored back unchanged";
        EXPECT_EQ(PlayerPrefs::GetInt("PLAY_FIRST"), c.playFirst);
        ui->HideAllScreens();
    }
}

TEST_F(OneOptionPopupTest, RandomDrawsACoinWhenChosenButNotWhenPressedAgain) {
    OneOptionPopup& popup = Open();
    // A mark the coin would overwrite.
    game->OnePlayer.isPlayFirst = !game->OnePlayer.isPlayFirst;
    const bool marked = game->OnePlayer.isPlayFirst;
    Tap(popup, "btnRandom");
    EXPECT_EQ(game->OnePlayer.isPlayFirst, marked);

    int personFirst = 0;
    for (int i = 0; i < 200; ++i) {
        popup.OnCPUButton();
        EXPECT_FALSE(game->OnePlayer.isPlayFirst);
        popup.OnRandomButton();
        personFirst += game->OnePlayer.isPlayFirst ? 1 : 0;
    }
    EXPECT_GT(personFirst, 60);
    EXPECT_LT(personFirst, 140);
    Tap(popup, "btnYou");
    EXPECT_TRUE(game->OnePlayer.isPlayFirst);
    EXPECT_EQ(Highlighted(popup, popup.MoveButtons), 1);
}

TEST_F(OneOptionPopupTest, ChoicesClosedWithoutPlayAreNotStoredAndTheNextOpeningShowsTheStoredOnes) {
    OneOptionPopup& popup = Open();
    Tap(popup, "btnHard");
    EXPECT_EQ(Highlighted(popup, popup.DiffButtons), 3);
    EXPECT_EQ(game->OnePlayer.lvAI, LevelAI::Hard);
    Tap(popup, "btnClose");
    EXPECT_TRUE(popup.IsHide());
    EXPECT_EQ(game->OnePlayer.lvAI, LevelAI::Hard) << "kept in the root until the next opening";
    EXPECT_FALSE(PlayerPrefs::HasKey("DIFFICULTY"));

    Open();
    EXPECT_EQ(popup.vlDifficul, 2);
    EXPECT_EQ(Highlighted(popup, popup.DiffButtons), 2);
    EXPECT_EQ(game->OnePlayer.lvAI, LevelAI::Medium);
    EXPECT_EQ(Played(), std::vector<std::string>(2, kClick));

    popup.OnMyButton(); // the backdrop closes without a sound
    EXPECT_TRUE(popup.IsHide());
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(OneOptionPopupTest, LeaderboardButtonOpensTheBoardOnlyWhenTheSdkHasOne) {
    OneOptionPopup& popup = Open();
    Tap(popup, "btnLeaderboard");
    EXPECT_TRUE(sdkCalls.empty());
    EXPECT_EQ(Played(), std::vector<std::string>{kClick});

    SdkHooks::Install(std::make_unique<RecordingSdkHooks>(sdkCalls, true));
    Tap(popup, "btnLeaderboard");
    EXPECT_EQ(sdkCalls, (std::vector<std::string>{"Record:leaderbroad", "ShowLeaderboardUI"}));
    EXPECT_FALSE(popup.IsHide());
}

} // namespace
