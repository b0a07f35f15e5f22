#pragma once
// SDK service tests: the headless app of UiFixture, with the persistent data folder in the
// test's temporary folder, the SDK manager's holder draining the main-thread queue, stand-ins
// that answer at once, and every SDK bus event name of ANALYTIS_RECORD collected.
#include <string>
#include <vector>

#include "framework/Listener.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/StandInSettings.h"
#include "platform/storage/Paths.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "support/UiFixture.h"

class SdkFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Platform::StandInSettings::ResetOverrides();
        Platform::StandInSettings::Set("delay.ms", "0");
        Platform::Paths::SetPersistentDataPath(prefsFolder);
        Platform::Paths::SetTemporaryCachePath(prefsFolder + "/cache");
        sdk = InHouseSDK::SManager::Instance();
        InHouseSDK::SListenerManager* bus = InHouseSDK::SListenerManager::Instance();
        bus->Init(false);
        bus->Register(InHouseSDK::SListenType::ANALYTIS_RECORD, Listener::Bind(this, &SdkFixture::OnRecord));
        bus->Register(InHouseSDK::SListenType::GAMECENTER_AUTHENTICATED, Listener::Bind(this, &SdkFixture::OnSignedIn));
    }
    void TearDown() override {
        Platform::ServiceWorker::WaitIdle();
        UiFixture::TearDown();
        Platform::StandInSettings::ResetOverrides();
        Platform::Paths::SetPersistentDataPath("");
        Platform::Paths::SetTemporaryCachePath("");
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
    int signIns = 0;
};
