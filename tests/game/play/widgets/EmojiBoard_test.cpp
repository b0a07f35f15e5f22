#include "game/play/widgets/EmojiBoard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/Listener.h"
#include "game/play/EmojiFixture.h"
#include "game/play/widgets/EmojiItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"

namespace {

constexpr const char* kClick = "Audios/sound_clickbutton";

// Listens to REQ_EMOJI like the match screen does, before the picker opens.
class EmojiRequests {
public:
    EmojiRequests() {
        ListenerManager::Instance().Register(ListenType::REQ_EMOJI, Listener::Bind(this, &EmojiRequests::On));
    }
    ~EmojiRequests() {
        ListenerManager::Instance().Unregister(ListenType::REQ_EMOJI, Listener::Bind(this, &EmojiRequests::On));
    }
    EmojiRequests(const EmojiRequests&) = delete;
    EmojiRequests& operator=(const EmojiRequests&) = delete;

    void On(const Payload& data) {
        received.push_back(data.Get<std::string>());
        boardHiddenWhenCalled.push_back(board && board->IsHide());
    }

    const EmojiBoard* board = nullptr;
    std::vector<std::optional<std::string>> received;
    std::vector<bool> boardHiddenWhenCalled;
};

class EmojiBoardTest : public EmojiFixture {
protected:
    EmojiBoard& MakeBoard() {
        Platform::GameObject* object = Make("Prefabs/UI/EmojiBoard");
        auto* board = object->GetComponent<EmojiBoard>();
        board->Init();
        return *board;
    }
    static std::vector<EmojiItem*> Items(const EmojiBoard& board) {
        return board.goContent->GetComponentsInChildren<EmojiItem>(true);
    }
};

} // namespace

TEST_F(EmojiBoardTest, InitMakesOneTappableItemPerEmojiInOrderAndStartsHidden) {
    UseShippedConfig();
    EmojiBoard& board = MakeBoard();
    EXPECT_TRUE(board.IsHide());
    EXPECT_EQ(board.Rect().Size(), (Platform::Vector2{EmojiBoard::WIDTH, EmojiBoard::HEIGHT}));

    const std::vector<EmojiItem*> items = Items(board);
    ASSERT_EQ(items.size(), config->Emoji.Emojis.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const EmojiItemSO& emoji = config->Emoji.Emojis[i];
        ASSERT_TRUE(items[i]->data);
        EXPECT_EQ(items[i]->data->Id, emoji.Id);
        EXPECT_EQ(items[i]->imgIcon->sprite, emoji.Tex);
        EXPECT_EQ(items[i]->imgSound->gameObject().ActiveSelf(), emoji.IsSound) << emoji.Id;
        EXPECT_TRUE(items[i]->myButton->Interactable());
    }

    // The grid keeps every item inside the card.
    Platform::LayoutSystem::ForceRebuild(board.gameObject());
    const Platform::Rect card = board.Rect().WorldRect();
    // Fixed fault: tiles of 72 units and a close button of 60 were 36 and 30 px on a
    // 540-pixel-wide window (half these units), below the 44 px a finger needs.
    constexpr float kTouch = 88;
    const Platform::Rect close = board.btnClose->Rect().WorldRect();
    EXPECT_GE(close.width, kTouch);
    EXPECT_GE(close.height, kTouch);
    for (EmojiItem* item : items) {
        const Platform::Rect cell = item->Rect().WorldRect();
        EXPECT_GE(cell.x, card.x);
        EXPECT_LE(cell.xMax(), card.xMax());
        EXPECT_GE(cell.y, card.y);
        EXPECT_LE(cell.yMax(), card.yMax());
        EXPECT_GE(cell.width, kTouch);
        EXPECT_GE(cell.height, kTouch);
        const bool apart =
            close.xMax() <= cell.x || cell.xMax() <= close.x || close.yMax() <= cell.y || cell.yMax() <= close.y;
        EXPECT_TRUE(apart) << "the close button lies over a tile";
    }
    board.Show({});
    Screenshot("emoji_board");
}

TEST_F(EmojiBoardTest, APickAsksForTheEmojiAndClosesThePickerAfterTheEarlierListener) {
    UseShippedConfig();
    EmojiBoard& board = MakeBoard();
    EmojiRequests screen;
    screen.board = &board;
    board.Show({});
    ASSERT_FALSE(board.IsHide());
    EXPECT_EQ(Bus().Count(ListenType::REQ_EMOJI), 2u);
    TakePlayed();

    Items(board)[6]->myButton->Press(); // "wow"

    EXPECT_EQ(TakePlayed(), std::vector<std::string>{kClick});
    ASSERT_EQ(screen.received.size(), 1u);
    EXPECT_EQ(screen.received[0], "wow");
    EXPECT_FALSE(screen.boardHiddenWhenCalled[0]) << "the screen's listener runs first";
    EXPECT_TRUE(board.IsHide());
    EXPECT_EQ(board.CanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(board.CanvasGroup()->blocksRaycasts);
    EXPECT_EQ(Bus().Count(ListenType::REQ_EMOJI), 1u) << "the picker listens only while shown";

    // Closed, it no longer reacts to requests from elsewhere.
    board.Show({});
    board.Hide();
    Bus().Broadcast(ListenType::REQ_EMOJI, "cry");
    EXPECT_TRUE(board.IsHide());
}

TEST_F(EmojiBoardTest, TheCloseButtonClicksAndClosesWithoutAskingForAnything) {
    UseShippedConfig();
    EmojiBoard& board = MakeBoard();
    EmojiRequests screen;
    board.Show({});
    TakePlayed();

    board.btnClose->Press();

    EXPECT_EQ(TakePlayed(), std::vector<std::string>{kClick});
    EXPECT_TRUE(board.IsHide());
    EXPECT_TRUE(screen.received.empty());
    EXPECT_EQ(Bus().Count(ListenType::REQ_EMOJI), 1u);
}

TEST_F(EmojiBoardTest, ARequestWithoutPayloadStillClosesThePicker) {
    UseShippedConfig();
    EmojiBoard& board = MakeBoard();
    board.Show({});
    Bus().Broadcast(ListenType::REQ_EMOJI);
    EXPECT_TRUE(board.IsHide());
}

TEST_F(EmojiBoardTest, AnEmptyEmojiListGivesAnEmptyPickerThatStillOpensAndCloses) {
    UseConfig(R"({"Emoji": {"Emojis": []}})");
    EmojiBoard& board = MakeBoard();
    EXPECT_TRUE(Items(board).empty());
    board.Show({});
    EXPECT_FALSE(board.IsHide());
    board.btnClose->Press();
    EXPECT_TRUE(board.IsHide());
}
