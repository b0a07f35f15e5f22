#pragma once
// What interstitial, rewarded and app-open ads of the stand-in ads SDK share: a load
// that answers later with the ad or an error, the question whether it can be shown
// now, a show over everything (FullScreenAdView) and its events. An ad shows once.
//
// Ads are made by their format's Load and handed out as shared pointers; answers and
// events in flight keep the ad alive. A destroyed ad raises nothing more, except one
// already on screen: it stays there until closed and reports its events to the end. Events
// are raised where MobileAds raises them. Show() belongs to the main thread (a call
// from another thread is moved there); the rest is thread-safe.
//
// Show fails (OnAdFullScreenContentFailed) when the ad was destroyed or shown before,
// when another full-screen ad is up, when the settings ask for show failures, and when its
// screen cannot be built (its template missing from the assets).
// Otherwise it raises opened, impression and paid; a tap on the ad raises click; the
// close (or skip) raises closed.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "standins/ads/AdError.h"
#include "standins/ads/AdEvent.h"
#include "standins/ads/AdFormat.h"
#include "standins/ads/AdRequest.h"
#include "standins/ads/AdValue.h"
#include "standins/ads/Reward.h"

namespace Platform {

class FullScreenAdView;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<AdError> OnAdFullScreenContentFailed;
    AdEvent<AdValue> OnAdPaid;

    bool CanShowAd() const { return !shown && !destroyed; }
    void Destroy() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }
    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }

    // Whether a full-screen ad is on screen now. Main thread.
    static bool IsAnyShowing();
    // The view of the ad on screen, or nullptr (automation, tests). Main thread.
    static FullScreenAdView* ShowingView();

protected:
    FullScreenAd(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}
    // Loads `format` and answers with `make()` or an error, after the format's latency.
    static void LoadAd(AdFormat format, const std::string& unitId,
                       std::function<std::shared_ptr<FullScreenAd>(const std::string&)> make,
                       std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded);
    // Shows the ad; `onReward` (rewarded ads) is called when it has been watched to the end.
    void ShowAd(std::function<void(Reward)> onReward);

private:
    // Raises `event` with `args` where the SDK raises events, unless the ad was destroyed by then.
    template <class... Args>
    void Raise(AdEvent<Args...> FullScreenAd::*event, Args... args);
    void Fail(int code, const std::string& message);

    const AdFormat format;
    const std::string unitId;
    std::atomic<bool> shown{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> opened{false}; // it went on screen: it lives there until closed, destroyed or not
};

} // namespace Platform
