#include "game/play/popups/OneOptionPopup.h"

#include "framework/ui/UIManager.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/LevelEvent.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"

void OneOptionPopup::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    Platform::GameObject& root = gameObject();
    DiffButtons = {&Platform::BindButton(root, "btnEasy", path, [this] { OnEasyButton(); }),
                   &Platform::BindButton(root, "btnMedium", path, [this] { OnMediumButton(); }),
                   &Platform::BindButton(root, "btnHard", path, [this] { OnHardButton(); }),
                   &Platform::BindButton(root, "btnExpert", path, [this] { OnExpertButton(); })};
    MoveButtons = {&Platform::BindButton(root, "btnYou", path, [this] { OnYouButton(); }),
                   &Platform::BindButton(root, "btnRandom", path, [this] { OnRandomButton(); }),
                   &Platform::BindButton(root, "btnCPU", path, [this] { OnCPUButton(); })};
    Platform::BindButton(root, "btnPlay", path, [this] { OnPlayButton(); });
    Platform::BindButton(root, "btnLeaderboard", path, [this] { OnLeaderboardButton(); });
    Platform::BindButton(root, "btnClose", path, [this] { OnCloseButton(); });
    Platform::BindButton(root, "btnMy", path, [this] { OnMyButton(); });
}

void OneOptionPopup::Show(const Payload& data) {
    BasePopup::Show(data);
    const DataManager& store = DataManager::Instance();
    vlDifficul = store.GetDifficulty();
    OnSelectDifficulty(vlDifficul);
    vlMove = store.GetPlayFirst();
    OnSelectMove(vlMove);
}

void OneOptionPopup::OnDifficultyButton(int value) {
    PlayButtonSound();
    if (vlDifficul == value) return;
    vlDifficul = value;
    OnSelectDifficulty(value);
}

void OneOptionPopup::OnMoveButton(int value) {
    PlayButtonSound();
    if (vlMove == value) return;
    vlMove = value;
    OnSelectMove(value);
}

void OneOptionPopup::Highlight(std::span<Platform::Button* const> buttons, int value) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        if (auto* image = buttons[i]->gameObject().GetComponent<Platform::Image>())
            image->color = static_cast<int>(i) + 1 == value ? clSelect : Platform::Color::White();
    }
}

void OneOptionPopup::OnSelectDifficulty(int value) {
    Highlight(DiffButtons, value);
    GameManager::Instance().OnePlayer.lvAI = value == 4   ? LevelAI::Expert
                                             : value == 2 ? LevelAI::Medium
                                             : value == 1 ? LevelAI::Easy
                                                          : LevelAI::Hard;
}

void OneOptionPopup::OnSelectMove(int value) {
    Highlight(MoveButtons, value);
    bool isPlayFirst = false;
    if (value == 2)
        isPlayFirst = Platform::Random::Range(0, 2) == 1;
    else if (value == 1)
        isPlayFirst = true;
    GameManager::Instance().OnePlayer.isPlayFirst = isPlayFirst;
}

void OneOptionPopup::OnPlayButton() {
    PlayButtonSound();
    SdkHooks::Current().Record("ai");
    DataManager& store = DataManager::Instance();
    store.SetPlayFirst(vlMove);
    store.SetDifficulty(vlDifficul);
    RecordLevelEvent(GameManager::Instance().OnePlayer.lvAI);
    Hide();
    UIManager::Instance().ShowScreen<GameScreen>();
}

void OneOptionPopup::OnLeaderboardButton() {
    PlayButtonSound();
    SdkHooks& sdk = SdkHooks::Current();
    if (!sdk.HasLeaderboard()) return;
    sdk.Record("leaderbroad");
    sdk.ShowLeaderboardUI();
}

void OneOptionPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}

void OneOptionPopup::OnMyButton() { Hide(); }
