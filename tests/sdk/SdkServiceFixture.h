#pragma once
// SDK service tests: the headless app of UiFixture, with the persistent data folder in the
// test's temporary folder, the SDK manager's holder draining the main-thread queue, stand-ins
// that answer at once, and every SDK bus event name of ANALYTIS_RECORD collected.
#include <string>
#include <vector>

#include "framework/Listener.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/RegisterServiceComponents.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"
#include "support/UiFixture.h"

class SdkServiceFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Platform::StandInSettings::ResetOverrides();
        Platform::StandInSettings::Set("delay.ms", "0");
        Platform::Paths::SetPersistentDataPath(prefsFolder);
        Platform::Paths::SetTemporaryCachePath(prefsFolder + "/cache");
        RegisterServiceComponents();
        Platform::LinkOpener::SetLaunchPrograms(false);
        linkObserver = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { opened.push_back(url); });
        sdk = &InHouseSDK::SManager::Instance();
        InHouseSDK::SListenerManager* bus = &InHouseSDK::SListenerManager::Instance();
        bus->Init(false);
        bus->Register(InHouseSDK::SListenType::ANALYTIS_RECORD, Listener::Bind(this, &SdkServiceFixture::OnRecord));
        bus->Register(InHouseSDK::SListenType::GAMECENTER_AUTHENTICATED,
                      Listener::Bind(this, &SdkServiceFixture::OnSignedIn));
    }
    void TearDown() override {
        Platform::ServiceWorker::WaitIdle();
        Platform::LinkOpener::RemoveObserver(linkObserver);
        UiFixture::TearDown();
        Platform::StandInSettings::ResetOverrides();
        Platform::Paths::SetPersistentDataPath("");
        Platform::Paths::SetTemporaryCachePath("");
    }

    // A configuration with the services on, as a downloaded copy so it wins over the packaged one;
    // `extra` is merged over it.
    static std::string Config(const std::string& extra = "") {
        return R"({"ID": 1, "Developer": {"AppID": "com.example.fourinrow", "DeveloperID": "Example+Studio"},
                  "App": {"GameID": "fourinrow", "ApplyLang": 1, "IsVertical": 1},
                  "GameCenter": {"IsOn": 1, "LeaderboardID": "leaderboard_win_ai"},
                  "PushNoti": {"IsOn": 1, "Packpages": [{"Title": "Come back", "Content": "A match is waiting"}]},
                  "Social": {"TitleShareEN": "Four in a Row", "ContentShareEN": "Four in a line wins!",
                             "TitleShareVN": "Bon trong mot hang", "ContentShareVN": "Bon o thang hang!",
                             "FanpageUrl": "https://example.com/fourinrow"})" +
               (extra.empty() ? "" : ", " + extra) + "}";
    }
    // Brings the SDK manager up with `config` and runs its start step.
    void StartSdk(const std::string& config = Config()) {
        Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetRemoteConfigPath(), config);
        sdk->Init(false);
        Step();
    }

    // Lets the stand-ins answer and their answers cross to the main thread.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            Platform::ServiceWorker::WaitIdle();
            Step();
        }
    }

    void OnRecord(const Payload& value) {
        if (const std::string* name = value.As<std::string>()) recorded.push_back(*name);
    }
    void OnSignedIn(const Payload&) { ++signIns; }

    InHouseSDK::SManager* sdk = nullptr;
    std::vector<std::string> recorded;
    std::vector<std::string> opened; // addresses handed to the link opener
    int linkObserver = 0;
    int signIns = 0;
};
