#pragma once
// The console's floating button: it follows a drag, settles against the nearest screen edge
// in 0.25 s of real time when let go (and again when the screen changes size), and a tap
// that is not a drag opens the console popup (pCheatPopup).
//
// Positions are screen pixels, origin at the bottom-left; halfSize is half the button's size
// on screen (its size times its root canvas's scale). Main thread only.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {
class GameObject;
class RectTransform;
} // namespace Platform

namespace InHouseSDK {

class CheatToolButton : public Platform::Component,
                        public Platform::IPointerClickHandler,
                        public Platform::IDragHandler,
                        public Platform::ITemplateReferences {
public:
    static constexpr float SETTLE_SPEED = 4; // of the way per second of real time: 0.25 s

    Platform::ObjectRef<Platform::GameObject> pCheatPopup;
    Platform::RectTransform* popupTransform = nullptr;
    Platform::Vector2 halfSize{0, 0};
    bool isPopupBeingDragged = false;

    void Show();
    void Hide();
    void OnViewportDimensionsChanged();
    // Where a button dropped at `position` settles, on a screen of `screen` pixels.
    static Platform::Vector2 SettleTarget(Platform::Vector2 position, Platform::Vector2 screen,
                                          Platform::Vector2 halfSize);
    bool IsSettling() const { return settle.has_value(); }

    void OnPointerClick(const Platform::PointerEventData& event) override;
    void OnBeginDrag(const Platform::PointerEventData& event) override;
    void OnDrag(const Platform::PointerEventData& event) override;
    void OnEndDrag(const Platform::PointerEventData& event) override;

    // The template names the popup: "pCheatPopup".
    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;
    std::string TypeName() const override { return "InHouseSDK.CheatToolButton"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Settle {
        Platform::Vector2 start, target;
        float progress = 0;
    };
    void ComputeHalfSize();
    void SettleToEdge();

    std::optional<Settle> settle;
    Platform::Vector2 screenSeen{0, 0};
};

} // namespace InHouseSDK
