#include "app/script/DemoController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

void DemoController::Awake() {
    title = &Platform::Bind<Platform::Text>(gameObject(), "Title", TEMPLATE_PATH);
    Platform::BindButton(gameObject(), "BtnPlay", TEMPLATE_PATH, [this] { OnPlayButton(); });
}

void DemoController::OnPlayButton() {
    ++taps;
    title->text = "Tapped " + std::to_string(taps) + (taps == 1 ? " time" : " times");
}
