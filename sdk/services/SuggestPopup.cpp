#include "sdk/services/SuggestPopup.h"

#include "framework/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/UnicodeText.h"
#include "platform/desktop/LinkOpener.h"
#include "platform/net/Url.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/TemplateInstance.h"
#include "platform/ui/TemplateScope.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SListenerManager.h"
#include "sdk/core/SManager.h"
#include "sdk/services/SNativeMobile.h"
#include "sdk/services/SSuggestApp.h"

namespace InHouseSDK {

using Platform::UnicodeText;

namespace {

// With no listener manager the event is dropped without an error.
void RecordEvent(const std::string& name) {
    if (SListenerManager* bus = SListenerManager::TryInstance())
        bus->Broadcast(SListenType::ANALYTIS_RECORD, Payload(name));
}

void BroadcastShown(bool shown) {
    if (SListenerManager* bus = SListenerManager::TryInstance())
        bus->Broadcast(SListenType::SUGGEST_APP_SHOW, Payload(shown));
}

const SDataModel* Data() {
    const SManager* sdk = SManager::TryInstance();
    return sdk ? sdk->Data() : nullptr;
}

} // namespace

void SuggestPopup::ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) {
    SDKBasePopup::ResolveReferences(properties, scope);
    scope.Resolve(properties, "imgGame", imgGame);
    scope.Resolve(properties, "tmpTitle", tmpTitle);
    scope.Resolve(properties, "tmpPlay", tmpPlay);
    scope.Resolve(properties, "tmpNameGame", tmpNameGame);
    scope.Resolve(properties, "videoGame", videoGame);
}

void SuggestPopup::Awake() {
    SDKBasePopup::Awake();
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    Platform::BindButton(gameObject(), "btnPlay", path, [this] { OnClickedPlayButton(); });
    Platform::BindButton(gameObject(), "btnClose", path, [this] { OnClickedCloseButton(); });
}

void SuggestPopup::Init() {
    SDKBasePopup::Init();
    // Keeps a Hide that comes before the first Show from destroying the object or broadcasting.
    isShowed = false;
}

void SuggestPopup::Show(const Payload& data) {
    SDKBasePopup::Show(data);
    // Set before the payload is checked, because the Hide below destroys the popup only when this
    // flag is true.
    isShowed = true;
    if (Platform::Text* name = tmpNameGame.Get()) name->text.clear();
    const auto* item = data.As<SuggestItemModel>();
    if (!item) {
        Hide();
        return;
    }
    // The language of the rest of the SDK's UI: a value other than 1 (and 0) is not English.
    const SManager* sdk = SManager::TryInstance();
    const bool english = !sdk || sdk->IsEN();
    if (Platform::Text* title = tmpTitle.Get()) title->text = english ? TITLE_EN : TITLE_VN;
    if (Platform::Text* play = tmpPlay.Get()) play->text = english ? PLAY_EN : PLAY_VN;
    // The buttons read this copy later, after the payload may be gone.
    app = *item;
    // Has to come before the media step, since ShowImage clears the name again when it falls back
    // to the default picture.
    if (Platform::Text* name = tmpNameGame.Get()) name->text = UnicodeText::Trim(item->GameName);
    RecordEvent("s_suggest_show_" + item->GameID);
    const std::string type = UnicodeText::ToLowerAscii(item->Type);
    if (type == "video")
        ShowVideo(*item);
    else if (type == "image")
        ShowImage(*item);
    // Sends the flag rather than a plain true: if the media step gave up, Hide has already cleared
    // it, and listeners get false again instead of a wrong true.
    BroadcastShown(isShowed);
}

void SuggestPopup::ShowVideo(const SuggestItemModel& v) {
    ClearShow();
    Platform::VideoPlayer* player = videoGame.Get();
    if (!player) {
        GiveUp(v);
        return;
    }
    bool playing = false;
    const std::string file = SSuggestApp::GetRemoteVideoPath(v.GameID);
    if (!file.empty() && Platform::FileSystem::Exists(file)) {
        playing = player->Open(file);
        // The file has to go because GetRemoteResources skips any path that exists. The packaged
        // clip is still tried in this same call.
        if (!playing) Platform::FileSystem::Delete(file); // fetched again in a later start
    }
    if (!playing && SSuggestApp::IsPackagedPath(v.LocalPath))
        playing = player->OpenClip(UnicodeText::Trim(v.LocalPath));
    if (!playing) {
        GiveUp(v);
        return;
    }
    // ClearShow switched this object off, so it is activated again before playback starts.
    player->gameObject().SetActive(true);
    player->Play();
}

