#include "sdk/core/SaveWatcher.h"

#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "sdk/core/popups/Notice.h"

namespace InHouseSDK {

void SaveWatcher::Update() {
    if (!Platform::PlayerPrefs::HasUnsavedChanges()) {
        told = false;
        sinceRetry = 0;
        return;
    }
    if (!told) {
        told = true;
        ShowNotice(NOTICE);
    }
    sinceRetry += Platform::Time::UnscaledDeltaTime();
    if (sinceRetry < RETRY_SECONDS) return;
    sinceRetry = 0;
    Platform::PlayerPrefs::Save();
}

} // namespace InHouseSDK
