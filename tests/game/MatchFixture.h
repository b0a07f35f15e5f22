#pragma once
// The headless UI app (UiFixture) with what a match needs: every game component registered,
// the data, audio, history and bus managers initialised, a game root that neither runs its
// start-up nor opens the loading screen (its mode and one-player options are the test's),
// SDK hooks that record calls, a fixed random seed, and a recorder of the game bus.
//
// Frames are not drawn unless a test asks (DrawEveryFrame). Helpers make a board on its own (MakeBoard) or open the match screen (OpenMatch), drop discs
// and wait out the 0.5 s animations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/AudioManager.h"
#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/play/data/ConfigGame.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/RegisterGameComponents.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/screens/GameScreen.h"
#include "game/rules/CommandManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Template.h"
#include "support/UiFixture.h"

// The game root for tests: marked initialised without its start-up (which brings up the SDK),
// and without the first-frame hook that opens the loading screen.
class QuietGameManager : public GameManager {
public:
    void MarkInited() { isInited = true; }

protected:
    void Start() override {}
};

// Every call the match makes into the SDK, in order: "Record:tutorial", "RateUs:0", ...
class MatchSdkHooks : public SdkHooks {
public:
    MatchSdkHooks(std::vector<std::string>& calls, bool hasLeaderboard)
        : calls(calls), hasLeaderboard(hasLeaderboard) {}
    void Record(const std::string& eventName) override { calls.push_back("Record:" + eventName); }
    bool HasLeaderboard() const override { return hasLeaderboard; }
    void ReportScore(int score) override { calls.push_back("ReportScore:" + std::to_string(score)); }
    void RateUs(bool force) override { calls.push_back(std::string("RateUs:") + (force ? "1" : "0")); }

private:
    std::vector<std::string>& calls;
    bool hasLeaderboard;
};

// One event seen on the game bus.
struct BusEvent {
    ListenType type;
    Payload data;
};

class MatchFixture : public UiFixture {
protected:
    static constexpr const char* kFall = "Audios/sound_cell_fall";
    static constexpr const char* kBlow = "Audios/sound_cell_blow";
    // A disc's 0.5 s animation and a frame to spare.
    static constexpr double kMove = 0.5 + 2.0 / 30;

    void SetUp() override {
        UiFixture::SetUp();
        RegisterGameComponents();
        InstallSdk(false);
        Platform::Random::InitState(20261223);
        DataManager::Instance().Init(false);
        AudioManager::Instance().Init(false);
        CommandManager::Instance().Init(false);
        ListenerManager::Instance().Init(false);
        Platform::GameObject* holder = Platform::GameObject::Create("GameManager");
        auto* root = holder->AddComponent<QuietGameManager>();
        root->MarkInited();
        game = &GameManager::Instance();
        ASSERT_EQ(game, root);
        config = ConfigGame::Load();
        game->Config = config.get();
        // The tutorial popup opens on the first match of a fresh install; tests that want it say so.
        DataManager::Instance().DoneTutorial();
        for (ListenType type :
             {ListenType::CELL_CLICKED, ListenType::SWITCH_TURN, ListenType::FINISHED_GAME, ListenType::REST_GAME}) {
            ListenerManager::Instance().Register(type, Listener::FromFunction(this, static_cast<std::uintptr_t>(type),
                                                                              [this, type](const Payload& data) {
                                                                                  events.push_back({type, data});
                                                                              }));
        }
        // Matches run for many frames; drawing each one would only slow them. Tests that read
        // pixels install the drawing again (DrawEveryFrame).
        Platform::UIRenderSystem::Uninstall();
        Platform::AudioBackend::ClearHistory();
    }
    void DrawEveryFrame() { Platform::UIRenderSystem::Install(*display); }

    void TearDown() override {
        UiFixture::TearDown();
        SdkHooks::Install(nullptr);
    }

    void InstallSdk(bool hasLeaderboard) {
        SdkHooks::Install(std::make_unique<MatchSdkHooks>(sdkCalls, hasLeaderboard));
    }

    // --- a board on its own ---
    Board& MakeBoard() {
        auto asset = Platform::Template::Load("Prefabs/UI/Board");
        EXPECT_TRUE(asset);
        Platform::GameObject* view = asset->Instantiate(ui->cScreen);
        Board* board = view->GetComponent<Board>();
        board->Init();
        return *board;
    }
    // Makes the board Ready, drops, and waits for the landing; the board stays as the drop left it.
    void Drop(Board& board, int col, CellState state) {
        board.MyState() = GameState::Ready;
        ASSERT_TRUE(board.AddCell(col, state)) << "column " << col;
        Advance(kMove);
    }

    // --- the match screen ---
    GameScreen& OpenMatch(GameMode mode, bool personFirst = true, LevelAI level = LevelAI::Hard) {
        game->MyMode = mode;
        game->OnePlayer.isPlayFirst = personFirst;
        game->OnePlayer.lvAI = level;
        ui->ShowScreen<GameScreen>();
        return *ui->GetExistScreen<GameScreen>();
    }
    static Board& BoardOf(GameScreen& screen) { return *screen.BoardScr(); }
    // Taps the cell view at (row, col) through the event system.
    void TapCell(GameScreen& screen, int row, int col) {
        UiFixture::Tap(BoardOf(screen).myCells[row][col]->gameObject());
    }
    static void Press(Platform::Button* button) { UiFixture::Tap(button->gameObject()); }

    // --- what happened ---
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& record : Platform::AudioBackend::History()) clips.push_back(record.clip);
        return clips;
    }
    int CountPlayed(const char* clip) const {
        int n = 0;
        for (const std::string& played : Played()) n += played == clip;
        return n;
    }
    int CountEvents(ListenType type) const {
        int n = 0;
        for (const BusEvent& e : events) n += e.type == type;
        return n;
    }
    const BusEvent* LastEvent(ListenType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    static CommandManager& History() { return CommandManager::Instance(); }

    GameManager* game = nullptr;
    std::shared_ptr<const ConfigGame> config;
    std::vector<std::string> sdkCalls;
    std::vector<BusEvent> events;
};
