#include "sdk/core/popups/ForceDialog.h"

#include "framework/AudioManager.h"
#include "platform/core/UnicodeText.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/ui/TemplateBinding.h"
#include "sdk/core/SListenerManager.h"

namespace InHouseSDK {

namespace {

void RecordEvent(const char* name) {
    if (SListenerManager* bus = SListenerManager::TryInstance())
        bus->Broadcast(SListenType::ANALYTIS_RECORD, Payload(name));
}

} // namespace

void ForceDialog::Awake() {
    SDKBasePopup::Awake();
    Platform::BindButton(gameObject(), "btnDownload", Platform::TemplateInstance::PathOf(gameObject()),
                         [this] { OnClickedDownloadButton(); });
}

void ForceDialog::Show(const Payload& value) {
    SDKBasePopup::Show(value);
    // Cleared first, so a payload of another type leaves no record from an earlier show behind.
    data.reset();
    if (const auto* record = value.As<ForceUpdateModel>()) data = *record;
    if (!data || Platform::UnicodeText::IsBlank(data->AppUrl)) Hide();
    RecordEvent("s_force_show");
}

void ForceDialog::OnClickedDownloadButton() {
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
    if (!data) return;
    RecordEvent("s_force_download");
    // Trimmed because IsBlank accepts an address with blanks around it.
    Platform::LinkOpener::Open(Platform::UnicodeText::Trim(data->AppUrl));
}

} // namespace InHouseSDK
