#include "sdk/services/SNativeMobile.h"

#include "platform/services/LinkOpener.h"
#include "sdk/core/SDataManager.h"

namespace InHouseSDK {

std::string SNativeMobile::GetAppUrl(const std::string& id) {
    return std::string(Platform::LinkOpener::STORE_WEB_HOST) + "/store/apps/details?id=" + id;
}

std::string SNativeMobile::GetDeveloperUrl() const {
    return std::string(Platform::LinkOpener::STORE_WEB_HOST) + "/store/apps/dev?id=" +
           (data ? data->Developer.DeveloperID : std::string());
}

std::string SNativeMobile::GetRateAppUrl(const std::string& id) { return "market://details?id=" + id; }

void SNativeMobile::GotoRateAppByUrl() {
    SDataManager::DoneRatedApp();
    Platform::LinkOpener::Open(GetRateAppUrl(data ? data->Developer.AppID : std::string()));
}

void SNativeMobile::GoToMyStore() { Platform::LinkOpener::Open(GetDeveloperUrl()); }

void SNativeMobile::GotoFanpage() {
    if (data) Platform::LinkOpener::Open(data->Social.FanpageUrl);
}

bool SNativeMobile::IsVertical() const { return !data || data->App.IsVertical == 1; }

bool SNativeMobile::IsEN() const { return !data || data->App.ApplyLang == 1; }

} // namespace InHouseSDK
