#pragma once
// A banner of the stand-in ads SDK: made from a unit id, a size and a position code,
// loaded with a request. Once loaded it appears by itself (BannerAdView), unless the
// app hid it; Show and Hide switch it on and off, Destroy removes it for good. A
// reload replaces what it shows.
//
// Made with Create and handed out as a shared pointer, so answers in flight keep it
// alive; a destroyed banner raises nothing more. Events are raised where MobileAds
// raises them: loaded (then impression and paid), load failed, click (a tap on it).
// Show, Hide and Destroy belong to the main thread; the rest is thread-safe.
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "standins/ads/AdError.h"
#include "standins/ads/AdEvent.h"
#include "standins/ads/AdPosition.h"
#include "standins/ads/AdRequest.h"
#include "standins/ads/AdSize.h"
#include "standins/ads/AdValue.h"

namespace Platform {

class BannerAdView;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    // A position code 0..6; other codes place it at the top, with a warning.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, int positionCode);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdValue> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsDestroyed() const { return destroyed; }
    // On screen now: loaded, not hidden, not destroyed. Main thread.
    bool IsShowing() const;
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }
    const std::string& UnitId() const { return unitId; }

    BannerView(std::string unitId, AdSize size, AdPosition position);

private:
    // Main thread: puts the loaded content on screen, or replaces it; false when its screen
    // cannot be built (its template missing from the assets).
    bool ShowLoaded();
    template <class... Args>
    void Raise(AdEvent<Args...> BannerView::*event, Args... args);

    const std::string unitId;
    const AdSize size;
    const AdPosition position;
    std::atomic<bool> destroyed{false};
    bool hidden = false;          // main thread
    ObjectRef<BannerAdView> view; // main thread
};

} // namespace Platform
