#pragma once
// The adapter between the ads manager and the AdMob network, reached through the mobile
// ads SDK and its consent SDK (the stand-ins of standins/ads).
//
// Gathers consent, starts the SDK once (the start state is shared by every instance and
// forgotten after a failed start, so the next request tries again), then loads one ad
// of each format it has a unit id for, in the order of HandleInitCompleteAction. Shows
// on request, hides the banner while an app-open ad covers the screen, and turns each
// ad event into a log line through SLogger and, for the full-screen ads' opening,
// closing, failing and reward and the banner's loading, an event on the SDK bus.
// Owns the app-open format: an app-open ad is shown 0.2 s after it arrives and again
// whenever the app comes back to the foreground, while the run's allowance lasts, but
// never while another full-screen ad is up and never once older than OPENAD_TIMEOUT
// (a steady clock: changing the device's time does not age or renew it).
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
    static constexpr std::chrono::hours OPENAD_TIMEOUT{4};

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
    bool ShowedOpen() const { return showedOpen; }
    bool HasOpenAd() const { return openAd != nullptr; }
    // The shared start state: none, false (starting) or true (started).
    static std::optional<bool> InitializedState();
    // Forgets the shared start state (a fresh app in tests).
    static void ResetInitializedState();

    std::string TypeName() const override { return "AdsAdMob"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SAdsManager* Manager() const;
    // Wraps a handler so that its body runs on the main thread with this adapter, and
    // not at all once the adapter is gone.
    template <class... Args>
    std::function<void(Args...)> OnMain(std::type_identity_t<std::function<void(AdsAdMob&, Args...)>> body);
    // Runs `step` with this adapter at the next frame (the stand-ins' main-thread executor).
    void NextFrame(std::function<void(AdsAdMob&)> step);
    static void Broadcast(int type);
    bool FullScreenAdUp() const { return showingInterstitial || showingRewarded; }

    AdsAdmobModel* data = nullptr;
    std::shared_ptr<Platform::BannerView> bannerAd;
    std::shared_ptr<Platform::InterstitialAd> interstitialAd;
    std::shared_ptr<Platform::AppOpenAd> openAd;
    std::shared_ptr<Platform::RewardedAd> rewardedAd;
    SteadyClock::time_point openAdExpireTime{};
    bool loadedBanner = false;
    bool showedOpen = false;
    // An interstitial or rewarded video of this adapter is on screen (from show to close or failure).
    bool showingInterstitial = false;
    bool showingRewarded = false;
    int focusSubscription = 0;
};

} // namespace InHouseSDK
