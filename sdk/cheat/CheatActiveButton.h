#pragma once
// The hidden area that brings the console's floating button up: held for TIME_TO_ACTIVE
// seconds without a release, it calls SCheatTool::ShowCheatButton (initialising the console
// the first time) and starts counting afresh. A release before that resets the count.
// Sits in the developer option's resource "Prefabs/CheatActive". Main thread only.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace InHouseSDK {

class CheatActiveButton : public Platform::Component,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler {
public:
    static constexpr float TIME_TO_ACTIVE = 5.0f;

    bool isHoldDown = false;
    float cacheTime = 0;

    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
    void ResetHold();

    std::string TypeName() const override { return "InHouseSDK.CheatActiveButton"; }

protected:
    void Awake() override { ResetHold(); }
    void Update() override;
};

} // namespace InHouseSDK
