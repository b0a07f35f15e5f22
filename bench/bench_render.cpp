// Cost of one frame (update + draw) of a busy screen: about 60 images (plain, sprite,
// 9-slice and radial-filled) and 10 texts on a 540 x 960 screen, as the match screen has
// with its board, panels and labels. The budget is a 33 ms frame at 30 fps.
//
// BM_Frame draws headless, with SDL's software renderer into memory: the path tests and
// screenshots take. BM_FrameInWindow draws the same frame into a real window and presents
// it: the same software renderer drawing into the window's own surface (the label names the
// renderer), no GPU and no wait for the monitor's refresh, plus the copy of the changed
// rectangles to the screen. It needs a display; without one it is skipped.
// BM_FrameWithChangingText also rewrites one label every frame, like a running clock.
// A frame like the one before redraws nothing, so BM_Frame times the walk and the comparison;
// BM_FrameDrawnWhole redraws the whole screen every frame (pictures already scaled).
// BM_DemoFrame and BM_DemoFrameInWindow time the shipped widget demo screen (the one
// `fourinrow --demo` opens), built from its template.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderSystem.h"
#include "platform/ui/WidgetComponents.h"

using namespace Platform;

namespace {

std::shared_ptr<const Sprite> MakeSprite(int size, Sprite::Border border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    const SDL_Rect inner{size / 4, size / 4, size / 2, size / 2};
    SDL_FillRect(s, &inner, 0xFF8080FF);
    return Sprite::FromSurface(s, "bench/sprite" + std::to_string(size), border);
}

// A canvas scaled from a 1080 x 1920 reference, as the app's start scene has it.
GameObject* MakeCanvasRoot() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    return root;
}

GameObject* Place(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->Rect().anchorMin = object->Rect().anchorMax = {0, 0};
    object->Rect().pivot = {0, 0};
    object->Rect().anchoredPosition = position;
    object->Rect().sizeDelta = size;
    return object;
}

constexpr int kWidth = 540, kHeight = 960;

struct Screen {
    std::unique_ptr<Display> display;
    Text* clock = nullptr;

    explicit Screen(std::unique_ptr<Display> opened) : display(std::move(opened)) {
        Engine::Instance().Reset();
        UIRenderSystem::Install(*display);
        UIRenderSystem::SetDrawEveryFrame(true); // a frame benchmark reads every frame
        GameObject* root = MakeCanvasRoot();

        const auto disc = MakeSprite(64, {});
        const auto panel = MakeSprite(48, {12, 12, 12, 12});
        Image* background = Place(root, "Background", {0, 0}, {1080, 1920})->AddComponent<Image>();
        background->color = {0.1f, 0.2f, 0.3f, 1};
        // A 7 x 6 board of discs.
        for (int i = 0; i < 42; ++i) {
            Image* cell =
                Place(root, "Cell", {90.0f + (i % 7) * 130, 500.0f + (i / 7) * 130}, {120, 120})->AddComponent<Image>();
            cell->sprite = disc;
            cell->color = i % 3 == 0 ? Color{1, 0.3f, 0.3f, 1} : Color{1, 1, 0.3f, 1};
        }
        for (int i = 0; i < 9; ++i) {
            Image* frame = Place(root, "Panel", {40.0f + (i % 3) * 340, 1400.0f + (i / 3) * 160}, {320, 140})
                               ->AddComponent<Image>();
            frame->sprite = panel;
            frame->type = Image::Type::Sliced;
        }
        for (int i = 0; i < 8; ++i) {
            Image* timer = Place(root, "Timer", {60.0f + i * 125, 300}, {110, 110})->AddComponent<Image>();
            timer->type = Image::Type::Filled;
            timer->SetFillAmount(0.1f + 0.1f * i);
            timer->color = {0.3f, 1, 0.5f, 0.8f};
        }
        for (int i = 0; i < 10; ++i) {
            Text* label =
                Place(root, "Label", {40.0f + (i % 2) * 520, 60.0f + (i / 2) * 45}, {500, 40})->AddComponent<Text>();
            label->text = i == 0 ? "00:00" : "Người chơi " + std::to_string(i) + " — WIN!";
            label->fontSize = 30;
            label->alignment = TextAnchor::MiddleCenter;
            label->color = Color::White();
            if (i == 0) clock = label;
        }
    }
    ~Screen() {
        UIRenderSystem::Uninstall();
        Engine::Instance().Reset();
    }
};

