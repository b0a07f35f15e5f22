#include "game/play/popups/WinPopup.h"

#include "framework/Listener.h"
#include "game/play/MenuScreensFixture.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/widgets/Player.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Platform::Vector3;

Payload Finished(bool win, CellState state) { return Payload::Map{{"win", win}, {"state", state}}; }

class WinPopupTest : public MenuScreensFixture {
protected:
    // A match on screen in `mode`, the person first, after the last one-player choice `level`.
    GameScreen& OpenMatch(GameMode mode, LevelAI level = LevelAI::Medium) {
        DataManager::Instance().DoneTutorial();
        game->MyMode = mode;
        game->OnePlayer = {level, true};
        ui->ShowScreen<GameScreen>();
        match = ui->GetExistScreen<GameScreen>();
        return *match;
    }
    WinPopup& ShowResult(const Payload& data) {
        Platform::AudioBackend::ClearHistory();
        sdkCalls.clear();
        ui->ShowPopup<WinPopup>(data);
        popup = ui->GetExistPopup<WinPopup>();
        return *popup;
    }
    static bool Shown(const Platform::Component* c) { return c->gameObject().ActiveInHierarchy(); }
    static bool Shown(const Platform::GameObject* o) { return o->ActiveInHierarchy(); }
    bool ButtonsShown() const {
        return Shown(popup->btnHome) || Shown(popup->btnReset) || Shown(popup->btnLeaderboard);
    }
    static Vector3 LocalOf(const Platform::GameObject* o) { return o->Rect().LocalPosition(); }

    GameScreen* match = nullptr;
    WinPopup* popup = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST_F(WinPopupTest, ComputerWinFliesTheCpuPanelToTheMiddleThenLandsWithButtonsAndSounds) {
    OpenMatch(GameMode::One);
    const Vector3 panelAt = match->pPlayer2->Rect().Position();
    WinPopup& result = ShowResult(Finished(true, CellState::User2));

    EXPECT_EQ(Played(), std::vector<std::string>{"Audios/sound_win"});
    EXPECT_EQ(sdkCalls, std::vector<std::string>{"Record:medium"});
    EXPECT_EQ(result.lblWin->text, "WIN!");
    EXPECT_FALSE(Shown(result.lblWin));
    EXPECT_FALSE(Shown(result.pSunBurst));
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(Shown(match->pPlayer2)) << "the winner's panel leaves the match screen";
    EXPECT_TRUE(Shown(match->pPlayer1));
    ASSERT_TRUE(Shown(result.pPlayer2Ani));
    EXPECT_FALSE(Shown(result.pPlayer1Ani));
    EXPECT_EQ(result.pPlayer2Ani->GetComponent<Player>()->lblName->text, "CPU");
    ExpectNear(result.pPlayer2Ani->Rect().Position(), panelAt);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("NUM_MATCH"), 1);

    Advance(1.0); // grown, not moved yet
    EXPECT_NEAR(result.pPlayer2Ani->Rect().localScale.x, WinPopup::WIN_SCALE, 0.02f);
    ExpectNear(result.pPlayer2Ani->Rect().Position(), panelAt);
    Advance(0.9);
    EXPECT_FALSE(ButtonsShown()) << "nothing can be pressed while the panel flies";
    EXPECT_EQ(sdkCalls.size(), 1u);

