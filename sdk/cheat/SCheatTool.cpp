#include "sdk/cheat/SCheatTool.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SystemLanguage.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Template.h"
#include "sdk/cheat/CheatToolButton.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SAdsManager.h"
#include "sdk/services/SGameCenter.h"
#include "sdk/services/SPushNotification.h"

namespace InHouseSDK {
namespace {

// Live managers only: the console never brings a service up.
SManager* Sdk() { return Platform::SceneManager::FindObjectOfType<SManager>(); }
SAdsManager* Ads() { return Platform::SceneManager::FindObjectOfType<SAdsManager>(); }

// Numbers in the console's texts are plain decimal.
std::string Plain(float value) {
    // Default stream output drops trailing zeros: 1.5 is written as 1.5, where std::to_string
    // would give 1.500000.
    std::ostringstream text;
    text << value;
    return text.str();
}

CheatParameter Param(const char* name, CheatType type) { return CheatParameter{name, type, std::nullopt, {}, {}}; }

// Gives the value at index i if it is there and holds exactly the type T, else T{}: 0, 0.0 or an
// empty text. Nothing is converted, so asking for a float where an int stands gives 0.0.
template <class T>
T Arg(const std::vector<CheatValue>& values, std::size_t i) {
    const T* value = i < values.size() ? std::get_if<T>(&values[i]) : nullptr;
    return value ? *value : T{};
}

} // namespace

// ---------------------------------------------------------------- set-up

void SCheatTool::OnInited() {
    SSingleton::OnInited();
    CreateCheatButton();
}

Platform::GameObject* SCheatTool::ConsoleCanvas() {
    if (Platform::GameObject* existing = Platform::SceneManager::Find(NAME_CONSOLE_CANVAS)) return existing;
    // UI units and fit as on the game's canvas (looked up before this canvas exists, which the
    // search would find first), so the console's resources read the same, the whole console
    // stays on a window of any shape, and it keeps clear of a banner ad.
    const auto* game = Platform::SceneManager::FindObjectOfType<Platform::CanvasScaler>();
    Platform::GameObject* root = Platform::GameObject::Create(NAME_CONSOLE_CANVAS);
    root->AddComponent<Platform::Canvas>()->sortingOrder = CONSOLE_SORTING_ORDER;
    auto* scaler = root->AddComponent<Platform::CanvasScaler>();
    if (game) {
        scaler->uiScaleMode = game->uiScaleMode;
        scaler->screenMatchMode = game->screenMatchMode;
        scaler->referenceResolution = game->referenceResolution;
        scaler->matchWidthOrHeight = game->matchWidthOrHeight;
        scaler->scaleFactor = game->scaleFactor;
        scaler->fitSafeArea = game->fitSafeArea;
    } else {
        scaler->uiScaleMode = Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    }
    scaler->Apply();
    Platform::SceneManager::DontDestroyOnLoad(root);
    return root;
}

Platform::GameObject* SCheatTool::CreateOverlay(const char* resource) {
    // The template is loaded before ConsoleCanvas is called, so a missing resource gives null
    // without leaving an empty canvas behind. Callers have to accept null.
    auto prefab = Platform::Template::Load(resource);
    if (!prefab) return nullptr;
    Platform::GameObject* overlay = prefab->Instantiate(ConsoleCanvas());
    if (!overlay) return nullptr;
    overlay->Rect().localScale = {1, 1, 1};
    overlay->SetAsLastSibling();
    return overlay;
}

void SCheatTool::CreateActivationArea() { CreateOverlay(RESOURCE_ACTIVATION_AREA); }

void SCheatTool::CreateCheatButton() {
    // An existing button is left as it is, even when hidden; ShowCheatButton is the call that
    // brings it back.
    if (BtnCheat.Get()) return;
    Platform::GameObject* button = CreateOverlay(RESOURCE_BUTTON);
    if (!button) return;
    button->SetName(NAME_CHEAT_BUTTON);
    BtnCheat = button;
    ShowCheatButton();
}

void SCheatTool::ShowCheatButton() {
    Platform::GameObject* button = BtnCheat.Get();
    if (!button) return;
    button->SetActive(true);
    if (auto* floating = button->GetComponentInChildren<CheatToolButton>(true)) floating->Show();
}

void SCheatTool::CreateDebugButton() {
    if (!BtnLogger.Get()) BtnLogger = CreateOverlay(RESOURCE_LOG_CONSOLE);
    KeepButtonOnTop();
}

void SCheatTool::KeepButtonOnTop() {
    if (Platform::GameObject* button = BtnCheat.Get()) button->SetAsLastSibling();
}

// ---------------------------------------------------------------- commands

void SCheatTool::HideCheatButton() {
    Platform::GameObject* button = BtnCheat.Get();
    if (!button) return;
    if (auto* floating = button->GetComponentInChildren<CheatToolButton>(true)) floating->Hide();
    button->SetActive(false);
}

void SCheatTool::ShowDebugButton() {
    CreateDebugButton();
    if (Platform::GameObject* console = BtnLogger.Get()) {
        console->SetActive(true);
        console->SetAsLastSibling();
    }
    KeepButtonOnTop();
}

void SCheatTool::HideDebugButton() {
    if (Platform::GameObject* console = BtnLogger.Get()) console->SetActive(false);
}

std::string SCheatTool::ShowCurrentFrameRate() {
    return "vSyncCount: " + std::to_string(Platform::QualitySettings::VSyncCount()) +
           "\ntargetFrameRate: " + std::to_string(Platform::Time::TargetFrameRate());
}

std::string SCheatTool::ShowLanguageSystem() {
    return Platform::SystemLanguage::Name() + " --- " + std::to_string(Platform::Time::TargetFrameRate());
}

void SCheatTool::SettingFps(int fps, int vSyncCount) {
    Platform::QualitySettings::SetVSyncCount(vSyncCount);
    // fps is limited to the range MIN_FPS to MAX_FPS, and so is the -1 that stands for a field
    // that did not parse; vSyncCount is passed on as given.
    Platform::Time::SetTargetFrameRate(std::clamp(fps, MIN_FPS, MAX_FPS));
}

void SCheatTool::ChangeFps30() { SettingFps(30, 0); }

void SCheatTool::ChangeFps60() { SettingFps(60, 0); }

void SCheatTool::ShowFPSDisplay() {
    if (!FpsDisplay.Get()) FpsDisplay = CreateOverlay(RESOURCE_FPS_DISPLAY);
    if (Platform::GameObject* overlay = FpsDisplay.Get()) {
        overlay->SetActive(true);
        overlay->SetAsLastSibling();
    }
    KeepButtonOnTop();
}

void SCheatTool::HideFPSDisplay() {
    // The overlay is only deactivated, so the next ShowFPSDisplay reuses it.
    if (Platform::GameObject* overlay = FpsDisplay.Get()) overlay->SetActive(false);
}

void SCheatTool::ShowMessage() {
    if (SManager* sdk = Sdk()) sdk->ShowMessage("This is message !!", 3, 20);
}

void SCheatTool::ShowSuggest() {
    if (SManager* sdk = Sdk()) sdk->ShowSuggestPopup();
}

void SCheatTool::ShowForceUpdate() {
    if (SManager* sdk = Sdk()) sdk->ShowForceUpdate();
}

void SCheatTool::RateInApp() {
    if (SManager* sdk = Sdk()) sdk->RateUs(true);
}

void SCheatTool::SetNotify(std::string title, std::string content, int min) {
    SManager* sdk = Sdk();
    SPushNotification* noti = sdk ? sdk->Noti() : nullptr;
    if (!noti) return;
    // The flag stays set after this call; nothing here resets it.
    noti->IsTest = true;
    noti->SendNotification(1, title, content, min, "icon_01", "", "");
}

void SCheatTool::ShowAdsInterstitial() {
    if (SAdsManager* ads = Ads()) ads->ShowInterstitial(false);
}

void SCheatTool::ShowAdsReward() {
    if (SAdsManager* ads = Ads()) ads->ShowRewardVideo("test");
}

void SCheatTool::ShowAdsBanner() {
    if (SAdsManager* ads = Ads()) ads->ShowBanner(false);
}

void SCheatTool::HideAdsBanner() {
    if (SAdsManager* ads = Ads()) ads->HideBanner();
}

void SCheatTool::LoadScoreAtGameCenter() {
    SManager* sdk = Sdk();
    SGameCenter* center = sdk ? sdk->Center() : nullptr;
    SDataModel* data = sdk ? sdk->Data() : nullptr;
    if (!center || !data) return;
    // The score comes through the callback and goes to the log, which is why the command itself
    // has no answer. The lambda captures nothing, so it does not depend on this object still being
    // there.
    center->RetrieveScore(data->GameCenter.LeaderboardID,
                          [](long long score) { Platform::Debug::Log(" RetrieveScore : " + std::to_string(score)); });
}

void SCheatTool::DoSomeThing() {}

void SCheatTool::ExampleMethodA(std::string para1, int para2, float para3, std::string para4) {
    Platform::Debug::Log("ExampleMethodA " + para1 + " + para2:  " + std::to_string(para2) + " : " + Plain(para3) +
                         " : " + para4);
}

// Returning true makes PopupCheatTool close after the run; ExampleMethodC takes the same
// parameters, returns false and leaves it open.
bool SCheatTool::ExampleMethodB(std::string para1, int para2, float para3) {
    Platform::Debug::Log("ExampleMethodB " + para1 + " + para2:  " + std::to_string(para2) + " : " + Plain(para3));
    return true;
}

bool SCheatTool::ExampleMethodC(std::string para1, int para2, float para3) {
    Platform::Debug::Log("ExampleMethodC " + para1 + " + para2:  " + std::to_string(para2) + " : " + Plain(para3));
    return false;
}

bool SCheatTool::ExampleMethodD(std::string para1, float para3, int para2) {
    Platform::Debug::Log("ExampleMethodD " + para1 + " + para2:  " + std::to_string(para2) + " : " + Plain(para3));
    return false;
}

// ---------------------------------------------------------------- the command registry

std::vector<CheatCommand> SCheatTool::DeclaredOperations() {
    using K = CheatResultKind;
    using T = CheatType;
    using Values = std::vector<CheatValue>;
    // The popup lists commands in this order, since GetMethods and OnFilter keep it.
    std::vector<CheatCommand> all;
    // The helpers use `all` by reference and serve only during this function. The inner lambdas
    // outlive it and therefore capture the method pointer and `this` by value.
    auto none = [&all, this](const char* name, void (SCheatTool::*method)()) {
        all.push_back({name, K::None, {}, [this, method](const Values&) {
                           (this->*method)();
                           return CheatAnswer{};
                       }});
    };
    auto text = [&all, this](const char* name, std::string (SCheatTool::*method)()) {
        all.push_back({name, K::Text, {}, [this, method](const Values&) {
                           return CheatAnswer{std::nullopt, (this->*method)()};
                       }});
    };
    auto yesNo3 = [&all, this](const char* name, bool (SCheatTool::*method)(std::string, int, float)) {
        all.push_back({name,
                       K::YesNo,
                       {Param("para1", T::String), Param("para2", T::Int), Param("para3", T::Float)},
                       [this, method](const Values& v) {
                           // The index and type of each Arg have to match the parameter list
                           // above, because the popup passes one value per parameter in that
                           // order.
                           return CheatAnswer{(this->*method)(Arg<std::string>(v, 0), Arg<int>(v, 1), Arg<float>(v, 2)),
                                              std::nullopt};
                       }});
    };
    // Declared, never offered.
    auto hidden = [&all](const char* name) { all.push_back({name, K::None, {}, nullptr}); };

    // These names have no callable, and GetMethods drops them only if excludeMethods lists them
    // too. One that is not listed would appear in the popup and run without effect.
    hidden("OnInited");
    hidden("Awake");
    none("HideCheatButton", &SCheatTool::HideCheatButton);
    none("ShowDebugButton", &SCheatTool::ShowDebugButton);
    none("HideDebugButton", &SCheatTool::HideDebugButton);
    text("ShowCurrentFrameRate", &SCheatTool::ShowCurrentFrameRate);
    text("ShowLanguageSystem", &SCheatTool::ShowLanguageSystem);
    // Written out because `none` takes only methods without parameters. With 60 and 0 typed into
    // the rows, the values are {60, 0} and the call is SettingFps(60, 0).
    all.push_back({"SettingFps", K::None, {Param("fps", T::Int), Param("vSyncCount", T::Int)}, [this](const Values& v) {
                       SettingFps(Arg<int>(v, 0), Arg<int>(v, 1));
                       return CheatAnswer{};
                   }});
    none("ChangeFps30", &SCheatTool::ChangeFps30);
    none("ChangeFps60", &SCheatTool::ChangeFps60);
    none("ShowFPSDisplay", &SCheatTool::ShowFPSDisplay);
    none("HideFPSDisplay", &SCheatTool::HideFPSDisplay);
    none("ShowMessage", &SCheatTool::ShowMessage);
    none("ShowSuggest", &SCheatTool::ShowSuggest);
    none("ShowForceUpdate", &SCheatTool::ShowForceUpdate);
    none("RateInApp", &SCheatTool::RateInApp);
    all.push_back({"SetNotify",
                   K::None,
                   {Param("title", T::String), Param("content", T::String), Param("min", T::Int)},
                   [this](const Values& v) {
                       SetNotify(Arg<std::string>(v, 0), Arg<std::string>(v, 1), Arg<int>(v, 2));
                       return CheatAnswer{};
                   }});
    none("ShowAdsInterstitial", &SCheatTool::ShowAdsInterstitial);
    none("ShowAdsReward", &SCheatTool::ShowAdsReward);
    none("ShowAdsBanner", &SCheatTool::ShowAdsBanner);
    none("HideAdsBanner", &SCheatTool::HideAdsBanner);
    none("LoadScoreAtGameCenter", &SCheatTool::LoadScoreAtGameCenter);
    none("DoSomeThing", &SCheatTool::DoSomeThing);
    all.push_back(
        {"ExampleMethodA",
         K::None,
         {Param("para1", T::String), Param("para2", T::Int), Param("para3", T::Float), Param("para4", T::String)},
         [this](const Values& v) {
             ExampleMethodA(Arg<std::string>(v, 0), Arg<int>(v, 1), Arg<float>(v, 2), Arg<std::string>(v, 3));
             return CheatAnswer{};
         }});
    yesNo3("ExampleMethodB", &SCheatTool::ExampleMethodB);
    yesNo3("ExampleMethodC", &SCheatTool::ExampleMethodC);
    all.push_back(
        {"ExampleMethodD",
         K::YesNo,
         {Param("para1", T::String), Param("para3", T::Float), Param("para2", T::Int)},
         [this](const Values& v) {
             // para3 comes second here, so the float is read at 1 and the int at 2, and yesNo3
             // does not fit. Swapping the two would pass 0 for both, since Arg does not convert.
             return CheatAnswer{ExampleMethodD(Arg<std::string>(v, 0), Arg<float>(v, 1), Arg<int>(v, 2)), std::nullopt};
         }});
    hidden("CreateCheatButton");
    hidden("CreateDebugButton");
    hidden("ShowCheatButton");
    hidden("GetMethods");
    hidden("Update");
    hidden("OnGUI");
    hidden("OnDestroy");
    return all;
}

// Builds a new list at each call, so the caller owns its copy and may keep pointers into it.
std::vector<CheatCommand> SCheatTool::GetMethods() {
    std::vector<CheatCommand> commands = DeclaredOperations();
    // Names are compared exactly, including case, and the order of the remaining commands is kept.
    std::erase_if(commands, [this](const CheatCommand& command) {
        return std::find(excludeMethods.begin(), excludeMethods.end(), command.name) != excludeMethods.end();
    });
    return commands;
}

} // namespace InHouseSDK