void SuggestPopup::ShowImage(const SuggestItemModel& v) {
    ClearShow();
    const std::string file = SSuggestApp::GetRemoteImagePath(v.GameID);
    const SManager* sdk = SManager::TryInstance();
    const SSuggestApp* suggest = sdk ? sdk->Suggest() : nullptr;
    if (!file.empty() && suggest && Platform::FileSystem::Exists(file)) {
        Platform::PictureCache& pictures = suggest->Pictures();
        pictures.Request(file);
        switch (pictures.StateOf(file)) {
        case Platform::PictureCache::State::Ready:
            if (auto pixels = pictures.Get(file)) {
                ShowPicture(Platform::PictureDecoder::ToSprite(*pixels, file));
                return;
            }
            break;
        case Platform::PictureCache::State::Pending:
            // Decoding on the cache's thread: Update shows it when it is ready.
            waitingPicture = file;
            return;
        default: break;
        }
        pictures.Forget(file);
        Platform::FileSystem::Delete(file); // empty or broken: fetched again in a later start
    }
    ShowFallbackPicture(v);
}

void SuggestPopup::Update() {
    if (waitingPicture.empty() || !app) return;
    const SManager* sdk = SManager::TryInstance();
    const SSuggestApp* suggest = sdk ? sdk->Suggest() : nullptr;
    if (suggest && suggest->Pictures().StateOf(waitingPicture) == Platform::PictureCache::State::Pending) return;
    waitingPicture.clear();
    ShowImage(*app);
}

void SuggestPopup::ShowFallbackPicture(const SuggestItemModel& v) {
    std::shared_ptr<const Platform::Sprite> sprite;
    if (SSuggestApp::IsPackagedPath(v.LocalPath)) sprite = Platform::Sprite::Load(UnicodeText::Trim(v.LocalPath));
    if (!sprite) {
        const SDataModel* config = Data();
        sprite =
            Platform::Sprite::Load(std::string(DEFAULT_PICTURE) + (config ? config->Developer.AccID : std::string()));
        if (Platform::Text* name = tmpNameGame.Get()) name->text.clear();
    }
    if (sprite) {
        ShowPicture(std::move(sprite));
        return;
    }
    GiveUp(v);
}

void SuggestPopup::ShowPicture(std::shared_ptr<const Platform::Sprite> sprite) {
    Platform::Image* image = imgGame.Get();
    if (!image) return;
    image->sprite = std::move(sprite);
    image->gameObject().SetActive(true);
}

// Marking the game done makes GetReadySuggest pass over it from now on, so one that cannot be
// shown is not offered again. Hide comes last because it ends the popup.
void SuggestPopup::GiveUp(const SuggestItemModel& v) {
    SDataManager::DoneSuggestApp(v.GameID);
    Platform::PlayerPrefs::Save();
    Hide();
}

void SuggestPopup::ClearShow() {
    waitingPicture.clear();
    if (Platform::VideoPlayer* player = videoGame.Get()) {
        player->Stop();
        player->gameObject().SetActive(false);
    }
    if (Platform::Image* image = imgGame.Get()) {
        image->sprite.reset();
        image->gameObject().SetActive(false);
    }
}

void SuggestPopup::Hide() {
    SDKBasePopup::Hide();
    ClearShow();
    // A repeated call stops here, so the object is destroyed and the false broadcast sent once per
    // Show.
    if (!isShowed) return;
    // Members are still used after this call, here and in Show, so the code relies on the object
    // outliving the call itself.
    Platform::GameObject::Destroy(&gameObject());
    isShowed = false;
    BroadcastShown(false);
}

void SuggestPopup::OnClickedPlayButton() {
    if (!app) return;
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
    const SuggestItemModel chosen = *app;
    // Stored and saved before the link opens, so the choice is kept even if the player leaves the
    // app and does not come back.
    SDataManager::DoneSuggestApp(chosen.GameID);
    Platform::PlayerPrefs::Save();
    // The id is encoded as a single component, so that its characters cannot change the rest of
    // the address.
    Platform::LinkOpener::Open(
        SNativeMobile::GetAppUrl(Platform::Url::EncodeComponent(UnicodeText::Trim(chosen.AppID))));
    Hide();
    RecordEvent("s_suggest_choose_" + chosen.GameID);
}

void SuggestPopup::OnClickedCloseButton() {
    AudioManager::Instance().PlaySound(SoundGame::Sound_Button);
    Hide();
    // Without an item, as when Show never received one, the event name simply ends at the
    // underscore.
    RecordEvent("s_suggest_cancel_" + (app ? app->GameID : std::string()));
}

} // namespace InHouseSDK
