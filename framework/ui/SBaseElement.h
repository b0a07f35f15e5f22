#pragma once
// The SDK's own element interface, simpler than the game's: its popups and panels.
#include "framework/Payload.h"
#include "platform/core/Component.h"

namespace InHouseSDK {

class SBaseElement : public Platform::Component {
public:
    virtual void Init() = 0;
    virtual void Show(const Payload& data) = 0;
    virtual void Hide() = 0;
    virtual void Clear() = 0;
};

} // namespace InHouseSDK
