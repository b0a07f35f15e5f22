#pragma once
// The result popup's BOARD control: while it is held the popup and its backdrop step aside
// (drawn fully transparent) so the final board shows, marked win and all; on release they come
// back. The popup still takes every tap meanwhile, so nothing behind it can be pressed. It sits
// on a child of the popup and finds the popup's root (its CanvasGroup and backdrop Image) as
// the nearest ancestor with a CanvasGroup. A popup hidden mid-hold stays hidden on release.
// The key B does the same as the pointer: held, the board shows; let go, the popup is back.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class CanvasGroup;
class Image;
} // namespace Platform
class BaseElement;

class BoardPeek : public Platform::Component,
                  public Platform::IPointerDownHandler,
                  public Platform::IPointerUpHandler,
                  public Platform::IKeyHoldHandler {
public:
    static constexpr char PEEK_KEY = 'b';

    bool OnKeyHold(const Platform::KeyEvent& event) override;
    void OnPointerDown(const Platform::PointerEventData& event) override;
    void OnPointerUp(const Platform::PointerEventData& event) override;

    void SetPeeking(bool isPeeking);
    bool IsPeeking() const { return isPeeking; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FindPopup();

    Platform::CanvasGroup* group = nullptr;
    Platform::Image* backdrop = nullptr;
    BaseElement* popup = nullptr;
    float groupAlpha = 1;
    float backdropAlpha = 1;
    bool isPeeking = false;
};
