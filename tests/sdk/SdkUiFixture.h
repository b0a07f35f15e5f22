#pragma once
// A headless app with the game's canvas (UiFixture) for the SDK's UI: the SDK's template
// components registered, the persistent data folder in the fixture's temporary folder (so a
// test configures the SDK by writing the downloaded configuration there), links recorded
// instead of opened, and the SDK bus's analytics records collected.
#include <string>
#include <vector>

#include "framework/Listener.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "sdk/core/RegisterSdkComponents.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "support/UiFixture.h"

class SdkUiFixture : public UiFixture {
protected:
    std::vector<std::string> records;
    std::vector<std::string> links;
    int linkObserver = 0;

    void SetUp() override {
        UiFixture::SetUp();
        Platform::Paths::SetPersistentDataPath(prefsFolder);
        InHouseSDK::RegisterSdkComponents();
        Platform::LinkOpener::SetLaunchPrograms(false);
        linkObserver = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { links.push_back(url); });
    }
    void TearDown() override {
        Platform::LinkOpener::RemoveObserver(linkObserver);
        UiFixture::TearDown();
        Platform::Paths::SetPersistentDataPath("");
    }

    static void Configure(const std::string& json) {
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetRemoteConfigPath(), json));
    }

    // Brings the SDK manager up as the game does and runs its start step.
    InHouseSDK::SManager& StartSdk() {
        InHouseSDK::SListenerManager* bus = &InHouseSDK::SListenerManager::Instance();
        bus->Init(false);
        bus->Register(
            InHouseSDK::SListenType::ANALYTIS_RECORD,
            Listener::FromFunction(this, 1, [this](const Payload& v) { records.push_back(v.GetOr(std::string())); }));
        InHouseSDK::SManager* sdk = &InHouseSDK::SManager::Instance();
        sdk->Init(false);
        Step();
        return *sdk;
    }
};
