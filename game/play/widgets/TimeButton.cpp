#include "game/play/widgets/TimeButton.h"

#include <cstdio>

#include "game/play/data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

void TimeButton::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    imgVideo = &Platform::Bind<Platform::Image>(gameObject(), "imgVideo", path);
    lblTime = &Platform::Bind<Platform::Text>(gameObject(), "lblTime", path);
    myButton = gameObject().GetComponent<Platform::Button>();
    if (!myButton) myButton = gameObject().AddComponent<Platform::Button>();
    myButton->onClick.AddListener([this] { OnClickedButton.Invoke(); });
    myButton->SetInteractable(true);
    IsCounter = false;
}

void TimeButton::OnEnable() { SetState(); }

void TimeButton::OnDisable() { IsCounter = false; }

void TimeButton::ActiveWait() {
    DataManager::Instance().SetTimeButton(CacheName);
    SetState();
}

void TimeButton::SetState() {
    const std::int64_t stamp = DataManager::Instance().GetTimeButton(CacheName);
    if (stamp == -1) {
        SetAvailable();
        return;
    }
    const std::chrono::seconds elapsed{DataManager::CurrentTimeStamp() - stamp};
    const std::chrono::seconds wait = std::chrono::minutes{BackTime};
    if (elapsed < wait) {
        cacheTime = wait - elapsed;
        // The next step comes a whole second after this fresh reading.
        counter = 0;
        if (imgVideo) imgVideo->gameObject().SetActive(false);
        if (lblTime) {
            lblTime->gameObject().SetActive(true);
            lblTime->text = ConvertTime(cacheTime);
        }
        IsCounter = true;
        if (myButton) myButton->SetInteractable(false);
    } else {
        SetAvailable();
    }
}

void TimeButton::Update() {
    if (!IsCounter) return;
    counter += Platform::Time::DeltaTime();
    if (counter >= 1.0f) {
        counter = 0;
        cacheTime -= std::chrono::seconds{1};
        if (lblTime) lblTime->text = ConvertTime(cacheTime);
    }
    if (cacheTime <= std::chrono::seconds{1}) SetAvailable();
    // The label changes once a second: the window may sleep until then.
    else if (Platform::Time::TimeScale() > 0)
        Platform::Engine::Instance().RequestFrameIn((1.0f - counter) / Platform::Time::TimeScale());
}

void TimeButton::SetAvailable() {
    IsCounter = false;
    if (imgVideo) imgVideo->gameObject().SetActive(true);
    if (lblTime) lblTime->gameObject().SetActive(false);
    if (myButton) myButton->SetInteractable(true);
}

std::string TimeButton::ConvertTime(std::chrono::seconds time) {
    const long long total = time.count();
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}
