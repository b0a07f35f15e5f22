#include "game/board/Board.h"

#include <algorithm>

#include "framework/AudioManager.h"
#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "game/board/Cell.h"
#include "game/board/Checker.h"
#include "game/board/Circle.h"
#include "game/rules/CommandManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/TemplateScope.h"
#include "platform/ui/UILineRenderer.h"

namespace {

constexpr std::int32_t kCols = Constant::NUM_COL_BOARD;
constexpr std::int32_t kRows = Constant::NUM_ROW_BOARD;

void PlaySound(SoundGame sound) { AudioManager::Instance().PlaySound(sound); }

void Broadcast(ListenType type, Payload data = {}) { ListenerManager::Instance().Broadcast(type, std::move(data)); }

} // namespace

Board::Board() = default;
Board::~Board() = default;

// --- building ---------------------------------------------------------------------------------

void Board::Awake() {
    gameObject().SetName(std::string(Constant::NAME_BOARD));
    container = &Platform::BindObject(gameObject(), "container", Platform::TemplateInstance::PathOf(gameObject()));
    circle = &Platform::BindObject(gameObject(), "circle", Platform::TemplateInstance::PathOf(gameObject()));
    line = &Platform::BindObject(gameObject(), "line", Platform::TemplateInstance::PathOf(gameObject()));
    (void)Platform::Bind<Circle>(gameObject(), "circle");
    (void)Platform::Bind<Platform::UILineRenderer>(gameObject(), "line");
    marks = Platform::TemplateScope::Find(gameObject(), "marks");
    if (Platform::GameObject* disc = Platform::TemplateScope::Find(gameObject(), "hover")) {
        hover = disc->GetComponent<Platform::Image>();
        disc->SetActive(false);
    }
    line->SetActive(false);
    circle->SetActive(false);

    for (int i = 0; i < kCols * kRows; ++i) MakeCellView()->Clear();
    DrawBoard();
    if (!checker) checker = std::make_unique<Checker>(*this);
    // Drops read the cells' screen positions before any frame has laid them out.
    Platform::LayoutSystem::ForceRebuild(*container);
}

Cell* Board::MakeCellView() {
    auto asset = Platform::Template::Load(cell);
    if (!asset)
        throw Platform::TemplateError("Board \"" + gameObject().Name() + "\": the cell template \"" + cell +
                                      "\" is missing or malformed");
    Platform::GameObject* view = asset->Instantiate(container);
    view->Rect().localScale = Platform::Vector3::One();
    Cell* made = view->GetComponent<Cell>();
    if (!made) throw Platform::TemplateError("The cell template \"" + cell + "\" has no Cell on its root");
    made->SetBoard(this);
    // The frame covers the cells but for their holes: the ring goes over it.
    if (marks && made->imgWin) made->imgWin->SetParent(marks, false);
    made->SetShowSymbol(isShowSymbols);
    return made;
}

void Board::DrawBoard() {
    for (std::int32_t r = 0; r < kRows; ++r) {
        listRows.emplace_back();
        listRows.back().Init(r);
    }
    for (std::int32_t c = 0; c < kCols; ++c) {
        listCols.emplace_back();
        listCols.back().Init(c);
    }
    for (std::int32_t r = 0; r < kRows; ++r) {
        for (std::int32_t c = kCols - 1; c >= 0; --c) {
            Cell* view = GetCell();
            view->InitCell(r, c, CellState::None);
            listCols[c].cells.push_back(view);
            listRows[r].cells.push_back(view);
            myCells[r][c] = view;
        }
    }
    for (PipeRow& r : listRows) std::reverse(r.cells.begin(), r.cells.end());
}

Cell* Board::GetCell() {
    Cell* chosen = nullptr;
    for (const auto& child : container->Children()) {
        if (!child->ActiveSelf()) continue;
        if (Cell* candidate = child->GetComponent<Cell>(); candidate && candidate->IsFree()) chosen = candidate;
    }
    if (!chosen) chosen = MakeCellView();
    chosen->Clear();
    return chosen;
}

Circle& Board::FallingDisc() const { return *circle->GetComponent<Circle>(); }

void Board::SetShowSymbols(bool isOn) {
    isShowSymbols = isOn;
    for (const auto& child : container->Children())
        if (Cell* view = child->GetComponent<Cell>()) view->SetShowSymbol(isOn);
    FallingDisc().SetShowSymbol(isOn);
}

float Board::DropHeightInPixels() const { return DROP_HEIGHT * container->Rect().LossyScale().y; }

// --- match bracket ----------------------------------------------------------------------------

void Board::Init() {
    ListenerManager::Instance().Register(ListenType::REST_GAME, Listener::Bind(this, &Board::OnResetGame));
    OnResetGame({});
}

void Board::Clean() {
    line->SetActive(false);
    if (hover) hover->gameObject().SetActive(false);
    circle->SetActive(false);
    if (ListenerManager* bus = ListenerManager::TryInstance())
        bus->Unregister(ListenType::REST_GAME, Listener::Bind(this, &Board::OnResetGame));
}

// --- moves ------------------------------------------------------------------------------------

