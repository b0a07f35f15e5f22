#include "sdk/cheat/CheatActiveButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "sdk/cheat/SCheatTool.h"

namespace InHouseSDK {

void CheatActiveButton::ResetHold() {
    isHoldDown = false;
    cacheTime = 0;
}

void CheatActiveButton::OnPointerDown(const Platform::PointerEventData&) { isHoldDown = true; }

void CheatActiveButton::OnPointerUp(const Platform::PointerEventData&) {
    if (isHoldDown) ResetHold();
}

void CheatActiveButton::Update() {
    if (!isHoldDown) return;
    Platform::Engine::Instance().RequestFrame();
    cacheTime += Platform::Time::DeltaTime();
    if (cacheTime < TIME_TO_ACTIVE) return;
    ResetHold();
    // The first hold of the run initialises the console, which creates and shows the button.
    SCheatTool& console = SCheatTool::Instance();
    if (!console.IsInited()) console.Init(false);
    console.ShowCheatButton();
}

} // namespace InHouseSDK
