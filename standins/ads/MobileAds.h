#pragma once
// The stand-in mobile ads SDK: its start, its options and request configuration, and
// the plumbing its ad formats share (its worker thread, the delivery of events, the
// checks a load goes through). The formats are BannerView, InterstitialAd, RewardedAd
// and AppOpenAd.
//
// Behaves like a real ads SDK from outside: Initialize answers later, on the SDK's own
// thread; loads answer after their latency; every ad it serves is a test ad drawn over
// the game. Events (load answers, start answers, ad events, rewards) are raised on the
// SDK's thread, or, with RaiseAdEventsOnMainThread on, on the main thread at the next
// frame (through Platform::MainThreadDispatcher). AdsSettings decides what fills and what fails.
//
// Loads before a successful start fail with an internal error; a unit id that is empty
// or has white space around it is an invalid request. Thread-safe, except Reset and the
// show calls of the formats, which belong to the main thread.
#include <functional>
#include <optional>

#include "standins/ads/AdError.h"
#include "standins/ads/AdFormat.h"
#include "standins/ads/AdsSettings.h"
#include "standins/ads/InitializationStatus.h"
#include "standins/ads/RequestConfiguration.h"

namespace Platform {

class SdkWorker;

class MobileAds {
public:
    // Receives the status, or none when the start failed (a later call tries again).
    using InitCallback = std::function<void(const std::optional<InitializationStatus>&)>;

    static void Initialize(InitCallback onComplete);
    static bool IsInitialized();
    // Starts attempted so far, failed or not.
    static int StartAttempts();

    // Pauses the app while a full-screen ad is up: an iOS option with no effect here.
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool IOSAppPauseOnBackground();
    static void SetRaiseAdEventsOnMainThread(bool onMainThread);
    static bool RaiseAdEventsOnMainThread();

    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // "SIMULATOR" is among the test devices: this desktop is one.
    static bool IsTestDevice();

    // The behaviour; read from the environment on first use (AdsSettings::FromEnvironment).
    static AdsSettings Settings();
    static void SetSettings(const AdsSettings& settings);

    // --- shared by the formats ---
    static SdkWorker& Worker();
    // Runs `event` where this SDK raises its events (see above).
    static void Deliver(std::function<void()> event);
    // Why a load of `format` from `unitId` fails now, or none when it fills.
    static std::optional<AdError> LoadFailure(AdFormat format, const std::string& unitId);

    // Forgets the start, the options and the settings, and stops the SDK's thread with
    // the answers it still had queued (shutdown, tests). What it already handed to the
    // main thread stays there. Main thread.
    static void Reset();
};

} // namespace Platform
