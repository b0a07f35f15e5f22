#include "sdk/core/popups/SContainer.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "sdk/core/SConstant.h"

namespace InHouseSDK {

void SContainer::Awake() { gameObject().SetName(SConstant::NAME_SDK_CONTAINER); }

void SContainer::Init() {
    Platform::RectTransform& rect = Rect();
    rect.localScale = {1, 1, 1};
    rect.SetLocalPosition({0, 0, 0});
    // Zero offsets would collapse the centred container to nothing under a constant-pixel
    // canvas; it keeps its own size and only its position is reset.
    rect.anchoredPosition = {0, 0};
    const auto* scaler = Platform::SceneManager::FindObjectOfType<Platform::CanvasScaler>();
    if (scaler && scaler->uiScaleMode == Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize)
        rect.sizeDelta = scaler->referenceResolution;
}

} // namespace InHouseSDK
