#include "standins/ads/FullScreenAd.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "standins/ads/FullScreenAdView.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/SdkWorker.h"

namespace Platform {

namespace {

// Main thread only.
ObjectRef<FullScreenAdView>& Showing() {
    static ObjectRef<FullScreenAdView> view;
    return view;
}

long long PaidMicros(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return 9000;
    case AdFormat::AppOpen: return 3000;
    default: return 4500;
    }
}

} // namespace

bool FullScreenAd::IsAnyShowing() { return ShowingView() != nullptr; }

FullScreenAdView* FullScreenAd::ShowingView() {
    FullScreenAdView* view = Showing().Get();
    return view && !view->IsClosed() ? view : nullptr;
}

void FullScreenAd::LoadAd(AdFormat format, const std::string& unitId,
                          std::function<std::shared_ptr<FullScreenAd>(const std::string&)> make,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded) {
    const double latency = MobileAds::Settings().For(format).latency;
    MobileAds::Worker().Post(latency, [format, unitId, make = std::move(make), onLoaded = std::move(onLoaded)] {
        std::optional<AdError> error = MobileAds::LoadFailure(format, unitId);
        std::shared_ptr<FullScreenAd> ad = error ? nullptr : make(unitId);
        MobileAds::Deliver([onLoaded, ad, error] {
            if (onLoaded) onLoaded(ad, error);
        });
    });
}

template <class... Args>
void FullScreenAd::Raise(AdEvent<Args...> FullScreenAd::*event, Args... args) {
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    MobileAds::Deliver([self, event, args...] {
        if (!self->destroyed || self->opened) (self.get()->*event).Invoke(args...);
    });
}

void FullScreenAd::Fail(int code, const std::string& message) {
    Raise(&FullScreenAd::OnAdFullScreenContentFailed, AdError{code, message});
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    if (!MainThread::IsCurrent()) {
        std::shared_ptr<FullScreenAd> self = shared_from_this();
        MainThreadDispatcher::Post([self, onReward] { self->ShowAd(onReward); });
        return;
    }
    if (destroyed) return Fail(AdError::NotReady, "The ad has been destroyed.");
    if (shown) return Fail(AdError::AlreadyShown, "The ad has already been shown.");
    if (IsAnyShowing()) return Fail(AdError::AnotherAdShowing, "Another full-screen ad is showing.");
    const AdsSettings settings = MobileAds::Settings();
    if (settings.For(format).failShow) {
        shown = true;
        return Fail(AdError::InternalError, "The ad failed to show, as the settings ask (failShow).");
    }
    shown = true;

    // The view holds the ad while it is on screen, whoever else lets go of it.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    FullScreenAdView::Content content;
    content.format = format;
    content.unitId = unitId;
    content.testDevice = MobileAds::IsTestDevice();
    content.rewardLength = settings.rewardedLength;
    content.onClick = [self] { self->Raise(&FullScreenAd::OnAdClicked); };
    if (onReward) content.onReward = [self, onReward] { MobileAds::Deliver([self, onReward] { onReward(Reward{}); }); };
    content.onClose = [self] { self->Raise(&FullScreenAd::OnAdFullScreenContentClosed); };
    FullScreenAdView* view = FullScreenAdView::Open(std::move(content));
    if (!view) return Fail(AdError::InternalError, "The test ad's screen could not be built.");
    opened = true;
    Debug::Log(std::string("Stand-in ads SDK: showing the ") + AdFormatName(format) + " test ad.");
    Showing() = view;
    Raise(&FullScreenAd::OnAdFullScreenContentOpened);
    Raise(&FullScreenAd::OnAdImpressionRecorded);
    Raise(&FullScreenAd::OnAdPaid, AdValue{PaidMicros(format), "USD", AdValue::Precision::Estimated});
}

} // namespace Platform
