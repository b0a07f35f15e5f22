#pragma once
// The base of the SDK's popups (the force-update dialog, the promotion popup).
//
// Hidden means alpha 0 with touches passing through; shown means alpha 1, blocking touches
// to the game below, with the appear animation: the panel pContainer scales from 0.9 to 1.1
// and back to 1 (0.5 s each). A popup never deactivates itself; its object stays active.
// Its animations carry the popup's instance number as their id, so a second show stops the
// first animation, and the panel always ends at exactly scale 1.
#include "framework/ui/SBaseElement.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenId.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {
class GameObject;
}

namespace InHouseSDK {

class SDKBasePopup : public SBaseElement, public Platform::ITemplateReferences {
public:
    // The visible panel, set in the template ("pContainer": a name); the appear animation
    // scales it. Without one the popup shows without the animation.
    Platform::ObjectRef<Platform::GameObject> pContainer;

    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;

    // Active, unit scale, filling the parent, with a group component; then hidden.
    void Init() override;
    void Show(const Payload& data) override;
    void Hide() override;
    void Clear() override {}
    // Nothing calls it; kept for subclasses.
    virtual void OnClickedBackButton() {}
    virtual void AnimationShow();

    Platform::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    bool IsHide() const { return isHide; }
    // The id carried by this popup's animations.
    Platform::TweenId AnimationId() const;

private:
    void SetActiveGroupCanvas(bool isAct);
    Platform::CanvasGroup* Group();

    Platform::CanvasGroup* canvasGroup = nullptr;
    bool isHide = false;
};

} // namespace InHouseSDK
