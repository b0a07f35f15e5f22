#pragma once
// A headless UI for the fuzz targets that build screens: every component type the app
// registers, a 540 x 960 offscreen display with drawing, input, layout and tweens installed
// once per process, and a fresh canvas like the game's (1080 x 1920 reference units) per input.
#include <memory>

#include "FuzzApp.h"
#include "framework/SSingleton.h"
#include "game/play/root/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/InputQueue.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "sdk/cheat/RegisterCheatComponents.h"
#include "support/RuntimeReset.h"

namespace FuzzUi {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

inline void SetUpOnce() {
    static std::unique_ptr<Platform::Display> display = [] {
        FuzzApp::DataFolder();
        auto opened = Platform::Display::OpenHeadless(kScreenWidth, kScreenHeight);
        if (!opened) std::abort();
        InstallGameRuntime(*opened, false);
        RegisterCheatComponents();
        return opened;
    }();
}

// A fresh engine (no objects, clock at zero) with an empty canvas; returns the canvas.
inline Platform::GameObject* FreshCanvas() {
    SetUpOnce();
    ResetUiRuntime();
    Platform::Time::SetTargetFrameRate(30);
    Platform::Time::SetTimeScale(1);
    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    auto* scaler = canvas->AddComponent<Platform::CanvasScaler>();
    scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    scaler->Apply();
    return canvas;
}

inline void Clear() {
    ResetRuntime();
    Platform::TweenManager::Clear();
}

} // namespace FuzzUi
