#pragma once
// A game-side panel on the SDK element interface: showing activates its object,
// hiding deactivates it. Helpers reach the panel a child object carries.
#include "framework/ui/SBaseElement.h"

namespace Platform {
class GameObject;
}

class BasePanel : public InHouseSDK::SBaseElement {
public:
    void Init() override {}
    void Show(const Payload& data) override;
    void Hide() override;
    void Clear() override {}

protected:
    void InitChildPanel(Platform::GameObject* child);
    void HideChildPanel(Platform::GameObject* child);
    void ResetChildPanel(Platform::GameObject* child);
};
