#include "sdk/cheat/SCheatTool.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRenderSystem.h"
#include "sdk/cheat/CheatFixture.h"
#include "sdk/services/SGameCenter.h"
#include "sdk/services/SPushNotification.h"
#include "standins/services/GamesService.h"
#include "standins/services/GamesStore.h"

using namespace InHouseSDK;

namespace {

class SCheatToolTest : public CheatFixture {
protected:
    // The vertical sync count and the games service are global, so changes made by one test would
    // carry over into the next. They are put back before the base class takes down the rest.
    void TearDown() override {
        Platform::QualitySettings::SetVSyncCount(1);
        Platform::GamesService::Reset();
        CheatFixture::TearDown();
    }
};

TEST_F(SCheatToolTest, CommandsAreTheDeclaredOperationsInOrderLessTheExcluded) {
    std::vector<std::string> names;
    for (const CheatCommand& command : Console().GetMethods()) names.push_back(command.name);
    // The order matters as well as the names. ShowCheatButton can be called on the console, as a
    // later test does, but it is not offered as a command.
    const std::vector<std::string> expected{
        "HideCheatButton",    "ShowDebugButton", "HideDebugButton", "ShowCurrentFrameRate",
        "ShowLanguageSystem", "SettingFps",      "ChangeFps30",     "ChangeFps60",
        "ShowFPSDisplay",     "HideFPSDisplay",  "ShowMessage",     "ShowSuggest",
        "ShowForceUpdate",    "RateInApp",       "SetNotify",       "ShowAdsInterstitial",
        "ShowAdsReward",      "ShowAdsBanner",   "HideAdsBanner",   "LoadScoreAtGameCenter",
        "DoSomeThing",        "ExampleMethodA",  "ExampleMethodB",  "ExampleMethodC",
        "ExampleMethodD"};
    EXPECT_EQ(names, expected);
}

TEST_F(SCheatToolTest, SignaturesUseTheShortTypeNames) {
    auto commands = Console().GetMethods();
    auto signature = [&](const std::string& name) {
        return std::find_if(commands.begin(), commands.end(), [&](const CheatCommand& c) { return c.name == name; })
            ->Signature();
    };
    EXPECT_EQ(signature("SetNotify"), "void SetNotify (string title, string content, int min)");
    EXPECT_EQ(signature("ExampleMethodD"), "bool ExampleMethodD (string para1, float para3, int para2)");
    // A command without parameters still shows its empty brackets.
    EXPECT_EQ(signature("ShowCurrentFrameRate"), "string ShowCurrentFrameRate ()");
}

TEST_F(SCheatToolTest, InitialisationMakesTheFloatingButton) {
    Platform::GameObject* button = Console().BtnCheat.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Name(), "CHEAT_BUTTON");
    EXPECT_TRUE(button->ActiveInHierarchy());
    EXPECT_EQ(button->Parent()->Name(), "CHEAT_CANVAS");
    // The button has to be the last child of its canvas: its index plus one equals the number of
    // children.
    EXPECT_EQ(button->SiblingIndex() + 1, button->Parent()->ChildCount());
    Console().HideCheatButton();
    EXPECT_FALSE(button->ActiveInHierarchy());
    Console().ShowCheatButton();
    EXPECT_TRUE(button->ActiveInHierarchy());
}

TEST_F(SCheatToolTest, SettingFpsKeepsTheFrameRateSane) {
    struct Case {
        int fps, vSync, expectedFps, expectedVSync;
    };
    // The two values are limited separately. 45 passes unchanged, 2000000000 comes down to
    // MAX_FPS, and 0 and -1 come up to MIN_FPS; a sync count of -3 becomes 0 and 99 becomes the
    // platform's maximum.
    for (const Case& c :
         {Case{45, 0, 45, 0}, Case{2000000000, 2, SCheatTool::MAX_FPS, 2}, Case{0, -3, SCheatTool::MIN_FPS, 0},
          Case{-1, 99, SCheatTool::MIN_FPS, Platform::QualitySettings::MAX_VSYNC_COUNT}}) {
        Console().SettingFps(c.fps, c.vSync);
        EXPECT_EQ(Platform::Time::TargetFrameRate(), c.expectedFps) << c.fps;
        EXPECT_EQ(Platform::QualitySettings::VSyncCount(), c.expectedVSync) << c.vSync;
    }
    Console().ChangeFps60();
    // The last case above left the sync count at its maximum, so the 0 here shows that ChangeFps60
    // sets both values and not only the frame rate.
    EXPECT_EQ(Console().ShowCurrentFrameRate(), "vSyncCount: 0\ntargetFrameRate: 60");
    Console().ChangeFps30();
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 30);
}

TEST_F(SCheatToolTest, OverlaysAreMadeOnceThenShownAndHidden) {
    Console().HideFPSDisplay(); // nothing made yet: nothing happens
    EXPECT_EQ(Console().FpsDisplay.Get(), nullptr);
    Console().ShowFPSDisplay();
    Platform::GameObject* fps = Console().FpsDisplay.Get();
    ASSERT_NE(fps, nullptr);
    Console().HideFPSDisplay();
    EXPECT_FALSE(fps->ActiveInHierarchy());
    Console().ShowFPSDisplay();
    // The same pointer as before: showing again reactivates the hidden object instead of making a
    // second one.
    EXPECT_EQ(Console().FpsDisplay.Get(), fps);
    EXPECT_TRUE(fps->ActiveInHierarchy());

    Console().ShowDebugButton();
    Platform::GameObject* console = Console().BtnLogger.Get();
    ASSERT_NE(console, nullptr);
    Console().HideDebugButton();
    EXPECT_FALSE(console->ActiveInHierarchy());
}

