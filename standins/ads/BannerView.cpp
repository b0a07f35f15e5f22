#include "standins/ads/BannerView.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "standins/ads/BannerAdView.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/SdkWorker.h"

namespace Platform {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(std::move(unitId), size, position);
}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, int positionCode) {
    if (positionCode < 0 || positionCode > 6) {
        Debug::LogWarning("Stand-in ads SDK: banner position code " + std::to_string(positionCode) +
                          " is not 0..6; the banner goes to the top.");
        positionCode = 0;
    }
    return Create(std::move(unitId), size, static_cast<AdPosition>(positionCode));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId(std::move(unitId)), size(size), position(position) {}

BannerView::~BannerView() {
    // The last owner may be a task on the SDK's thread; the view is the main thread's.
    if (!MainThread::IsCurrent()) return;
    if (BannerAdView* shown = view.Get()) GameObject::Destroy(&shown->gameObject());
}

template <class... Args>
void BannerView::Raise(AdEvent<Args...> BannerView::*event, Args... args) {
    std::shared_ptr<BannerView> self = shared_from_this();
    MobileAds::Deliver([self, event, args...] {
        if (!self->destroyed) (self.get()->*event).Invoke(args...);
    });
}

void BannerView::LoadAd(const AdRequest& request) {
    (void)request;
    std::weak_ptr<BannerView> weak = weak_from_this();
    MobileAds::Worker().Post(MobileAds::Settings().banner.latency, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed) return;
        if (auto error = MobileAds::LoadFailure(AdFormat::Banner, self->unitId)) {
            self->Raise(&BannerView::OnBannerAdLoadFailed, *error);
            return;
        }
        // Content goes on screen on the main thread; the events follow from there.
        MainThreadDispatcher::Post([self] {
            if (self->destroyed) return;
            if (!self->ShowLoaded()) {
                self->Raise(&BannerView::OnBannerAdLoadFailed,
                            AdError{AdError::InternalError, "The test banner's screen could not be built."});
                return;
            }
            self->Raise(&BannerView::OnBannerAdLoaded);
            if (!self->hidden) self->Raise(&BannerView::OnAdImpressionRecorded);
            self->Raise(&BannerView::OnAdPaid, AdValue{120, "USD", AdValue::Precision::Estimated});
        });
    });
}

bool BannerView::ShowLoaded() {
    if (BannerAdView* old = view.Get()) GameObject::DestroyImmediate(&old->gameObject());
    std::weak_ptr<BannerView> weak = weak_from_this();
    BannerAdView* made = BannerAdView::Open(unitId, size, position, MobileAds::IsTestDevice(), [weak] {
        auto self = weak.lock();
        if (!self) return;
        Debug::Log("Stand-in ads SDK: test banner clicked.");
        self->Raise(&BannerView::OnAdClicked);
    });
    if (!made) return false;
    made->gameObject().SetActive(!hidden);
    view = made;
    return true;
}

void BannerView::Show() {
    hidden = false;
    if (BannerAdView* shown = view.Get()) shown->gameObject().SetActive(true);
}

void BannerView::Hide() {
    hidden = true;
    if (BannerAdView* shown = view.Get()) shown->gameObject().SetActive(false);
}

void BannerView::Destroy() {
    destroyed = true;
    if (BannerAdView* shown = view.Get()) GameObject::Destroy(&shown->gameObject());
    view = nullptr;
}

bool BannerView::IsShowing() const {
    const BannerAdView* shown = view.Get();
    return !destroyed && shown && shown->gameObject().ActiveInHierarchy();
}

} // namespace Platform
