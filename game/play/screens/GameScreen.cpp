#include "game/play/screens/GameScreen.h"

#include <string>

#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "framework/ui/UIManager.h"
#include "game/board/AddCommand.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/play/data/DataManager.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/widgets/ButtonSound.h"
#include "game/play/widgets/EmojiBoard.h"
#include "game/play/widgets/Player.h"
#include "game/rules/CommandManager.h"
#include "game/rules/HintMove.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyNavigator.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/Text.h"

namespace {

GameMode CurrentMode() { return GameManager::Instance().MyMode; }

CommandManager& History() { return CommandManager::Instance(); }

void SetShown(Platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(Platform::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

} // namespace

// --- element hooks ----------------------------------------------------------------------------

void GameScreen::Awake() {
    Platform::GameObject& root = gameObject();
    const std::string path = Platform::TemplateInstance::PathOf(root);
    auto optional = [&root](const char* name) { return Platform::TemplateScope::Find(root, name); };
    auto optionalButton = [&](const char* name, void (GameScreen::*handler)()) -> Platform::Button* {
        Platform::GameObject* object = optional(name);
        auto* button = object ? object->GetComponent<Platform::Button>() : nullptr;
        if (button) button->onClick.AddListener([this, handler] { (this->*handler)(); });
        return button;
    };

    board = &Platform::BindObject(root, "board", path);
    boardScr = &Platform::Bind<Board>(root, "board", path);
    // The pointer's faint disc: the side to move, while a person may move and nothing covers
    // the board.
    boardScr->hoverSide = [this] { return IsPersonsTurn() && WantsKeys() ? curTurn : CellState::None; };
    pPlayer1 = &Platform::BindObject(root, "pPlayer1", path);
    player1Scr = &Platform::Bind<Player>(root, "pPlayer1", path);
    pPlayer2 = &Platform::BindObject(root, "pPlayer2", path);
    player2Scr = &Platform::Bind<Player>(root, "pPlayer2", path);
    pButtons = &Platform::BindObject(root, "pButtons", path);
    lblScore = &Platform::Bind<Platform::Text>(root, "lblScore", path);
    lblLevel = &Platform::Bind<Platform::Text>(root, "lblLevel", path);
    lblNumUndo = &Platform::Bind<Platform::Text>(root, "lblNumUndo", path);
    btnReset = &Platform::BindButton(root, "btnReset", path, [this] { OnResetButton(); });
    btnUndo = &Platform::BindButton(root, "btnUndo", path, [this] { OnUndoButton(); });
    btnPause = &Platform::BindButton(root, "btnPause", path, [this] { OnPauseButton(); });
    pChat = optional("pChat");
    pEmojiBoard = optional("pEmojiBoard");
    if (pEmojiBoard) emojiBoard = pEmojiBoard->GetComponent<::EmojiBoard>();
    btnYouChat = optionalButton("btnYouChat", &GameScreen::OnYouChatButton);
    btnOppChat = optionalButton("btnOppChat", &GameScreen::OnOppChatButton);
    YouEmoji = optional("YouEmoji");
    OppEmoji = optional("OppEmoji");
    btnHint = optionalButton("btnHint", &GameScreen::OnHintButton);
    auto optionalImage = [&](const char* name) -> Platform::Image* {
        Platform::GameObject* object = optional(name);
        return object ? object->GetComponent<Platform::Image>() : nullptr;
    };
    imgKeyColumn = optional("imgKeyColumn");
    imgKeyMarker = optionalImage("imgKeyMarker");
    pHintGlow = optional("pHintGlow");
    keys.Bind(optionalImage("imgKeyMarkerSymbol"));
    hint.Bind(btnHint, pHintGlow, optionalImage("imgHintSymbol"));

    boardScr->BindState(MyState);
}

void GameScreen::OnDestroy() {
    Platform::KeyNavigator::Current().RemoveHandler(*this);
    CancelComputerMove();
    if (isListening) UnregisterListeners();
}

Board* GameScreen::BoardScr() { return boardScr; }
::EmojiBoard* GameScreen::EmojiBoard() { return emojiBoard; }
Player* GameScreen::Player1Scr() { return player1Scr; }
Player* GameScreen::Player2Scr() { return player2Scr; }

void GameScreen::Init() {
    BaseScreen::Init();
    chat.Init();
}

void GameScreen::Show(const Payload& data) {
    BaseScreen::Show(data);
    GameManager& game = GameManager::Instance();
    if (!game.IsInited()) {
        // Opened without the app's normal start (a test, a tool): a default match against a
        // hard computer, the person first.
        game.Init(false);
        game.OnePlayer.isPlayFirst = true;
        game.OnePlayer.lvAI = LevelAI::Hard;
    }
    OnInitGame();
    // After OnInitGame, so the board's own REST_GAME listener runs before this screen's.
    RegisterListeners();
    Platform::KeyNavigator::Current().AddHandler(*this);
    HandleShowTutorial();
    OnStartGame();
    HandleRateGame();
}

void GameScreen::Hide() {
    BaseScreen::Hide();
    if (boardScr && boardScr->HasAwoken()) boardScr->Clean();
    UnregisterListeners();
    CancelComputerMove();
    Platform::KeyNavigator::Current().RemoveHandler(*this);
    hint.Clear();
    hint.StopRefusal();
    keys.Hide();
}

namespace {

// The events the match screen follows while it is shown, with their handlers.
struct Subscription {
    ListenType type;
    void (GameScreen::*handler)(const Payload&);
};
constexpr Subscription SUBSCRIPTIONS[] = {
    {ListenType::CELL_CLICKED, &GameScreen::OnCellClicked}, {ListenType::SWITCH_TURN, &GameScreen::OnSwitchTurn},
    {ListenType::FINISHED_GAME, &GameScreen::OnFinishGame}, {ListenType::REST_GAME, &GameScreen::OnResetGame},
    {ListenType::REQ_EMOJI, &GameScreen::OnRequestEmoji},
};

} // namespace

void GameScreen::RegisterListeners() {
    ListenerManager& bus = ListenerManager::Instance();
    isListening = true;
    for (const Subscription& s : SUBSCRIPTIONS) bus.Register(s.type, Listener::Bind(this, s.handler));
}

void GameScreen::UnregisterListeners() {
    // Also the screen's destruction path: a bus that is gone or never came up is left alone.
    ListenerManager* bus = ListenerManager::TryInstance();
    if (!bus) return;
    isListening = false;
    for (const Subscription& s : SUBSCRIPTIONS) bus->Unregister(s.type, Listener::Bind(this, s.handler));
}

// --- button handlers --------------------------------------------------------------------------

void GameScreen::OnResetButton() {
    PlayButtonSound();
    if (MyState != GameState::Ready) return;
    ListenerManager::Instance().Broadcast(ListenType::REST_GAME);
}

void GameScreen::OnUndoButton() {
    PlayButtonSound();
    CommandManager& history = History();
    if (MyState != GameState::Ready || history.HistoryCount() == 0) return;
    switch (CurrentMode()) {
    case GameMode::Two:
        // The turn goes back to the side whose disc is about to rise.
        OnSwitchTurn({});
        history.Count = 0;
        history.Undo();
        break;
    case GameMode::One:
        if (curTurn != CellState::User1) return;
        history.Count = 1;
        history.Undo();
        break;
    default: break;
    }
}

void GameScreen::OnPauseButton() {
    PlayButtonSound();
    UIManager::Instance().ShowPopup<PausePopup>();
}

void GameScreen::OnYouChatButton() {
    PlayButtonSound();
    chat.OpenPicker();
}

void GameScreen::OnOppChatButton() { PlayButtonSound(); }

void GameScreen::OnHintButton() {
    PlayButtonSound();
    const std::int32_t col = IsPersonsTurn() ? HintMove::Column(boardScr->Grid(), curTurn) : MoveSearch::NO_MOVE;
    if (col == MoveSearch::NO_MOVE) {
        hint.Refuse();
        return;
    }
    // A keyboard player can drop the hinted disc with Enter.
    keys.SetColumn(col);
    hint.Show(*boardScr, col, curTurn);
    SdkHooks::Current().Record("hint");
}

bool GameScreen::IsPersonsTurn() const {
    if (MyState != GameState::Ready || IsComputerMovePending()) return false;
    const GameMode mode = CurrentMode();
    return mode == GameMode::Two || (mode == GameMode::One && curTurn == CellState::User1);
}

// --- keyboard play ----------------------------------------------------------------------------

bool GameScreen::WantsKeys() const {
    if (IsHide() || !boardScr || !boardScr->myCells[0][0]) return false;
    if (const UIManager* ui = UIManager::TryInstance()) {
        const BaseElement* popup = ui->CurPopup();
        if (popup && !popup->IsHide()) return false;
    }
    // Nothing lies over the board (an SDK dialog, an ad): a tap on its middle would reach a cell.
    Platform::GameObject& probe = boardScr->myCells[2][3]->gameObject();
    return Platform::EventSystem::Current().ClickTargetAt(probe.Rect().WorldRect().Center()) == &probe;
}

void GameScreen::OnKey(const Platform::KeyEvent& event) { keys.OnKey(event); }

void GameScreen::Update() {
    if (IsHide()) return;
    keys.Update();
    if (hint.IsMoving()) Platform::Engine::Instance().RequestFrame(); // the shake and the glow
    hint.Update(Platform::Time::DeltaTime(), MyState == GameState::Ready);
}

// --- game bus listeners -----------------------------------------------------------------------

void GameScreen::OnCellClicked(const Payload& data) {
    const std::optional<std::int32_t> col = data.Get<std::int32_t>();
    if (!col) return;
    History().DoCommand(std::make_unique<AddCommand>(*col, boardScr, curTurn));
}

void GameScreen::OnSwitchTurn(const Payload&) {
    curTurn = curTurn == CellState::User1 ? CellState::User2 : CellState::User1;
    SetStateOnTurn(curTurn == CellState::User1);
    if (curTurn == CellState::User2)
        OnPlayer2Do();
    else
        MyState = GameState::Ready;
}

void GameScreen::OnFinishGame(const Payload& data) {
    if (!data.HasValue()) return;
    HandleShowAd();
    const CellState state = data.Field("state").Get<CellState>().value_or(CellState::User1);
    ShowHideButtons(false);
    const bool isWin = data.Field("win").GetOr(true);
    CountWin(isWin, state);
    KeepRecord(isWin, state);
    SdkHooks& sdk = SdkHooks::Current();
    if (state == CellState::User1 && CurrentMode() == GameMode::One && sdk.HasLeaderboard()) {
        DataManager& store = DataManager::Instance();
        store.IncreaseWinAI();
        sdk.ReportScore(store.GetNumWinAI());
    }
    UIManager::Instance().ShowPopup<WinPopup>(data);
}

void GameScreen::OnResetGame(const Payload&) {
    // The board's own listener, registered first, has emptied the board already.
    Platform::TweenManager::KillAll(false);
    CancelComputerMove();
    hint.Clear();
    if (player1Scr) player1Scr->Clear();
    if (player2Scr) player2Scr->Clear();
    ShowHideButtons(true);
    SetTextScore();
    History().Reset();
    SetShown(lblNumUndo, false);
    OnSwitchTurn({});
    chat.HideBubbles();
}

void GameScreen::OnRequestEmoji(const Payload& data) {
    if (const std::string* id = data.As<std::string>()) ShowEmoji(true, *id);
}

// --- match steps ------------------------------------------------------------------------------

void GameScreen::OnInitGame() {
    Clean();
    boardScr->Init();
    boardScr->SetShowSymbols(DataManager::Instance().IsColorBlind());
    if (player1Scr) player1Scr->numWin = 0;
    if (player2Scr) player2Scr->numWin = 0;
    SetTextScore(); // Clean showed the counts of the last sitting
    if (CurrentMode() == GameMode::One) minAI = std::make_unique<MinMaxAI>(*boardScr);
    ShowLevel();
}

void GameScreen::ShowLevel() {
    const bool shown = CurrentMode() == GameMode::One;
    lblLevel->gameObject().SetActive(shown);
    if (!shown) return;
    switch (GameManager::Instance().OnePlayer.lvAI) {
    case LevelAI::Easy: lblLevel->text = "EASY"; break;
    case LevelAI::Medium: lblLevel->text = "MEDIUM"; break;
    case LevelAI::Expert: lblLevel->text = "EXPERT"; break;
    default: lblLevel->text = "HARD"; break;
    }
}

void GameScreen::Clean() {
    Platform::TweenManager::KillAll(false);
    CancelComputerMove();
    hint.Clear();
    hint.StopRefusal();
    keys.Centre();
    if (player1Scr) player1Scr->Clear();
    if (player2Scr) player2Scr->Clear();
    ShowHideButtons(false);
    SetTextScore();
    History().Reset();
    SetShown(lblNumUndo, false);
    minAI.reset();
    SetShown(pChat, false);
    MyState = GameState::None;
    curTurn = CellState::None;
    SetShown(pButtons, false);
    chat.Close();
}

void GameScreen::OnStartGame() {
    const GameManager& game = GameManager::Instance();
    const GameMode mode = CurrentMode();
    if (mode == GameMode::One) {
        SetShown(pButtons, true);
        ShowHideButtons(true);
        if (game.OnePlayer.isPlayFirst) {
            curTurn = CellState::User1;
            MyState = GameState::Ready;
        } else {
            OnPlayer2Do();
        }
        if (lblNumUndo) lblNumUndo->text = std::to_string(game.NumUndo);
    } else if (mode == GameMode::Two) {
        SetShown(pButtons, true);
        ShowHideButtons(true);
        curTurn = CellState::User1;
        MyState = GameState::Ready;
    }
    SetStateOnTurn(curTurn == CellState::User1);
    if (player1Scr) player1Scr->Show(CellState::User1);
    if (player2Scr) player2Scr->Show(CellState::User2);
}

void GameScreen::OnPlayer2Do() {
    curTurn = CellState::User2;
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Two)
        MyState = GameState::Ready;
    else if (mode == GameMode::One)
        OnAIHandle();
}

void GameScreen::OnAIHandle() {
    if (curTurn != CellState::User2) return;
    if (!minAI) minAI = std::make_unique<MinMaxAI>(*boardScr);
    const LevelAI level = GameManager::Instance().OnePlayer.lvAI;
    const std::int32_t col = minAI->FindMove(curTurn, level);
    // A reset while Ready hands the opening to the computer with the match still Ready: without
    // this a tap during the pause would drop a disc for the computer.
    if (MyState == GameState::Ready) MyState = GameState::Freezing;
    const int steps = Platform::Random::Range(1, AI_DELAY_MAX_STEPS + 1);
    CancelComputerMove();
    pendingComputerMove = DelayToHandle(static_cast<float>(steps) * AI_DELAY_STEP, [this, col] {
        pendingComputerMove = 0;
        MyState = GameState::Ready;
        History().DoCommand(std::make_unique<AddCommand>(col, boardScr, curTurn));
    });
}

Platform::RoutineHandle GameScreen::DelayToHandle(float dt, std::function<void()> onComplete) {
    return Invoke(dt, std::move(onComplete));
}

void GameScreen::CancelComputerMove() {
    if (pendingComputerMove != 0) StopRoutine(pendingComputerMove);
    pendingComputerMove = 0;
}

void GameScreen::SetStateOnTurn(bool isUser1) {
    if (player1Scr) player1Scr->SetOnTurn(isUser1);
    if (player2Scr) player2Scr->SetOnTurn(!isUser1);
}

void GameScreen::CountWin(bool isWin, CellState winner) {
    Player* side = !isWin                       ? nullptr
                   : winner == CellState::User1 ? player1Scr
                   : winner == CellState::User2 ? player2Scr
                                                : nullptr;
    if (side) ++side->numWin;
    SetTextScore();
}

void GameScreen::KeepRecord(bool isWin, CellState winner) {
    DataManager& store = DataManager::Instance();
    if (CurrentMode() == GameMode::One) {
        const auto result = !isWin                       ? DataManager::Result::Draw
                            : winner == CellState::User1 ? DataManager::Result::Win
                                                         : DataManager::Result::Loss;
        store.AddRecordAI(static_cast<int>(GameManager::Instance().OnePlayer.lvAI), result);
    } else if (CurrentMode() == GameMode::Two) {
        store.AddRecordTwo(!isWin ? 0 : winner == CellState::User1 ? 1 : 2);
    }
}

void GameScreen::SetTextScore() {
    if (!lblScore) return;
    const int first = player1Scr ? player1Scr->numWin : 0;
    const int second = player2Scr ? player2Scr->numWin : 0;
    lblScore->text = std::to_string(first) + " : " + std::to_string(second);
}

void GameScreen::ShowHideButtons(bool isShow) {
    SetShown(btnUndo, isShow);
    SetShown(btnReset, isShow);
    SetShown(btnPause, isShow);
    SetShown(btnHint, isShow);
}

void GameScreen::HandleShowTutorial() {
    if (CurrentMode() == GameMode::Online) return;
    DataManager& store = DataManager::Instance();
    if (store.IsDoneTutorial()) return;
    store.DoneTutorial();
    SdkHooks::Current().Record("tutorial");
    UIManager::Instance().ShowPopup<HowPopup>();
}

void GameScreen::HandleRateGame() {
    if (CurrentMode() == GameMode::Online) return;
    if (DataManager::Instance().GetNumMatch() >= 3) SdkHooks::Current().RateUs(false);
}

// --- emoji ------------------------------------------------------------------------------------

void GameScreen::ShowEmoji(bool isYou, const std::string& id) { chat.Show(isYou, id); }
