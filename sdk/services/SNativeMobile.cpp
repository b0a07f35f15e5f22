#include "sdk/services/SNativeMobile.h"

#include <atomic>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/desktop/ConnectivityProbe.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Paths.h"
#include "platform/ui/ScreenCapture.h"
#include "sdk/core/SDataManager.h"
#include "standins/android/AndroidActivity.h"
#include "standins/services/ShareSheet.h"
#include "standins/services/StandInSettings.h"

namespace InHouseSDK {

std::string SNativeMobile::GetAppUrl(const std::string& id) {
    // The id goes in as given, without escaping: "com.example.game" ends the address with
    // "details?id=com.example.game".
    return std::string(Platform::LinkOpener::STORE_WEB_HOST) + "/store/apps/details?id=" + id;
}

std::string SNativeMobile::GetDeveloperUrl() const {
    return std::string(Platform::LinkOpener::STORE_WEB_HOST) +
           "/store/apps/dev?id=" + (data ? data->Developer.DeveloperID : std::string());
}

std::string SNativeMobile::GetRateAppUrl(const std::string& id) { return "market://details?id=" + id; }

void SNativeMobile::GotoRateAppByUrl() {
    // The game is marked as rated before the page opens, so the mark does not depend on whether
    // the player leaves a rating.
    SDataManager::DoneRatedApp();
    Platform::LinkOpener::Open(GetRateAppUrl(data ? data->Developer.AppID : std::string()));
}

void SNativeMobile::GoToMyStore() { Platform::LinkOpener::Open(GetDeveloperUrl()); }

void SNativeMobile::GotoFanpage() {
    if (data) Platform::LinkOpener::Open(data->Social.FanpageUrl);
}

// ---------------------------------------------------------------- sharing

std::string SNativeMobile::ShareTitle() const {
    if (!data) return "";
    return IsEN() ? data->Social.TitleShareEN : data->Social.TitleShareVN;
}

std::string SNativeMobile::ShareContent() const {
    if (!data) return "";
    return IsEN() ? data->Social.ContentShareEN : data->Social.ContentShareVN;
}

void SNativeMobile::Share(const std::string& file, bool withText, bool withLink) {
    Platform::ShareRequest request;
    request.filePath = file;
    request.subject = "Share";
    // Subject and title go with each share, while the flags decide on text and link: ShareWithUrl
    // sends the link without the text, ShareWithContent sends both.
    request.title = ShareTitle();
    if (withText) request.text = ShareContent();
    if (withLink) request.url = GetAppUrl(data ? data->Developer.AppID : std::string());
    Platform::ShareSheet::Share(request);
}

void SNativeMobile::OnTakeScreenshot(std::function<void(const std::string& path)> OnComplete) {
    // Example: request 1 is waiting when request 2 raises screenshotSerial to 2. The first answer
    // then compares 2 with its own 1 and stops without calling its OnComplete. Both requests write
    // to the same path, so only the newest may report it.
    const unsigned long long serial = ++screenshotSerial;
    const std::string path = Platform::Paths::TemporaryCachePath() + "/" + NAME_SCREEN_SHOT_PNG;
    Platform::ObjectRef<SNativeMobile> self(this);
    Platform::ScreenCapture::CaptureEndOfFrame(path, [self, serial, path, OnComplete](bool written) {
        SNativeMobile* alive = self.Get();
        if (!alive || alive->screenshotSerial != serial) return; // a newer screenshot took over
        // On a failed write OnComplete is not called, so a caller that waits for it gets no sign
        // of the failure beyond the log.
        if (!written) {
            Platform::Debug::LogWarning("The screenshot could not be taken.");
            return;
        }
        if (OnComplete) OnComplete(path);
    });
}

void SNativeMobile::ShareWithScreenshot() {
    // Capturing the plain pointer relies on OnTakeScreenshot, which calls back only after its
    // handle has found this object alive.
    OnTakeScreenshot([this](const std::string& path) { Share(path, true, true); });
}

void SNativeMobile::ShareWithSprite(const std::shared_ptr<const Platform::Sprite>& spr) {
    if (!spr || !spr->Surface()) return;
    ShareWithTexture(spr->Surface());
}

void SNativeMobile::ShareWithTexture(SDL_Surface* tex) {
    if (!tex) return;
    const std::string path = Platform::Paths::TemporaryCachePath() + "/" + NAME_SHARE_TMP_PNG;
    // The share passes a path, not pixels, so the file must be complete first; if writing fails,
    // nothing is shared. The name is fixed, so the next shared picture overwrites this one.
    if (!Platform::PngFile::Write(tex, path)) return;
    Share(path, true, true);
}

void SNativeMobile::ShareWithUrl() { Share("", false, true); }

void SNativeMobile::ShareWithContent() { Share("", true, true); }

// ---------------------------------------------------------------- e-mail and other apps

void SNativeMobile::SendEmail(const std::string& title, const std::string& body, const std::string& email) {
    try {
        Platform::AndroidIntent intent(Platform::AndroidIntent::ACTION_SENDTO);
        // On Android, SENDTO with a bare "mailto:" address narrows the choice to mail apps. The
        // recipient travels as an extra, which Android expects as an array of strings, hence the
        // one-element vector.
        intent.SetData(Platform::AndroidUri::Parse("mailto:"));
        intent.PutExtra(Platform::AndroidIntent::EXTRA_SUBJECT, title);
        intent.PutExtra(Platform::AndroidIntent::EXTRA_EMAIL, std::vector<std::string>{email});
        intent.PutExtra(Platform::AndroidIntent::EXTRA_TEXT, body);
        Platform::AndroidActivity::Current().StartActivity(intent);
    } catch (const std::exception& e) {
        Platform::Debug::Log(std::string("\n") + e.what());
    }
}

bool SNativeMobile::CheckAppInstallation(const std::string& bundleId) {
    try {
        // An installed app without a launch intent also gives false, since the question is whether
        // it can be started.
        return Platform::AndroidActivity::Current().GetPackageManager().GetLaunchIntentForPackage(bundleId).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

void SNativeMobile::OpenAnotherApp(const std::string& bundleId) {
    if (!CheckAppInstallation(bundleId)) return;
    try {
        Platform::AndroidActivity& activity = Platform::AndroidActivity::Current();
        // The intent is fetched again because the check above returns only a yes or no, and the
        // app may be removed between the two calls.
        if (auto intent = activity.GetPackageManager().GetLaunchIntentForPackage(bundleId))
            activity.StartActivity(*intent);
    } catch (const std::exception& e) {
        Platform::Debug::Log(std::string("\n") + e.what());
    }
}

// ---------------------------------------------------------------- connectivity

void SNativeMobile::OnCheckInternetConnection(std::function<void(bool)> onComplete, int timeout) {
    (void)timeout; // the limit is fixed
    // 0 while waiting, 1 reachable, 2 not; written by the probe's thread.
    auto answer = std::make_shared<std::atomic<int>>(0);
    // Moved into the routine's closure, which is mutable so that the flag keeps its value from one
    // frame to the next and the probe starts once.
    bool asked = false;
    StartRoutine([answer, asked, onComplete = std::move(onComplete)]() mutable {
        if (!asked) {
            asked = true;
            const std::string url = Platform::StandInSettings::Get("connectivity.url", DEFAULT_CONNECTIVITY_URL);
            // The callback shares ownership of the answer, so the probe's thread can still store
            // its result after the routine has been stopped. The value is atomic because two
            // threads use it.
            Platform::ConnectivityProbe::Check(url, CONNECTIVITY_TIMEOUT_MS,
                                               [answer](bool reachable) { answer->store(reachable ? 1 : 2); });
        }
        const int state = answer->load();
        // Each frame that finds 0 yields instead of blocking the main thread. A later frame that
        // finds 1 reports true, or false for 2, and ends the routine.
        if (state == 0) return Platform::Wait::NextFrame();
        if (onComplete) onComplete(state == 1);
        return Platform::Wait::Done();
    });
}

// ---------------------------------------------------------------- set-up questions

bool SNativeMobile::IsVertical() const { return !data || data->App.IsVertical == 1; }

// Any configured value other than 1 selects the VN share texts.
bool SNativeMobile::IsEN() const { return !data || data->App.ApplyLang == 1; }

} // namespace InHouseSDK
