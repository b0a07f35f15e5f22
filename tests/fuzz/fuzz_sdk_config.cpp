// The SDK configuration and the global promotion list as they arrive from a download: the two
// files (the input split at "\n@@LIST@@\n") are read at start into the configuration record,
// cleaned of blank entries, and filtered by cross-promotion, which then picks a game to show
// and builds the download addresses.
#include "FuzzApp.h"
#include "framework/SSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SSuggestApp.h"
#include "support/RuntimeReset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    const auto [config, list] = FuzzApp::Split(FuzzApp::Text(data, size), "\n@@LIST@@\n");
    ResetRuntime();
    Platform::PlayerPrefs::DeleteAll();
    InHouseSDK::SSuggestApp::SetDownloadOrigin("http://127.0.0.1:9");
    FuzzApp::PutFile(InHouseSDK::SDataManager::GetRemoteConfigPath(), config);
    FuzzApp::PutFile(InHouseSDK::SDataManager::GetGobalSuggestPath(), list, false);

    InHouseSDK::SDataManager::Instance().Init(false);
    InHouseSDK::SManager::Instance(); // not brought up: only its view of the record
    Platform::GameObject* holder = Platform::GameObject::Create("Suggest");
    auto* suggest = holder->AddComponent<InHouseSDK::SSuggestApp>();
    suggest->Init();
    if (InHouseSDK::SDataModel* record = InHouseSDK::SDataManager::Instance().Data()) {
        for (const auto& item : record->Suggest.Packages) {
            (void)InHouseSDK::SSuggestApp::DownloadAddress(item.ResUrl);
            (void)InHouseSDK::SSuggestApp::GetRemoteImagePath(item.GameID);
            (void)InHouseSDK::SSuggestApp::IsPackagedPath(item.LocalPath);
        }
        (void)InHouseSDK::SSuggestApp::DownloadAddress(record->ConfigURL);
        (void)InHouseSDK::SSuggestApp::DownloadAddress(record->Suggest.GlobalURL);
    }
    (void)suggest->GetReadySuggest();
    ResetRuntime();
    return 0;
}
