#include "sdk/services/AdsAdMob.h"

#include <mutex>
#include <sstream>

#include "framework/SLogger.h"
#include "platform/core/AppFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/UnicodeText.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SAdsManager.h"
#include "standins/ads/AdSize.h"
#include "standins/ads/AppOpenAd.h"
#include "standins/ads/BannerView.h"
#include "standins/ads/ConsentForm.h"
#include "standins/ads/ConsentInformation.h"
#include "standins/ads/InterstitialAd.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/RewardedAd.h"

namespace InHouseSDK {

namespace {

using Platform::AdError;
using Platform::AdValue;
using Platform::MainThread;
using Platform::MainThreadDispatcher;

// The start state of the ads SDK, shared by every adapter: none, false (starting), true (started).
std::mutex startMutex;
std::optional<bool> startState;

void Log(const std::string& message) { SLogger::Log(message); }
void Warn(const std::string& message) {
    SLogger::Log(SLogger::Channel::InHouseSDK, SLogger::Priority::Warning, message);
}

void Trim(std::string& id) { id = Platform::UnicodeText::Trim(id); }

} // namespace

// ---------------------------------------------------------------- plumbing

template <class... Args>
std::function<void(Args...)> AdsAdMob::OnMain(std::type_identity_t<std::function<void(AdsAdMob&, Args...)>> body) {
    Platform::ObjectRef<AdsAdMob> self(this);
    return [self, body](Args... args) {
        auto run = [self, body, args...] {
            if (AdsAdMob* adapter = self.Get()) body(*adapter, args...);
        };
        if (MainThread::IsCurrent())
            run();
        else
            MainThreadDispatcher::Post(run);
    };
}

void AdsAdMob::NextFrame(std::function<void(AdsAdMob&)> step) {
    Platform::ObjectRef<AdsAdMob> self(this);
    MainThreadDispatcher::Post([self, step] {
        if (AdsAdMob* adapter = self.Get()) step(*adapter);
    });
}

void AdsAdMob::Broadcast(int type) {
    if (SListenerManager* bus = SListenerManager::TryInstance()) bus->Broadcast(static_cast<SListenType>(type));
}

SAdsManager* AdsAdMob::Manager() const {
    if (auto* manager = gameObject().GetComponent<SAdsManager>()) return manager;
    return SAdsManager::TryInstance();
}

Platform::RoutineHandle AdsAdMob::DelayToHandle(float dt, std::function<void()> onComplete) {
    return Invoke(dt, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

std::optional<bool> AdsAdMob::InitializedState() {
    std::lock_guard<std::mutex> lock(startMutex);
    return startState;
}

void AdsAdMob::ResetInitializedState() {
    std::lock_guard<std::mutex> lock(startMutex);
    startState.reset();
}

// ---------------------------------------------------------------- life cycle

void AdsAdMob::Awake() {
    data = nullptr;
    bannerAd.reset();
    interstitialAd.reset();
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
    showedOpen = false;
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
    Platform::MobileAds::SetiOSAppPauseOnBackground(true);
    Platform::MobileAds::SetRaiseAdEventsOnMainThread(true);
    if (isTest) Platform::MobileAds::SetRequestConfiguration({{"SIMULATOR", TEST_DEVICE_ID}});
    if (canRequestAds()) InitializeAds(); // consent from an earlier run
    InitializeConsent();
}

bool AdsAdMob::canRequestAds() const { return Platform::ConsentInformation::CanRequestAds(); }

void AdsAdMob::InitializeConsent() {
    GatherConsent([this](const std::optional<std::string>& error) {
        if (error) Warn("Consent could not be gathered: " + *error);
        if (canRequestAds()) InitializeAds();
    });
}

void AdsAdMob::GatherConsent(std::function<void(const std::optional<std::string>&)> onComplete) {
    using Error = std::optional<Platform::FormError>;
    auto complete = OnMain<Error>([onComplete](AdsAdMob&, Error error) {
        if (onComplete) onComplete(error ? std::optional<std::string>(error->message) : std::nullopt);
    });
    auto updated = OnMain<Error>([complete](AdsAdMob& self, Error error) {
        if (error || self.canRequestAds()) {
            complete(error);
            return;
        }
        Platform::ConsentForm::LoadAndShowConsentFormIfRequired(
            [complete](const Error& formError) { complete(formError); });
    });
    Platform::ConsentInformation::Update({}, [updated](const Error& error) { updated(error); });
}

void AdsAdMob::InitializeAds() {
    {
        std::lock_guard<std::mutex> lock(startMutex);
        if (startState.has_value()) return; // starting or started: the two paths of RequestAds start it once
        startState = false;
    }
    using Status = std::optional<Platform::InitializationStatus>;
    auto handle = OnMain<Status>([](AdsAdMob& self, Status status) {
        if (status) self.HandleInitCompleteAction(*status);
    });
    Platform::MobileAds::Initialize([handle](const Status& status) {
        {
            // Shared state: set even when this adapter is gone by now.
            std::lock_guard<std::mutex> lock(startMutex);
            if (status)
                startState = true;
            else
                startState.reset(); // a later request tries again
        }
        handle(status);
    });
}

void AdsAdMob::HandleInitCompleteAction(const Platform::InitializationStatus& initstatus) {
    (void)initstatus;
    NextFrame([](AdsAdMob& self) {
        if (!self.data) return;
        if (!Platform::UnicodeText::Trim(self.data->OpenID).empty())
            self.RequestAdsOpen();
        else
            self.openAd.reset();
        if (!Platform::UnicodeText::Trim(self.data->BannerID).empty())
            self.RequestAdsBanner();
        else
            self.bannerAd.reset();
        if (!Platform::UnicodeText::Trim(self.data->InterstitialID).empty())
            self.RequestAdsIntersitial();
        else
            self.interstitialAd.reset();
        if (!Platform::UnicodeText::Trim(self.data->RewardedID).empty())
            self.RequestAdsRewardVideo();
        else
            self.rewardedAd.reset();
    });
}

// ---------------------------------------------------------------- banner

void AdsAdMob::RequestAdsBanner() {
    SAdsManager* manager = Manager();
    if (!data || !manager || manager->DisableAds() || manager->DisableBanner()) return;
    loadedBanner = false;
    if (bannerAd) bannerAd->Destroy();
    bannerAd.reset();
    const int position = manager->Data() ? manager->Data()->BannerPosition : 0;
    bannerAd = Platform::BannerView::Create(
        data->BannerID, Platform::AdSize::CurrentOrientationAnchoredAdaptive(Platform::AdSize::FullWidth), position);

    bannerAd->OnBannerAdLoaded += OnMain<>([](AdsAdMob& self) {
        Log("banner OnBannerAdLoaded event received.");
        self.loadedBanner = true;
        if (self.openAd && self.showedOpen && self.bannerAd) self.bannerAd->Hide();
        self.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_BANNER_LOADED)); });
    });
    bannerAd->OnBannerAdLoadFailed += OnMain<AdError>(
        [](AdsAdMob&, AdError error) { Log("banner OnBannerAdLoadFailed event received. " + error.ToString()); });
    bannerAd->OnAdImpressionRecorded +=
        OnMain<>([](AdsAdMob&) { Log("banner OnAdImpressionRecorded event received."); });
    bannerAd->OnAdClicked += OnMain<>([](AdsAdMob&) { Log("banner OnAdClicked event received."); });
    bannerAd->OnAdFullScreenContentOpened += OnMain<>([](AdsAdMob& self) {
        Log("banner OnAdFullScreenContentOpened event received.");
        if (self.openAd && self.showedOpen && self.bannerAd) self.bannerAd->Hide();
    });
    bannerAd->OnAdFullScreenContentClosed +=
        OnMain<>([](AdsAdMob&) { Log("banner OnAdFullScreenContentClosed event received."); });
    bannerAd->OnAdPaid +=
        OnMain<AdValue>([](AdsAdMob&, AdValue value) { Log("banner OnAdPaid event received." + value.ToString()); });
    bannerAd->LoadAd(CreateAdRequest());
}

