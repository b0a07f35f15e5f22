#pragma once
// The SDK's calls into the device: store pages and other addresses, and small questions about
// the app's set-up. Added by SManager on its own object unless a forced update is pending,
// and handed the configuration (Init).
//
// Addresses open through Platform::LinkOpener: on the desktop "market://" rating links go
// to the store's public web page, and nothing outside http, https, mailto and market opens.
// Sharing goes to the system share sheet (Platform::ShareSheet), e-mail and other apps through
// the Android bridge (Platform::AndroidActivity), which on the desktop open the mail handler
// and the desktop's launcher without a shell. Share texts follow the configured language.
// Main thread only.
//
// Sections: set-up; store addresses; sharing; e-mail and other apps; connectivity;
// set-up questions.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "sdk/core/config/SDataModel.h"

struct SDL_Surface;

namespace Platform {
class Sprite;
}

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
    // The desktop has no native rating dialog: false, and asking for one does nothing.
    bool IsNativeRate() const { return false; }
    void GotoRateAppByNative() {}
    void GoToMyStore();
    void GotoFanpage();

    // --- sharing ---
    // Takes a screenshot of the frame being drawn, written as NAME_SCREEN_SHOT_PNG in the
    // temporary cache folder; OnComplete receives its path. A newer screenshot cancels an
    // earlier one still waiting; the object's other delayed tasks go on.
    void OnTakeScreenshot(std::function<void(const std::string& path)> OnComplete);
    void ShareWithScreenshot();
    // Nothing without a sprite (or its picture).
    void ShareWithSprite(const std::shared_ptr<const Platform::Sprite>& spr);
    // Nothing without a picture.
    void ShareWithTexture(SDL_Surface* tex);
    void ShareWithUrl();
    void ShareWithContent();
    // The share title and text in the configured language (English when ApplyLang is 1).
    std::string ShareTitle() const;
    std::string ShareContent() const;

    // --- e-mail and other apps ---
    // Opens the mail app with the subject, the one address and the body as given.
    // A failure is only logged.
    void SendEmail(const std::string& title, const std::string& body, const std::string& email);
    // Another installed app with that package name can be launched; false on any failure.
    bool CheckAppInstallation(const std::string& bundleId);
    void OpenAnotherApp(const std::string& bundleId);

    // --- connectivity ---
    // As a delayed task of this object, asks the connectivity address (setting
    // "connectivity.url") with a 3-second limit whatever `timeout` says; onComplete(true) when
    // an answer came, false on an error or the limit.
    static constexpr int CONNECTIVITY_TIMEOUT_MS = 3000;
    static constexpr const char* DEFAULT_CONNECTIVITY_URL = "https://connectivitycheck.gstatic.com/generate_204";
    void OnCheckInternetConnection(std::function<void(bool)> onComplete, int timeout);

    // --- do nothing on this platform ---
    void ContactUs() {}
    void ShowMessage(const std::string&, const std::string&, const std::string&) {}
    void ShowMessagePopup(const std::string&) {}
    void ShowPopupDonate() {}

    // --- set-up questions ---
    // Portrait / English unless a configuration says otherwise (no configuration: both true).
    bool IsVertical() const;
    bool IsEN() const;
    bool IsTablet() const { return false; }
    bool IsDoneMoreApp() const { return true; }

protected:
    SDataModel* data = nullptr;

private:
    void Share(const std::string& file, bool withText, bool withLink);

    // Only the newest screenshot request answers.
    unsigned long long screenshotSerial = 0;
};

} // namespace InHouseSDK