    Advance(0.2);
    EXPECT_TRUE(result.IsLanded());
    ExpectNear(LocalOf(result.pPlayer2Ani), {0, 0, 0});
    EXPECT_FLOAT_EQ(result.pPlayer2Ani->Rect().localScale.y, WinPopup::WIN_SCALE);
    EXPECT_TRUE(Shown(result.lblWin));
    EXPECT_TRUE(Shown(result.pSunBurst));
    EXPECT_TRUE(Shown(result.btnHome));
    EXPECT_TRUE(Shown(result.btnReset));
    EXPECT_TRUE(Shown(result.btnLeaderboard));
    EXPECT_EQ(sdkCalls, (std::vector<std::string>{"Record:medium", "ShowInterstitial:1"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audios/sound_win", "Audios/sound_complete"}));
    Picture("WinPopup_computer_win");
}

TEST_F(WinPopupTest, DrawFliesBothPanelsSideBySideAndLandsWithTheLeaderboardAgainstTheComputer) {
    OpenMatch(GameMode::One);
    WinPopup& result = ShowResult(Finished(false, CellState::None));
    EXPECT_EQ(result.lblWin->text, "DRAW!");
    EXPECT_FALSE(Shown(match->pPlayer1));
    EXPECT_FALSE(Shown(match->pPlayer2));
    EXPECT_TRUE(Shown(result.pPlayer1Ani));
    EXPECT_TRUE(Shown(result.pPlayer2Ani));
    EXPECT_EQ(result.pPlayer1Ani->GetComponent<Player>()->lblName->text, "YOU");
    EXPECT_EQ(sdkCalls, std::vector<std::string>{}) << "a draw records no difficulty";

    Advance(2.1);
    ExpectNear(LocalOf(result.pPlayer1Ani), {-WinPopup::DRAW_OFFSET_X, 0, 0});
    ExpectNear(LocalOf(result.pPlayer2Ani), {WinPopup::DRAW_OFFSET_X, 0, 0});
    EXPECT_FLOAT_EQ(result.pPlayer1Ani->Rect().localScale.x, WinPopup::DRAW_SCALE);
    EXPECT_FLOAT_EQ(result.pPlayer2Ani->Rect().localScale.x, WinPopup::DRAW_SCALE);
    // Fixed fault: the copies were as wide as the match screen's panels and overlapped by
    // 155 units, so the names ran together ("PLAYER 1 PLAYER 2").
    const Platform::Rect left = result.pPlayer1Ani->Rect().WorldRect();
    const Platform::Rect right = result.pPlayer2Ani->Rect().WorldRect();
    EXPECT_LE(left.xMax(), right.x) << "the two panels stand side by side";
    EXPECT_GT(right.x - left.xMax(), 0.0f);
    EXPECT_TRUE(Shown(result.lblWin));
    EXPECT_TRUE(Shown(result.btnLeaderboard));
    // Fixed fault: the leaderboard button lay over the match screen's chat button, which
    // peeked out beside it.
    for (const Platform::Button* mine : {result.btnReset, result.btnHome, result.btnLeaderboard})
        for (const Platform::Button* below : {match->btnUndo, match->btnReset, match->btnPause, match->btnYouChat}) {
            const Platform::Rect a = mine->Rect().WorldRect(), b = below->Rect().WorldRect();
            EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y)
                << mine->gameObject().Name() << " over the match's " << below->gameObject().Name();
        }
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "ShowInterstitial:1"), 1) << "one landing per showing";
    Picture("WinPopup_draw");
}

struct ModeCase {
    GameMode mode;
    LevelAI lastChoice;
    std::vector<std::string> recorded;
    bool leaderboard;
};

