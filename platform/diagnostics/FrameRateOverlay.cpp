#include "platform/diagnostics/FrameRateOverlay.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"

namespace Platform {

void FrameRateOverlay::Awake() {
    if (GameObject* child = gameObject().FindChild("lblFps")) label = child->GetComponent<Text>();
    if (label) label->text = "FPS --";
}

const std::string& FrameRateOverlay::Shown() const {
    static const std::string none;
    return label ? label->text : none;
}

void FrameRateOverlay::Update() {
    Engine::Instance().RequestFrame(); // it measures the frame rate, so frames run while it shows
    ++frames;
    elapsed += Time::UnscaledDeltaTime();
    if (elapsed < SAMPLE_SECONDS) return;
    fps = static_cast<float>(frames / elapsed);
    char text[96];
    std::snprintf(text, sizeof text, "FPS %.1f  %.1f ms\ntarget %d  vsync %d", fps, 1000.0 * elapsed / frames,
                  Time::TargetFrameRate(), QualitySettings::VSyncCount());
    if (label) label->text = text;
    frames = 0;
    elapsed = 0;
}

} // namespace Platform