void AdsAdMob::ShowBanner() {
    SAdsManager* manager = Manager();
    if (manager && manager->DisableBanner()) return;
    if (bannerAd && !showedOpen) bannerAd->Show();
}

void AdsAdMob::HideBanner() {
    if (bannerAd) bannerAd->Hide();
}

bool AdsAdMob::IsLoadedBanner() { return bannerAd && loadedBanner; }

// ---------------------------------------------------------------- interstitial

void AdsAdMob::RequestAdsIntersitial() {
    SAdsManager* manager = Manager();
    if (!data || !manager || manager->DisableAds() || manager->DisableIntersitial()) return;
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    using Ad = std::shared_ptr<Platform::InterstitialAd>;
    using Error = std::optional<AdError>;
    auto loaded = OnMain<Ad, Error>([](AdsAdMob& self, Ad ad, Error error) {
        if (error) {
            Log("Interstitial ad failed to load with error: " + error->GetMessage());
            return;
        }
        if (!ad) {
            Log("Interstitial ad failed to load.");
            return;
        }
        Log("Interstitial ad loaded.");
        if (self.interstitialAd && self.interstitialAd != ad) self.interstitialAd->Destroy();
        self.interstitialAd = ad;
        ad->OnAdFullScreenContentOpened += self.OnMain<>([](AdsAdMob& me) {
            Log("Interstitial ad opening.");
            me.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_INTERSITITIAL_SHOW)); });
        });
        ad->OnAdFullScreenContentClosed += self.OnMain<>([](AdsAdMob& me) {
            Log("Interstitial ad closed.");
            me.showingInterstitial = false;
            me.NextFrame([](AdsAdMob& later) {
                Broadcast(static_cast<int>(SListenType::ADS_INTERSITITIAL_CLOSE));
                later.RequestAdsIntersitial();
            });
        });
        ad->OnAdImpressionRecorded += self.OnMain<>([](AdsAdMob&) { Log("Interstitial ad recorded an impression."); });
        ad->OnAdClicked += self.OnMain<>([](AdsAdMob&) { Log("Interstitial ad recorded a click."); });
        ad->OnAdFullScreenContentFailed += self.OnMain<AdError>([](AdsAdMob& me, AdError failure) {
            Log("Interstitial ad failed to show with error: " + failure.GetMessage());
            me.showingInterstitial = false;
            me.NextFrame([](AdsAdMob& later) { later.RequestAdsIntersitial(); });
        });
    });
    Platform::InterstitialAd::Load(data->InterstitialID, CreateAdRequest(),
                                   [loaded](Ad ad, Error error) { loaded(ad, error); });
}

