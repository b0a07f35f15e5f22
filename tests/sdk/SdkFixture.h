#pragma once
// A fresh app for SDK tests: fresh engine and singletons, the persistent data folder and the
// preference store in a temporary folder, an assets root of its own (empty: no packaged
// configuration unless a test writes one) and helpers to write the three configuration files.
// "Restart" ends the run as the app does and brings the configuration store up again on the
// same stored values, which is how the start rules are seen across app starts.
#include <gtest/gtest.h>

#include <string>

#include "framework/SSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "sdk/core/SDataManager.h"
#include "support/RuntimeReset.h"

class SdkFixture : public ::testing::Test {
protected:
    TempFolder data;
    TempFolder assets;

    void SetUp() override {
        Fresh();
        Platform::Paths::SetPersistentDataPath(data.Path());
        Platform::PlayerPrefs::Open(data.Path());
        Platform::PlayerPrefs::DeleteAll();
        Platform::Resources::SetAssetsRoot(assets.Path());
    }
    void TearDown() override {
        Fresh();
        Platform::PlayerPrefs::Close();
        Platform::Paths::SetPersistentDataPath("");
        Platform::Resources::SetAssetsRoot("");
    }
    static void Fresh() {
        ResetRuntime();
        Platform::Time::SetTargetFrameRate(30);
        Platform::Time::SetTimeScale(1);
    }

    void WritePackaged(const std::string& json) const {
        ASSERT_TRUE(
            Platform::FileSystem::WriteAllTextAtomic(assets / "InHouseSDK/Files/config_app_local-android.json", json));
    }
    static void WriteDownloaded(const std::string& json) {
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetRemoteConfigPath(), json));
    }
    static void WriteGlobalList(const std::string& json) {
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetGobalSuggestPath(), json));
    }

    // One start of the configuration store; returns its record (nullptr: none).
    static InHouseSDK::SDataModel* StartStore() {
        InHouseSDK::SDataManager* store = &InHouseSDK::SDataManager::Instance();
        store->Init(false);
        return store->Data();
    }
    // Ends this run (objects destroyed, store saved) and starts the store again.
    static InHouseSDK::SDataModel* Restart() {
        Fresh();
        Platform::PlayerPrefs::Reopen();
        return StartStore();
    }
};
