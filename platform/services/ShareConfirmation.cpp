#include "platform/services/ShareConfirmation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/StandInOverlay.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

ObjectRef<ShareConfirmation>& Shown() {
    static ObjectRef<ShareConfirmation> shown;
    return shown;
}

} // namespace

ShareConfirmation* ShareConfirmation::Show(const std::string& title, const std::string& detail) {
    if (ShareConfirmation* old = Current()) GameObject::Destroy(&old->gameObject());
    GameObject* root = StandInOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    if (Text* text = StandInOverlay::FindText(*root, "lblTitle")) text->text = title;
    if (Text* text = StandInOverlay::FindText(*root, "lblDetail")) text->text = detail;
    auto* confirmation = root->AddComponent<ShareConfirmation>();
    if (GameObject* card = StandInOverlay::Find(*root, "pCard"))
        confirmation->group = card->GetComponent<CanvasGroup>();
    Shown() = ObjectRef<ShareConfirmation>(confirmation);
    return confirmation;
}

ShareConfirmation* ShareConfirmation::Current() {
    ShareConfirmation* shown = Shown().Get();
    // An object already marked for destruction counts as gone, so it is neither returned nor
    // destroyed twice.
    return shown && !shown->gameObject().IsDestroying() ? shown : nullptr;
}

void ShareConfirmation::Update() {
    Engine::Instance().RequestFrame(); // it fades on its own
    shownFor += Time::UnscaledDeltaTime();
    if (group) {
        const float fade = (shownFor - SHOW_SECONDS) / FADE_SECONDS;
        group->alpha = fade <= 0 ? 1 : (fade >= 1 ? 0 : 1 - fade);
    }
    if (shownFor >= SHOW_SECONDS + FADE_SECONDS) GameObject::Destroy(&gameObject());
}

} // namespace Platform