void AdsAdMob::ShowInterstitial() {
    SAdsManager* manager = Manager();
    if (!interstitialAd || (manager && manager->DisableIntersitial()) || !interstitialAd->CanShowAd()) return;
    showingInterstitial = true;
    interstitialAd->Show();
}

bool AdsAdMob::IsLoadedInterstitial() { return interstitialAd && interstitialAd->CanShowAd(); }

// ---------------------------------------------------------------- rewarded video

void AdsAdMob::RequestAdsRewardVideo() {
    SAdsManager* manager = Manager();
    if (!data || !manager || manager->DisableAds() || manager->DisableRewareded()) return;
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    using Ad = std::shared_ptr<Platform::RewardedAd>;
    using Error = std::optional<AdError>;
    auto loaded = OnMain<Ad, Error>([](AdsAdMob& self, Ad ad, Error error) {
        if (error) {
            Log("Rewarded ad failed to load with error: " + error->GetMessage());
            return;
        }
        if (!ad) {
            Log("Rewarded ad failed to load.");
            return;
        }
        Log("Rewarded ad loaded.");
        if (self.rewardedAd && self.rewardedAd != ad) self.rewardedAd->Destroy();
        self.rewardedAd = ad;
        ad->OnAdFullScreenContentOpened += self.OnMain<>([](AdsAdMob& me) {
            Log("Rewarded ad opening.");
            me.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_VIDEO_SHOWING)); });
        });
        ad->OnAdFullScreenContentClosed += self.OnMain<>([](AdsAdMob& me) {
            Log("Rewarded ad closed.");
            me.showingRewarded = false;
            me.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_VIDEO_CLOSED)); });
        });
        ad->OnAdImpressionRecorded += self.OnMain<>([](AdsAdMob&) { Log("Rewarded ad recorded an impression."); });
        ad->OnAdClicked += self.OnMain<>([](AdsAdMob&) { Log("Rewarded ad recorded a click."); });
        ad->OnAdFullScreenContentFailed += self.OnMain<AdError>([](AdsAdMob& me, AdError failure) {
            Log("Rewarded ad failed to show with error: " + failure.GetMessage());
            me.showingRewarded = false;
            me.NextFrame([](AdsAdMob& later) {
                Broadcast(static_cast<int>(SListenType::ADS_VIDEO_FAILED));
                later.RequestAdsRewardVideo();
            });
        });
        ad->OnAdPaid += self.OnMain<AdValue>([](AdsAdMob& me, AdValue) {
            me.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_VIDEO_FINISHED)); });
        });
    });
    Platform::RewardedAd::Load(data->RewardedID, CreateAdRequest(),
                               [loaded](Ad ad, Error error) { loaded(ad, error); });
}

