#pragma once
// The desktop stand-ins' test bed: a fresh engine, a 540 x 960 headless display with UI
// drawing and input, the assets of the source tree, a persistent data folder of the test's
// own, stand-ins that answer at once (delay.ms = 0) and no leftover settings. The workers are
// told the engine's clock went back to zero with it, so a delay posted before the first frame
// counts from zero, not from where the last test's engine stopped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"
#include "standins/ads/SdkWorker.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"
#include "support/EngineFixture.h"

class StandInFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::SdkWorker::AdvanceAll(0);
        Platform::StandInSettings::ResetOverrides();
        Platform::StandInSettings::Set("delay.ms", "0");
#ifdef FIAR_SOURCE_ASSETS
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
#endif
        Platform::Paths::SetPersistentDataPath(data.Path());
        Platform::RegisterRenderComponents();
        Platform::RegisterWidgetComponents();
        display = Platform::Display::OpenHeadless(540, 960);
        ASSERT_TRUE(display);
        Platform::UIRenderSystem::Install(*display);
        Platform::EventSystem::Current().Reset();
        Platform::EventSystem::Current().Install();
    }
    void TearDown() override {
        Platform::ServiceWorker::WaitIdle();
        Platform::EventSystem::Current().Reset();
        Platform::UIRenderSystem::Uninstall();
        EngineFixture::TearDown();
        display.reset();
        Platform::Paths::SetPersistentDataPath("");
        Platform::StandInSettings::ResetOverrides();
    }

    // Lets every posted answer arrive, then runs a frame.
    static void Settle() {
        Platform::ServiceWorker::WaitIdle();
        Step();
    }
    static Platform::GameObject* Find(const std::string& name) { return Platform::SceneManager::Find(name); }
    static void Tap(const Platform::GameObject& object) {
        Platform::EventSystem::Current().Tap(object.Rect().WorldRect().Center());
    }

    TempFolder data;
    std::unique_ptr<Platform::Display> display;
};