// Whether the topmost touchable graphic at the centre of `object` belongs to `owner`'s tree.
bool TopmostAtCentreIsIn(const Platform::GameObject& object, const Platform::GameObject& owner) {
    Platform::Graphic* hit = Platform::EventSystem::Current().Raycast(object.Rect().WorldRect().Center());
    for (const Platform::GameObject* at = hit ? &hit->gameObject() : nullptr; at; at = at->Parent())
        if (at == &owner) return true;
    return false;
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(SCheatToolTest, TheFloatingButtonStaysOverTheOverlaysAndUnderAFullScreenAd) {
    Platform::GameObject& button = *Console().BtnCheat.Get();
    Platform::GameObject& floating = Floating().gameObject();
    Console().ShowDebugButton();
    Console().ShowFPSDisplay();
    Step();
    // The button starts on the right edge, where the log console spans the screen.
    ASSERT_TRUE(Overlap(floating.Rect().WorldRect(), Console().BtnLogger.Get()->Rect().WorldRect()));
    EXPECT_TRUE(TopmostAtCentreIsIn(floating, button)) << "the log console covers the floating button";

    // The console's filter stays clear of the frame-rate overlay.
    InHouseSDK::PopupCheatTool& popup = OpenPopup();
    ASSERT_TRUE(IsOpen(popup));
    EXPECT_FALSE(
        Overlap(popup.ifMethod->gameObject().Rect().WorldRect(), Console().FpsDisplay.Get()->Rect().WorldRect()));
    popup.OnQuitButton();
    Step();

    // A full-screen ad's canvas covers the button.
    Platform::GameObject* ad = Platform::GameObject::Create("AD");
    ad->AddComponent<Platform::Canvas>()->sortingOrder = Platform::CanvasOrder::FULL_SCREEN_AD;
    Platform::GameObject* cover = Platform::GameObject::Create("cover", ad);
    cover->Rect().Stretch();
    cover->AddComponent<Platform::Image>()->color = Platform::Color::Black();
    Step();
    EXPECT_FALSE(TopmostAtCentreIsIn(floating, button)) << "the floating button draws over a full-screen ad";
    Platform::GameObject::Destroy(ad);
}

// The console is laid out as the game's canvas is: the whole of it on a window of any shape, clear
// of a banner at the top. Fixed fault: it looked the game's scaler up after making its own, found
// its own and kept the reference width across the window, so at 1920 x 1080 the popup ran off
// the window, and the log console and the button lay on the banner.
TEST_F(SCheatToolTest, OnAWideWindowTheWholeConsoleStaysInsideTheWindowAndOffATopBanner) {
    auto* game = canvas->GetComponent<Platform::CanvasScaler>(); // as the start scene sets it
    game->screenMatchMode = Platform::CanvasScaler::ScreenMatchMode::Expand;
    game->fitSafeArea = true;
    display = Platform::Display::OpenHeadless(1920, 1080);
    Platform::UIRenderSystem::Install(*display);
    constexpr float kBanner = 90, kFree = 1080 - kBanner;
    Platform::Screen::SetReservedEdges(kBanner, 0);
    auto inside = [](const Platform::GameObject& object) {
        const Platform::Rect r = object.Rect().WorldRect();
        return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= 1920.5f && r.yMax() <= kFree + 0.5f;
    };
    Console().ShowDebugButton();
    InHouseSDK::PopupCheatTool& popup = OpenPopup();
    Advance(0.5); // the button settles
    ASSERT_TRUE(IsOpen(popup));
    for (const Platform::GameObject* part :
         {&popup.gameObject(), &popup.ifMethod->gameObject(), &popup.buttonRun->gameObject(), Console().BtnLogger.Get(),
          &Floating().gameObject()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(inside(*part)) << part->Name();
    }
    Platform::Screen::SetReservedEdges(0, 0);
}

TEST_F(SCheatToolTest, ScoreIsReadFromTheLeaderboardAndLogged) {
    Settle(); // signed in
    sdk->Center()->ReportScore(3);
    // The score must have arrived before it is asked for, and the answer must have arrived before
    // the log is searched, hence a settle after each step.
    Settle();
    Console().LoadScoreAtGameCenter();
    Settle();
    EXPECT_NE(std::find(logged.begin(), logged.end(), " RetrieveScore : 3"), logged.end());
}

TEST_F(SCheatToolTest, NotifyGoesToTheReminderServiceAsATest) {
    Console().SetNotify("Title", "Content", 5);
    // Only the test flag is checked here, not the delivery of a reminder.
    EXPECT_TRUE(sdk->Noti()->IsTest);
}

TEST_F(SCheatToolTest, ExampleLinesWritePlainNumbers) {
    Console().ExampleMethodA("a", 2, 1.5f, "d");
    EXPECT_TRUE(Console().ExampleMethodB("b", -1, 0.25f));
    EXPECT_FALSE(Console().ExampleMethodC("c", 3, 2.0f));
    // Floats are written without trailing zeros: 1.5f gives "1.5" and, in the last line, 2.0f
    // gives just "2".
    EXPECT_NE(std::find(logged.begin(), logged.end(), "ExampleMethodA a + para2:  2 : 1.5 : d"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "ExampleMethodB b + para2:  -1 : 0.25"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "ExampleMethodC c + para2:  3 : 2"), logged.end());
}

} // namespace
