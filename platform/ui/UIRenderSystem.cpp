#include "platform/ui/UIRenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScreenCapture.h"

namespace Platform {
namespace {

struct State {
    Display* display = nullptr;
    int inputHook = 0;
    int renderHook = 0;
    Color clearColor = Color::Black();
    bool drawEveryFrame = false;
};

State& System() {
    static State state;
    return state;
}

// The installed display, or nullptr; a display closed without Uninstall() counts as none.
Display* Current() {
    State& s = System();
    return Display::IsOpen(s.display) ? s.display : nullptr;
}

// The display is the authority on the screen size (several may open one after another).
void FollowDisplay() {
    if (Display* d = Current()) Screen::SetSize(d->Width(), d->Height());
}

void DrawGraphics(Display& display) {
    Renderer& renderer = display.GetRenderer();
    renderer.BeginFrame();
    renderer.Clear(System().clearColor);
    Canvas::ForEachGraphic([&](Graphic& graphic, float alpha) {
        if (alpha > 0) graphic.Draw(renderer, alpha);
    });
    renderer.EndFrame();
}

// Layout as every frame; the drawing only when someone sees it: a window at once, a
// headless surface when it is read (a screenshot, a pixel check), unless told to draw
// every frame.
void RenderFrame() {
    Display* display = Current();
    if (!display) return;
    FollowDisplay();
    Canvas::FitAll();
    Renderer& renderer = display->GetRenderer();
    if (display->IsHeadless() && !System().drawEveryFrame) {
        renderer.SetPendingFrame([] {
            if (Display* shown = Current()) DrawGraphics(*shown);
        });
        ScreenCapture::TakePending(); // a capture draws the pending frame first
        return;
    }
    DrawGraphics(*display);
    ScreenCapture::TakePending();
    display->Present(renderer.Redrawn());
    // A frame that showed something new may be followed by more (an element that settles
    // over frames); only frames that show nothing new let a window sleep.
    if (!renderer.Redrawn().empty()) Engine::Instance().RequestFrame();
}

} // namespace

void UIRenderSystem::Install(Display& display) {
    Uninstall();
    State& s = System();
    s.display = &display;
    s.inputHook = Engine::Instance().AddHook(FramePhase::Input, [] {
        FollowDisplay();
        Canvas::FitAll();
    });
    s.renderHook = Engine::Instance().AddHook(FramePhase::Render, [] { RenderFrame(); });
}

void UIRenderSystem::Uninstall() {
    State& s = System();
    if (!s.display) return;
    Engine::Instance().RemoveHook(s.inputHook);
    Engine::Instance().RemoveHook(s.renderHook);
    s.display = nullptr;
    s.inputHook = s.renderHook = 0;
}

bool UIRenderSystem::IsInstalled() { return Current() != nullptr; }

void UIRenderSystem::DrawFrame() {
    Display* display = Current();
    if (!display) return;
    FollowDisplay();
    Canvas::FitAll();
    DrawGraphics(*display);
}

void UIRenderSystem::SetDrawEveryFrame(bool every) { System().drawEveryFrame = every; }

bool UIRenderSystem::Screenshot(const std::string& path, std::string* why) {
    Renderer* renderer = ActiveRenderer();
    if (!renderer && why) *why = "nothing is drawn";
    return renderer && renderer->SavePNG(path, why);
}

void UIRenderSystem::SetClearColor(Color color) { System().clearColor = color; }

Renderer* UIRenderSystem::ActiveRenderer() {
    Display* display = Current();
    return display ? &display->GetRenderer() : nullptr;
}

} // namespace Platform
