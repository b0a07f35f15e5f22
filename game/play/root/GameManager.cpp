#include "game/play/root/GameManager.h"

#include "framework/AudioManager.h"
#include "framework/Listener.h"
#include "framework/ListenerManager.h"
#include "framework/ui/UIManager.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/KeysShortcut.h"
#include "game/play/screens/ScreenLoading.h"
#include "game/rules/CommandManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Input.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AnalyticManager.h"

namespace {

// To bring up a singleton: take its instance, then initialise it without forcing.
template <class T>
void BringUp() {
    T::Instance().Init(false);
}

} // namespace

void GameManager::OnInited() {
    SSingleton::OnInited();
    Platform::Input::multiTouchEnabled = false;
    Platform::Time::SetTargetFrameRate(30);
    // The SDK comes first: its configuration store applies the clear rules and counts the
    // start before the game's own store and the audio switches are read.
    BringUp<InHouseSDK::SManager>();
    BringUp<DataManager>();
    BringUp<AudioManager>();
    BringUp<CommandManager>();
    BringUp<ListenerManager>();
    // Analytics last: it listens on the SDK bus and reads the start counter.
    BringUp<AnalyticManager>();
    NumUndo = DataManager::Instance().GetUndo();
    if (!gameObject().GetComponent<KeysShortcut>()) gameObject().AddComponent<KeysShortcut>();
    InHouseSDK::SListenerManager::Instance().Register(InHouseSDK::SListenType::ADS_VIDEO_REWARDED,
                                                      Listener::Bind(this, &GameManager::OnFinishedRewardVideo));
}

void GameManager::Start() { UIManager::Instance().ShowScreen<ScreenLoading>(); }

void GameManager::OnFinishedRewardVideo(const Payload&) {}

void GameManager::OnDestroy() {
    SSingleton::OnDestroy();
    if (InHouseSDK::SListenerManager* bus = InHouseSDK::SListenerManager::TryInstance())
        bus->Unregister(InHouseSDK::SListenType::ADS_VIDEO_REWARDED,
                        Listener::Bind(this, &GameManager::OnFinishedRewardVideo));
}