// The name of the SDL renderer drawing into `display`.
std::string RendererName(Display& display) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(display.GetRenderer().Native(), &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void BM_Frame(benchmark::State& state) {
    Screen screen(Display::OpenHeadless(kWidth, kHeight));
    Engine::Instance().StepFrame(); // textures made once, as on the first shown frame
    for (auto _ : state) Engine::Instance().StepFrame();
    state.counters["graphics"] = 70;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// As the app's window loop runs a frame: the window's events, then update, draw and present.
// Skipped when no window can be opened.
template <class ScreenT>
void RunInWindow(benchmark::State& state, const char* title) {
    DisplayOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = title;
    auto opened = Display::Open(options);
    if (!opened) {
        state.SkipWithError(("no window: " + opened.error).c_str());
        return;
    }
    ScreenT screen(std::move(opened.display));
    screen.display->PumpEvents();
    Engine::Instance().StepFrame(); // textures made once, as on the first shown frame
    for (auto _ : state) {
        screen.display->PumpEvents();
        Engine::Instance().StepFrame();
    }
    state.SetLabel(RendererName(*screen.display) + " " + std::to_string(screen.display->Width()) + "x" +
                   std::to_string(screen.display->Height()));
}

void BM_FrameInWindow(benchmark::State& state) {
    RunInWindow<Screen>(state, "bench_render");
    state.counters["graphics"] = 70;
}
BENCHMARK(BM_FrameInWindow)->Unit(benchmark::kMillisecond);

void BM_FrameDrawnWhole(benchmark::State& state) {
    Screen screen(Display::OpenHeadless(kWidth, kHeight));
    Engine::Instance().StepFrame();
    for (auto _ : state) {
        screen.display->GetRenderer().Invalidate();
        Engine::Instance().StepFrame();
    }
    state.counters["graphics"] = 70;
}
BENCHMARK(BM_FrameDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_FrameWithChangingText(benchmark::State& state) {
    Screen screen(Display::OpenHeadless(kWidth, kHeight));
    Engine::Instance().StepFrame();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        screen.clock->text = std::to_string(tick / 60) + ":" + std::to_string(tick % 60);
        Engine::Instance().StepFrame();
    }
}
BENCHMARK(BM_FrameWithChangingText)->Unit(benchmark::kMillisecond);

// The demo screen from its template under a game-like canvas.
struct DemoScreen {
    std::unique_ptr<Display> display;

    explicit DemoScreen(std::unique_ptr<Display> opened) : display(std::move(opened)) {
        Engine::Instance().Reset();
        Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        RegisterRenderComponents();
        RegisterWidgetComponents();
        LayoutSystem::Install();
        UIRenderSystem::Install(*display);
        UIRenderSystem::SetDrawEveryFrame(true); // a frame benchmark reads every frame
        GameObject* root = MakeCanvasRoot();
        if (auto demo = Template::Load("Prefabs/UI/Screen/DemoScreen")) demo->Instantiate(root);
    }
    ~DemoScreen() {
        UIRenderSystem::Uninstall();
        Engine::Instance().Reset();
    }
};

void BM_DemoFrame(benchmark::State& state) {
    DemoScreen screen(Display::OpenHeadless(kWidth, kHeight));
    Engine::Instance().StepFrame();
    for (auto _ : state) Engine::Instance().StepFrame();
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFrameInWindow(benchmark::State& state) { RunInWindow<DemoScreen>(state, "bench_render demo"); }
BENCHMARK(BM_DemoFrameInWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
