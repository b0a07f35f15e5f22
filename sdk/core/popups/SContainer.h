#pragma once
// The SDK's UI container: a full-size object over the game's UI that holds the toast, the
// force-update dialog and the promotion popup. Made by SManager from "Prefabs/S_Container".
#include "framework/ui/SBaseElement.h"

namespace InHouseSDK {

class SContainer : public SBaseElement {
public:
    // Unit scale, centred on its anchors; with a canvas scaler that scales with the screen
    // size, the container takes the scaler's reference resolution as its size, otherwise it
    // keeps its own.
    void Init() override;
    void Show(const Payload&) override {}
    void Hide() override {}
    void Clear() override {}

protected:
    // Names the object "SDK_CONTAINER".
    void Awake() override;
};

} // namespace InHouseSDK
