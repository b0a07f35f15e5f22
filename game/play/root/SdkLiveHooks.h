#pragma once
// The hooks the app installs at start: every call of the screens goes on to the SDK.
//
// Nothing is kept between calls: each one looks the SDK's managers up in the running scene,
// so a service that appears late (the leaderboard comes up in the SDK manager's start step)
// is seen at once, and once the SDK is gone at shutdown every call does nothing. Services
// that do not exist in this run (switched off, or not built yet) leave their calls inert.
#include "game/play/root/SdkHooks.h"

class SdkLiveHooks final : public SdkHooks {
public:
    void Record(const std::string& eventName) override;
    void ShowInterstitial(bool isFrequency) override;
    void ShowRewardVideo(const std::string& code) override;
    bool HasLeaderboard() const override;
    void ShowLeaderboardUI() override;
    void ReportScore(int score) override;
    void RateUs(bool force) override;
    void GotoRateAppByUrl() override;
    void GoToMyStore() override;
};
