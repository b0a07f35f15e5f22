#pragma once
// The SDK configuration store and the SDK's stored flags.
//
// Brought up by SManager during its own set-up. OnInited, in order:
//   1. LoadConfig: the downloaded configuration when it exists and reads as a JSON object,
//      otherwise the packaged one; then the global promotion list is merged and the record
//      cleaned of blank entries.
//   2. The clear-rate rule, then the clear-data rule (one-time rules switched on by
//      App.IsClearRate / App.IsClearData), both only when a configuration was read.
//   3. The app-start counter goes up by one, configuration or not.
// Nothing in a configuration stops start-up: a file that cannot be read, does not parse, has
// the wrong types or nests absurdly deep leaves defaults (or no configuration at all).
//
// The record is read once at start; a configuration downloaded later takes effect at the next
// start. Flags are integers in the preference store; a flag is set only when it holds exactly 1.
// Main thread only.
#include <memory>
#include <string>

#include "framework/SSingleton.h"
#include "sdk/core/config/SDataModel.h"

namespace InHouseSDK {

class SDataManager : public SSingleton<SDataManager> {
public:
    // The configuration, or nullptr while none has been read.
    SDataModel* Data() const { return data.get(); }

    void LoadConfig();

    // The downloaded configuration and global promotion list, under the persistent data folder.
    static std::string GetRemoteConfigPath();
    static std::string GetGobalSuggestPath();
    // "InHouseSDK/Files/config_app_local-android".
    static std::string GetLocalConfigResource();

    static bool IsDoneRatedApp();
    static void DoneRatedApp();
    static bool IsDoneSuggestApp(const std::string& name);
    static void DoneSuggestApp(const std::string& name);
    static bool IsDoneClearRate();
    static void DoneClearRate();
    static bool IsDoneClearData();
    static void DoneClearData();
    static int GetOpenAppCount();
    static void SetOpenAppCount(int value);
    static void IncreaseOpenAppCount();

protected:
    void OnInited() override;

private:
    // Each returns whether it produced a record.
    bool LoadRemoteConfig();
    bool LoadLocalConfig();
    void LoadGobalSuggestApp();
    void CleanData();
    void ApplyClearRules();

    std::unique_ptr<SDataModel> data;
};

} // namespace InHouseSDK
