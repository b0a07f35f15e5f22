#pragma once
// The frame-rate overlay: frames per second and milliseconds per frame of real time, measured
// over half a second, with the target frame rate and vertical sync beside them. Ignores
// touches. It sits in the bottom-left corner, clear of the console's filter and buttons. Built
// from the template "Platform/FrameRateOverlay": a child "lblFps" shows the figures. Main
// thread only.
#include <string>

#include "platform/core/Component.h"

namespace Platform {

class Text;

class FrameRateOverlay : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Platform/FrameRateOverlay";
    static constexpr float SAMPLE_SECONDS = 0.5f;

    // The last measured rate; 0 before the first sample.
    float FramesPerSecond() const { return fps; }
    const std::string& Shown() const;

    std::string TypeName() const override { return "FrameRateOverlay"; }

protected:
    void Awake() override;
    void Update() override;

private:
    Text* label = nullptr;
    int frames = 0;
    double elapsed = 0;
    float fps = 0;
};

} // namespace Platform
