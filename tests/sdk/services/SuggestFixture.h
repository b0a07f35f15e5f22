#pragma once
// A fresh headless app for cross-promotion: its own data folder and preference store, the
// shipped templates and pictures, a root canvas on a 1080 x 1920 screen, a local HTTP server on
// 127.0.0.1 that the tests fill with routes, and the SDK manager brought up with a configuration
// the test writes (as the downloaded configuration file, which wins over the packaged one).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/SSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/WidgetComponents.h"
#include "sdk/core/RegisterSdkComponents.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SSuggestApp.h"
#include "sdk/services/SuggestPopup.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RuntimeReset.h"

class SuggestFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetRuntime();
        Platform::Paths::SetPersistentDataPath(data.Path());
        Platform::PlayerPrefs::Open(data / "prefs");
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        Platform::TweenManager::Clear();
        Platform::Screen::SetSize(1080, 1920);
        Platform::RegisterRenderComponents();
        Platform::RegisterWidgetComponents();
        InHouseSDK::RegisterSdkComponents();
        Platform::LinkOpener::SetLaunchPrograms(false);
        linkObserver = Platform::LinkOpener::AddObserver(
            [this](const std::string& url, Platform::LinkOpener::Outcome) { opened.push_back(url); });
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }
    void TearDown() override {
        Platform::LinkOpener::RemoveObserver(linkObserver);
        if (listening && InHouseSDK::SListenerManager::HasInstance()) {
            InHouseSDK::SListenerManager::Instance().UnregisterAll(Listener::Bind(this, &SuggestFixture::OnRecord));
            InHouseSDK::SListenerManager::Instance().UnregisterAll(Listener::Bind(this, &SuggestFixture::OnShown));
        }
        Platform::TweenManager::Clear();
        ResetRuntime(); // destroys the SDK's objects: downloads still running are aborted
        Platform::PlayerPrefs::Close();
        Platform::Template::ClearCache();
        Platform::Sprite::ClearCache();
        Platform::Resources::SetAssetsRoot("");
        Platform::Paths::SetPersistentDataPath("");
        InHouseSDK::SSuggestApp::SetDownloadOrigin("");
    }

    // Routes answering `body` at `path`, counting the requests.
    void Serve(const std::string& path, std::string body, const char* type = "application/octet-stream") {
        server.Server().Get(path,
                            [this, path, body = std::move(body), type](const httplib::Request&, httplib::Response& r) {
                                {
                                    std::lock_guard lock(hitsMutex);
                                    ++hits[path];
                                }
                                r.set_content(body, type);
                            });
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(hitsMutex);
        return hits[path];
    }

    // Writes the configuration that the next start reads, and starts the SDK manager.
    InHouseSDK::SManager* Start(const std::string& configJson) {
        EXPECT_TRUE(
            Platform::FileSystem::WriteAllTextAtomic(InHouseSDK::SDataManager::GetRemoteConfigPath(), configJson));
        manager = &InHouseSDK::SManager::Instance();
        manager->Init(false);
        ListenToSdkBus();
        return manager;
    }
    InHouseSDK::SSuggestApp* Suggest() const { return manager ? manager->Suggest() : nullptr; }
    InHouseSDK::SuggestPopup* Popup() const {
        if (!manager || !manager->ContainerUI()) return nullptr;
        for (const auto& child : manager->ContainerUI()->Children())
            if (auto* popup = child->GetComponent<InHouseSDK::SuggestPopup>(); popup && !child->IsDestroying())
                return popup;
        return nullptr;
    }

    void ListenToSdkBus() {
        if (listening) return;
        listening = true;
        auto* bus = &InHouseSDK::SListenerManager::Instance();
        bus->Register(InHouseSDK::SListenType::ANALYTIS_RECORD, Listener::Bind(this, &SuggestFixture::OnRecord));
        bus->Register(InHouseSDK::SListenType::SUGGEST_APP_SHOW, Listener::Bind(this, &SuggestFixture::OnShown));
    }
    // A restarted app has a new bus.
    void ResetBusListening() { listening = false; }
    void OnRecord(const Payload& value) { records.push_back(value.GetOr(std::string())); }
    void OnShown(const Payload& value) { shown.push_back(value.GetOr(false)); }

    TempFolder data;
    Platform::GameObject* canvas = nullptr;
    InHouseSDK::SManager* manager = nullptr;
    bool disableOpen = true; // read by the configuration the next start writes
    std::vector<std::string> opened;
    std::vector<std::string> records;
    std::vector<bool> shown;

private:
    int linkObserver = 0;
    bool listening = false;
    std::mutex hitsMutex;
    std::map<std::string, int> hits;

protected:
    // Last: it stops (and its handlers end) before the counters they write are destroyed.
    LocalHttpServer server;
};