TEST_F(WinPopupTest, EveryShowingCountsAMatchAndOnlyModeOneOffersTheLeaderboard) {
    const ModeCase cases[] = {
        {GameMode::Two, LevelAI::Medium, {"Record:medium"}, false},
        {GameMode::Two, LevelAI::None, {}, false}, // no one-player choice since the start
        {GameMode::One, LevelAI::Hard, {"Record:hard"}, true},
        {GameMode::One, LevelAI::Easy, {"Record:easy"}, true},
    };
    int matches = 0;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.lastChoice));
        OpenMatch(c.mode, c.lastChoice);
        WinPopup& result = ShowResult(Finished(true, CellState::User1));
        EXPECT_EQ(sdkCalls, c.recorded);
        EXPECT_EQ(result.pPlayer1Ani->GetComponent<Player>()->lblName->text,
                  c.mode == GameMode::One ? "YOU" : "PLAYER 1");
        Advance(2.1);
        EXPECT_TRUE(Shown(result.btnReset));
        EXPECT_EQ(Shown(result.btnLeaderboard), c.leaderboard);
        EXPECT_EQ(Platform::PlayerPrefs::GetInt("NUM_MATCH"), ++matches);
        ui->ShowScreen<MenuScreen>();
    }
    if (::testing::Test::HasFailure()) return;
    // A showing without a payload is a win of side 1.
    OpenMatch(GameMode::Two);
    WinPopup& result = ShowResult({});
    EXPECT_EQ(result.lblWin->text, "WIN!");
    EXPECT_TRUE(Shown(result.pPlayer1Ani));
    EXPECT_FALSE(Shown(result.pPlayer2Ani));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("NUM_MATCH"), matches + 1);
}

// Counts REST_GAME broadcasts.
class ResetCounter {
public:
    void OnReset(const Payload&) { ++resets; }
    int resets = 0;
};

TEST_F(WinPopupTest, PlayAgainBroadcastsTheResetAndClosesAndTheMatchShowsItsPanelAgain) {
    OpenMatch(GameMode::Two);
    ResetCounter counter;
    ListenerManager::Instance().Register(ListenType::REST_GAME, Listener::Bind(&counter, &ResetCounter::OnReset));
    WinPopup& result = ShowResult(Finished(true, CellState::User2));
    Advance(2.1);
    Platform::AudioBackend::ClearHistory();
    Tap(result, "btnReset");
    EXPECT_EQ(counter.resets, 1);
    EXPECT_TRUE(result.IsHide());
    EXPECT_TRUE(Shown(match->pPlayer2)) << "the match's reset shows the panel again";
    EXPECT_FALSE(match->IsHide());
    EXPECT_EQ(Played(), std::vector<std::string>{kClick});
    ListenerManager::Instance().Unregister(ListenType::REST_GAME, Listener::Bind(&counter, &ResetCounter::OnReset));
}

TEST_F(WinPopupTest, MenuButtonLeavesTheMatchAndStopsTheSunburst) {
    OpenMatch(GameMode::One);
    WinPopup& result = ShowResult(Finished(true, CellState::User1));
    Advance(2.1);
    EXPECT_TRUE(Platform::TweenManager::IsTweening(result.pSunBurst));
    Tap(result, "btnLeaderboard");
    EXPECT_EQ(sdkCalls.back(), "ShowInterstitial:1") << "no leaderboard component: nothing more";
    InstallSdk(true);
    Tap(result, "btnLeaderboard");
    EXPECT_EQ(std::vector<std::string>(sdkCalls.end() - 2, sdkCalls.end()),
              (std::vector<std::string>{"Record:leaderbroad", "ShowLeaderboardUI"}));

    Tap(result, "btnHome");
    EXPECT_TRUE(result.IsHide());
    EXPECT_TRUE(match->IsHide());
    EXPECT_NE(dynamic_cast<MenuScreen*>(ui->CurScreen()), nullptr);
    EXPECT_FALSE(Platform::TweenManager::IsTweening(result.pSunBurst));
    EXPECT_EQ(CountPlayed(kClick), 3);
}

TEST_F(WinPopupTest, ClosingDuringTheFlightCancelsTheLanding) {
    OpenMatch(GameMode::One);
    WinPopup& result = ShowResult(Finished(true, CellState::User1));
    Advance(1.0);
    ui->ShowScreen<MenuScreen>();
    Advance(1.5);
    EXPECT_FALSE(result.IsLanded());
    EXPECT_EQ(std::count(sdkCalls.begin(), sdkCalls.end(), "ShowInterstitial:1"), 0);
    EXPECT_EQ(CountPlayed("Audios/sound_complete"), 0);
}

} // namespace
