/*
 * Gates, picks, shows and records ads on behalf of callers. OnInited turns the configuration into
 * switches and sets up the adapter, and Start then requests ads and may show a banner. A show call
 * checks the switches, keeps its cached adapter while that is loaded or picks another from the
 * configured order, shows the ad and broadcasts a record. Interstitials and rewarded videos then
 * queue a pause, which blocks later interstitials. The switches start as off, so calls made before
 * OnInited do nothing.
 */
#include "sdk/services/SAdsManager.h"

#include "platform/core/Random.h"
#include "platform/core/UnicodeText.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AdsAdMob.h"
#include "sdk/services/IAds.h"

namespace InHouseSDK {

// ---------------------------------------------------------------- set-up and start

void SAdsManager::OnInited() {
    SSingleton::OnInited();
    SManager* sdk = SManager::TryInstance();
    // A query already in place (a test double) is kept.
    if (sdk && !sdk->disableOpenQuery)
        sdk->disableOpenQuery = [] {
            // The manager is looked up at each query instead of captured, so the query can outlive
            // it; with no manager the answer is that app-open ads are disabled.
            SAdsManager* ads = SAdsManager::TryInstance();
            return !ads || ads->DisableOpen();
        };
    SDataModel* config = sdk ? sdk->Data() : nullptr;
    // Leaves data null and each disable switch at its initial true, which the show and readiness
    // methods test first.
    if (!config) return; // every format stays off
    data = &config->AdsModel;
    disableAds = data->IsOn != 1;
    disableBanner = data->BannerOrder.empty();
    disableIntersitial = data->InterstitialOrder.empty();
    disableRewareded = data->RewardVideoOrder.empty();
    waitInterstitialAds = false;
    // An allowance of zero or less means no app-open ads at all; UpdateProgressAdsOpen sets the
    // same switch once a positive allowance is used up.
    disableOpen = data->OpenTime <= 0;
    if (data->Admob.IsOn == 1) {
        // An adapter already on the object is reused, so a second one is not added beside it.
        admobAds = gameObject().GetComponent<AdsAdMob>();
        if (!admobAds) admobAds = gameObject().AddComponent<AdsAdMob>();
        admobAds->Init();
    }
}

void SAdsManager::Start() {
    OnRequestAds();
    if (autoShowBanner) ShowBanner(false);
}

void SAdsManager::OnRequestAds() {
    if (!disableAds && admobAds) admobAds->RequestAds();
}

// ---------------------------------------------------------------- formats

void SAdsManager::ShowBanner(bool force) {
    if (!data) return;
    // Forcing passes these two switches only: a configuration and a loaded adapter from the banner
    // order are still needed.
    if (!force && (disableAds || disableBanner)) return;
    if (!myBanner || !myBanner->IsLoadedBanner()) myBanner = GetAdsBanner(data->BannerOrder);
    if (!myBanner) return;
    myBanner->ShowBanner();
    Record("ads_ba_", *myBanner); // the adapter may still show nothing; the record goes anyway
}

void SAdsManager::HideBanner() {
    if (admobAds) admobAds->HideBanner();
}

void SAdsManager::ShowInterstitial(bool isFrequency) {
    if (!data || disableAds || disableIntersitial || waitInterstitialAds) return;
    // The draw is compared with a strict greater-than: at a frequency of 30, a draw of 30 goes on
    // to show the ad and a draw of 31 drops the request.
    if (isFrequency && Platform::Random::Range(0, 100) > data->InterstitialFrequency) return;
    if (!myInterstitial || !myInterstitial->IsLoadedInterstitial())
        myInterstitial = GetAdsInterstitial(data->InterstitialOrder);
    if (!myInterstitial) return;
    if (!myInterstitial->IsLoadedInterstitial()) {
        myInterstitial->RequestAds();
        return;
    }
    myInterstitial->ShowInterstitial();
    Record("ads_in_", *myInterstitial);
    StartPause();
}

void SAdsManager::ShowInterstitialByAds(const std::string& adsName) {
    // Unlike ShowInterstitial, this path makes no frequency draw and leaves the cached
    // myInterstitial alone, but it obeys the same switches and pause.
    if (!data || disableAds || disableIntersitial || waitInterstitialAds) return;
    const std::string name = Platform::UnicodeText::ToLowerAscii(Platform::UnicodeText::Trim(adsName));
    if (name.empty()) return;
    IAds* ads = GetAdsByName(name);
    if (!ads) return;
    if (!ads->IsLoadedInterstitial()) {
        ads->RequestAdsIntersitial();
        return;
    }
    ads->ShowInterstitial();
    Record("ads_in_", *ads);
    StartPause();
}

void SAdsManager::ShowRewardVideo(const std::string& code) {
    if (!data || disableAds || disableRewareded) return; // the pause does not hold rewarded videos back
    if (!myRewarded || !myRewarded->IsLoadedRewardVideo()) myRewarded = GetAdsRewardVideo(data->RewardVideoOrder);
    if (!myRewarded) return;
    if (!myRewarded->IsLoadedRewardVideo()) {
        myRewarded->RequestAds();
        return;
    }
    // Stored only after the loaded checks, so a refused request keeps the earlier code, and before
    // the show call, so the code is in place for whatever reacts to the video.
    RewardCode = code;
    myRewarded->ShowRewardVideo();
    Record("ads_rw_", *myRewarded);
    StartPause();
}

void SAdsManager::Record(const char* prefix, IAds& ads) {
    // Without a bus the record is dropped and the ad flow goes on.
    if (SListenerManager* bus = SListenerManager::TryInstance())
        bus->Broadcast(SListenType::ANALYTIS_RECORD, std::string(prefix) + ads.GetAdsName());
}

void SAdsManager::StartPause() {
    Platform::ObjectRef<SAdsManager> self(this);
    SManager::RunOnMainThread([self] {
        SAdsManager* manager = self.Get();
        if (!manager) return;
        // Example in seconds: ad A starts pause 1 at 0, with its task due at 30. Rewarded ad B at
        // 10 finds the pause on, keeps serial 1 and adds a task due at 40. A's task ends the pause
        // at 30. Ad C at 35 starts pause 2, so B's task at 40 sees 1 against 2 and does nothing;
        // C's own task ends pause 2 at 65.
        if (!manager->waitInterstitialAds) {
            manager->waitInterstitialAds = true;
            ++manager->pauseSerial;
        }
        const unsigned serial = manager->pauseSerial;
        manager->DelayToHandle(TIME_WAIT_INTER, [self, serial] {
            SAdsManager* owner = self.Get();
            if (owner && owner->pauseSerial == serial) owner->waitInterstitialAds = false;
        });
    });
}

// ---------------------------------------------------------------- adapter choice

IAds* SAdsManager::GetAdsByName(const std::string& name) {
    // Configured names may differ in case or outer spaces: " AdMob " becomes "admob". The result
    // is null for any other name, and also when the AdMob block is off and no adapter was made.
    const std::string key = Platform::UnicodeText::ToLowerAscii(Platform::UnicodeText::Trim(name));
    if (key == "admob") return admobAds;
    return nullptr;
}

IAds* SAdsManager::GetAdsByArray(const std::vector<std::string>& arr) {
    // Takes the first name that has an adapter, whether or not an ad is loaded.
    for (const std::string& name : arr)
        if (IAds* ads = GetAdsByName(name)) return ads;
    return nullptr;
}

IAds* SAdsManager::GetAdsBanner(const std::vector<std::string>& arr) {
    // Skips adapters without a loaded banner and, unlike the two full-screen pickers below, asks
    // none of them to load.
    for (const std::string& name : arr)
        if (IAds* ads = GetAdsByName(name); ads && ads->IsLoadedBanner()) return ads;
    return nullptr;
}

IAds* SAdsManager::GetAdsInterstitial(const std::vector<std::string>& arr) {
    for (const std::string& name : arr) {
        IAds* ads = GetAdsByName(name);
        if (!ads) continue;
        if (ads->IsLoadedInterstitial()) return ads;
        // Asking here means a failed pick still prepares a later one: the caller gets null now,
        // and a retry can succeed once the load is done.
        ads->RequestAdsIntersitial();
    }
    return nullptr;
}

IAds* SAdsManager::GetAdsRewardVideo(const std::vector<std::string>& arr) {
    for (const std::string& name : arr) {
        IAds* ads = GetAdsByName(name);
        if (!ads) continue;
        if (ads->IsLoadedRewardVideo()) return ads;
        ads->RequestAdsRewardVideo();
    }
    return nullptr;
}

// ---------------------------------------------------------------- readiness

bool SAdsManager::IsReadyBanner() {
    if (!data || disableAds || disableBanner) return false;
    if (!myBanner) myBanner = GetAdsBanner(data->BannerOrder);
    return myBanner && myBanner->IsLoadedBanner();
}

bool SAdsManager::IsReadyRewarded() {
    if (!data || disableAds || disableRewareded) return false;
    // Asking for readiness has side effects: it may replace the cached adapter and, through the
    // picker, start loads.
    if (!myRewarded || !myRewarded->IsLoadedRewardVideo()) myRewarded = GetAdsRewardVideo(data->RewardVideoOrder);
    return myRewarded && myRewarded->IsLoadedRewardVideo();
}

bool SAdsManager::IsReadyIntersitital() {
    // The pause is not tested here, so this can answer true while ShowInterstitial still refuses.
    if (!data || disableAds || disableIntersitial) return false;
    if (!myInterstitial || !myInterstitial->IsLoadedInterstitial())
        myInterstitial = GetAdsInterstitial(data->InterstitialOrder);
    return myInterstitial && myInterstitial->IsLoadedInterstitial();
}

bool SAdsManager::IsReadyOpen() { return IsReadyIntersitital(); }

// ---------------------------------------------------------------- app-open allowance, delays

void SAdsManager::UpdateProgressAdsOpen() {
    ++openAdsTime;
    // With OpenTime 3, the third counted ad makes 3 >= 3 and switches app-open ads off.
    // SetOpenAdsTime changes the count alone; the switch is next worked out here.
    if (data && openAdsTime >= data->OpenTime) disableOpen = true;
}

Platform::RoutineHandle SAdsManager::DelayToHandle(float dt, std::function<void()> onComplete) {
    return Invoke(dt, [onComplete = std::move(onComplete)] {
        // Calling an empty std::function throws, so a delay without a callback just runs out.
        if (onComplete) onComplete();
    });
}

} // namespace InHouseSDK
