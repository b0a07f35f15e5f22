#pragma once
// The adapter between the ads manager and the AdMob network, reached through the mobile
// ads SDK and its consent SDK (the stand-ins of standins/ads).
//
// Gathers consent (AdMobConsent), starts the SDK once (AdMobStartState: shared by every
// instance and forgotten after a failed start, so the next request tries again), then loads one
// ad of each format it has a unit id for, in the order of HandleInitCompleteAction. Each format
// holds its one ad in an AdMobFormat; the full-screen formats share one load cycle
// (LoadFullScreen) and differ only in what they do with their ads' events. Shows on request,
// hides the banner while an app-open ad covers the screen, and turns each ad event into a log
// line through SLogger and, for the full-screen ads' opening, closing, failing and reward and
// the banner's loading, an event on the SDK bus. Owns the app-open format, shown when its
// policy says (AppOpenPolicy: on arrival and on each return to the foreground, while the run's
// allowance lasts, never over another full-screen ad, never once older than OPENAD_TIMEOUT).
//
// Reloads: an interstitial after it closes or fails to show; a rewarded video after its
// reward or a failed show (not after a close without reward); an app-open ad after it
// closes. Failed loads are not retried here.
//
// Threads: every handler's body runs on the main thread. The SDK is told to raise its
// events there; a callback that arrives on another thread (the consent SDK's answers)
// is moved there first; bus broadcasts and new loads wait for the next frame through
// the stand-ins' main-thread executor.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/Routine.h"
#include "sdk/core/config/AdsAdmobModel.h"
#include "sdk/services/AdMobFormat.h"
#include "sdk/services/AppOpenPolicy.h"
#include "sdk/services/IAds.h"
#include "standins/ads/AdRequest.h"
#include "standins/ads/InitializationStatus.h"

namespace Platform {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
} // namespace Platform

namespace InHouseSDK {

class SAdsManager;

class AdsAdMob : public IAds {
public:
    using SteadyClock = std::chrono::steady_clock;
    static constexpr std::chrono::hours OPENAD_TIMEOUT = AppOpenPolicy::TIMEOUT;

    // Sample unit ids and the developer's test device: build constants of test mode.
    static constexpr const char* SAMPLE_APP_ID = "ca-app-pub-0000000000000000~0000000000";
    static constexpr const char* SAMPLE_BANNER_ID = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* SAMPLE_INTERSTITIAL_ID = "ca-app-pub-0000000000000000/1000000002";
    static constexpr const char* SAMPLE_REWARDED_ID = "ca-app-pub-0000000000000000/1000000003";
    static constexpr const char* SAMPLE_OPEN_ID = "ca-app-pub-0000000000000000/1000000004";
    static constexpr const char* TEST_DEVICE_ID = "3F8A2C6E9B1D4F7A0C5E8B2D6F9A1C4E";

    // Test mode: sample unit ids and test devices. A build setting of the adapter object.
    bool isTest = false;
    // The clock of the app-open expiry; tests move it.
    std::function<SteadyClock::time_point()> SteadyNow = [] { return SteadyClock::now(); };

    // --- IAds ---
    void Init() override;
    void RequestAds() override;
    void RequestAdsBanner() override;
    void RequestAdsIntersitial() override;
    void RequestAdsRewardVideo() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    bool IsLoadedBanner() override;
    bool IsLoadedInterstitial() override;
    bool IsLoadedRewardVideo() override;
    std::string GetAdsName() override { return "admob"; }

    // --- start and consent ---
    void InitializeAds();
    void InitializeConsent();
    // Updates the consent information and shows the form when required; `onComplete`
    // receives the error's message, or none. Runs it on the main thread.
    void GatherConsent(std::function<void(const std::optional<std::string>&)> onComplete);
    void HandleInitCompleteAction(const Platform::InitializationStatus& initstatus);
    // The consent SDK's answer to whether ads may be requested now.
    bool canRequestAds() const;

    // --- app-open ---
    void RequestAdsOpen();
    void ShowOpenAds();
    void OnAppStateChanged(bool inBackground);

    Platform::AdRequest CreateAdRequest() const { return {}; }
    Platform::RoutineHandle DelayToHandle(float dt, std::function<void()> onComplete);

    // --- state, for the manager's console and tests ---
    const AdsAdmobModel* Data() const { return data; }
    bool ShowedOpen() const { return openAd.onScreen; }
    bool HasOpenAd() const { return static_cast<bool>(openAd); }
    // The shared start state: none, false (starting) or true (started).
    static std::optional<bool> InitializedState();
    // Forgets the shared start state (a fresh app in tests).
    static void ResetInitializedState();

    std::string TypeName() const override { return "AdsAdMob"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // What the adapter does with the events of an ad it holds (defined with LoadFullScreen).
    struct AdHandlers;
    using FormatSwitch = bool (SAdsManager::*)() const;

    SAdsManager* Manager() const;
    // A load of the format whose manager switch is `formatOff` may start: the configuration is
    // read, the manager is there, and it turns off neither ads nor this format.
    bool Allows(FormatSwitch formatOff) const;
    // The manager turns the format off (all a show asks).
    bool TurnedOff(FormatSwitch formatOff) const;
    // One full-screen format's load: destroys the ad it holds, loads one from `unitId`, logs the
    // answer under `name` (none: not logged), keeps the ad in `format`, follows its events with
    // `handlers`, then runs `arrived`, when given, with the adapter.
    template <class Ad>
    void LoadFullScreen(AdMobFormat<Ad> AdsAdMob::*format, const std::string& unitId, const char* name,
                        AdHandlers handlers, std::function<void(AdsAdMob&)> arrived = {});
    // Subscribes `handlers`' non-empty handlers to the events of `ad`.
    template <class Ad>
    void Follow(Ad& ad, const AdHandlers& handlers);
    // Wraps a handler so that its body runs on the main thread with this adapter, and
    // not at all once the adapter is gone.
    template <class... Args>
    std::function<void(Args...)> OnMain(std::type_identity_t<std::function<void(AdsAdMob&, Args...)>> body);
    // Runs `step` with this adapter at the next frame (the stand-ins' main-thread executor).
    void NextFrame(std::function<void(AdsAdMob&)> step);
    // Hides the banner while an app-open ad is on screen.
    void KeepBannerUnderOpenAd();
    // Shows the banner again after an app-open ad, when the switches allow.
    void BringBannerBack();
    bool FullScreenAdUp() const { return interstitialAd.onScreen || rewardedAd.onScreen; }

    AdsAdmobModel* data = nullptr;
    AdMobFormat<Platform::BannerView> bannerAd;
    AdMobFormat<Platform::InterstitialAd> interstitialAd;
    AdMobFormat<Platform::AppOpenAd> openAd;
    AdMobFormat<Platform::RewardedAd> rewardedAd;
    AppOpenPolicy openPolicy;
    bool loadedBanner = false;
    int focusSubscription = 0;
};

} // namespace InHouseSDK
