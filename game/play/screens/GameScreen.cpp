#include "game/play/screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "framework/ui/UIManager.h"
#include "game/board/AddCommand.h"
#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Circle.h"
#include "game/board/DiscSymbol.h"
#include "game/play/data/DataManager.h"
#include "game/play/popups/HowPopup.h"
#include "game/play/popups/PausePopup.h"
#include "game/play/popups/WinPopup.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/widgets/ButtonSound.h"
#include "game/play/widgets/ChatButton.h"
#include "game/play/widgets/EmojiBoard.h"
#include "game/play/widgets/EmojiBubble.h"
#include "game/play/widgets/Player.h"
#include "game/rules/CommandManager.h"
#include "game/rules/HintMove.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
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
    if (btnHint) hintButtonHome = btnHint->gameObject().Rect().anchoredPosition;
    imgKeyColumn = optional("imgKeyColumn");
    if (Platform::GameObject* marker = optional("imgKeyMarker")) imgKeyMarker = marker->GetComponent<Platform::Image>();
    pHintGlow = optional("pHintGlow");
    if (Platform::GameObject* disc = pHintGlow ? Platform::TemplateScope::Find(*pHintGlow, "imgHintDisc") : nullptr)
        imgHintDisc = disc->GetComponent<Platform::Image>();
    hintPulse = pHintGlow ? Platform::TemplateScope::Find(*pHintGlow, "imgGlow") : nullptr;
    auto symbolOf = [&](const char* name) -> Platform::Image* {
        Platform::GameObject* object = optional(name);
        return object ? object->GetComponent<Platform::Image>() : nullptr;
    };
    keyMarkerSymbol = symbolOf("imgKeyMarkerSymbol");
    hintSymbol = symbolOf("imgHintSymbol");
    SetShown(imgKeyColumn, false);
    SetShown(imgKeyMarker, false);
    SetShown(pHintGlow, false);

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
    if (emojiBoard) emojiBoard->Init();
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
    ClearHint();
    StopRefusal();
    isKeyColumnShown = false;
    SetShown(imgKeyColumn, false);
    SetShown(imgKeyMarker, false);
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
    if (emojiBoard) emojiBoard->Show({});
}

void GameScreen::OnOppChatButton() { PlayButtonSound(); }

