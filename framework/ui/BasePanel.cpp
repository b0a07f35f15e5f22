/*
 * Shows and hides a panel by activating its object, and passes Init, Hide and Clear on to panels
 * on child objects.
 */
#include "framework/ui/BasePanel.h"

#include "platform/core/GameObject.h"

namespace {

InHouseSDK::SBaseElement* PanelOf(Platform::GameObject* child) {
    // A null child or one without a BasePanel gives null, which the helpers skip.
    return child ? child->GetComponent<BasePanel>() : nullptr;
}

} // namespace

void BasePanel::Show(const Payload&) { gameObject().SetActive(true); }
void BasePanel::Hide() { gameObject().SetActive(false); }

void BasePanel::InitChildPanel(Platform::GameObject* child) {
    if (auto* panel = PanelOf(child)) panel->Init();
}
void BasePanel::HideChildPanel(Platform::GameObject* child) {
    if (auto* panel = PanelOf(child)) panel->Hide();
}
void BasePanel::ResetChildPanel(Platform::GameObject* child) {
    if (auto* panel = PanelOf(child)) panel->Clear();
}
