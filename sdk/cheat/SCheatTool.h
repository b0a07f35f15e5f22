#pragma once
// The developer console's singleton: its commands, the floating button that opens the
// console, and the diagnostic overlays it creates.
//
// The commands are the operations this class declares, in declaration order, except those
// named in excludeMethods (GetMethods). The console exists only when the app runs with the
// developer option: the app then places the hold area (CheatActiveButton); holding it for
// 5 s initialises this singleton the first time, which creates and shows the floating button
// ("Prefabs/btnCheat", named CHEAT_BUTTON, unit scale, drawn last on the console's own canvas,
// which sorts over the game's and the service stand-ins' canvases, under full-screen ads, and
// scales like the game's).
// Commands that need an SDK service act on the SDK manager's service and do nothing without
// it. A missing resource means no button or no overlay, silently. Main thread only.
//
// Sections: objects made by the console; commands (in their declaration order); other
// operations.
#include <array>
#include <string>
#include <vector>

#include "framework/SSingleton.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasOrder.h"
#include "sdk/cheat/CheatCommand.h"

namespace Platform {
class GameObject;
}

namespace InHouseSDK {

class SCheatTool : public SSingleton<SCheatTool> {
public:
    static constexpr const char* RESOURCE_BUTTON = "Prefabs/btnCheat";
    static constexpr const char* RESOURCE_LOG_CONSOLE = "Platform/LogConsole";
    static constexpr const char* RESOURCE_FPS_DISPLAY = "Platform/FrameRateOverlay";
    static constexpr const char* NAME_CHEAT_BUTTON = "CHEAT_BUTTON";
    static constexpr const char* RESOURCE_ACTIVATION_AREA = "Prefabs/CheatActive";
    // The console draws on a canvas of its own over the game, its popups and the service
    // stand-ins, but under a full-screen ad, which covers everything and takes every touch, as
    // on a phone.
    static constexpr const char* NAME_CONSOLE_CANVAS = "CHEAT_CANVAS";
    static constexpr int CONSOLE_SORTING_ORDER = Platform::CanvasOrder::CONSOLE;
    // The frame rate SettingFps keeps to: a huge rate would make the frame loop spin and a
    // scripted wait step through frames without end, a rate below 1 would stop time.
    static constexpr int MIN_FPS = 1;
    static constexpr int MAX_FPS = 240;

    // --- objects made by the console (none until made) ---
    Platform::ObjectRef<Platform::GameObject> BtnCheat;
    Platform::ObjectRef<Platform::GameObject> BtnLogger;
    Platform::ObjectRef<Platform::GameObject> FpsDisplay;
    const std::array<std::string, 9> excludeMethods{
        "GetMethods", "OnInited", "CreateCheatButton", "CreateDebugButton", "ShowCheatButton", "Awake",
        "Update",     "OnGUI",    "OnDestroy"};

    // --- commands ---
    void HideCheatButton();
    void ShowDebugButton();
    void HideDebugButton();
    std::string ShowCurrentFrameRate();
    std::string ShowLanguageSystem();
    void SettingFps(int fps, int vSyncCount);
    void ChangeFps30();
    void ChangeFps60();
    void ShowFPSDisplay();
    void HideFPSDisplay();
    void ShowMessage();
    void ShowSuggest();
    void ShowForceUpdate();
    void RateInApp();
    void SetNotify(std::string title, std::string content, int min);
    void ShowAdsInterstitial();
    void ShowAdsReward();
    void ShowAdsBanner();
    void HideAdsBanner();
    void LoadScoreAtGameCenter();
    void DoSomeThing();
    void ExampleMethodA(std::string para1, int para2, float para3, std::string para4);
    bool ExampleMethodB(std::string para1, int para2, float para3);
    bool ExampleMethodC(std::string para1, int para2, float para3);
    bool ExampleMethodD(std::string para1, float para3, int para2);

    // --- other operations ---
    // Places the hold area ("Prefabs/CheatActive") over the root canvas of the loaded scene,
    // drawn last; the developer option calls it once the start scene is loaded. Not a command.
    static void CreateActivationArea();
    void CreateCheatButton();
    // Creates the log console overlay the first time.
    void CreateDebugButton();
    void ShowCheatButton();
    // The commands: every operation above, in declaration order, less excludeMethods.
    std::vector<CheatCommand> GetMethods();
    // Every operation of the class in declaration order, the excluded ones included.
    std::vector<CheatCommand> DeclaredOperations();

    std::string TypeName() const override { return "InHouseSDK.SCheatTool"; }

protected:
    void OnInited() override;

private:
    // Creates an overlay from `resource` on the console's canvas (unit scale, drawn last).
    static Platform::GameObject* CreateOverlay(const char* resource);
    static Platform::GameObject* ConsoleCanvas();
    // The floating button (with the console popup it opens) over the log console and the
    // frame-rate overlay, so the console can always be reopened.
    void KeepButtonOnTop();
};

} // namespace InHouseSDK
