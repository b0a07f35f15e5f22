#pragma once
// A short message that rises from its start position and fades out. It never blocks touches.
//
// ShowMesage(text, dt, dtUp): the panel rises dtUp UI units over dt seconds, then its
// background fades over dt * 0.7 s while the text fades over dt * 0.6 s, then the panel is
// deactivated. A new message cuts the running one off and starts again from the bottom with
// full alpha; messages are not queued. Its animations carry the toast's instance number as id.
#include <string>

#include "framework/ui/SBaseElement.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenId.h"
#include "platform/ui/ITemplateReferences.h"

namespace Platform {
class GameObject;
class Image;
class Text;
} // namespace Platform

namespace InHouseSDK {

class ToastMessage : public SBaseElement, public Platform::ITemplateReferences {
public:
    // Set in the template ("tmpMessage", "pContainer": names): the label and the panel with
    // its background image.
    Platform::ObjectRef<Platform::Text> tmpMessage;
    Platform::ObjectRef<Platform::GameObject> pContainer;

    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;

    void ShowMesage(const std::string& text, float dt, float dtUp);
    void ShowMesage(const std::string& text);

    void Init() override {}
    void Show(const Payload&) override {}
    void Hide() override;
    void Clear() override;

    float DefaultPosY() const { return defaultPosY; }
    Platform::TweenId AnimationId() const;

protected:
    // The panel's background ignores touches; its resting height is captured.
    void Awake() override;

private:
    Platform::Image* Background() const;

    Platform::Sequence mySequence;
    bool hasSequence = false;
    float defaultPosY = 0;
};

} // namespace InHouseSDK
