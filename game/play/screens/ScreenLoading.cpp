#include "game/play/screens/ScreenLoading.h"

#include "framework/ui/UIManager.h"
#include "game/play/screens/MenuScreen.h"
#include "platform/core/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TemplateBinding.h"

void ScreenLoading::Awake() { slProgress = &Platform::Bind<Platform::Slider>(gameObject(), "slProgress"); }

void ScreenLoading::Show(const Payload& data) {
    BaseScreen::Show(data);
    Platform::TweenManager::Kill(this);
    Platform::Sequence sequence = Platform::Sequence::Create();
    sequence.SetId(this);
    slProgress->SetValue(0);
    loadDuration = Platform::Random::Range(MIN_LOAD_TIME, MAX_LOAD_TIME);
    sequence.Append(Platform::DOValue(slProgress, 1, loadDuration).SetEase(Platform::Ease::InOutCubic));
    sequence.OnComplete([this] {
        Hide();
        UIManager::Instance().ShowScreen<MenuScreen>();
    });
}
