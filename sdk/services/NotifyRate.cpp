/*
 * Runs the star dialog from opening to outcome. Awake wires the buttons and stars once, and Show
 * resets the choice and locks for each opening. A star click stores curStartItem and unlocks the
 * buttons, and the rate button turns that star's points into an analytics event and, for a good
 * rating, a trip to the store.
 */
#include "sdk/services/NotifyRate.h"

#include "framework/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/TemplateBinding.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AppRating.h"
#include "sdk/services/SNativeMobile.h"

namespace InHouseSDK {
namespace {

// Goes over the bus, where AnalyticManager listens and adds its prefix: "rate_show" is sent as
// "m_rate_show". Without a bus the event is lost.
void Record(const char* name) {
    if (SListenerManager* bus = SListenerManager::TryInstance())
        bus->Broadcast(SListenType::ANALYTIS_RECORD, Payload(name));
}

void Play(SoundGame sound) { AudioManager::Instance().PlaySound(sound); }

} // namespace

void NotifyRate::Awake() {
    Platform::GameObject& root = gameObject();
    const std::string path = Platform::TemplateInstance::PathOf(root);
    gContainer = &Platform::BindObject(root, "gContainer", path);
    btnNo = &Platform::BindButton(root, "btnNo", path, [this] { OnClickedNoButton(); });
    btnRate = &Platform::BindButton(root, "btnRate", path, [this] { OnClickedOkButton(); });
    startItems = root.GetComponentsInChildren<RateStartItem>(true);
    for (RateStartItem* star : startItems)
        if (auto* button = star->gameObject().GetComponent<Platform::Button>())
            button->onClick.AddListener([this, star] { OnClickedStarItem(star); });
}

void NotifyRate::Init() { BaseNotify::Init(); }

void NotifyRate::Show(const Payload& data) {
    BaseNotify::Show(data);
    Play(SoundGame::Sound_Noti);
    // Ends a bounce left from an earlier Show, so two tweens do not drive the same scale. The id
    // comes from InstanceId, which keeps it to this notice.
    Platform::TweenManager::Kill(AnimationId());
    if (gContainer) {
        gContainer->Rect().localScale = {0.9f, 0.9f, 1};
        Platform::DOScale(gContainer, 1.0f, 1.0f)
            .SetEase(Platform::Ease::OutBounce)
            .SetId(AnimationId())
            .OnComplete([] { Play(SoundGame::Sound_GetReward); });
    }
    curStartItem = nullptr;
    if (btnNo) btnNo->SetInteractable(false);
    if (btnRate) btnRate->SetInteractable(false);
    // Numbers the stars from 1 in row order, while the vector index starts at 0.
    for (std::size_t i = 0; i < startItems.size(); ++i) startItems[i]->InitData(static_cast<int>(i) + 1);
    Record("rate_show");
}

void NotifyRate::Hide() {
    BaseNotify::Hide();
    Platform::TweenManager::Kill(AnimationId());
}

void NotifyRate::OnClickedStarItem(RateStartItem* v) {
    Play(SoundGame::Sound_Button);
    if (!v) return;
    // Only the first choice after Show finds btnNo locked; later clicks just change the star.
    if (btnNo && !btnNo->Interactable()) {
        btnNo->SetInteractable(true);
        if (btnRate) btnRate->SetInteractable(true);
    }
    curStartItem = v;
    // Lights the stars up to the chosen one: with 3 points, indexes 0, 1 and 2 get true and the
    // rest false, so a lower second choice also darkens stars.
    for (std::size_t i = 0; i < startItems.size(); ++i) startItems[i]->SetRate(static_cast<int>(i) < v->point);
}

void NotifyRate::OnClickedNoButton() { Hide(); }

void NotifyRate::OnClickedOkButton() {
    // Closes the notice first; Hide leaves curStartItem set, so the choice can still be read
    // below.
    Hide();
    if (!curStartItem) return; // the button is locked until a star is chosen
    // One or two stars are recorded as "rate_show_3" too, and five as "rate_show_4".
    if (curStartItem->point < RATE_GOOD) {
        Record("rate_show_3");
        return;
    }
    Record("rate_show_4");
    // Marked before the store is opened, so the mark does not depend on how the review or page
    // turns out.
    SDataManager::DoneRatedApp();
    SManager* sdk = SManager::TryInstance();
    AppRating* rating = sdk ? sdk->GetAppRating() : nullptr;
    // Starts 1 and 2 can use the in-app review; from start 3, or when no review was prepared,
    // control falls through to the rating page.
    if (SDataManager::GetOpenAppCount() < REVIEW_STARTS && rating && rating->IsReady()) {
        rating->RateAndReview();
        return;
    }
    if (SNativeMobile* native = sdk ? sdk->Native() : nullptr) native->GotoRateAppByUrl();
}

} // namespace InHouseSDK
