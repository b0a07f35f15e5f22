#include "game/play/popups/WinPopup.h"

#include "framework/ListenerManager.h"
#include "framework/ui/UIManager.h"
#include "game/play/data/DataManager.h"
#include "game/play/root/GameManager.h"
#include "game/play/root/LevelEvent.h"
#include "game/play/root/SdkHooks.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/screens/MenuScreen.h"
#include "game/play/widgets/ButtonSound.h"
#include "game/play/widgets/Player.h"
#include "game/search/CellState.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

namespace {

Player& PlayerOf(Platform::GameObject& panel) {
    Player* player = panel.GetComponent<Player>();
    if (!player)
        Platform::ThrowMissingComponent(Platform::TemplateInstance::PathOf(panel), panel.Name(),
                                        Platform::QualifiedNameOf<Player>());
    return *player;
}

// Seconds of one loop of the sunburst's pulse, and how far it swells.
constexpr float kSunBurstPulse = 1.6f;
constexpr float kSunBurstSwell = 1.12f;

} // namespace

void WinPopup::Awake() {
    Platform::GameObject& root = gameObject();
    const std::string path = Platform::TemplateInstance::PathOf(root);
    btnHome = &Platform::BindButton(root, "btnHome", path, [this] { OnHomeButton(); });
    btnReset = &Platform::BindButton(root, "btnReset", path, [this] { OnResetButton(); });
    btnLeaderboard = &Platform::BindButton(root, "btnLeaderboard", path, [this] { OnLeaderboardButton(); });
    pPlayer1Ani = &Platform::BindObject(root, "pPlayer1Ani", path);
    pPlayer2Ani = &Platform::BindObject(root, "pPlayer2Ani", path);
    PlayerOf(*pPlayer1Ani);
    PlayerOf(*pPlayer2Ani);
    pSunBurst = &Platform::BindObject(root, "pSunBurst", path);
    imgRays = &Platform::BindObject(*pSunBurst, "imgRays", path);
    lblWin = &Platform::Bind<Platform::Text>(root, "lblWin", path);
}

GameScreen* WinPopup::GScreen() {
    if (!gScreen) gScreen = UIManager::Instance().GetExistScreen<GameScreen>();
    return gScreen;
}

void WinPopup::Init() {
    BasePopup::Init();
    pSunBurst->SetActive(false);
    pPlayer1Ani->SetActive(false);
    pPlayer2Ani->SetActive(false);
}

void WinPopup::Show(const Payload& data) {
    BasePopup::Show(data);
    AudioManager::Instance().PlaySound(SoundGame::Sound_Win);
    isLanded = false;

    ShowButtons(false);
    lblWin->gameObject().SetActive(false);
    pSunBurst->SetActive(false);
    StartSunBurst();

    SyncPlayers();

    const bool isWin = data.Field("win").GetOr(true);
    const CellState state = data.Field("state").Get<CellState>().value_or(CellState::User1);
    lblWin->text = isWin ? "WIN!" : "DRAW!";

    GameScreen* match = GScreen();
    Platform::GameObject* panels[] = {&match->Player1Scr()->gameObject(), &match->Player2Scr()->gameObject()};
    Platform::GameObject* copies[] = {pPlayer1Ani, pPlayer2Ani};
    for (int i = 0; i < 2; ++i) {
        copies[i]->Rect().localScale = {1, 1, 1};
        copies[i]->Rect().SetPosition(panels[i]->Rect().Position());
        copies[i]->SetActive(false);
    }

    if (isWin) {
        const int winner = state == CellState::User2 ? 1 : 0;
        panels[winner]->SetActive(false);
        copies[winner]->SetActive(true);
        RecordLevelEvent(GameManager::Instance().OnePlayer.lvAI);
        PlayerOf(*copies[winner]).Show(winner == 1 ? CellState::User2 : CellState::User1);
        DoAnimationWin([this] { OnFinishedAnimation({}); }, copies[winner], WIN_SCALE, {0, 0});
    } else {
        for (int i = 0; i < 2; ++i) {
            panels[i]->SetActive(false);
            copies[i]->SetActive(true);
        }
        PlayerOf(*pPlayer1Ani).Show(CellState::User1);
        PlayerOf(*pPlayer2Ani).Show(CellState::User2);
        DoAnimationWin(nullptr, pPlayer2Ani, DRAW_SCALE, {DRAW_OFFSET_X, 0});
        DoAnimationWin([this] { OnFinishedAnimation({}); }, pPlayer1Ani, DRAW_SCALE, {-DRAW_OFFSET_X, 0});
    }

    DataManager& store = DataManager::Instance();
    store.IncreaseNumMatch();
}

