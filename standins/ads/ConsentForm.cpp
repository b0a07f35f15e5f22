#include "standins/ads/ConsentForm.h"

#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "standins/ads/ConsentDialogView.h"
#include "standins/ads/ConsentInformation.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/SdkWorker.h"

namespace Platform {

void ConsentForm::LoadAndShowConsentFormIfRequired(Callback onDismissed) {
    const AdsSettings settings = MobileAds::Settings();
    ConsentInformation::Worker().Post(settings.consentLatency, [settings, onDismissed] {
        auto answer = [onDismissed](const std::optional<FormError>& error) {
            ConsentInformation::Worker().Post(0, [onDismissed, error] {
                if (onDismissed) onDismissed(error);
            });
        };
        if (ConsentInformation::GetConsentStatus() != ConsentInformation::ConsentStatus::Required) {
            answer(std::nullopt);
            return;
        }
        if (settings.consentFormFails) {
            answer(FormError{2, "The consent form could not be loaded, as the settings ask (formFails)."});
            return;
        }
        MainThreadDispatcher::Post([answer] {
            const ConsentDialogView* dialog = ConsentDialogView::Open([answer](bool accepted) {
                ConsentInformation::StoreAnswer(accepted ? "accepted" : "declined");
                answer(std::nullopt);
            });
            if (!dialog) answer(FormError{2, "The consent form's screen could not be built."});
        });
    });
}

} // namespace Platform
