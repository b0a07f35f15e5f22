#pragma once
// The root of the SDK: brings up the SDK event bus and the configuration, decides from the
// configuration which SDK services exist, owns the SDK's own UI (a container over the game's
// UI with the toast, the force-update dialog and the promotion popup), and runs the work
// other threads hand to the main thread.
//
// A scene singleton brought up by GameManager first of all managers. Service components live
// on this manager's holder object; every slot below is empty while its service is absent (a
// forced update, a switch off in the configuration, no configuration at all), so every caller
// checks it before use.
//
// Sections: set-up and start step; the main-thread queue; SDK UI; rating; services.
#include <functional>
#include <string>

#include "framework/SSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "sdk/core/STask.h"
#include "sdk/core/config/SDataModel.h"

namespace InHouseSDK {

class AppRating;
class SDKBasePopup;
class SGameCenter;
class SNativeMobile;
class SPushNotification;
class SSuggestApp;

class SManager : public SSingleton<SManager> {
public:
    static constexpr const char* TEMPLATE_CONTAINER = "Prefabs/S_Container";
    static constexpr const char* TEMPLATE_TOAST_VERTICAL = "InHouseSDK/Prefabs/pToast-vertical";
    static constexpr const char* TEMPLATE_TOAST_HORIZONTAL = "InHouseSDK/Prefabs/pToast-horizontal";
    static constexpr const char* TEMPLATE_SUGGEST_VERTICAL = "InHouseSDK/Prefabs/pSuggest-vertical";
    static constexpr const char* TEMPLATE_SUGGEST_HORIZONTAL = "InHouseSDK/Prefabs/pSuggest-horizontal";
    static constexpr const char* TEMPLATE_FORCE_EN = "InHouseSDK/Prefabs/pForce-en";
    static constexpr const char* TEMPLATE_FORCE_VN = "InHouseSDK/Prefabs/pForce-vn";

    // --- configuration ---
    // The SDK configuration held by SDataManager, or nullptr while none is loaded.
    SDataModel* Data() const;
    // English unless a configuration says otherwise (App.ApplyLang other than 1).
    bool IsEN() const;
    // Portrait only when a configuration says so (App.IsVertical 1).
    bool IsVertical() const;

    // True when the configuration demands an update: the force-update dialog is up, toasts and
    // rating are held back and cross-promotion does not start. Decided once at set-up.
    bool IsFocreUpdate = false;
    // Rating has been handled: the stored rated flag at start, or RateUs in this run.
    bool IsRated = false;

    // --- the main-thread queue (any thread) ---
    // Starts the routine on this manager's object during the next drain.
    static void Enqueue(Platform::RoutineStep routine);
    // Runs the callable on the main thread during the next drain (the one in progress, when
    // called from inside a drain).
    static void RunOnMainThread(std::function<void()> action);
    // As RunOnMainThread; the task completes once the callable has run, or with its error.
    static STask EnqueueAsync(std::function<void()> action);

    // --- SDK UI (main thread) ---
    // A toast rising dtMove UI units over dt seconds, then fading. Nothing while a forced
    // update is pending.
    void ShowMessage(const std::string& mess, float dt, float dtMove);
    void ShowMessage(const std::string& mess);
    void ShowDisconnectMessage();
    void ShowThankMessage();
    void ShowForceUpdate();
    // The promotion popup for the next ready promoted game; nothing without cross-promotion.
    void ShowSuggestPopup();
    // The promotion popup exists and is showing.
    bool IsShowedSuggest() const;
    // The container over the game's UI, made on first need; nullptr without a canvas or its template.
    Platform::GameObject* ContainerUI() const { return containerUI.Get(); }
    Platform::GameObject* CreateSDKContainer();

    static constexpr const char* DISCONNECT_MESSAGE_EN = "Unable to connect to the internet !";
    static constexpr const char* DISCONNECT_MESSAGE_VN = "Không có kết nối mạng !";
    static constexpr const char* THANK_MESSAGE_EN = "Thanks for your support ^^ ";
    static constexpr const char* THANK_MESSAGE_VN = "Cảm ơn bạn nhiều ^^ ";

    // --- rating ---
    // Marks the rating handled for this run when allowed; shows and stores nothing.
    void RateUs(bool force);

    // --- services: each nullptr while absent ---
    InHouseSDK::AppRating* GetAppRating() const { return appRating; }
    InHouseSDK::SSuggestApp* Suggest() const { return suggest; }
    InHouseSDK::SGameCenter* Center() const { return center; }
    InHouseSDK::SNativeMobile* Native() const { return native; }
    InHouseSDK::SPushNotification* Noti() const { return noti; }

    // Adds (or reuses) the leaderboard component; inert until leaderboards exist.
    void CreateGameCenter();

    // Whether the ads manager has app-open ads off for this run, which lets the promotion
    // popup appear at start. The ads manager sets the query when it comes up; tests put a
    // double here. Without one the answer is true: no ads manager, no app-open ads.
    std::function<bool()> disableOpenQuery;
    // The start-up promotion rule: app-open ads off, enough app starts, and a draw in 0..99
    // below Suggest.ShowFrequency. Draws only when the first two hold.
    bool ShouldShowSuggestAtStart();

protected:
    void OnInited() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Set-up steps after the configuration is loaded (OnInited); each service adds its own.
    void SetUpNativeServices();
    void SetUpNotifications();
    void SetUpSuggest();
    // Start-step pieces; each service adds its own.
    void BringUpAds();
    void StartSuggest();
    void SetUpRating();
    // Tells the player once when progress cannot be saved, and saves it when it can (SaveWatcher).
    void WatchSaves();

    static Platform::RoutineStep ActionWrapper(std::function<void()> action);
    static Platform::GameObject* GetRootCanvas();
    // Hides every SDK popup in the container but `except`.
    void HideAllPopup(const SDKBasePopup* except = nullptr);
    // Loads `path` into `slot` under the container when the slot is empty; the object or nullptr.
    Platform::GameObject* MakeDialog(Platform::ObjectRef<Platform::GameObject>& slot, const std::string& path);

    SPushNotification* noti = nullptr;
    SNativeMobile* native = nullptr;
    SGameCenter* center = nullptr;
    SSuggestApp* suggest = nullptr;
    InHouseSDK::AppRating* appRating = nullptr;

    Platform::ObjectRef<Platform::GameObject> containerUI;
    Platform::ObjectRef<Platform::GameObject> pToast;
    Platform::ObjectRef<Platform::GameObject> pSuggest;
    Platform::ObjectRef<Platform::GameObject> pForce;
};

} // namespace InHouseSDK
