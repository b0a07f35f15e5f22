/*
 * Opens displays headless and through an SDL video driver, and follows input from SDL key events
 * or injected pointer events into InputQueue. The environment steers which driver SDL picks, so
 * the windowed tests set it up before calling Display::Open. Screen and InputQueue hold static
 * state shared by the tests: those that read the queue clear it first, and several put the screen
 * size back to 540 x 960 when done.
 */
#include "platform/render/Display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/InputQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/ScopedEnv.h"

using namespace Platform;

namespace {

DisplayOptions Headless(int width, int height) {
    DisplayOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    return options;
}

TEST(DisplayTest, HeadlessNeedsNoVideoDriverAndSetsTheScreenSize) {
    ScopedEnv noDriver("SDL_VIDEODRIVER", std::nullopt);
    ScopedEnv noServer("DISPLAY", std::nullopt);
    auto opened = Display::Open(Headless(320, 480));
    ASSERT_TRUE(opened) << opened.error;
    Display& display = *opened.display;
    EXPECT_TRUE(display.IsHeadless());
    EXPECT_EQ(display.Size(), (Vector2{320, 480}));
    EXPECT_EQ(Screen::Size(), (Vector2{320, 480}));
    // SDL_WasInit returns the asked-for subsystems that are running, so 0 means opening headless
    // did not start video.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(display.GetRenderer().Width(), 320);

    EXPECT_TRUE(display.PumpEvents());
    display.RequestQuit();
    // A requested quit shows up as false from the next PumpEvents, so its result can drive a loop.
    EXPECT_FALSE(display.PumpEvents());
    // The size is static, so 320 x 480 could otherwise carry over into later tests of the same
    // process.
    Screen::SetSize(540, 960);
}

TEST(DisplayTest, WindowWithoutADisplayIsAnErrorWithAMessage) {
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    auto opened = Display::Open({});
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.display, nullptr);
    EXPECT_NE(opened.error.find("display"), std::string::npos) << opened.error;
    // A failed open must not leave video running either, or the same check in other tests would
    // see it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    // A zero width is refused even headless, where no driver is involved.
    EXPECT_FALSE(Display::Open(Headless(0, 100)));
}

TEST(DisplayTest, WindowDoesNotFallBackToAnInvisibleDriverByItself) {
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    ScopedEnv x11("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    auto opened = Display::Open({});
    if (opened) { // a console display may still be reachable; then it must be a real one
        // Needs video to be running, which the open display ensures: without a driver SDL returns
        // null, and std::string cannot be built from that.
        const std::string used = SDL_GetCurrentVideoDriver();
        EXPECT_NE(used, "offscreen");
        EXPECT_NE(used, "dummy");
    } else {
        EXPECT_NE(opened.error.find("no display"), std::string::npos) << opened.error;
    }
}

TEST(DisplayTest, WindowOnAChosenDummyDriverWorksLikeAScreen) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto opened = Display::Open({});
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.display->IsHeadless());
    EXPECT_EQ(opened.display->Size(), (Vector2{540, 960}));
    EXPECT_TRUE(opened.display->PumpEvents());
    // Destroying the display is what shuts video down, so the check has to follow the reset.
    opened.display.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Screen::SetSize(540, 960);
}

TEST(DisplayTest, KeysOfTheWindowReachTheInputQueueAsTheGameNamesThem) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto opened = Display::Open({});
    ASSERT_TRUE(opened) << opened.error;
    // Leftover events would upset the exact count and the index-by-index comparison further down.
    InputQueue::Clear();
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyEvent::Key key;
        char character;
        bool ctrl;
    };
    // Named keys carry character 0. Shift does not change the character, so SDLK_u with
    // KMOD_LSHIFT still gives 'u'; the right Ctrl sets ctrl, and keypad 3 gives the same '3' as a
    // digit key would.
    const Case cases[] = {
        {SDLK_LEFT, KMOD_NONE, KeyEvent::Left, 0, false},       {SDLK_DOWN, KMOD_NONE, KeyEvent::Down, 0, false},
        {SDLK_SPACE, KMOD_NONE, KeyEvent::Space, 0, false},     {SDLK_KP_ENTER, KMOD_NONE, KeyEvent::Enter, 0, false},
        {SDLK_u, KMOD_LSHIFT, KeyEvent::Character, 'u', false}, {SDLK_z, KMOD_RCTRL, KeyEvent::Character, 'z', true},
        {SDLK_7, KMOD_NONE, KeyEvent::Character, '7', false},   {SDLK_KP_3, KMOD_NONE, KeyEvent::Character, '3', false},
        {SDLK_ESCAPE, KMOD_NONE, KeyEvent::Escape, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.sym;
        event.key.keysym.mod = c.mod;
        // SDL copies the event into its own queue, so the local may go out of scope; PumpEvents
        // later translates it for InputQueue.
        SDL_PushEvent(&event);
    }
    // Dropped: a key the game does not use, and a held Enter's repeats; a held Left repeats.
    for (auto [sym, repeat] : {std::pair{SDLK_F5, 0}, std::pair{SDLK_RETURN, 1}, std::pair{SDLK_LEFT, 1}}) {
        SDL_Event extra{};
        extra.type = SDL_KEYDOWN;
        extra.key.keysym.sym = sym;
        extra.key.repeat = static_cast<Uint8>(repeat);
        SDL_PushEvent(&extra);
    }
    EXPECT_TRUE(opened.display->PumpEvents());
    auto keys = InputQueue::TakeKeyEvents();
    // Nine listed presses plus the held Left make 10, as F5 and the repeated Return add nothing.
    // Stopping here on a mismatch also guards back() and the indexing into cases.
    ASSERT_EQ(keys.size(), std::size(cases) + 1);
    EXPECT_EQ(keys.back().key, KeyEvent::Left);
    keys.pop_back();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, cases[i].key) << i;
        EXPECT_EQ(keys[i].character, cases[i].character) << i;
        EXPECT_EQ(keys[i].ctrl, cases[i].ctrl) << i;
    }
    opened.display.reset();
    Screen::SetSize(540, 960);
}

TEST(DisplayTest, InjectedPointerEventsReachTheInputQueueInOrder) {
    InputQueue::Clear();
    auto display = Display::OpenHeadless(100, 100);
    display->InjectPointer(PointerEvent::Down, {10, 20});
    // Injecting updates the held state at once, with no PumpEvents and before the event is taken.
    EXPECT_TRUE(InputQueue::PointerIsDown());
    display->InjectPointer(PointerEvent::Move, {15, 25});
    display->InjectPointer(PointerEvent::Up, {15, 25});
    EXPECT_FALSE(InputQueue::PointerIsDown());
    const auto events = InputQueue::TakePointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEvent::Down);
    EXPECT_EQ(events[0].position, (Vector2{10, 20}));
    EXPECT_EQ(events[1].type, PointerEvent::Move);
    EXPECT_EQ(events[2].type, PointerEvent::Up);
    // The last position, from the Up at {15, 25}, is still known after the events themselves were
    // taken.
    EXPECT_EQ(InputQueue::PointerPosition(), (Vector2{15, 25}));
    EXPECT_TRUE(InputQueue::TakePointerEvents().empty());
    Screen::SetSize(540, 960);
}

} // namespace
