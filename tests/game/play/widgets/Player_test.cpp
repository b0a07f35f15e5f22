#include "game/play/widgets/Player.h"

#include <gtest/gtest.h>

#include "game/MatchFixture.h"
#include "game/board/DiscSymbol.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"

namespace {

class PlayerTest : public MatchFixture {
protected:
    Player& Make(const char* path = Player::TEMPLATE_PATH) {
        auto asset = Platform::Template::Load(path);
        EXPECT_TRUE(asset);
        return *asset->Instantiate(canvas)->GetComponent<Player>();
    }
    static void ExpectTinted(const Player& panel, Platform::Color colour) {
        EXPECT_EQ(panel.imgCircle->color, colour);
        ASSERT_FALSE(panel.imgLine.empty());
        for (const Platform::Image* line : panel.imgLine) EXPECT_EQ(line->color, colour);
    }
};

struct NameCase {
    GameMode mode;
    CellState state;
    const char* name;
    bool first;
    const char* icon;
};

TEST_F(PlayerTest, NameColourAndAvatarFollowTheModeAndTheSide) {
    const NameCase cases[] = {
        {GameMode::One, CellState::User1, "YOU", true, "Sprites/Icons/icon_person"},
        {GameMode::One, CellState::User2, "CPU", false, "Sprites/Icons/icon_robot"},
        {GameMode::One, CellState::None, "CPU", false, "Sprites/Icons/icon_robot"},
        {GameMode::Two, CellState::User1, "PLAYER 1", true, "Sprites/Icons/icon_person"},
        {GameMode::Two, CellState::User2, "PLAYER 2", false, "Sprites/Icons/icon_person"},
    };
    Player& panel = Make();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->MyMode = c.mode;
        panel.Show(c.state);
        EXPECT_EQ(panel.lblName->text, c.name);
        ExpectTinted(panel, c.first ? panel.clUser1 : panel.clUser2);
        ASSERT_NE(panel.imgIcon, nullptr);
        EXPECT_EQ(panel.imgIcon->sprite, Platform::Sprite::Load(c.icon));
    }
    EXPECT_NE(panel.clUser1, panel.clUser2);

    game->MyMode = GameMode::Online;
    panel.Show(CellState::User1);
    EXPECT_EQ(panel.lblName->text, "PLAYER 2") << "online changes nothing";
}

// Both panel templates carry the badge; it follows the stored switch at each Show.
TEST_F(PlayerTest, TheBadgeShowsTheSidesSymbolWhileTheColourBlindSwitchIsOn) {
    for (const char* path : {Player::TEMPLATE_PATH, Player::RESULT_TEMPLATE_PATH}) {
        SCOPED_TRACE(path);
        Player& panel = Make(path);
        ASSERT_NE(panel.imgBadge, nullptr);
        ASSERT_NE(panel.imgSymbol, nullptr);
        EXPECT_FALSE(panel.IsSymbolShown()) << "hidden at creation";
        game->MyMode = GameMode::One;
        panel.Show(CellState::User2);
        EXPECT_FALSE(panel.IsSymbolShown()) << "off by default";
        DataManager::Instance().SetColorBlind(true);
        for (CellState side : {CellState::User1, CellState::User2}) {
            panel.Show(side);
            EXPECT_TRUE(panel.IsSymbolShown());
            EXPECT_EQ(panel.imgSymbol->sprite, Platform::Sprite::Load(DiscSymbol::SpriteOf(side)));
            EXPECT_EQ(panel.imgBadge->color, side == CellState::User1 ? panel.clUser1 : panel.clUser2);
        }
        DataManager::Instance().SetColorBlind(false);
        panel.Show(CellState::User1);
        EXPECT_FALSE(panel.IsSymbolShown());
    }
}

TEST_F(PlayerTest, TheTurnMarkerStartsHiddenAndClearShowsAHiddenPanel) {
    Player& panel = Make();
    EXPECT_EQ(panel.numWin, 0);
    EXPECT_FALSE(panel.IsOnTurn());
    panel.SetOnTurn(true);
    EXPECT_TRUE(panel.IsOnTurn());
    panel.gameObject().SetActive(false); // as the result popup does with the winner's panel
    panel.Clear();
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_FALSE(panel.IsOnTurn());
}

TEST_F(PlayerTest, ACopyWithoutTurnMarkerOrLinesWorks) {
    auto asset = Platform::Template::Parse(R"({
        "name": "Copy", "components": [{"type": "Player"}],
        "children": [
          {"name": "imgCircle", "components": [{"type": "Image"}]},
          {"name": "lblName", "components": [{"type": "Text"}]}
        ]})",
                                           "test/PlayerCopy");
    ASSERT_TRUE(asset);
    Player& copy = *asset->Instantiate(canvas)->GetComponent<Player>();
    EXPECT_EQ(copy.pOnTurn, nullptr);
    copy.SetOnTurn(true);
    copy.Clear();
    copy.SetName("YOU");
    copy.Show(CellState::User2);
    EXPECT_EQ(copy.lblName->text, "CPU");
    EXPECT_EQ(copy.imgCircle->color, copy.clUser2);
}

} // namespace
