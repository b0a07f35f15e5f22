#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/AppFocus.h"
#include "platform/core/Debug.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace Platform {
namespace {

std::vector<const Display*>& OpenDisplays() {
    static std::vector<const Display*> open;
    return open;
}

} // namespace

bool Display::IsOpen(const Display* display) {
    return display && std::find(OpenDisplays().begin(), OpenDisplays().end(), display) != OpenDisplays().end();
}

Display::OpenResult Display::Open(const DisplayOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        return {nullptr, "display size must be positive, got " + std::to_string(options.width) + " x " +
                             std::to_string(options.height)};
    std::unique_ptr<Display> display(new Display());
    if (options.headless) {
        // Software rendering into memory needs neither SDL_Init nor a video driver.
        display->surface =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!display->surface) return {nullptr, std::string("cannot make an offscreen surface: ") + SDL_GetError()};
        display->renderer = std::make_unique<Renderer>(display->surface);
        if (!display->renderer->Native())
            return {nullptr, std::string("cannot make the software renderer: ") + SDL_GetError()};
    } else {
        // The window's surface is shown as it is: without this SDL starts OpenGL when video
        // starts, to see whether a texture would show it faster.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL 2.26 reads the class from the environment when the video subsystem starts.
        if (!options.windowClass.empty()) {
            ::setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
            ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return {nullptr, std::string("no display to open a window on: ") + SDL_GetError()};
        display->videoStarted = true;
        // Without any display SDL falls back to its invisible drivers; a window nobody
        // can see is a failure unless the caller chose such a driver on purpose.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && (!requested || !*requested))
            return {nullptr,
                    "no display to open a window on (only SDL's invisible \"" + driver + "\" video driver works)"};
        display->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, SDL_WINDOW_RESIZABLE);
        if (!display->window) return {nullptr, std::string("cannot open a window: ") + SDL_GetError()};
        if (!options.iconFile.empty()) {
            if (SDL_Surface* picture = IMG_Load(options.iconFile.c_str())) {
                // A window manager takes the icon in one property of 4 bytes a pixel: a large
                // picture goes over the X server's request size and is dropped, so it is
                // scaled down first.
                constexpr int kIconSize = 128;
                SDL_Surface* icon = picture;
                if (picture->w > kIconSize || picture->h > kIconSize) {
                    icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
                    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
                    if (icon && source) SDL_SoftStretchLinear(source, nullptr, icon, nullptr);
                    if (source) SDL_FreeSurface(source);
                }
                if (icon) SDL_SetWindowIcon(display->window, icon);
                if (icon != picture && icon) SDL_FreeSurface(icon);
                SDL_FreeSurface(picture);
            } else {
                Debug::LogWarning("The window icon " + options.iconFile + " does not load: " + IMG_GetError());
            }
        }
        SDL_SetWindowMinimumSize(display->window, std::max(1, options.minWidth), std::max(1, options.minHeight));
        if (options.width < options.minWidth || options.height < options.minHeight)
            SDL_SetWindowSize(display->window, std::max(options.width, options.minWidth),
                              std::max(options.height, options.minHeight));
        // The game draws in software into the window's own surface and sends the screen only
        // the rectangles that changed: cheaper than a GPU context for a mostly still picture,
        // quick to open, and every pixel the same as headless.
        SDL_Surface* windowSurface = SDL_GetWindowSurface(display->window);
        if (!windowSurface) return {nullptr, std::string("cannot draw into the window: ") + SDL_GetError()};
        display->renderer = std::make_unique<Renderer>(windowSurface);
        if (!display->renderer->Native())
            return {nullptr, std::string("cannot make a renderer for the window: ") + SDL_GetError()};
        SDL_StartTextInput();
    }
    Screen::SetSize(display->Width(), display->Height());
    OpenDisplays().push_back(display.get());
    return {std::move(display), {}};
}

void Display::ApplyVSync(bool on) {
    for (const Display* display : OpenDisplays())
        if (display->window && display->renderer) SDL_RenderSetVSync(display->renderer->Native(), on ? 1 : 0);
}

std::unique_ptr<Display> Display::OpenHeadless(int width, int height) {
    DisplayOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    return Open(options).display;
}

