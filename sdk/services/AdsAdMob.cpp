#include "sdk/services/AdsAdMob.h"

#include <sstream>

#include "framework/SLogger.h"
#include "platform/core/AppFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/UnicodeText.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AdMobConsent.h"
#include "sdk/services/AdMobStartState.h"
#include "sdk/services/SAdsManager.h"
#include "standins/ads/AdSize.h"
#include "standins/ads/AppOpenAd.h"
#include "standins/ads/BannerView.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/RewardedAd.h"

// Sections: plumbing; following an ad and a full-screen load; life cycle; start and consent;
// banner; interstitial; rewarded video; app-open.

namespace InHouseSDK {

namespace {

using Platform::AdError;
using Platform::AdValue;
using Platform::MainThread;
using Platform::MainThreadDispatcher;

void Log(const std::string& message) { SLogger::Log(message); }
void Warn(const std::string& message) {
    SLogger::Log(SLogger::Channel::InHouseSDK, SLogger::Priority::Warning, message);
}

void Trim(std::string& id) { id = Platform::UnicodeText::Trim(id); }

void Broadcast(SListenType type) {
    if (SListenerManager* bus = SListenerManager::TryInstance()) bus->Broadcast(type);
}

// A handler that logs `line` and does nothing else.
std::function<void(AdsAdMob&)> Logs(std::string line) {
    return [line = std::move(line)](AdsAdMob&) { Log(line); };
}

// A step that broadcasts `type` on the SDK bus.
std::function<void(AdsAdMob&)> Broadcasts(SListenType type) {
    return [type](AdsAdMob&) { Broadcast(type); };
}

} // namespace

// ---------------------------------------------------------------- plumbing

template <class... Args>
std::function<void(Args...)> AdsAdMob::OnMain(std::type_identity_t<std::function<void(AdsAdMob&, Args...)>> body) {
    // The body's type is not deduced, so callers name the argument types, as in OnMain<AdError>,
    // and can pass a plain lambda. The reference is resolved only when the body runs; if the
    // adapter is gone by then, the event is dropped.
    Platform::ObjectRef<AdsAdMob> self(this);
    return [self, body](Args... args) {
        // The arguments are copied into run, because a posted call happens after the library's
        // callback has returned.
        auto run = [self, body, args...] {
            if (AdsAdMob* adapter = self.Get()) body(*adapter, args...);
        };
        // On the main thread the body runs at once, so flags such as loadedBanner are already set
        // when the library's event returns.
        if (MainThread::IsCurrent())
            run();
        else
            MainThreadDispatcher::Post(run);
    };
}

void AdsAdMob::NextFrame(std::function<void(AdsAdMob&)> step) {
    // Posts even from the main thread, unlike OnMain, to get out of the ad library's callback
    // first. A reload destroys the held ad, which can be the very object whose event is being
    // delivered.
    Platform::ObjectRef<AdsAdMob> self(this);
    MainThreadDispatcher::Post([self, step] {
        if (AdsAdMob* adapter = self.Get()) step(*adapter);
    });
}

SAdsManager* AdsAdMob::Manager() const {
    // A manager on the same object wins over the shared instance. The result can be null: the
    // requests and ShowOpenAds then refuse, while ShowBanner, ShowInterstitial and ShowRewardVideo
    // go ahead, because they ask only a manager that exists.
    if (auto* manager = gameObject().GetComponent<SAdsManager>()) return manager;
    return SAdsManager::TryInstance();
}

bool AdsAdMob::Allows(FormatSwitch formatOff) const {
    const SAdsManager* manager = Manager();
    return data && manager && !manager->DisableAds() && !(manager->*formatOff)();
}

bool AdsAdMob::TurnedOff(FormatSwitch formatOff) const {
    const SAdsManager* manager = Manager();
    return manager && (manager->*formatOff)();
}

Platform::RoutineHandle AdsAdMob::DelayToHandle(float dt, std::function<void()> onComplete) {
    // An empty onComplete is allowed; the delay then ends without effect.
    return Invoke(dt, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

std::optional<bool> AdsAdMob::InitializedState() { return AdMobStartState::Get(); }

void AdsAdMob::ResetInitializedState() { AdMobStartState::Reset(); }

// ---------------------------------------------------------------- following an ad; a full-screen load

// Each handler runs on the main thread with the adapter, and not at all once the adapter is
// gone; an empty one leaves its event unfollowed. A banner has no failed show.
struct AdsAdMob::AdHandlers {
    std::function<void(AdsAdMob&)> opened;
    std::function<void(AdsAdMob&)> closed;
    std::function<void(AdsAdMob&)> impression;
    std::function<void(AdsAdMob&)> clicked;
    std::function<void(AdsAdMob&, AdError)> failed;
    std::function<void(AdsAdMob&, AdValue)> paid;
};

template <class Ad>
void AdsAdMob::Follow(Ad& ad, const AdHandlers& handlers) {
    if (handlers.opened) ad.OnAdFullScreenContentOpened += OnMain<>(handlers.opened);
    if (handlers.closed) ad.OnAdFullScreenContentClosed += OnMain<>(handlers.closed);
    if (handlers.impression) ad.OnAdImpressionRecorded += OnMain<>(handlers.impression);
    if (handlers.clicked) ad.OnAdClicked += OnMain<>(handlers.clicked);
    if constexpr (requires { ad.OnAdFullScreenContentFailed; }) {
        if (handlers.failed) ad.OnAdFullScreenContentFailed += OnMain<AdError>(handlers.failed);
    }
    if (handlers.paid) ad.OnAdPaid += OnMain<AdValue>(handlers.paid);
}

template <class Ad>
void AdsAdMob::LoadFullScreen(AdMobFormat<Ad> AdsAdMob::*format, const std::string& unitId, const char* name,
                              AdHandlers handlers, std::function<void(AdsAdMob&)> arrived) {
    (this->*format).Destroy();
    using AdPtr = std::shared_ptr<Ad>;
    using Error = std::optional<AdError>;
    auto loaded = OnMain<AdPtr, Error>([format, name, handlers, arrived](AdsAdMob& self, AdPtr ad, Error error) {
        if (error || !ad) {
            if (!name) return;
            const std::string what = name;
            Log(error ? what + " ad failed to load with error: " + error->GetMessage() : what + " ad failed to load.");
            return;
        }
        if (name) Log(std::string(name) + " ad loaded.");
        (self.*format).Keep(ad);
        self.Follow(*ad, handlers);
        if (arrived) arrived(self);
    });
    Ad::Load(unitId, CreateAdRequest(), [loaded](AdPtr ad, Error error) { loaded(ad, error); });
}

// ---------------------------------------------------------------- life cycle

void AdsAdMob::Awake() {
    data = nullptr;
    bannerAd.Forget();
    interstitialAd.Forget();
    Platform::ObjectRef<AdsAdMob> self(this);
    focusSubscription = Platform::AppFocus::Subscribe([self](bool inBackground) {
        if (AdsAdMob* adapter = self.Get()) adapter->OnAppStateChanged(inBackground);
    });
}

void AdsAdMob::OnDestroy() {
    Platform::AppFocus::Unsubscribe(focusSubscription);
    if (bannerAd) bannerAd->Destroy();
}

void AdsAdMob::Init() {
    SManager* sdk = SManager::TryInstance();
    SDataModel* config = sdk ? sdk->Data() : nullptr;
    if (!config) return;
    data = &config->AdsModel.Admob;
    // Trimmed in the configuration itself, so every later reader sees the clean ids. The
    // rewarded id is trimmed as well: left as written, " id " passed the emptiness test
    // after trimming and then loaded the untrimmed id, which the network refuses.
    Trim(data->BannerID);
    Trim(data->InterstitialID);
    Trim(data->AppID);
    Trim(data->OpenID);
    Trim(data->RewardedID);
    loadedBanner = false;
    openAd.onScreen = false;
    if (isTest) {
        data->BannerID = SAMPLE_BANNER_ID;
        data->InterstitialID = SAMPLE_INTERSTITIAL_ID;
        data->RewardedID = SAMPLE_REWARDED_ID;
        data->AppID = SAMPLE_APP_ID;
        data->OpenID = SAMPLE_OPEN_ID;
    }
}

// ---------------------------------------------------------------- start and consent

void AdsAdMob::RequestAds() {
    // These settings come first because InitializeAds can follow within this same call.
    Platform::MobileAds::SetiOSAppPauseOnBackground(true);
    Platform::MobileAds::SetRaiseAdEventsOnMainThread(true);
    if (isTest) Platform::MobileAds::SetRequestConfiguration({{"SIMULATOR", TEST_DEVICE_ID}});
    // A player who has already consented gets ads without waiting for the consent update below.
    if (canRequestAds()) InitializeAds(); // consent from an earlier run
    InitializeConsent();
}

bool AdsAdMob::canRequestAds() const { return AdMobConsent::CanRequestAds(); }

void AdsAdMob::InitializeConsent() {
    // Capturing this is possible because GatherConsent calls back through OnMain, which skips the
    // call once the adapter is gone.
    GatherConsent([this](const std::optional<std::string>& error) {
        // An error is only logged. Consent stored from an earlier run can still permit ads, so the
        // check below decides, not the error.
        if (error) Warn("Consent could not be gathered: " + *error);
        if (canRequestAds()) InitializeAds();
    });
}

void AdsAdMob::GatherConsent(std::function<void(const std::optional<std::string>&)> onComplete) {
    AdMobConsent::Gather(OnMain<std::function<void()>>([](AdsAdMob&, std::function<void()> step) { step(); }),
                         std::move(onComplete));
}

void AdsAdMob::InitializeAds() {
    if (!AdMobStartState::Begin()) return; // starting or started: the two paths of RequestAds start it once
    using Status = std::optional<Platform::InitializationStatus>;
    auto handle = OnMain<Status>([](AdsAdMob& self, Status status) {
        if (status) self.HandleInitCompleteAction(*status);
    });
    Platform::MobileAds::Initialize([handle](const Status& status) {
        AdMobStartState::Finish(status.has_value()); // shared: set even when this adapter is gone by now
        handle(status);
    });
}

void AdsAdMob::HandleInitCompleteAction(const Platform::InitializationStatus& initstatus) {
    (void)initstatus;
    NextFrame([](AdsAdMob& self) {
        if (!self.data) return;
        auto loadOrForget = [&self](const std::string& unitId, void (AdsAdMob::*request)(), auto& format) {
            if (!Platform::UnicodeText::Trim(unitId).empty())
                (self.*request)();
            else
                format.Forget();
        };
        loadOrForget(self.data->OpenID, &AdsAdMob::RequestAdsOpen, self.openAd);
        loadOrForget(self.data->BannerID, &AdsAdMob::RequestAdsBanner, self.bannerAd);
        loadOrForget(self.data->InterstitialID, &AdsAdMob::RequestAdsIntersitial, self.interstitialAd);
        loadOrForget(self.data->RewardedID, &AdsAdMob::RequestAdsRewardVideo, self.rewardedAd);
    });
}

// ---------------------------------------------------------------- banner

void AdsAdMob::RequestAdsBanner() {
    if (!Allows(&SAdsManager::DisableBanner)) return;
    loadedBanner = false;
    bannerAd.Destroy();
    const SAdsManager* manager = Manager();
    const int position = manager->Data() ? manager->Data()->BannerPosition : 0;
    bannerAd.Keep(Platform::BannerView::Create(
        data->BannerID, Platform::AdSize::CurrentOrientationAnchoredAdaptive(Platform::AdSize::FullWidth), position));

    bannerAd->OnBannerAdLoaded += OnMain<>([](AdsAdMob& self) {
        Log("banner OnBannerAdLoaded event received.");
        self.loadedBanner = true;
        self.KeepBannerUnderOpenAd();
        self.NextFrame(Broadcasts(SListenType::ADS_BANNER_LOADED));
    });
    bannerAd->OnBannerAdLoadFailed += OnMain<AdError>(
        [](AdsAdMob&, AdError error) { Log("banner OnBannerAdLoadFailed event received. " + error.ToString()); });
    AdHandlers on;
    on.opened = [](AdsAdMob& self) {
        Log("banner OnAdFullScreenContentOpened event received.");
        self.KeepBannerUnderOpenAd();
    };
    on.closed = Logs("banner OnAdFullScreenContentClosed event received.");
    on.impression = Logs("banner OnAdImpressionRecorded event received.");
    on.clicked = Logs("banner OnAdClicked event received.");
    on.paid = [](AdsAdMob&, AdValue value) { Log("banner OnAdPaid event received." + value.ToString()); };
    Follow(*bannerAd, on);
    bannerAd->LoadAd(CreateAdRequest());
}

void AdsAdMob::ShowBanner() {
    if (TurnedOff(&SAdsManager::DisableBanner)) return;
    if (bannerAd && !openAd.onScreen) bannerAd->Show();
}

void AdsAdMob::HideBanner() {
    // Only hidden, not destroyed: loadedBanner stays true and ShowBanner can bring the same banner
    // back.
    if (bannerAd) bannerAd->Hide();
}

bool AdsAdMob::IsLoadedBanner() { return bannerAd && loadedBanner; }

void AdsAdMob::KeepBannerUnderOpenAd() {
    if (openAd && openAd.onScreen && bannerAd) bannerAd->Hide();
}

void AdsAdMob::BringBannerBack() {
    if (Allows(&SAdsManager::DisableBanner)) ShowBanner();
}

// ---------------------------------------------------------------- interstitial

void AdsAdMob::RequestAdsIntersitial() {
    if (!Allows(&SAdsManager::DisableIntersitial)) return;
    AdHandlers on;
    on.opened = [](AdsAdMob& self) {
        Log("Interstitial ad opening.");
        self.NextFrame(Broadcasts(SListenType::ADS_INTERSITITIAL_SHOW));
    };
    on.closed = [](AdsAdMob& self) {
        Log("Interstitial ad closed.");
        self.interstitialAd.onScreen = false;
        self.NextFrame([](AdsAdMob& later) {
            Broadcast(SListenType::ADS_INTERSITITIAL_CLOSE);
            later.RequestAdsIntersitial();
        });
    };
    on.impression = Logs("Interstitial ad recorded an impression.");
    on.clicked = Logs("Interstitial ad recorded a click.");
    on.failed = [](AdsAdMob& self, AdError failure) {
        Log("Interstitial ad failed to show with error: " + failure.GetMessage());
        self.interstitialAd.onScreen = false;
        self.NextFrame([](AdsAdMob& later) { later.RequestAdsIntersitial(); });
    };
    LoadFullScreen(&AdsAdMob::interstitialAd, data->InterstitialID, "Interstitial", std::move(on));
}

void AdsAdMob::ShowInterstitial() {
    if (TurnedOff(&SAdsManager::DisableIntersitial) || !interstitialAd.CanShow()) return;
    interstitialAd.onScreen = true;
    interstitialAd->Show();
}

bool AdsAdMob::IsLoadedInterstitial() { return interstitialAd.CanShow(); }

// ---------------------------------------------------------------- rewarded video

void AdsAdMob::RequestAdsRewardVideo() {
    if (!Allows(&SAdsManager::DisableRewareded)) return;
    AdHandlers on;
    on.opened = [](AdsAdMob& self) {
        Log("Rewarded ad opening.");
        self.NextFrame(Broadcasts(SListenType::ADS_VIDEO_SHOWING));
    };
    on.closed = [](AdsAdMob& self) {
        Log("Rewarded ad closed.");
        self.rewardedAd.onScreen = false;
        self.NextFrame(Broadcasts(SListenType::ADS_VIDEO_CLOSED)); // no reload: the reward's reloads
    };
    on.impression = Logs("Rewarded ad recorded an impression.");
    on.clicked = Logs("Rewarded ad recorded a click.");
    on.failed = [](AdsAdMob& self, AdError failure) {
        Log("Rewarded ad failed to show with error: " + failure.GetMessage());
        self.rewardedAd.onScreen = false;
        self.NextFrame([](AdsAdMob& later) {
            Broadcast(SListenType::ADS_VIDEO_FAILED);
            later.RequestAdsRewardVideo();
        });
    };
    on.paid = [](AdsAdMob& self, AdValue) { self.NextFrame(Broadcasts(SListenType::ADS_VIDEO_FINISHED)); };
    LoadFullScreen(&AdsAdMob::rewardedAd, data->RewardedID, "Rewarded", std::move(on));
}

void AdsAdMob::ShowRewardVideo() {
    if (TurnedOff(&SAdsManager::DisableRewareded) || !rewardedAd.CanShow()) return;
    rewardedAd.onScreen = true;
    rewardedAd->Show(OnMain<Platform::Reward>([](AdsAdMob& self, Platform::Reward reward) {
        std::ostringstream amount;
        amount << reward.amount;
        Log("Rewarded ad granted a reward: " + amount.str());
        self.NextFrame([](AdsAdMob& later) {
            if (SListenerManager* bus = SListenerManager::TryInstance())
                bus->Broadcast(SListenType::ADS_VIDEO_REWARDED, true);
            later.RequestAdsRewardVideo();
        });
    }));
}

bool AdsAdMob::IsLoadedRewardVideo() { return rewardedAd.CanShow(); }

// ---------------------------------------------------------------- app-open

void AdsAdMob::RequestAdsOpen() {
    if (!Allows(&SAdsManager::DisableOpen)) return;
    openAd.onScreen = false;
    AdHandlers on;
    on.opened = [](AdsAdMob& self) {
        Log("App open ad full screen content opened.");
        self.HideBanner();
        self.openAd.onScreen = true;
        self.NextFrame(Broadcasts(SListenType::ADS_OPEN_SHOW));
    };
    on.closed = [](AdsAdMob& self) {
        Log("App open ad full screen content closed.");
        self.openAd.onScreen = false;
        self.NextFrame([](AdsAdMob& later) {
            later.RequestAdsOpen();
            Broadcast(SListenType::ADS_OPEN_CLOSE);
            later.BringBannerBack();
        });
    };
    on.impression = Logs("App open ad recorded an impression.");
    on.clicked = Logs("App open ad was clicked.");
    on.failed = [](AdsAdMob& self, AdError failure) {
        self.openAd.onScreen = false;
        Log("App open ad failed to open full screen content with error : " + failure.ToString());
        self.NextFrame([](AdsAdMob& later) {
            Broadcast(SListenType::ADS_OPEN_FAILED);
            later.BringBannerBack(); // no reload: the next return to the app loads one
        });
    };
    on.paid = [](AdsAdMob&, AdValue value) {
        Log(SLogger::Format("App open ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    };
    // Shown SHOW_DELAY after it arrives, when the policy allows. A failed load is not logged
    // (no name) and not retried: the next return to the app tries again.
    auto arrived = [](AdsAdMob& self) {
        self.openPolicy.Arrived(self.SteadyNow());
        self.NextFrame([](AdsAdMob& later) {
            Platform::ObjectRef<AdsAdMob> ref(&later);
            later.DelayToHandle(AppOpenPolicy::SHOW_DELAY, [ref] {
                if (AdsAdMob* adapter = ref.Get()) adapter->ShowOpenAds();
            });
        });
    };
    LoadFullScreen(&AdsAdMob::openAd, data->OpenID, nullptr, std::move(on), arrived);
}

void AdsAdMob::ShowOpenAds() {
    const AppOpenPolicy::Step step = openPolicy.Next(Allows(&SAdsManager::DisableOpen), openAd.onScreen,
                                                     FullScreenAdUp(), openAd.CanShow(), SteadyNow());
    switch (step) {
    case AppOpenPolicy::Step::Wait: return;
    case AppOpenPolicy::Step::Show:
        HideBanner();
        Manager()->UpdateProgressAdsOpen();
        openAd.onScreen = true; // at once, so a return to the app before it opens does not load another
        openAd->Show();
        return;
    case AppOpenPolicy::Step::Load: RequestAdsOpen(); return;
    }
}

void AdsAdMob::OnAppStateChanged(bool inBackground) {
    // Only the return to the foreground counts. It shows a held ad or, after an earlier failed
    // load, requests a new one.
    if (!inBackground) ShowOpenAds();
}

} // namespace InHouseSDK
