#include "sdk/core/SManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "framework/SLogger.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "sdk/core/SConstant.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SMainThreadQueue.h"
#include "sdk/core/SaveWatcher.h"
#include "sdk/core/popups/ForceDialog.h"
#include "sdk/core/popups/SContainer.h"
#include "sdk/core/popups/SDKBasePopup.h"
#include "sdk/core/popups/ToastMessage.h"
#include "sdk/services/AppRating.h"
#include "sdk/services/SAdsManager.h"
#include "sdk/services/SGameCenter.h"
#include "sdk/services/SNativeMobile.h"
#include "sdk/services/SPushNotification.h"
#include "sdk/services/SSuggestApp.h"
#include "sdk/services/SuggestPopup.h"

namespace InHouseSDK {

namespace {

// A fresh app in tests starts with an empty queue.
const bool kQueueResetRegistered = (SingletonRegistry::Add([] { SMainThreadQueue::Clear(); }), true);

// Fetches the singleton of type T and initialises it at once, so the next line of the caller can
// already rely on it.
template <class T>
T* BringUp() {
    T& manager = T::Instance();
    manager.Init(false);
    return &manager;
}

} // namespace

// ---------------------------------------------------------------- set-up and start step

void SManager::OnInited() {
    SSingleton::OnInited();
    (void)kQueueResetRegistered;
    // The platform's own log output goes quiet for the whole app: plain lines and warnings
    // stay off the terminal, errors still reach it so a failure is never silent, and the log's
    // listeners (the log console) hear every line. It goes quiet before the configuration
    // loads, so the loader's notes stay out of the terminal too.
    Platform::Debug::SetMinimumOutput(Platform::LogType::Error);
    BringUp<SListenerManager>();
    // Must come before the first use of Data(), which returns nullptr until the store exists and
    // has read a configuration.
    BringUp<SDataManager>();
    if (SDataManager::TryInstance()) IsRated = SDataManager::IsDoneRatedApp();
    CreateSDKContainer();
    SDataModel* data = Data();
    // Without a configuration the native, notification and promotion services are not set up here,
    // so code using those pointers has to check them.
    if (!data) return;
    IsFocreUpdate = data->ForceUpdate.IsOn == 1;
    if (IsFocreUpdate) {
        ShowForceUpdate();
        // Under a forced update only the dialog comes up in this step. Start still runs
        // afterwards, which is why StartSuggest tests IsFocreUpdate itself.
        return;
    }
    SetUpNativeServices();
    SetUpNotifications();
    SetUpSuggest();
}

void SManager::SetUpNativeServices() {
    native = gameObject().GetComponent<SNativeMobile>();
    // An SNativeMobile already on the object is reused, so a second one is not added. The other
    // service set-ups follow the same pattern.
    if (!native) native = gameObject().AddComponent<SNativeMobile>();
    native->Init(Data());
}

void SManager::SetUpNotifications() {
    SDataModel* data = Data();
    if (!data || data->PushNoti.IsOn != 1) {
        noti = nullptr;
        return;
    }
    noti = gameObject().GetComponent<SPushNotification>();
    if (!noti) noti = gameObject().AddComponent<SPushNotification>();
    // Hands over a pointer into the record that SDataManager owns; it stays valid only until
    // another load replaces that record.
    noti->Init(&data->PushNoti);
}

void SManager::SetUpSuggest() {
    // Reads Data() without a null check, so it may be called only once a configuration is known to
    // exist, as OnInited makes sure.
    if (Data()->Suggest.IsOn != 1) return;
    suggest = gameObject().GetComponent<SSuggestApp>();
    if (!suggest) suggest = gameObject().AddComponent<SSuggestApp>();
    suggest->Init();
}

void SManager::Start() {
    BringUpAds();
    StartSuggest();
    SetUpRating();
    WatchSaves();
    if (Data() && Data()->GameCenter.IsOn == 1) CreateGameCenter();
}

void SManager::BringUpAds() {
    // The ads manager sets disableOpenQuery as it comes up.
    BringUp<SAdsManager>();
}

void SManager::StartSuggest() {
    if (IsFocreUpdate || !suggest) return;
    suggest->GetRemoteResources();
    if (ShouldShowSuggestAtStart()) ShowSuggestPopup();
}

bool SManager::ShouldShowSuggestAtStart() {
    const SDataModel* data = Data();
    if (!data) return false;
    // With no query set, the opening ad counts as disabled, so the popup may be considered.
    const bool disableOpen = disableOpenQuery ? disableOpenQuery() : true;
    // The counter already includes this start: with OpenAppCount 3, counts 1 and 2 are refused and
    // 3 is the first to go on.
    if (!disableOpen || SDataManager::GetOpenAppCount() < data->Suggest.OpenAppCount) return false;
    // ShowFrequency works as a percentage: at 30 a draw of 29 shows the popup and a draw of 30
    // does not.
    return Platform::Random::Range(0, 100) < data->Suggest.ShowFrequency;
}

void SManager::SetUpRating() {
    appRating = gameObject().GetComponent<AppRating>();
    if (!appRating) appRating = gameObject().AddComponent<AppRating>();
}

void SManager::WatchSaves() {
    if (!gameObject().GetComponent<SaveWatcher>()) gameObject().AddComponent<SaveWatcher>();
}

void SManager::CreateGameCenter() {
    center = gameObject().GetComponent<SGameCenter>();
    if (!center) center = gameObject().AddComponent<SGameCenter>();
    SDataModel* data = Data();
    center->Init(data ? &data->GameCenter : nullptr);
}

// Queued actions run here, including those that other actions push while the drain is under way.
void SManager::Update() { SMainThreadQueue::Drain(); }

void SManager::OnDestroy() { SSingleton::OnDestroy(); }

// ---------------------------------------------------------------- configuration

SDataModel* SManager::Data() const {
    // The store is looked up without making one: a manager being torn down must not
    // bring the store back.
    SDataManager* store = SDataManager::TryInstance();
    return store ? store->Data() : nullptr;
}

bool SManager::IsEN() const {
    const SDataModel* data = Data();
    // Without a configuration the app counts as English, whereas IsVertical falls back to false,
    // so toasts then use the horizontal template.
    return !data || data->App.ApplyLang == 1;
}

bool SManager::IsVertical() const {
    const SDataModel* data = Data();
    return data && data->App.IsVertical == 1;
}

// ---------------------------------------------------------------- the main-thread queue

void SManager::Enqueue(Platform::RoutineStep routine) {
    if (!routine) return;
    // A step that throws ends its routine (logged) instead of running again next frame.
    Platform::RoutineStep guarded = [routine = std::move(routine)]() mutable {
        try {
            return routine();
        } catch (const std::exception& e) {
            SLogger::Log(SLogger::Channel::InHouseSDK, SLogger::Priority::Error,
                         std::string("A main-thread action failed: ") + e.what());
        } catch (...) {
            SLogger::Log(SLogger::Channel::InHouseSDK, SLogger::Priority::Error,
                         "A main-thread action failed with an exception that is not a std::exception");
        }
        return Platform::Wait::Done();
    };
    // The queue does not run the routine itself; it only carries it to the main thread, where
    // StartRoutine takes over.
    SMainThreadQueue::Push([routine = std::move(guarded)]() mutable {
        // The drain runs in this manager's Update, so the instance is there; at shutdown
        // there is none and the routine is dropped.
        if (SManager* manager = TryInstance()) manager->StartRoutine(std::move(routine));
    });
}

// Turns a plain action into a routine of two steps: the first call runs the action and waits a
// frame, the second reports Done. The flag is shared, so copies of the step cannot run the action
// a second time.
Platform::RoutineStep SManager::ActionWrapper(std::function<void()> action) {
    auto ran = std::make_shared<bool>(false);
    return [action = std::move(action), ran]() {
        if (*ran) return Platform::Wait::Done();
        *ran = true;
        if (action) action();
        return Platform::Wait::NextFrame();
    };
}

void SManager::RunOnMainThread(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

STask SManager::EnqueueAsync(std::function<void()> action) {
    STask task;
    Enqueue(ActionWrapper([task, action = std::move(action)] {
        try {
            if (action) action();
        } catch (...) {
            // The exception is caught here and goes to the task, so the guard in Enqueue does not
            // see or log it.
            task.Fail(std::current_exception());
            return;
        }
        // Outside the try, so only the action's own exceptions count as its failure. An empty
        // action also completes the task.
        task.Complete();
    }));
    return task;
}

// ---------------------------------------------------------------- SDK UI

Platform::GameObject* SManager::GetRootCanvas() {
    Platform::Canvas* canvas = Platform::SceneManager::FindObjectOfType<Platform::Canvas>();
    return canvas ? &canvas->gameObject() : nullptr;
}

// Returns the container that is already there, or tries to make one. MakeDialog calls it again
// each time it needs a new dialog, so a start without a canvas is made up for later.
Platform::GameObject* SManager::CreateSDKContainer() {
    if (Platform::GameObject* existing = containerUI.Get()) return existing;
    Platform::GameObject* canvas = GetRootCanvas();
    if (!canvas) return nullptr;
    auto prefab = Platform::Template::Load(TEMPLATE_CONTAINER);
    if (!prefab) return nullptr;
    Platform::GameObject* container = prefab->Instantiate(canvas);
    if (!container) return nullptr;
    container->SetAsLastSibling();
    containerUI = container;
    if (auto* element = container->GetComponent<SContainer>()) element->Init();
    return container;
}

// The path matters only while the slot is empty: a dialog that already exists is returned whatever
// template is asked for. Returns nullptr when the container, the template or the instance cannot
// be had, and the slot then stays empty for another try.
Platform::GameObject* SManager::MakeDialog(Platform::ObjectRef<Platform::GameObject>& slot, const std::string& path) {
    if (Platform::GameObject* existing = slot.Get()) return existing;
    Platform::GameObject* container = CreateSDKContainer();
    if (!container) return nullptr;
    auto prefab = Platform::Template::Load(path);
    if (!prefab) return nullptr;
    Platform::GameObject* dialog = prefab->Instantiate(container);
    if (!dialog) return nullptr;
    slot = dialog;
    if (auto* element = dialog->GetComponent<SBaseElement>()) element->Init();
    return dialog;
}

void SManager::HideAllPopup(const SDKBasePopup* except) {
    Platform::GameObject* container = containerUI.Get();
    if (!container) return;
    // Looks at the container's direct children only; those without an SDKBasePopup are left as
    // they are.
    for (const auto& child : container->Children())
        if (auto* popup = child->GetComponent<SDKBasePopup>(); popup && popup != except) popup->Hide();
}

void SManager::ShowMessage(const std::string& mess, float dt, float dtMove) {
    if (IsFocreUpdate) return;
    Platform::GameObject* toast =
        MakeDialog(pToast, IsVertical() ? TEMPLATE_TOAST_VERTICAL : TEMPLATE_TOAST_HORIZONTAL);
    if (!toast) return;
    if (auto* message = toast->GetComponent<ToastMessage>()) message->ShowMesage(mess, dt, dtMove);
}

void SManager::ShowMessage(const std::string& mess) {
    ShowMessage(mess, SConstant::TIME_DELTA_TOAST, SConstant::MOVE_DELTA_TOAST);
}

void SManager::ShowDisconnectMessage() { ShowMessage(IsEN() ? DISCONNECT_MESSAGE_EN : DISCONNECT_MESSAGE_VN); }

void SManager::ShowThankMessage() { ShowMessage(IsEN() ? THANK_MESSAGE_EN : THANK_MESSAGE_VN); }

// Can be called without a configuration; the dialog then gets an empty payload.
void SManager::ShowForceUpdate() {
    Platform::GameObject* dialog = MakeDialog(pForce, IsEN() ? TEMPLATE_FORCE_EN : TEMPLATE_FORCE_VN);
    if (!dialog) return;
    auto* force = dialog->GetComponent<ForceDialog>();
    if (!force) return;
    HideAllPopup();
    const SDataModel* data = Data();
    force->Show(data ? Payload(data->ForceUpdate) : Payload());
}

void SManager::ShowSuggestPopup() {
    if (!suggest) return;
    const std::optional<SuggestItemModel> ready = suggest->GetReadySuggest();
    // Checked before any dialog is made, so having no ready promotion leaves the open popups
    // untouched.
    if (!ready) return;
    // A popup that closed this frame is still there until the frame ends: make a new one.
    if (Platform::GameObject* old = pSuggest.Get(); old && old->IsDestroying()) pSuggest = nullptr;
    Platform::GameObject* dialog =
        MakeDialog(pSuggest, IsVertical() ? TEMPLATE_SUGGEST_VERTICAL : TEMPLATE_SUGGEST_HORIZONTAL);
    if (!dialog) return;
    auto* popup = dialog->GetComponent<SuggestPopup>();
    if (!popup) return;
    // The popup itself is not hidden: once shown, hiding it would destroy it.
    HideAllPopup(popup);
    popup->Show(Payload(*ready));
}

bool SManager::IsShowedSuggest() const {
    Platform::GameObject* popup = pSuggest.Get();
    if (!popup) return false;
    const auto* element = popup->GetComponent<SDKBasePopup>();
    // A popup object can exist while hidden, so its presence alone does not count as showing.
    return element && !element->IsHide();
}

// ---------------------------------------------------------------- rating

void SManager::RateUs(bool force) {
    if (IsFocreUpdate || IsShowedSuggest() || !native || IsRated) return;
    if (SDataManager::IsDoneRatedApp() && !force) return;
    IsRated = true;
}

} // namespace InHouseSDK