bool Board::AddCell(std::int32_t col, CellState state) {
    if (col < 0 || col >= kCols || MyState() == GameState::Freezing) return false;
    if (state != CellState::User1 && state != CellState::User2) return false;
    PipeCol& column = listCols[col];
    Cell* highest = column.GetHighest();
    Cell* bottom = column.GetEmptyBottom();
    if (!highest || !bottom) return false;

    ShowHover(-1);
    const Platform::Vector3 top = highest->Rect().Position();
    circle->Rect().SetPosition({top.x, top.y + DropHeightInPixels(), 0});
    column.IncreaseMove();
    grid.Drop(col, state);
    MyState() = GameState::Freezing;
    bottom->myState = state;

    FallingDisc().SetColor(state);
    circle->SetActive(true);
    Platform::TweenManager::Kill(circle, false);
    // First among its siblings: drawn under the cells and the frame, so it falls behind the plate.
    circle->SetAsFirstSibling();
    PlaySound(SoundGame::Sound_Cell_Fall);
    MoveFallingDisc(bottom->Rect().Position().y, &Board::OnDropLanded, bottom, state);
    return true;
}

bool Board::RemoveCell(std::int32_t col) {
    if (col < 0 || col >= kCols || MyState() == GameState::Freezing) return false;
    PipeCol& column = listCols[col];
    Cell* top = column.GetTop();
    if (!top) return false;

    ShowHover(-1);
    const CellState owner = top->myState;
    circle->Rect().SetPosition(top->Rect().Position());
    FallingDisc().SetColor(owner);
    circle->SetActive(true);
    Platform::TweenManager::Kill(circle, false);
    circle->SetAsFirstSibling();

    top->ResetCell();
    column.DecreaseMove();
    grid.Lift(col);
    MyState() = GameState::Freezing;

    PlaySound(SoundGame::Sound_Cell_Blow);
    MoveFallingDisc(column.GetHighest()->Rect().Position().y + DropHeightInPixels(), &Board::OnLiftEnded, top, owner);
    return true;
}

void Board::MoveFallingDisc(float targetY, void (Board::*onArrive)(Cell*, CellState), Cell* cellArg, CellState state) {
    // The tween is tied to the disc, a child of this board: if the board goes, it ends without
    // calling back.
    Platform::DOMoveY(circle, targetY, Constant::TIME_MOVE_CIRCLE)
        .SetSnapping(true)
        .OnComplete([this, onArrive, cellArg, state] { (this->*onArrive)(cellArg, state); });
}

void Board::OnDropLanded(Cell* bottom, CellState state) {
    bottom->SetActiveState();
    circle->SetActive(false);
    std::vector<Cell*> cells;
    if (!checker->IsFinishGame(*bottom, cells)) {
        // The match controller sets the next state when it hands the turn over.
        Broadcast(ListenType::SWITCH_TURN);
        return;
    }
    MyState() = GameState::Finished;
    Payload result;
    if (!cells.empty()) {
        DrawLine(cells, state);
        result = Payload::Map{{"win", true}, {"state", state}};
    } else {
        result = Payload::Map{{"win", false}, {"state", CellState::None}};
    }
    Broadcast(ListenType::FINISHED_GAME, result);
}

void Board::OnLiftEnded(Cell*, CellState) {
    MyState() = GameState::Ready;
    circle->SetActive(false);
    // One undo press against the computer lifts its disc, then the person's.
    CommandManager& history = CommandManager::Instance();
    if (history.Count > 0) {
        history.Count = 0;
        history.Undo();
    }
}

// --- reset and win line -----------------------------------------------------------------------

void Board::OnResetGame(const Payload&) {
    line->SetActive(false);
    ShowHover(-1);
    for (const auto& child : container->Children())
        if (Cell* view = child->GetComponent<Cell>()) view->ResetCell();
    grid.Reset();
    for (PipeCol& column : listCols) column.Reset();
}

void Board::ShowHover(std::int32_t col) {
    if (!hover) return;
    const CellState side = hoverSide ? hoverSide() : CellState::None;
    Cell* bottom = col >= 0 && col < kCols && col < static_cast<std::int32_t>(listCols.size())
                       ? listCols[col].GetEmptyBottom()
                       : nullptr;
    const bool shown = bottom && MyState() == GameState::Ready && side != CellState::None;
    if (shown) {
        hover->gameObject().Rect().SetPosition(bottom->Rect().Position());
        Platform::Color colour = side == CellState::User1 ? bottom->clUser1 : bottom->clUser2;
        colour.a = HOVER_ALPHA;
        hover->color = colour;
    }
    hover->gameObject().SetActive(shown);
}

void Board::DrawLine(const std::vector<Cell*>& cells, CellState) {
    if (cells.empty()) return;
    for (Cell* cell : cells) cell->SetWinMark(true);
    line->SetActive(true);
    // The rings over the frame, the line over them, unbroken where it crosses a ring.
    if (marks) marks->SetAsLastSibling();
    line->SetAsLastSibling();
    const Platform::Color colour = FallingDisc().CurrentColor();
    // The line and any decoration drawn along it (a highlight child) share the two end points.
    bool own = true;
    for (Platform::UILineRenderer* renderer : line->GetComponentsInChildren<Platform::UILineRenderer>(true)) {
        const Platform::RectTransform& rect = renderer->Rect();
        renderer->points = {rect.WorldToLocal(cells.front()->Rect().Position()),
                            rect.WorldToLocal(cells.back()->Rect().Position())};
        if (own) renderer->color = colour;
        own = false;
    }
}
