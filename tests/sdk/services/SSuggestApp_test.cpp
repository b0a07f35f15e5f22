#include "sdk/services/SSuggestApp.h"

#include "sdk/services/SuggestFixture.h"
#include "support/BadAnswers.h"
#include "support/ClipMaker.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>
#include "support/DisplayTextFit.h"
#include "support/RuntimeReset.h"

using InHouseSDK::SDataManager;
using InHouseSDK::SSuggestApp;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

class SuggestTest : public SuggestFixture {
protected:
    // A promoted game whose media the local server serves at /media/<id>.
    Json Game(const std::string& id, const std::string& type, Json extra = Json::object()) {
        Json game = {{"GameID", id},
                     {"GameName", " Game " + id + " "},
                     {"AppID", "com.maker." + id},
                     {"Type", type},
                     {"ApplyLang", 1},
                     {"ResUrl", server.Url("/media/" + id)},
                     {"LocalPath", ""},
                     {"ResH", 540},
                     {"ResW", 960}};
        game.merge_patch(extra);
        return game;
    }
    // The configuration: downloads on, this game "fourinrow", English, portrait, no popup at start;
    // ads off, with app-open ads on exactly when the case clears disableOpen.
    std::string Config(Json packages, Json patch = Json::object()) {
        Json config = {{"IsDownload", 1},
                       {"AdsModel", {{"IsOn", 0}, {"OpenTime", disableOpen ? 0 : 1}}},
                       {"ConfigURL", ""},
                       {"Developer", {{"AccID", "inhouse"}}},
                       {"App", {{"GameID", "fourinrow"}, {"IsVertical", 1}, {"ApplyLang", 1}}},
                       {"Suggest", {{"IsOn", 1}, {"ShowFrequency", 0}, {"OpenAppCount", 0}, {"Packages", packages}}}};
        config.merge_patch(patch);
        return config.dump();
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& item : manager->Data()->Suggest.Packages) ids.push_back(item.GameID);
        return ids;
    }
    // The first frame runs the manager's start step (downloads, maybe the popup); then waits for them.
    void RunStart() {
        Step();
        ASSERT_TRUE(Suggest()->WaitForDownloads(20'000));
    }
    // A later start of the app with the same data folder and preference store.
    void Restart() {
        ResetRuntime();
        manager = nullptr;
        ResetBusListening();
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }
    std::string Png() {
        auto bytes = EncodePicture(PictureKind::Png, 96, 54);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string Clip() {
        const std::string path = data / "made.mp4";
        EXPECT_TRUE(MakeClip(path, 64, 36, 10, 10, {0xff0000, 0x00ff00}));
        return *Platform::FileSystem::ReadAllText(path);
    }
};

TEST_F(SuggestTest, InitMakesTheFoldersAndKeepsOnlyOtherGamesNotDoneAndForEnglishAppsOnlyEnglishOnes) {
    struct Case {
        int applyLang;
        std::vector<std::string> kept;
    };
    // With ApplyLang 1, "vn" (0) is dropped while "any" (-1) stays; with 2 or 0 the language drops
    // nothing. "fourinrow" is this game itself and "done" is marked done, so both are missing from
    // each row.
    const Case cases[] = {{1, {"en", "any"}}, {2, {"vn", "en", "any"}}, {0, {"vn", "en", "any"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applyLang);
        Restart();
        // The order matters: clearing afterwards would wipe the done mark, and Start filters the
        // list by that mark.
        Platform::PlayerPrefs::DeleteAll();
        SDataManager::DoneSuggestApp("done");
        Start(Config(
            Json::array({Game("fourinrow", "image"), Game("done", "image"), Game("vn", "image", {{"ApplyLang", 0}}),
                         Game("en", "image"), Game("any", "image", {{"ApplyLang", -1}})}),
            {{"App", {{"ApplyLang", c.applyLang}}}}));
        ASSERT_NE(Suggest(), nullptr);
        EXPECT_EQ(Ids(), c.kept);
    }
    for (const char* folder : {"/data/config", "/data/image", "/data/video", "/data/gif"})
        EXPECT_TRUE(fs::is_directory(data.Path() + folder)) << folder;
}

TEST_F(SuggestTest, OnlyTwoMediaDownloadsStartPerRunAndTheVideoFollowsInALaterRun) {
    Serve("/media/one", Png());
    Serve("/media/two", Png());
    Serve("/media/clip", Clip());
    Serve("/media/anim", "GIF89a");
    // The gif comes first and yet both pictures are fetched, so it takes none of the two download
    // places. "IMAGE" shows that the type is matched whatever its case.
    const std::string config =
        Config(Json::array({Game("anim", "gif"), Game("one", "image"), Game("two", "IMAGE"), Game("clip", "video")}));
    Start(config);
    RunStart();
    EXPECT_EQ(Suggest()->MediaDownloadsStarted(), 2);
    EXPECT_EQ(Hits("/media/one") + Hits("/media/two"), 2);
    EXPECT_EQ(Hits("/media/clip"), 0);
    EXPECT_TRUE(Platform::FileSystem::Exists(SSuggestApp::GetRemoteImagePath("one")));
    EXPECT_TRUE(Platform::FileSystem::Exists(SSuggestApp::GetRemoteImagePath("two")));

    // Both pictures are now on disk and need no download, which frees a place for the clip that
    // was left out of the first run.
    Restart();
    Start(config);
    RunStart();
    EXPECT_EQ(Hits("/media/clip"), 1);
    EXPECT_EQ(Hits("/media/one"), 1) << "a picture on disk is not fetched again";
    EXPECT_TRUE(Platform::FileSystem::Exists(SSuggestApp::GetRemoteVideoPath("clip")));
    EXPECT_EQ(Hits("/media/anim"), 0) << "gif files are never downloaded";
}

TEST_F(SuggestTest, GifGamesAreReadyOnlyWithALocalPathOrAFileAlreadyThere) {
    Start(Config(
        Json::array({Game("anim", "gif"), Game("packaged", "Gif", {{"LocalPath", "Textures/Suggest/reversi"}})})));
    // Refers to the live list: index 0 is "anim", which has neither a local path nor a file yet,
    // and index 1 is "packaged".
    const auto& list = manager->Data()->Suggest.Packages;
    EXPECT_FALSE(Suggest()->IsReadyByRes(list[0]));
    EXPECT_TRUE(Suggest()->IsReadyByRes(list[1]));
    // The file appears after Start and is still noticed, so readiness follows the disk at the time
    // of the call.
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(SSuggestApp::GetRemoteGifPath("anim"), "GIF89a"));
    EXPECT_TRUE(Suggest()->IsReadyByRes(list[0]));
    // The copy keeps the id "anim", whose gif file now exists, so the changed type alone makes the
    // answer differ.
    InHouseSDK::SuggestItemModel other = list[0];
    other.Type = "banner";
    EXPECT_FALSE(Suggest()->IsReadyByRes(other)) << "an unknown type is never ready from a file";
}

TEST_F(SuggestTest, AForceIdThatIsDoneOrNotReadyGivesWayToTheFirstReadyGame) {
    const Json local = {{"LocalPath", "Textures/Suggest/reversi"}};
    struct Case {
        const char* name;
        const char* forceId;
        bool forcedDone;
        bool forcedReady;
        const char* expected;
    };
    // In the rows that expect "first", the forced id is done, not ready, not in the list, or
    // empty. The padded row shows that spaces around the id are ignored.
    const Case cases[] = {
        {"ready", "forced", false, true, "forced"},  {"ready, with spaces around", "  forced ", false, true, "forced"},
        {"done", "forced", true, true, "first"},     {"not ready", "forced", false, false, "first"},
        {"unknown", "nobody", false, true, "first"}, {"none", "", false, true, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Platform::PlayerPrefs::DeleteAll();
        if (c.forcedDone) SDataManager::DoneSuggestApp("forced");
        // "unready" heads the list without a local path or a file, so "first" can win only by
        // being ready, not by its position. No frame is run, so no download can change that.
        Start(Config(Json::array({Game("unready", "image"), Game("first", "image", local),
                                  Game("forced", "image", c.forcedReady ? local : Json::object())}),
                     {{"Suggest", {{"ForceID", c.forceId}}}}));
        auto chosen = Suggest()->GetReadySuggest();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->GameID, c.expected);
    }
}

TEST_F(SuggestTest, PopupTextsAreEnglishExactlyWhenTheSdkIs) {
    struct Case {
        int applyLang;
        const char* title;
        const char* play;
    };
    // Only 1 is English, as for the SDK's other dialogs (2 would mix the languages).
    const Case cases[] = {{1, "BEST NEW GAME", "DOWNLOAD"}, {2, "GAME HOT", "CHƠI NGAY"}, {0, "GAME HOT", "CHƠI NGAY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applyLang);
        Restart();
        // Events pile up across the rows, and the check at the end of each row expects exactly
        // one.
        records.clear();
        Start(Config(Json::array({Game("pic", "image", {{"LocalPath", "Textures/Suggest/reversi"}})}),
                     {{"App", {{"ApplyLang", c.applyLang}}}}));
        manager->ShowSuggestPopup();
        auto* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(manager->IsShowedSuggest());
        EXPECT_EQ(popup->tmpTitle->text, c.title);
        EXPECT_EQ(popup->tmpPlay->text, c.play);
        // An empty list means no text runs over its box. It is checked per row because the
        // Vietnamese and English texts differ in length.
        EXPECT_EQ(DisplayOverflows(popup->gameObject()), std::vector<std::string>{})
            << "the texts fit in either language";
        EXPECT_EQ(popup->tmpNameGame->text, "Game pic");
        ASSERT_NE(popup->imgGame->sprite, nullptr);
        EXPECT_EQ(popup->imgGame->sprite->Name(), "Textures/Suggest/reversi");
        // The image and the video share the popup, and exactly one of them is active, depending on
        // the game's type.
        EXPECT_TRUE(popup->imgGame->gameObject().ActiveSelf());
        EXPECT_FALSE(popup->videoGame->gameObject().ActiveSelf());
        EXPECT_EQ(records, std::vector<std::string>{"s_suggest_show_pic"});
    }
}

TEST_F(SuggestTest, ShowCloseAndShowAgainMakesANewPopup) {
    Start(Config(Json::array({Game("pic", "image", {{"LocalPath", "Textures/Suggest/reversi"}})})));
    manager->ShowSuggestPopup();
    auto* first = Popup();
    ASSERT_NE(first, nullptr);
    // The id is saved now because the object is gone after the close, and a new popup could get
    // the same address.
    const auto firstId = first->gameObject().InstanceId();
    manager->ShowSuggestPopup(); // shown again while up: the same popup stays
    EXPECT_EQ(Popup(), first);
    EXPECT_TRUE(manager->IsShowedSuggest());

    first->OnClickedCloseButton();
    // The closed popup disappears with the next frame, so the checks for its absence have to wait
    // for this step.
    Step();
    EXPECT_FALSE(manager->IsShowedSuggest());
    EXPECT_EQ(Popup(), nullptr) << "a closed popup destroys itself";
    EXPECT_FALSE(SDataManager::IsDoneSuggestApp("pic")) << "closing does not mark the game done";

    manager->ShowSuggestPopup();
    auto* second = Popup();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->gameObject().InstanceId(), firstId);
    EXPECT_TRUE(manager->IsShowedSuggest());
    // The second call while the popup is up still records a show event and announces true, though
    // it creates no new popup. That gives show, show, cancel, show.
    EXPECT_EQ(records, (std::vector<std::string>{"s_suggest_show_pic", "s_suggest_show_pic", "s_suggest_cancel_pic",
                                                 "s_suggest_show_pic"}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
}

TEST_F(SuggestTest, ThePlayButtonOpensTheStorePageAndTheGameIsNeverOfferedAgain) {
    const Json local = {{"LocalPath", "Textures/Suggest/reversi"}};
    Json chosen = local;
    // The id holds "&" and "=", which have to reach the store page as %26 and %3D; unescaped they
    // would split the query into two parameters.
    chosen["AppID"] = "com.maker.a&b=c";
    const std::string config = Config(Json::array({Game("chosen", "image", chosen), Game("next", "image", local)}),
                                      {{"Suggest", {{"ForceID", "chosen"}}}});
    Start(config);
    manager->ShowSuggestPopup();
    ASSERT_NE(Popup(), nullptr);
    Popup()->OnClickedPlayButton();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.a%26b%3Dc"});
    EXPECT_TRUE(SDataManager::IsDoneSuggestApp("chosen"));
    EXPECT_EQ(records.back(), "s_suggest_choose_chosen");
    Step();
    EXPECT_FALSE(manager->IsShowedSuggest());
    // This is still the same run, so the choice itself has to pass over a game that was marked
    // done after the list was built.
    EXPECT_EQ(Suggest()->GetReadySuggest()->GameID, "next") << "not even as ForceID";

    // In the next run the done game is already filtered out at Start, and ForceID then names a
    // game that is not in the list.
    Restart();
    Start(config);
    EXPECT_EQ(Ids(), std::vector<std::string>{"next"});
    EXPECT_EQ(Suggest()->GetReadySuggest()->GameID, "next");
}

TEST_F(SuggestTest, WithAppOpenAdsInThisRunOnlyTheConfigurationIsFetched) {
    Serve("/config.json", "{\"ID\": 9}");
    Serve("/list.json", "{\"Packages\": []}");
    Serve("/media/pic", Png());
    // Set before Config runs, which then writes OpenTime 1 and so turns app-open ads on.
    disableOpen = false;
    Start(Config(Json::array({Game("pic", "image")}),
                 {{"ConfigURL", server.Url("/config.json")}, {"Suggest", {{"GlobalURL", server.Url("/list.json")}}}}));
    RunStart();
    EXPECT_EQ(Hits("/config.json"), 1);
    EXPECT_EQ(Hits("/list.json"), 0);
    EXPECT_EQ(Hits("/media/pic"), 0);
    // The answer is stored byte for byte, while the suggestion list was not even requested and so
    // has no file.
    EXPECT_EQ(Platform::FileSystem::ReadAllText(SDataManager::GetRemoteConfigPath()), "{\"ID\": 9}");
    EXPECT_FALSE(Platform::FileSystem::Exists(SDataManager::GetGobalSuggestPath()));
}

TEST_F(SuggestTest, NothingIsDownloadedWithoutIsDownload) {
    Serve("/config.json", "{\"ID\": 9}");
    Serve("/media/pic", Png());
    // The address is set and the picture is missing, so IsDownload 0 is the one thing that holds
    // the requests back.
    Start(Config(Json::array({Game("pic", "image")}), {{"IsDownload", 0}, {"ConfigURL", server.Url("/config.json")}}));
    RunStart();
    EXPECT_EQ(Hits("/config.json") + Hits("/media/pic"), 0);
}

// After every case the file holds either the new good content or exactly the old content.
TEST_F(SuggestTest, DownloadsReplaceAFileOnlyWithUsableContent) {
    const std::string goodPng = Png(), goodClip = Clip();
    auto& s = server.Server();
    Serve("/config", "{\"ID\": 7, \"IsDownload\": 1}");
    Serve("/list", "{\"Packages\": [{\"GameID\": \"x\"}]}");
    Serve("/empty", "");
    Serve("/blank", " \n\t ");
    Serve("/text", "hello");
    Serve("/array", "[]");
    Serve("/number", "3");
    Serve("/broken-json", "{\"ID\": ");
    Serve("/png", goodPng);
    Serve("/bad-png", goodPng.substr(0, 40) + std::string(300, 'x'));
    Serve("/clip", goodClip);
    Serve("/bad-clip", std::string(5000, 'z'));
    Serve("/big", "{\"pad\": \"" + std::string(1u << 20, 'a') + "\"}");
    // Hostile ones: a JSON object with a NUL and a web page after it, a JPEG cut in half by a
    // clean close, a JPEG of hundreds of scans, a PNG with surplus image data, a clip coded larger
    // than the popup shows.
    Serve("/nul-json", std::string("{\"ID\": 7, \"IsDownload\": 1}") + '\0' + "<!DOCTYPE html><html></html>");
    Serve("/nul-lst", std::string("{\"Packages\": []}") + '\0' + "<!DOCTYPE html>");
    const auto jpeg = EncodePicture(PictureKind::Jpeg, 200, 120);
    const std::string half(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    s.Get("/half-jpeg", [half](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("image/jpeg", [half](std::size_t, httplib::DataSink& sink) {
            sink.write(half.data(), half.size());
            sink.done();
            return true;
        });
    });
    const auto scans = HostilePictures::ManyScanJpeg(256, 256, 200);
    Serve("/scans-jpeg", std::string(scans.begin(), scans.end()));
    const auto extra = HostilePictures::ExtraDataPng(64, 64, 1'000'000);
    Serve("/extra-png", std::string(extra.begin(), extra.end()));
    const std::string bigClipPath = data / "big.mp4";
    ASSERT_TRUE(MakeClip(bigClipPath, 2048, 64, 10, 2, {0xff0000}));
    Serve("/big-clip", *Platform::FileSystem::ReadAllText(bigClipPath));
    s.Get("/404", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content("{}", "application/json");
    });
    s.Get("/500", [](const httplib::Request&, httplib::Response& r) {
        r.status = 500;
        r.set_content("{}", "application/json");
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/config"); });
    s.Get("/silent", [this](const httplib::Request&, httplib::Response&) { server.Hang(); });
    s.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
        r.set_content_provider(100, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            sink.write("{\"ID\": 1}  ", 11);
            return false;
        });
    });

    Start(Config(Json::array()));
    SSuggestApp& suggest = *Suggest();
    suggest.limits.configTimeoutMs = 1000;
    suggest.limits.mediaTimeoutMs = 1000;
    enum Kind { AppConfig, SuggestList, Picture, Video };
    struct Case {
        Kind kind;
        const char* route;
        bool replaces;
    };
    const Case cases[] = {
        {AppConfig, "/config", true},     {AppConfig, "/moved", true},
        {AppConfig, "/404", false},       {AppConfig, "/500", false},
        {AppConfig, "/empty", false},     {AppConfig, "/blank", false},
        {AppConfig, "/text", false},      {AppConfig, "/array", false},
        {AppConfig, "/number", false},    {AppConfig, "/broken-json", false},
        {AppConfig, "/truncated", false}, {AppConfig, "/silent", false},
        {AppConfig, "/big", false},       {AppConfig, "/loop", false},
        {SuggestList, "/list", true},     {SuggestList, "/array", false},
        {SuggestList, "/text", false},    {Picture, "/png", true},
        {Picture, "/bad-png", false},     {Picture, "/empty", false},
        {Picture, "/404", false},         {Picture, "/config", false},
        {Video, "/clip", true},           {Video, "/bad-clip", false},
        {Video, "/png", false},           {AppConfig, "/nul-json", false},
        {SuggestList, "/nul-lst", false}, {Picture, "/half-jpeg", false},
        {Picture, "/scans-jpeg", false},  {Picture, "/extra-png", false},
        {Video, "/big-clip", false},
    };
    const std::map<std::string, std::string> bodies = {{"/config", "{\"ID\": 7, \"IsDownload\": 1}"},
                                                       {"/moved", "{\"ID\": 7, \"IsDownload\": 1}"},
                                                       {"/list", "{\"Packages\": [{\"GameID\": \"x\"}]}"},
                                                       {"/png", goodPng},
                                                       {"/clip", goodClip}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const std::string path = c.kind == AppConfig     ? SDataManager::GetRemoteConfigPath()
                                 : c.kind == SuggestList ? SDataManager::GetGobalSuggestPath()
                                 : c.kind == Picture     ? SSuggestApp::GetRemoteImagePath("game")
                                                         : SSuggestApp::GetRemoteVideoPath("game");
        const std::string old = "old content of " + std::string(c.route);
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(path, old));
        const std::string url = "  " + server.Url(c.route) + " ";
        switch (c.kind) {
        case AppConfig: suggest.DownloadConfigText(path, url, SSuggestApp::ConfigRecord::AppConfig); break;
        case SuggestList: suggest.DownloadConfigText(path, url, SSuggestApp::ConfigRecord::SuggestList); break;
        case Picture: suggest.DowloadImage(path, url); break;
        case Video: suggest.DowloadVideo(path, url); break;
        }
        ASSERT_TRUE(suggest.WaitForDownloads(20'000));
        EXPECT_EQ(Platform::FileSystem::ReadAllText(path), c.replaces ? bodies.at(c.route) : old);
        if (c.kind == Picture && c.replaces) {
            EXPECT_EQ(suggest.Pictures().StateOf(path), Platform::PictureCache::State::Ready)
                << "the picture the check decoded is kept, not decoded again";
        }
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file stayed: " << entry.path();
    }
}

// Resets, answers slower than the timeout, endless bodies and a captive portal's page, for every
// kind of download at once: each transfer ends within its timeout, every file keeps exactly its
// old content, no temporary file stays, and no frame waits for the network meanwhile.
TEST_F(SuggestTest, BadNetworkAnswersLeaveEveryFileAsItWasAndNoFrameWaitsForThem) {
    const std::string goodPng = Png();
    const std::string goodClip = Clip();
    BadAnswers bad({{"config", "{\"ID\": 7, \"IsDownload\": 1}"},
                    {"list", "{\"Packages\": [{\"GameID\": \"x\"}]}"},
                    {"picture", goodPng},
                    {"video", goodClip}});
    Start(Config(Json::array()));
    SSuggestApp& suggest = *Suggest();
    constexpr long kTimeoutMs = 1000;
    suggest.limits.configTimeoutMs = suggest.limits.mediaTimeoutMs = kTimeoutMs;

    const auto oldPicture = EncodePicture(PictureKind::Png, 12, 10);
    const std::string oldClipPath = data / "old.mp4";
    ASSERT_TRUE(MakeClip(oldClipPath, 32, 18, 10, 3, {0x0000ff}));
    const std::map<std::string, std::string> oldContent = {
        {"config", "{\"ID\": 1}"},
        {"list", "{\"Packages\": []}"},
        {"picture", std::string(oldPicture.begin(), oldPicture.end())},
        {"video", *Platform::FileSystem::ReadAllText(oldClipPath)}};

    int tried = 0;
    for (const BadAnswers::Answer& answer : bad.All("")) {
        SCOPED_TRACE(answer.name);
        std::map<std::string, std::string> files; // kind -> path
        for (const auto& [kind, old] : oldContent) {
            const std::string id = "game-" + answer.name;
            files[kind] = kind == "config"    ? SSuggestApp::ConfigPath() + "/" + answer.name + "-config.json"
                          : kind == "list"    ? SSuggestApp::ConfigPath() + "/" + answer.name + "-list.json"
                          : kind == "picture" ? SSuggestApp::GetRemoteImagePath(id)
                                              : SSuggestApp::GetRemoteVideoPath(id);
            ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(files[kind], old));
        }
        const auto url = [&](const std::string& kind) {
            for (const BadAnswers::Answer& a : bad.All(kind))
                if (a.name == answer.name) return a.url;
            return std::string();
        };
        suggest.DownloadConfigText(files["config"], url("config"), SSuggestApp::ConfigRecord::AppConfig);
        suggest.DownloadConfigText(files["list"], url("list"), SSuggestApp::ConfigRecord::SuggestList);
        suggest.DowloadImage(files["picture"], url("picture"));
        suggest.DowloadVideo(files["video"], url("video"));
        tried += 4;

        // Frames go on while the transfers run; none of them may take as long as a transfer may.
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longestFrame{};
        while (!suggest.WaitForDownloads(0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
            const auto before = std::chrono::steady_clock::now();
            Step();
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - before);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(suggest.WaitForDownloads(0)) << "a download outlived its timeout by far";
        EXPECT_LT(longestFrame, std::chrono::milliseconds(kTimeoutMs)) << "a frame waited for the network";
        for (const auto& [kind, path] : files) {
            EXPECT_EQ(Platform::FileSystem::ReadAllText(path), oldContent.at(kind)) << kind << " was damaged";
            for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
                EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file stayed: " << entry.path();
        }
    }
    EXPECT_EQ(tried, 24);
    EXPECT_GE(bad.WaitForCutOffs(4, std::chrono::seconds(60)), 4)
        << "the slow and endless answers were given up by the client, not finished";
}

TEST_F(SuggestTest, GameIdsThatAreNotPlainFileNamesNeverReachTheFileSystem) {
    const std::string sneaky[] = {"../../x", "a/b", "..", ".", "x\ny", "back\\slash"};
    Json games = Json::array();
    // Parent steps, separators of both styles, the two dot names and a line break: each is an id
    // that can't serve as a plain file name.
    for (const std::string& id : sneaky) {
        Serve("/media/" + std::to_string(games.size()), Png());
        // games.size() is read before the game is added, so it is the game's own index and equals
        // the number of the route served just above. Numbers are used because these ids would not
        // fit into an address.
        games.push_back(Game(id, "image", {{"ResUrl", server.Url("/media/" + std::to_string(games.size()))}}));
    }
    // Plain ids whose packaged resource would lie outside the assets.
    games.push_back(Game("escape", "image", {{"LocalPath", "../../../etc/hostname"}, {"ResUrl", ""}}));
    // Both of these have an empty ResUrl, so they could become ready only through the local path,
    // which has to be refused.
    games.push_back(Game("absolute", "image", {{"LocalPath", "/etc/hostname"}, {"ResUrl", ""}}));
    Start(Config(games));
    RunStart();
    EXPECT_EQ(Suggest()->MediaDownloadsStarted(), 0);
    for (std::size_t i = 0; i < std::size(sneaky); ++i) EXPECT_EQ(Hits("/media/" + std::to_string(i)), 0) << sneaky[i];
    for (const std::string& id : sneaky) {
        // An empty path is how a refused id is reported, so callers must treat it as "no file".
        EXPECT_EQ(SSuggestApp::GetRemoteImagePath(id), "") << id;
        EXPECT_EQ(SSuggestApp::GetRemoteVideoPath(id), "") << id;
    }
    for (const auto& item : manager->Data()->Suggest.Packages)
        EXPECT_FALSE(Suggest()->IsReadyByRes(item)) << item.GameID;
    EXPECT_FALSE(Suggest()->GetReadySuggest());
    // From the image folder, "../../x" would land exactly here. The next two checks cover one
    // level higher and one level lower.
    EXPECT_FALSE(fs::exists(fs::path(data.Path()) / "x.png"));
    EXPECT_FALSE(fs::exists(fs::path(data.Path()).parent_path() / "x.png"));
    EXPECT_FALSE(fs::exists(fs::path(data.Path()) / "data" / "x.png"));
}

TEST_F(SuggestTest, AGameListedTwiceIsDownloadedOnce) {
    Serve("/media/twice", Png());
    Serve("/media/other", Png());
    // With two downloads per run, counting "twice" for both its listings would leave no place for
    // "other".
    Start(Config(Json::array({Game("twice", "image"), Game("twice", "image"), Game("other", "image")})));
    RunStart();
    EXPECT_EQ(Hits("/media/twice"), 1);
    EXPECT_EQ(Hits("/media/other"), 1) << "the second listing is not counted against the limit";
}

TEST_F(SuggestTest, TheDownloadOriginPointsEveryAddressAtALocalServer) {
    Serve("/fiar/config.json", "{\"ID\": 5}");
    Serve("/fiar/pic.png", Png());
    // Set before the first frame. The scheme and host of an address are swapped for the local
    // server's and its path is kept, so "/fiar/pic.png" is requested there. The names under
    // .invalid never resolve, so a hit proves the swap.
    SSuggestApp::SetDownloadOrigin(server.Base());
    Start(Config(Json::array({Game("pic", "image", {{"ResUrl", "https://cdn.example.invalid/fiar/pic.png"}})}),
                 {{"ConfigURL", "https://cdn.example.invalid/fiar/config.json"}}));
    RunStart();
    EXPECT_EQ(Hits("/fiar/config.json"), 1);
    EXPECT_EQ(Hits("/fiar/pic.png"), 1);
    EXPECT_EQ(Platform::FileSystem::ReadAllText(SDataManager::GetRemoteConfigPath()), "{\"ID\": 5}");
}

TEST_F(SuggestTest, ADownloadedPictureThatDoesNotDecodeCountsAsMissing) {
    struct Case {
        const char* name;
        const char* localPath;
        const char* accId;
        const char* shownSprite; // nullptr: nothing to show, the game is marked done
    };
    const Case cases[] = {
        {"packaged picture", "Textures/Suggest/dotsandboxes", "inhouse", "Textures/Suggest/dotsandboxes"},
        {"default picture", "", "inhouse", "Textures/Suggest/game_default_inhouse"},
        {"nothing", "", "nobody", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Platform::PlayerPrefs::DeleteAll();
        shown.clear();
        Start(Config(Json::array({Game("pic", "image", {{"LocalPath", c.localPath}})}),
                     {{"Developer", {{"AccID", c.accId}}}, {"IsDownload", 0}}));
        const std::string file = SSuggestApp::GetRemoteImagePath("pic");
        ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(file, "not a picture"));
        manager->ShowSuggestPopup();
        ASSERT_TRUE(Suggest()->Pictures().WaitIdle(20'000));
        Step();
        EXPECT_FALSE(Platform::FileSystem::Exists(file)) << "the broken file is deleted";
        if (c.shownSprite) {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_TRUE(manager->IsShowedSuggest());
            ASSERT_NE(Popup()->imgGame->sprite, nullptr);
            EXPECT_EQ(Popup()->imgGame->sprite->Name(), c.shownSprite);
            EXPECT_FALSE(SDataManager::IsDoneSuggestApp("pic"));
        } else {
            EXPECT_FALSE(manager->IsShowedSuggest());
            EXPECT_TRUE(SDataManager::IsDoneSuggestApp("pic")) << "the same blank popup must not come back";
            EXPECT_EQ(shown.back(), false);
            Step();
            manager->ShowSuggestPopup();
            EXPECT_EQ(Popup(), nullptr);
        }
    }
}

TEST_F(SuggestTest, ADownloadedPictureShowsAtItsRealSize) {
    Start(Config(Json::array({Game("pic", "image")}), {{"IsDownload", 0}}));
    ASSERT_TRUE(Platform::FileSystem::WriteAllBytesAtomic(SSuggestApp::GetRemoteImagePath("pic"),
                                                          EncodePicture(PictureKind::Jpeg, 300, 200)));
    manager->ShowSuggestPopup();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->imgGame->sprite, nullptr) << "decoded away from the main thread, shown once ready";
    ASSERT_TRUE(Suggest()->Pictures().WaitIdle(20'000));
    Step();
    ASSERT_NE(Popup()->imgGame->sprite, nullptr);
    EXPECT_EQ(Popup()->imgGame->sprite->Width(), 300) << "decoded as it is, whatever ResW says";
    EXPECT_EQ(Popup()->imgGame->sprite->Height(), 200);
    EXPECT_EQ(Popup()->tmpNameGame->text, "Game pic");
}

TEST_F(SuggestTest, AVideoGamePlaysItsClipAndABrokenClipCountsAsMissing) {
    // Downloads are off, so the clips on disk are just those the case writes. "broken" has no file
    // yet, which leaves "clip" as the one ready game.
    Start(Config(Json::array({Game("clip", "video"), Game("broken", "video")}), {{"IsDownload", 0}}));
    ASSERT_TRUE(MakeClip(SSuggestApp::GetRemoteVideoPath("clip"), 64, 36, 10, 10, {0xff0000, 0x00ff00}));
    manager->ShowSuggestPopup();
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->App()->GameID, "clip");
    EXPECT_TRUE(popup->videoGame->gameObject().ActiveSelf());
    EXPECT_FALSE(popup->imgGame->gameObject().ActiveSelf());
    // Ten frames have to be enough for the clip to start and show at least three of its pictures.
    Step(10);
    EXPECT_TRUE(popup->videoGame->IsPlaying());
    EXPECT_GE(popup->videoGame->FramesShown(), 3);
    popup->OnClickedCloseButton();
    // Asked before the next step, because the closed popup destroys itself then and the pointer
    // must not be used any more.
    EXPECT_FALSE(popup->videoGame->IsPlaying()) << "hiding stops the clip";
    Step();

    // Takes "clip" out of the choice, so the next popup has to try "broken".
    SDataManager::DoneSuggestApp("clip");
    const std::string broken = SSuggestApp::GetRemoteVideoPath("broken");
    // The file exists, so the game counts as ready; that it can't be played comes out only when
    // the popup loads it. With no packaged picture to fall back on, the game is marked done and
    // nothing is shown.
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(broken, std::string(4000, 'z')));
    manager->ShowSuggestPopup();
    EXPECT_FALSE(Platform::FileSystem::Exists(broken));
    EXPECT_TRUE(SDataManager::IsDoneSuggestApp("broken"));
    EXPECT_FALSE(manager->IsShowedSuggest());
}

TEST_F(SuggestTest, ThePopupAppearsAtStartOnlyWhenTheStartRuleAllows) {
    struct Case {
        int frequency;
        int openAppCount;
        bool appOpenAds;
        bool expected;
    };
    // Each row after the first changes one setting of the row that passes: the frequency, the
    // start count or the app-open ads. So each condition is shown to block the popup by itself.
    const Case cases[] = {{100, 1, false, true}, {0, 1, false, false}, {100, 2, false, false}, {100, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " " << c.openAppCount << " " << c.appOpenAds);
        Restart();
        // With the preferences cleared, each row is a first start of the app, where an
        // OpenAppCount of 1 lets the popup through and 2 does not.
        Platform::PlayerPrefs::DeleteAll();
        disableOpen = !c.appOpenAds;
        Start(Config(
            Json::array({Game("pic", "image", {{"LocalPath", "Textures/Suggest/reversi"}})}),
            {{"IsDownload", 0}, {"Suggest", {{"ShowFrequency", c.frequency}, {"OpenAppCount", c.openAppCount}}}}));
        // The popup has to come from the start step in this frame, as the case doesn't ask for it.
        Step();
        EXPECT_EQ(manager->IsShowedSuggest(), c.expected);
    }
}

} // namespace
