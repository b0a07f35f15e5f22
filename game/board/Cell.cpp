#include "game/board/Cell.h"

#include <string>

#include "framework/ListenerManager.h"
#include "game/board/Board.h"
#include "game/board/DiscSymbol.h"
#include "game/search/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateScope.h"

void Cell::Awake() {
    img = &Platform::Bind<Platform::Image>(gameObject(), "img");
    img->SetEnabled(false);
    if (Platform::GameObject* symbol = Platform::TemplateScope::Find(gameObject(), "imgSymbol"))
        imgSymbol = symbol->GetComponent<Platform::Image>();
    imgWin = Platform::TemplateScope::Find(gameObject(), "imgWin");
    if (imgWin) imgWin->SetActive(false);
    ShowSymbol();
}

void Cell::SetWinMark(bool isOn) {
    // The pulse: disc and ring swell and shrink together, three times, and come to rest at their
    // own size. A pulse for ever would keep redrawing the board under the result popup (and the
    // popup's sunburst over it) on every frame once the popup has landed; the ring stays.
    constexpr float kSwell = 1.12f, kPulse = 0.45f;
    constexpr int kSwells = 3;
    for (Platform::GameObject* part : {img ? &img->gameObject() : nullptr, imgWin}) {
        if (!part) continue;
        Platform::TweenManager::Kill(part);
        part->Rect().localScale = {1, 1, 1};
        if (isOn)
            Platform::DOScale(part, kSwell, kPulse)
                .SetEase(Platform::Ease::InOutQuad)
                .SetLoops(2 * kSwells, Platform::LoopType::Yoyo)
                .SetId(part);
    }
    if (!imgWin) return;
    // The ring may sit in a layer of the board's own, over its frame: it follows the disc.
    if (isOn) imgWin->Rect().SetPosition(gameObject().Rect().Position());
    imgWin->SetActive(isOn);
}

bool Cell::IsWinMarked() const { return imgWin && imgWin->ActiveSelf(); }

void Cell::InitCell(std::int32_t valueX, std::int32_t valueY, CellState state) {
    row = valueX;
    col = valueY;
    myState = state;
    SetClicked();
    gameObject().SetName(std::string(Constant::NAME_CELL) + "_" + std::to_string(row) + "x" + std::to_string(col));
}

void Cell::SetClicked() {
    auto* button = gameObject().GetComponent<Platform::Button>();
    if (!button) {
        button = gameObject().AddComponent<Platform::Button>();
        button->transition = Platform::SelectableTransition::None;
    }
    // InitCell runs again for a view that was cleared and reassigned; one handler is enough.
    if (hasTapHandler) return;
    hasTapHandler = true;
    button->onClick.AddListener([this] { OnButtonClicked(); });
}

void Cell::OnButtonClicked() {
    Board* owner = board.Get();
    if (!owner || owner->MyState() != GameState::Ready) return;
    ListenerManager::Instance().Broadcast(ListenType::CELL_CLICKED, col);
}

void Cell::OnPointerHover() {
    if (Board* owner = board.Get()) owner->ShowHover(col);
}

void Cell::OnPointerHoverEnd() {
    if (Board* owner = board.Get()) owner->ShowHover(-1);
}

void Cell::SetActiveState() {
    if (!img) return;
    img->color = myState == CellState::User1 ? clUser1 : clUser2;
    img->SetEnabled(true);
    ShowSymbol();
}

void Cell::ResetCell() {
    SetWinMark(false);
    if (img) {
        img->SetEnabled(false);
        img->color = Platform::Color::White();
    }
    myState = CellState::None;
    ShowSymbol();
}

void Cell::Clear() {
    ResetCell();
    col = -1;
    row = -1;
}

bool Cell::IsDiscShown() const { return img && img->Enabled(); }

void Cell::SetShowSymbol(bool isOn) {
    isShowSymbol = isOn;
    ShowSymbol();
}

bool Cell::IsSymbolShown() const { return imgSymbol && imgSymbol->Enabled(); }

void Cell::ShowSymbol() {
    if (!imgSymbol) return;
    const bool shown = isShowSymbol && IsDiscShown() && myState != CellState::None;
    if (shown) imgSymbol->SetSprite(DiscSymbol::SpriteOf(myState));
    imgSymbol->SetEnabled(shown);
}
