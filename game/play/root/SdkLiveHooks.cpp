#include "game/play/root/SdkLiveHooks.h"

#include "sdk/core/SManager.h"
#include "sdk/services/AnalyticManager.h"
#include "sdk/services/SAdsManager.h"
#include "sdk/services/SGameCenter.h"
#include "sdk/services/SNativeMobile.h"

namespace {

// The live manager of that class, or nullptr; never makes one, so a call during shutdown
// or before start-up changes nothing.
template <class T>
T* Live() {
    return T::TryInstance();
}

InHouseSDK::SNativeMobile* Native() {
    InHouseSDK::SManager* sdk = Live<InHouseSDK::SManager>();
    return sdk ? sdk->Native() : nullptr;
}

} // namespace

void SdkLiveHooks::Record(const std::string& eventName) {
    if (AnalyticManager* analytics = Live<AnalyticManager>()) analytics->Record(eventName);
}

void SdkLiveHooks::ShowInterstitial(bool isFrequency) {
    if (InHouseSDK::SAdsManager* ads = Live<InHouseSDK::SAdsManager>()) ads->ShowInterstitial(isFrequency);
}

void SdkLiveHooks::ShowRewardVideo(const std::string& code) {
    if (InHouseSDK::SAdsManager* ads = Live<InHouseSDK::SAdsManager>()) ads->ShowRewardVideo(code);
}

bool SdkLiveHooks::HasLeaderboard() const {
    InHouseSDK::SManager* sdk = Live<InHouseSDK::SManager>();
    return sdk && sdk->Center() != nullptr;
}

void SdkLiveHooks::ShowLeaderboardUI() {
    InHouseSDK::SManager* sdk = Live<InHouseSDK::SManager>();
    if (InHouseSDK::SGameCenter* center = sdk ? sdk->Center() : nullptr) center->ShowLeaderboardUI();
}

void SdkLiveHooks::ReportScore(int score) {
    InHouseSDK::SManager* sdk = Live<InHouseSDK::SManager>();
    if (InHouseSDK::SGameCenter* center = sdk ? sdk->Center() : nullptr) center->ReportScore(score);
}

void SdkLiveHooks::RateUs(bool force) {
    if (InHouseSDK::SManager* sdk = Live<InHouseSDK::SManager>()) sdk->RateUs(force);
}

void SdkLiveHooks::GotoRateAppByUrl() {
    if (InHouseSDK::SNativeMobile* native = Native()) native->GotoRateAppByUrl();
}

void SdkLiveHooks::GoToMyStore() {
    if (InHouseSDK::SNativeMobile* native = Native()) native->GoToMyStore();
}
