#include "platform/desktop/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TemplateOverlay.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

ObjectRef<Toast>& Shown() {
    static ObjectRef<Toast> shown;
    return shown;
}

} // namespace

Toast* Toast::Show(const std::string& title, const std::string& detail) {
    if (Toast* old = Current()) GameObject::Destroy(&old->gameObject());
    GameObject* root = TemplateOverlay::Open(TEMPLATE_PATH);
    if (!root) return nullptr;
    auto* confirmation = root->AddComponent<Toast>();
    if ((confirmation->title = TemplateOverlay::FindText(*root, "lblTitle"))) confirmation->title->text = title;
    if ((confirmation->detail = TemplateOverlay::FindText(*root, "lblDetail"))) confirmation->detail->text = detail;
    if (GameObject* card = TemplateOverlay::Find(*root, "pCard"))
        confirmation->group = card->GetComponent<CanvasGroup>();
    Shown() = ObjectRef<Toast>(confirmation);
    return confirmation;
}

Toast* Toast::Current() {
    Toast* shown = Shown().Get();
    return shown && !shown->gameObject().IsDestroying() ? shown : nullptr;
}

std::string Toast::Title() const { return title ? title->text : ""; }

std::string Toast::Detail() const { return detail ? detail->text : ""; }

void Toast::Update() {
    Engine::Instance().RequestFrame(); // it fades on its own
    shownFor += Time::UnscaledDeltaTime();
    if (group) {
        const float fade = (shownFor - SHOW_SECONDS) / FADE_SECONDS;
        group->alpha = fade <= 0 ? 1 : (fade >= 1 ? 0 : 1 - fade);
    }
    if (shownFor >= SHOW_SECONDS + FADE_SECONDS) GameObject::Destroy(&gameObject());
}

} // namespace Platform
