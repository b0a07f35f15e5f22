#pragma once
// The promotion popup: a title, the promoted game's picture or video, its name, a button that
// opens its store page and a close button.
//
// Made by SManager from "InHouseSDK/Prefabs/pSuggest-vertical" or "-horizontal" inside the SDK
// container and shown with a SuggestItemModel. Once shown, hiding it (close, play, or nothing to
// show) destroys its object; SManager's handle to it then reads empty and the next show makes a
// new one. Texts: "BEST NEW GAME" / "DOWNLOAD" in English (SManager::IsEN, as the SDK's other
// dialogs), "GAME HOT" / "CHƠI NGAY" otherwise.
//
// A downloaded picture is decoded on the promotion's picture cache thread (SSuggestApp::Pictures);
// while it decodes the popup shows without it, and Update puts it in place once it is ready.
// A downloaded picture or video that does not decode counts as missing: the file is deleted and
// the packaged LocalPath (or, for pictures, the default picture "Textures/Suggest/game_default_"
// + Developer.AccID) shows instead; with nothing to show the game is marked done and the popup
// closes, so the same blank popup never comes back.
//
// Template properties (references by name): "pContainer" (the panel), "imgGame" (an Image),
// "videoGame" (an object with a VideoPlayer), "tmpTitle", "tmpPlay", "tmpNameGame" (Texts).
// Children "btnPlay" and "btnClose" carry Buttons. Main thread only.
#include <optional>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "sdk/core/config/SuggestItemModel.h"
#include "sdk/core/popups/SDKBasePopup.h"

namespace InHouseSDK {

class SuggestPopup : public SDKBasePopup {
public:
    static constexpr const char* TITLE_EN = "BEST NEW GAME";
    static constexpr const char* PLAY_EN = "DOWNLOAD";
    static constexpr const char* TITLE_VN = "GAME HOT";
    static constexpr const char* PLAY_VN = "CHƠI NGAY";
    static constexpr const char* DEFAULT_PICTURE = "Textures/Suggest/game_default_";

    Platform::ObjectRef<Platform::Image> imgGame;
    Platform::ObjectRef<Platform::Text> tmpTitle;
    Platform::ObjectRef<Platform::Text> tmpPlay;
    Platform::ObjectRef<Platform::Text> tmpNameGame;
    Platform::ObjectRef<Platform::VideoPlayer> videoGame;

    void ResolveReferences(const nlohmann::json& properties, const Platform::TemplateScope& scope) override;

    void Init() override;
    // `data` carries a SuggestItemModel; anything else hides the popup.
    void Show(const Payload& data) override;
    void Hide() override;
    void Clear() override {}
    void ShowVideo(const SuggestItemModel& v);
    void ShowImage(const SuggestItemModel& v);
    void ClearShow();

    void OnClickedPlayButton();
    void OnClickedCloseButton();

    bool IsShowed() const { return isShowed; }
    const std::optional<SuggestItemModel>& App() const { return app; }

protected:
    // Binds the template's "btnPlay" and "btnClose".
    void Awake() override;
    // Shows the downloaded picture once its decoding ends.
    void Update() override;

private:
    // Marks the game done so it is never promoted again, and closes.
    void GiveUp(const SuggestItemModel& v);
    void ShowPicture(std::shared_ptr<const Platform::Sprite> sprite);
    // The packaged LocalPath picture, else the default one, else gives up.
    void ShowFallbackPicture(const SuggestItemModel& v);

    std::optional<SuggestItemModel> app;
    bool isShowed = false;
    std::string waitingPicture; // the downloaded picture being decoded, if any
};

} // namespace InHouseSDK