void AdsAdMob::ShowRewardVideo() {
    SAdsManager* manager = Manager();
    if (!rewardedAd || (manager && manager->DisableRewareded()) || !rewardedAd->CanShowAd()) return;
    showingRewarded = true;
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

bool AdsAdMob::IsLoadedRewardVideo() { return rewardedAd && rewardedAd->CanShowAd(); }

// ---------------------------------------------------------------- app-open

void AdsAdMob::RequestAdsOpen() {
    SAdsManager* manager = Manager();
    if (!data || !manager || manager->DisableAds() || manager->DisableOpen()) return;
    if (openAd) openAd->Destroy();
    openAd.reset();
    showedOpen = false;
    using Ad = std::shared_ptr<Platform::AppOpenAd>;
    using Error = std::optional<AdError>;
    auto loaded = OnMain<Ad, Error>([](AdsAdMob& self, Ad ad, Error error) {
        if (error || !ad) return; // no log and no retry: the next return to the app tries again
        if (self.openAd && self.openAd != ad) self.openAd->Destroy();
        self.openAd = ad;
        self.openAdExpireTime = self.SteadyNow() + OPENAD_TIMEOUT;
        ad->OnAdPaid += self.OnMain<AdValue>([](AdsAdMob&, AdValue value) {
            Log(SLogger::Format("App open ad paid {0} {1}.", value.valueMicros, value.currencyCode));
        });
        ad->OnAdImpressionRecorded += self.OnMain<>([](AdsAdMob&) { Log("App open ad recorded an impression."); });
        ad->OnAdClicked += self.OnMain<>([](AdsAdMob&) { Log("App open ad was clicked."); });
        ad->OnAdFullScreenContentOpened += self.OnMain<>([](AdsAdMob& me) {
            Log("App open ad full screen content opened.");
            me.HideBanner();
            me.showedOpen = true;
            me.NextFrame([](AdsAdMob&) { Broadcast(static_cast<int>(SListenType::ADS_OPEN_SHOW)); });
        });
        ad->OnAdFullScreenContentClosed += self.OnMain<>([](AdsAdMob& me) {
            Log("App open ad full screen content closed.");
            me.showedOpen = false;
            me.NextFrame([](AdsAdMob& later) {
                later.RequestAdsOpen();
                Broadcast(static_cast<int>(SListenType::ADS_OPEN_CLOSE));
                SAdsManager* manager = later.Manager();
                if (later.data && manager && !manager->DisableAds() && !manager->DisableBanner()) later.ShowBanner();
            });
        });
        ad->OnAdFullScreenContentFailed += self.OnMain<AdError>([](AdsAdMob& me, AdError failure) {
            me.showedOpen = false;
            Log("App open ad failed to open full screen content with error : " + failure.ToString());
            me.NextFrame([](AdsAdMob& later) {
                Broadcast(static_cast<int>(SListenType::ADS_OPEN_FAILED));
                SAdsManager* manager = later.Manager();
                if (later.data && manager && !manager->DisableAds() && !manager->DisableBanner()) later.ShowBanner();
            });
        });
        self.NextFrame([](AdsAdMob& later) {
            Platform::ObjectRef<AdsAdMob> ref(&later);
            later.DelayToHandle(0.2f, [ref] {
                if (AdsAdMob* adapter = ref.Get()) adapter->ShowOpenAds();
            });
        });
    });
    Platform::AppOpenAd::Load(data->OpenID, CreateAdRequest(), [loaded](Ad ad, Error error) { loaded(ad, error); });
}

void AdsAdMob::ShowOpenAds() {
    SAdsManager* manager = Manager();
    if (!data || !manager || manager->DisableAds() || manager->DisableOpen() || showedOpen) return;
    // Not over another full-screen ad: the loaded one waits for the next return to the app.
    if (FullScreenAdUp()) return;
    if (openAd && openAd->CanShowAd() && SteadyNow() < openAdExpireTime) {
        HideBanner();
        manager->UpdateProgressAdsOpen();
        showedOpen = true; // at once, so a return to the app before it opens does not load another
        openAd->Show();
        return;
    }
    RequestAdsOpen();
}

void AdsAdMob::OnAppStateChanged(bool inBackground) {
    if (!inBackground) ShowOpenAds();
}

} // namespace InHouseSDK