void WinPopup::Hide() {
    BasePopup::Hide();
    StopSunBurst();
    // A flight cut short by closing the popup must not land on a hidden popup.
    if (pPlayer1Ani) Platform::TweenManager::Kill(pPlayer1Ani);
    if (pPlayer2Ani) Platform::TweenManager::Kill(pPlayer2Ani);
    isLanded = false;
}

void WinPopup::SyncPlayers() {
    GameScreen* match = GScreen();
    Player* panels[] = {match->Player1Scr(), match->Player2Scr()};
    Platform::GameObject* copies[] = {pPlayer1Ani, pPlayer2Ani};
    for (int i = 0; i < 2; ++i) {
        Player& copy = PlayerOf(*copies[i]);
        if (panels[i]->lblName) copy.SetName(panels[i]->lblName->text);
        if (panels[i]->imgCircle) copy.SetColor(panels[i]->imgCircle->color);
    }
}

void WinPopup::DoAnimationWin(std::function<void()> onComplete, Platform::GameObject* target, float scale,
                              Platform::Vector2 targetPos) {
    Platform::TweenManager::Kill(target);
    target->Rect().localScale = {1, 1, 1};
    Platform::Sequence sequence = Platform::Sequence::Create();
    sequence.SetId(target);
    sequence.Append(Platform::DOScale(target, scale, TIME_FLY_STEP));
    sequence.Append(Platform::DOLocalMove(target, {targetPos.x, targetPos.y, 0}, TIME_FLY_STEP));
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

void WinPopup::OnFinishedAnimation(const Payload&) {
    SdkHooks::Current().ShowInterstitial(true);
    pSunBurst->SetActive(true);
    lblWin->gameObject().SetActive(true);
    ShowButtons(true);
    isLanded = true;
    AudioManager::Instance().PlaySound(SoundGame::Sound_Complete);
}

void WinPopup::ShowButtons(bool isShow) {
    btnHome->gameObject().SetActive(isShow);
    btnReset->gameObject().SetActive(isShow);
    btnLeaderboard->gameObject().SetActive(isShow && GameManager::Instance().MyMode == GameMode::One);
}

void WinPopup::StartSunBurst() {
    StopSunBurst();
    imgRays->Rect().localScale = {1, 1, 1};
    Platform::DOScale(imgRays, kSunBurstSwell, kSunBurstPulse)
        .SetEase(Platform::Ease::InOutQuad)
        .SetLoops(-1, Platform::LoopType::Yoyo)
        .SetId(pSunBurst);
}

void WinPopup::StopSunBurst() {
    if (pSunBurst) Platform::TweenManager::Kill(pSunBurst);
}

void WinPopup::OnResetButton() {
    PlayButtonSound();
    ListenerManager::Instance().Broadcast(ListenType::REST_GAME, {});
    Hide();
}

void WinPopup::OnHomeButton() {
    PlayButtonSound();
    UIManager::Instance().ShowScreen<MenuScreen>();
}

void WinPopup::OnLeaderboardButton() {
    PlayButtonSound();
    SdkHooks& sdk = SdkHooks::Current();
    if (!sdk.HasLeaderboard()) return;
    sdk.Record("leaderbroad");
    sdk.ShowLeaderboardUI();
}
