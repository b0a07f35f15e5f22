#pragma once
// The game's calls into the SDK services that come with the SDK: analytics records,
// interstitial and rewarded ads, the leaderboard, the store's pages and rating.
//
// Until hooks are installed, Current() is this base, whose every operation does
// nothing and whose HasLeaderboard() is false: the screens then behave as on a
// device where the service is absent (no ad, no leaderboard component, no store).
// The app installs SdkLiveHooks at start, which forward to the SDK's managers; tests
// install one that records the calls. Main thread only.
#include <memory>
#include <string>

class SdkHooks {
public:
    virtual ~SdkHooks() = default;

    // An analytics event by name ("ai", "two", "leaderbroad", ...).
    virtual void Record(const std::string& eventName) { (void)eventName; }
    // Asks the ads manager for an interstitial, which applies its own pacing; with
    // isFrequency the frequency gate applies too.
    virtual void ShowInterstitial(bool isFrequency) { (void)isFrequency; }
    // Asks the ads manager for a rewarded video; `code` says what the reward is for.
    virtual void ShowRewardVideo(const std::string& code) { (void)code; }
    // True when the SDK manager has a leaderboard component.
    virtual bool HasLeaderboard() const { return false; }
    virtual void ShowLeaderboardUI() {}
    // Posts the person's wins against the computer to the leaderboard.
    virtual void ReportScore(int score) { (void)score; }
    // Lets the SDK decide whether to ask for a rating now.
    virtual void RateUs(bool force) { (void)force; }
    // The store's rating page of this app.
    virtual void GotoRateAppByUrl() {}
    // The store page listing the maker's apps.
    virtual void GoToMyStore() {}

    // The installed hooks, or the do-nothing base.
    static SdkHooks& Current();
    // Replaces the installed hooks; nullptr goes back to the do-nothing base.
    static void Install(std::unique_ptr<SdkHooks> hooks);
};
