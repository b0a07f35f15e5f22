#pragma once
// The one place through which the game and the SDK ask for advertising.
//
// Reads the ads block of the configuration once (OnInited, run by the SDK manager's
// start step) into on/off switches, creates the AdMob adapter when its block is on, and
// offers a banner, interstitials, rewarded videos and app-open ads (the last owned by
// the adapter). Full-screen requests pick an adapter by the configured order of network
// names: the first one loaded wins, and every unloaded one ahead of it is asked to load.
// Interstitials pass a random frequency gate (when asked for with isFrequency) and are
// refused during the pause that follows every shown interstitial or rewarded video.
// Every shown ad is reported on the SDK bus as ANALYTIS_RECORD "ads_ba_", "ads_in_" or
// "ads_rw_" + the network name.
//
// The pause: a show queues a step on the SDK manager's main-thread queue; when it runs
// (next drain) it starts the pause unless one is on, and a delayed task of
// TIME_WAIT_INTER seconds of game time. Each shown ad has its own task, but a task ends
// only the pause that was on when it started: a second ad during a pause neither
// lengthens it nor, later, cuts short a pause begun after it.
//
// Without an ads configuration every operation returns at once. Main thread. The
// public operations keep their names: the developer console calls them by these.
#include <string>
#include <vector>

#include "framework/SSingleton.h"
#include "platform/core/Routine.h"
#include "sdk/core/config/AdsModel.h"

namespace InHouseSDK {

class IAds;
class AdsAdMob;

class SAdsManager : public SSingleton<SAdsManager> {
public:
    static constexpr float TIME_WAIT_INTER = 30;

    // The code passed to the last ShowRewardVideo that showed an ad.
    std::string RewardCode;

    // --- switches (read-only, but for the two the game may set) ---
    AdsModel* Data() const { return data; }
    AdsAdMob* AdmobAds() const { return admobAds; }
    bool WaitInterstitialAds() const { return waitInterstitialAds; }
    bool DisableAds() const { return disableAds; }
    bool DisableBanner() const { return disableBanner; }
    bool DisableIntersitial() const { return disableIntersitial; }
    bool DisableRewareded() const { return disableRewareded; }
    bool DisableOpen() const { return disableOpen; }
    bool AutoShowBanner() const { return autoShowBanner; }
    void SetAutoShowBanner(bool value) { autoShowBanner = value; }
    int OpenAdsTime() const { return openAdsTime; }
    void SetOpenAdsTime(int value) { openAdsTime = value; }

    // --- formats ---
    // `force` skips the manager's own switches (the adapter still applies its checks).
    void ShowBanner(bool force);
    void HideBanner();
    void ShowInterstitial(bool isFrequency);
    void ShowInterstitialByAds(const std::string& adsName);
    void ShowRewardVideo(const std::string& code);

    // --- adapter choice ---
    IAds* GetAdsByName(const std::string& name);
    IAds* GetAdsByArray(const std::vector<std::string>& arr);
    IAds* GetAdsBanner(const std::vector<std::string>& arr);
    IAds* GetAdsInterstitial(const std::vector<std::string>& arr);
    IAds* GetAdsRewardVideo(const std::vector<std::string>& arr);

    // --- readiness ---
    bool IsReadyBanner();
    bool IsReadyIntersitital();
    bool IsReadyRewarded();
    // Reports interstitial readiness, as it always has; app-open readiness is the adapter's.
    bool IsReadyOpen();

    // Counts one shown app-open ad; app-open ads go off once OpenTime are used up.
    void UpdateProgressAdsOpen();

    // Waits dt seconds of game time on the main thread, then runs onComplete (when given).
    Platform::RoutineHandle DelayToHandle(float dt, std::function<void()> onComplete);

protected:
    void OnInited() override;
    void Start() override;

private:
    void OnRequestAds();
    void Record(const char* prefix, IAds& ads);
    // Queues the start of a pause for the next drain of the main-thread queue.
    void StartPause();

    AdsModel* data = nullptr;
    AdsAdMob* admobAds = nullptr;
    IAds* myBanner = nullptr;
    IAds* myInterstitial = nullptr;
    IAds* myRewarded = nullptr;
    bool autoShowBanner = true;
    bool disableAds = true;
    bool disableBanner = true;
    bool disableIntersitial = true;
    bool disableRewareded = true;
    bool disableOpen = true;
    bool waitInterstitialAds = false;
    int openAdsTime = 0;
    // Which pause is on; a pause task ends the pause only when it is still the same one.
    unsigned pauseSerial = 0;
};

} // namespace InHouseSDK