void GameScreen::OnHintButton() {
    PlayButtonSound();
    const std::int32_t col = IsPersonsTurn() ? HintMove::Column(boardScr->Grid(), curTurn) : MoveSearch::NO_MOVE;
    if (col == MoveSearch::NO_MOVE) {
        refuseLeft = REFUSE_SECONDS;
        return;
    }
    hintColumn = col;
    hintLeft = HINT_SECONDS;
    // A keyboard player can drop the hinted disc with Enter.
    keyColumn = col;
    if (pHintGlow) {
        PlaceOverColumn(pHintGlow, col);
        if (imgHintDisc) imgHintDisc->color = DiscColour(curTurn);
        ShowSymbol(hintSymbol, curTurn);
        if (auto* group = pHintGlow->GetComponent<Platform::CanvasGroup>()) group->alpha = 0; // fades in
        pHintGlow->SetActive(true);
    }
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

void GameScreen::OnKey(const Platform::KeyEvent& event) {
    using Key = Platform::KeyEvent;
    const bool wasShown = isKeyColumnShown;
    UpdateKeyColumn(); // keyboard mode is on from this key
    switch (event.key) {
    case Key::Left:
    case Key::Right:
        if (wasShown)
            keyColumn = std::clamp(keyColumn + (event.key == Key::Left ? -1 : 1), 0, Constant::NUM_COL_BOARD - 1);
        break;
    case Key::Enter:
    case Key::Space:
    case Key::Down:
        if (wasShown) DropByKey(keyColumn);
        break;
    case Key::Character:
        if (event.character >= '1' && event.character <= '7') {
            keyColumn = event.character - '1';
            DropByKey(keyColumn);
        } else if (event.character == 'u' || (event.character == 'z' && event.ctrl)) {
            PressByKey(btnUndo);
        } else if (event.character == 'p') {
            PressByKey(btnPause);
        } else if (event.character == 'h') {
            PressByKey(btnHint);
        }
        break;
    default: break;
    }
    UpdateKeyColumn();
}

bool GameScreen::IsKeyColumnShown() const { return isKeyColumnShown; }

void GameScreen::DropByKey(std::int32_t col) {
    // The same path as a tap on the column: its cell's button, which asks for the drop while Ready.
    Cell* top = boardScr->myCells[Constant::NUM_ROW_BOARD - 1][col];
    if (auto* button = top ? top->gameObject().GetComponent<Platform::Button>() : nullptr) button->Press();
}

void GameScreen::PressByKey(Platform::Button* button) {
    if (button) button->Press(); // nothing while the button is hidden, as for a tap
}

void GameScreen::PlaceOverColumn(Platform::GameObject* object, std::int32_t col) {
    Cell* cell = object ? boardScr->myCells[0][col] : nullptr;
    if (!cell) return;
    Platform::Vector3 position = object->Rect().Position();
    position.x = cell->gameObject().Rect().Position().x;
    object->Rect().SetPosition(position);
}

void GameScreen::UpdateKeyColumn() {
    isKeyColumnShown = Platform::KeyNavigator::Current().IsKeyboardMode() && WantsKeys();
    SetShown(imgKeyColumn, isKeyColumnShown);
    // The marker is the disc a person is about to drop: none while the computer is to move or after the end.
    const bool marker = isKeyColumnShown && MyState != GameState::Finished && curTurn != CellState::None &&
                        !(CurrentMode() == GameMode::One && curTurn == CellState::User2);
    SetShown(imgKeyMarker, marker);
    if (!isKeyColumnShown) return;
    PlaceOverColumn(imgKeyColumn, keyColumn);
    if (!imgKeyMarker) return;
    PlaceOverColumn(&imgKeyMarker->gameObject(), keyColumn);
    imgKeyMarker->color = DiscColour(curTurn);
    ShowSymbol(keyMarkerSymbol, curTurn);
}

void GameScreen::ShowSymbol(Platform::Image* symbol, CellState side) {
    if (!symbol) return;
    const DataManager* store = DataManager::TryInstance();
    const bool shown = store && store->IsColorBlind();
    if (shown) symbol->SetSprite(DiscSymbol::SpriteOf(side)); // pictures are cached by path
    symbol->SetEnabled(shown);
}

Platform::Color GameScreen::DiscColour(CellState side) const {
    const Circle* colours = boardScr->circle ? boardScr->circle->GetComponent<Circle>() : nullptr;
    if (!colours) return Platform::Color::White();
    return side == CellState::User1 ? colours->clUser1 : colours->clUser2;
}

void GameScreen::Update() {
    if (IsHide()) return;
    UpdateKeyColumn();
    UpdateHint();
}

void GameScreen::UpdateHint() {
    const float dt = Platform::Time::DeltaTime();
    if (refuseLeft > 0 || hintLeft > 0) Platform::Engine::Instance().RequestFrame(); // the shake and the glow
    if (refuseLeft > 0 && btnHint) {
        refuseLeft = std::max(0.0f, refuseLeft - dt);
        // A short "no": the button shakes sideways and settles.
        const float t = REFUSE_SECONDS - refuseLeft;
        const float offset = refuseLeft > 0 ? 14.0f * std::sin(t * 40.0f) * (refuseLeft / REFUSE_SECONDS) : 0.0f;
        btnHint->gameObject().Rect().anchoredPosition = {hintButtonHome.x + offset, hintButtonHome.y};
    }
    if (hintLeft <= 0) return;
    // The glow belongs to the position it was asked for: any drop or lift ends it.
    if (MyState != GameState::Ready) {
        ClearHint();
        return;
    }
    hintLeft = std::max(0.0f, hintLeft - dt);
    if (!pHintGlow) return;
    const float shown = HINT_SECONDS - hintLeft;
    // In over 0.2 s, out over the last 0.6 s, a slow pulse between.
    const float alpha = std::min({1.0f, shown / 0.2f, hintLeft / 0.6f});
    if (auto* group = pHintGlow->GetComponent<Platform::CanvasGroup>()) group->alpha = alpha;
    const float pulse = 1.0f + 0.08f * std::sin(shown * 7.0f);
    if (hintPulse) hintPulse->Rect().localScale = {pulse, pulse, 1};
    if (hintLeft <= 0) ClearHint();
}

void GameScreen::ClearHint() {
    hintLeft = 0;
    hintColumn = -1;
    SetShown(pHintGlow, false);
}

void GameScreen::StopRefusal() {
    if (refuseLeft > 0 && btnHint) btnHint->gameObject().Rect().anchoredPosition = hintButtonHome;
    refuseLeft = 0;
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
    ClearHint();
    if (player1Scr) player1Scr->Clear();
    if (player2Scr) player2Scr->Clear();
    ShowHideButtons(true);
    SetTextScore();
    History().Reset();
    SetShown(lblNumUndo, false);
    OnSwitchTurn({});
    HideEmojiBubbles();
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
    ClearHint();
    StopRefusal();
    keyColumn = Constant::NUM_COL_BOARD / 2;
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
    if (emojiBoard) emojiBoard->Hide();
    HideEmojiBubbles();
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

void GameScreen::ShowEmoji(bool isYou, const std::string& id) {
    if (!isYou || !YouEmoji) return;
    auto* bubble = YouEmoji->GetComponent<EmojiBubble>();
    ChatButton* cooldown = btnYouChat ? btnYouChat->gameObject().GetComponent<ChatButton>() : nullptr;
    if (bubble) bubble->ShowEmoji(id, cooldown);
}

void GameScreen::HideEmojiBubbles() {
    for (Platform::GameObject* bubble : {YouEmoji, OppEmoji}) {
        if (!bubble) continue;
        if (auto* pop = bubble->GetComponent<EmojiBubble>())
            pop->Hide();
        else
            bubble->SetActive(false);
    }
}
