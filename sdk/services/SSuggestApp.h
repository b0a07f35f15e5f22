#pragma once
// Cross-promotion: keeps the configuration's promotion list in shape, downloads the promoted
// games' pictures and videos, picks the game to promote, and downloads the two remote
// configuration files (the app configuration and the global promotion list).
//
// Added by SManager on its holder object when Suggest.IsOn is 1; Init runs at once, then the
// manager's start step calls GetRemoteResources (once per start of the app).
//
// Files, under the persistent data folder (folders made by Init):
//   /data/config   the two remote configuration files
//   /data/image    "<GameID>.png" per game      /data/video   "<GameID>.mp4"
//   /data/gif      "<GameID>.gif" (looked for, never downloaded)
// A GameID that is not a plain file name (empty, a path separator, "." or "..", a control
// character) has no file paths at all: such a game is never downloaded or shown from a file.
//
// Downloads run on the HTTP client's worker thread; their completions only write files, and
// each file is replaced whole, and only by content that is usable: a configuration file only by
// a success with a body that reads as its record (a JSON object), a picture only by one that
// decodes, a video only by one whose first frame decodes. Anything else leaves the old file
// exactly as it was. A picture a download decoded to check it is kept decoded (Pictures()), and
// a picture already on disk is decoded on the picture cache's thread from Init on, so the popup
// never decodes one on the main thread. Failures are silent. At most SUGGEST_LIMIT_DOWNLOAD_RES media downloads start
// per start of the app, and one file is never downloaded twice at once. Destroying the component
// (quitting) waits QUIT_GRACE_MS at most for running downloads, then aborts them.
//
// Download addresses can be pointed at a local server for automation and tests: SetDownloadOrigin
// (the app's --download-origin option) or the FOURINROW_DOWNLOAD_ORIGIN environment variable
// replaces the scheme, host and port of every address (Platform::Url::ReplaceOrigin).
// Main thread only, except where a completion is named.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"
#include "platform/render/PictureCache.h"
#include "sdk/core/SConstant.h"
#include "sdk/core/config/SuggestItemModel.h"

namespace InHouseSDK {

struct SDataModel;

class SSuggestApp : public Platform::Component {
public:
    // What a downloaded configuration text must read as before it is written.
    enum class ConfigRecord { AppConfig, SuggestList };
    // Whether a downloaded configuration text reads as its record, so it may replace the file.
    // Safe on any thread (download completions check their bodies with it).
    static bool ReadsAsRecord(const std::string& text, ConfigRecord record);

    // Limits of the downloads; the body caps bound the memory a download can take. Tests shorten
    // the timeouts.
    struct DownloadLimits {
        long connectTimeoutMs = 10'000;
        long configTimeoutMs = 30'000;
        long mediaTimeoutMs = 120'000;
        long maxRedirects = 5;
        std::size_t maxConfigBytes = SConstant::CONFIG_FILE_MAX_BYTES;
        std::size_t maxImageBytes = Platform::PictureCache::MAX_FILE_BYTES;
        std::size_t maxVideoBytes = 32u << 20;
    };
    DownloadLimits limits;
    static constexpr long QUIT_GRACE_MS = 1500;

    ~SSuggestApp() override;

    void Init();
    void CreateDefaultFolders();
    // True when the folder exists afterwards.
    static bool CheckAndCreateFolder(const std::string& folderPath);

    void GetRemoteResources();
    void DownloadConfigText(const std::string& path, const std::string& url, ConfigRecord record);
    void DowloadImage(const std::string& path, const std::string& url);
    void DowloadVideo(const std::string& path, const std::string& url);

    // The game to promote now: Suggest.ForceID when it is ready and not done, else the first
    // ready game of the list that is not done.
    std::optional<SuggestItemModel> GetReadySuggest() const;
    // The first game whose trimmed GameID equals the trimmed id; nullptr for a blank id.
    static const SuggestItemModel* GetSuggestById(const std::vector<SuggestItemModel>& list, const std::string& id);
    // Whether the game has something to show: a packaged LocalPath, or its downloaded file.
    bool IsReadyByRes(const SuggestItemModel& val) const;

    static std::string ConfigPath();
    static std::string ImagePath();
    static std::string VideoPath();
    static std::string GifPath();
    // Empty for a game id that is not a plain file name.
    static std::string GetRemoteImagePath(const std::string& gameId);
    static std::string GetRemoteVideoPath(const std::string& gameId);
    static std::string GetRemoteGifPath(const std::string& gameId);

    // A name that stays one entry of one folder: not empty, not "." or "..", no '/' or '\',
    // no control character, at most 128 bytes.
    static bool IsPlainFileName(const std::string& name);
    // A packaged resource path that stays inside the assets: not blank, not absolute, no ".."
    // part, no backslash or control character.
    static bool IsPackagedPath(const std::string& path);

    // The automation override of the download addresses; empty = none (the environment
    // variable FOURINROW_DOWNLOAD_ORIGIN is read when no override was set).
    static void SetDownloadOrigin(const std::string& origin);
    static std::string DownloadAddress(const std::string& url);

    // Downloads started in this run (tests, the developer console).
    int MediaDownloadsStarted() const { return mediaDownloads; }
    // Blocks until the downloads started so far have ended (tests, headless runs).
    bool WaitForDownloads(long timeoutMs) const;
    // The decoded downloaded pictures, by file path (made on first use).
    Platform::PictureCache& Pictures() const;

protected:
    void OnDestroy() override;

private:
    struct Downloads;
    enum class Media { Image, Video };

    static SDataModel* Data();
    static bool IsDone(const SuggestItemModel& item);
    void Download(const std::string& path, const std::string& url, Media media);
    Platform::HttpClient& Client();

    std::unique_ptr<Platform::HttpClient> client;
    std::shared_ptr<Downloads> downloads;
    // Shared with the download completions, which hand it the pictures they decoded.
    mutable std::shared_ptr<Platform::PictureCache> pictures;
    bool fetchedRemote = false;
    int mediaDownloads = 0;
};

} // namespace InHouseSDK
