#pragma once
// The SDK's calls into the device: store pages and other addresses, and small questions about
// the app's set-up. Added by SManager on its own object unless a forced update is pending,
// and handed the configuration (Init).
//
// Addresses open through Platform::LinkOpener: on the desktop "market://" rating links go
// to the store's public web page, and nothing outside http, https, mailto and market opens.
// Main thread only.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "sdk/core/config/SDataModel.h"

namespace InHouseSDK {

enum class EmailResult { Cancel = 0, Save = 1, Sent = 2, Fail = 3 };
enum class RateResult { No = 0, Oke = 1 };
enum class MessageResult { Oke = 0 };

class SNativeMobile : public Platform::Component {
public:
    static constexpr const char* NAME_SCREEN_SHOT_PNG = "screenshot.png";
    static constexpr const char* NAME_SHARE_TMP_PNG = "sharetmp.png";

    // Raised by no operation; kept for callers that subscribe.
    std::function<void(EmailResult)> OnCompleteEmail = [](EmailResult) {};
    std::function<void(RateResult)> OnCompleteRate = [](RateResult) {};
    std::function<void(MessageResult)> OnCompleteMessage = [](MessageResult) {};

    // The configuration shared with SManager; may be nullptr.
    void Init(SDataModel* model) { data = model; }
    SDataModel* Data() const { return data; }

    // --- store addresses ---
    // The store's web page of the app with that store id.
    static std::string GetAppUrl(const std::string& id);
    // The store page listing the maker's apps (Developer.DeveloperID).
    std::string GetDeveloperUrl() const;
    // "market://details?id=" + id.
    static std::string GetRateAppUrl(const std::string& id);

    // Marks the game rated, then opens its rating page (Developer.AppID).
    void GotoRateAppByUrl();
    void GotoUrlFeedback() { GotoRateAppByUrl(); }
    void GoToMyStore();
    void GotoFanpage();

    // --- set-up questions ---
    // Portrait / English unless a configuration says otherwise (no configuration: both true).
    bool IsVertical() const;
    bool IsEN() const;
    bool IsTablet() const { return false; }
    bool IsDoneMoreApp() const { return true; }

protected:
    SDataModel* data = nullptr;
};

} // namespace InHouseSDK