Display::~Display() {
    std::erase(OpenDisplays(), this);
    renderer.reset(); // before the window or surface it draws into
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Display::Width() const { return renderer ? renderer->Width() : 0; }
int Display::Height() const { return renderer ? renderer->Height() : 0; }
Vector2 Display::Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

Vector2 Display::FromWindow(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Scale in case the renderer's output differs from the window's logical size.
    const float sx = w > 0 ? static_cast<float>(Width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Height()) / static_cast<float>(h) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(Height()) - (static_cast<float>(y) + 0.5f) * sy};
}

bool Display::PumpEvents() {
    if (!window) return !quitRequested;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The old surface is gone with the old size.
                if (SDL_Surface* resized = SDL_GetWindowSurface(window)) renderer->Retarget(resized);
                Screen::SetSize(Width(), Height());
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                wholePresent = true;
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Minimised is the desktop's "in the background"; focus changes alone do not count.
                AppFocus::WentToBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                AppFocus::CameBack();
            } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                InputQueue::Push(PointerEvent{PointerEvent::Hover, {-1e6f, -1e6f}});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                InputQueue::Push(PointerEvent{PointerEvent::Down, FromWindow(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                InputQueue::Push(PointerEvent{PointerEvent::Up, FromWindow(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0 && InputQueue::PointerIsDown())
                InputQueue::Push(PointerEvent{PointerEvent::Move, FromWindow(event.motion.x, event.motion.y)});
            else if ((event.motion.state & SDL_BUTTON_LMASK) == 0)
                InputQueue::Push(PointerEvent{PointerEvent::Hover, FromWindow(event.motion.x, event.motion.y)});
            break;
        case SDL_TEXTINPUT: InputQueue::Push(TextEvent{event.text.text}); break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            // A held key repeats only where that means "more of the same": moving sideways or up,
            // erasing. A held Enter, Space, Down or digit must not drop one disc after another.
            const bool repeats =
                sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_BACKSPACE || sym == SDLK_DELETE;
            if (event.key.repeat != 0 && !repeats) break;
            if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
                InputQueue::Push(KeyEvent{KeyEvent::Character, static_cast<char>(sym), ctrl});
                break;
            }
            if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
                InputQueue::Push(KeyEvent{KeyEvent::Character, static_cast<char>('1' + (sym - SDLK_KP_1)), ctrl});
                break;
            }
            switch (sym) {
            case SDLK_BACKSPACE: InputQueue::Push(KeyEvent{KeyEvent::Backspace}); break;
            case SDLK_DELETE: InputQueue::Push(KeyEvent{KeyEvent::Delete}); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: InputQueue::Push(KeyEvent{KeyEvent::Enter}); break;
            case SDLK_LEFT: InputQueue::Push(KeyEvent{KeyEvent::Left}); break;
            case SDLK_RIGHT: InputQueue::Push(KeyEvent{KeyEvent::Right}); break;
            case SDLK_HOME: InputQueue::Push(KeyEvent{KeyEvent::Home}); break;
            case SDLK_END: InputQueue::Push(KeyEvent{KeyEvent::End}); break;
            case SDLK_UP: InputQueue::Push(KeyEvent{KeyEvent::Up}); break;
            case SDLK_DOWN: InputQueue::Push(KeyEvent{KeyEvent::Down}); break;
            case SDLK_SPACE: InputQueue::Push(KeyEvent{KeyEvent::Space}); break;
            case SDLK_F1: InputQueue::Push(KeyEvent{KeyEvent::F1}); break;
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: InputQueue::Push(KeyEvent{KeyEvent::Escape}); break;
            default: break;
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode sym = event.key.keysym.sym;
            if (sym >= SDLK_a && sym <= SDLK_z)
                InputQueue::Push(KeyEvent{KeyEvent::Character, static_cast<char>(sym),
                                          (event.key.keysym.mod & KMOD_CTRL) != 0, true});
            break;
        }
        default: break;
        }
    }
    return !quitRequested;
}

void Display::WaitForEvent(double seconds) {
    if (!window) return;
    if (std::isinf(seconds)) {
        SDL_WaitEvent(nullptr);
        return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000)));
}

void Display::WakeWaiting() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT; // PumpEvents passes over it
    SDL_PushEvent(&wake);
}

void Display::Present(const std::vector<SDL_Rect>& changed) {
    if (!window) return;
    if (wholePresent) {
        wholePresent = false;
        SDL_UpdateWindowSurface(window);
        return;
    }
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
}

void Display::InjectPointer(PointerEvent::Type type, Vector2 position) {
    InputQueue::Push(PointerEvent{type, position});
}

} // namespace Platform
