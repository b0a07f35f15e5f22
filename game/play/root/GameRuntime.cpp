#include "game/play/root/GameRuntime.h"

#include <memory>

#include "framework/ui/RegisterFrameworkComponents.h"
#include "game/play/root/RegisterGameComponents.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/root/SdkLiveHooks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/diagnostics/RegisterDiagnosticsComponents.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"
#include "sdk/core/RegisterSdkComponents.h"
#include "sdk/services/RegisterServiceComponents.h"
#include "sdk/services/VendorServices.h"

void InstallGameRuntime(Platform::Display& display, bool windowed) {
    // Nothing plays before the first tap, and opening the window's sound device (or finding
    // there is none) would hold up the first frame.
    if (windowed)
        Platform::AudioBackend::InitInBackground();
    else
        Platform::AudioBackend::Init(false);
    // A headless run opens no browser: links are logged and told to observers only.
    Platform::LinkOpener::SetLaunchPrograms(windowed);
    Platform::RegisterRenderComponents();
    Platform::RegisterWidgetComponents();
    Platform::RegisterDiagnosticsComponents();
    RegisterFrameworkComponents();
    RegisterServiceComponents();
    RegisterGameComponents();
    InHouseSDK::RegisterSdkComponents();
    // The screens reach the SDK through these from now on; they look the SDK up at every call.
    SdkHooks::Install(std::make_unique<SdkLiveHooks>());
    Platform::TweenManager::Install();
    Platform::EventSystem::Current().Install();
    Platform::LayoutSystem::Install();
    Platform::UIRenderSystem::Install(display);
}

void ShutdownGameRuntime() {
    InHouseSDK::VendorServices::StopWorkers();
    Platform::Engine::Instance().Reset();
    SdkHooks::Install(nullptr);
    InHouseSDK::VendorServices::Reset();
    Platform::UIRenderSystem::Uninstall();
    Platform::PlayerPrefs::Close();
    Platform::AudioBackend::Shutdown();
}
