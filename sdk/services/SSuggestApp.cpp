#include "sdk/services/SSuggestApp.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/core/UnicodeText.h"
#include "platform/net/Url.h"
#include "platform/render/PictureDecoder.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "platform/video/VideoDecoder.h"
#include "sdk/core/SConstant.h"
#include "sdk/core/SDataManager.h"
#include "sdk/core/SManager.h"
#include "sdk/core/config/SuggestGlobalModel.h"

namespace InHouseSDK {

using Platform::UnicodeText;

// The files being downloaded, shared with the completions (which outlive no client, but may
// outlive a walk of the list).
struct SSuggestApp::Downloads {
    // Guards inFlight, since claims come from the requesting thread and releases from the worker
    // thread.
    std::mutex mutex;
    std::set<std::string> inFlight;

    // The insert is both the test and the claim, under one lock: it reports false when the path is
    // already there, and the caller must then start nothing.
    bool Claim(const std::string& path) {
        std::lock_guard lock(mutex);
        return inFlight.insert(path).second;
    }
    // Has to follow every successful Claim once the request ends, whatever its outcome; a path
    // left in the set would block later downloads of that file while the set exists.
    void Release(const std::string& path) {
        std::lock_guard lock(mutex);
        inFlight.erase(path);
    }
};

namespace {

std::mutex originMutex;
std::optional<std::string> originOverride;

std::string Lower(const std::string& text) { return UnicodeText::ToLowerAscii(text); }

} // namespace

SSuggestApp::~SSuggestApp() = default;

// ---------------------------------------------------------------- set-up

bool SSuggestApp::ReadsAsRecord(const std::string& text, ConfigRecord record) {
    if (UnicodeText::IsBlank(text)) return false;
    if (record == ConfigRecord::AppConfig) return SDataModel::Parse(text) != nullptr;
    const SJsonRead::Json json = SDataModel::ParseJson(text);
    // Valid JSON of another kind, such as [1], is refused here before Read sees it.
    if (json.is_discarded() || !json.is_object()) return false;
    // A throwaway object: only whether Read throws matters, and the values are dropped.
    SuggestGlobalModel global;
    try {
        global.Read(json);
    } catch (...) {
        return false;
    }
    return true;
}

// Null when there is no manager or it has no configuration; callers have to test for both through
// this one result.
SDataModel* SSuggestApp::Data() {
    SManager* sdk = SManager::TryInstance();
    return sdk ? sdk->Data() : nullptr;
}

bool SSuggestApp::IsDone(const SuggestItemModel& item) { return SDataManager::IsDoneSuggestApp(item.GameID); }

void SSuggestApp::Init() {
    CreateDefaultFolders();
    SDataModel* data = Data();
    if (!data) return;
    const std::string self = UnicodeText::Trim(data->App.GameID);
    const bool english = data->App.ApplyLang == 1;
    std::vector<SuggestItemModel> kept;
    for (const SuggestItemModel& item : data->Suggest.Packages) {
        if (UnicodeText::Trim(item.GameID) == self || IsDone(item)) continue;
        if (english && item.ApplyLang == 0) continue;
        kept.push_back(item);
    }
    data->Suggest.Packages = std::move(kept);
    // Pictures downloaded in an earlier run start decoding now, away from the main thread.
    for (const SuggestItemModel& item : data->Suggest.Packages) {
        if (Lower(item.Type) != "image") continue;
        const std::string path = GetRemoteImagePath(item.GameID);
        if (!path.empty() && Platform::FileSystem::Exists(path)) Pictures().Request(path);
    }
}

Platform::PictureCache& SSuggestApp::Pictures() const {
    if (!pictures) pictures = std::make_shared<Platform::PictureCache>();
    return *pictures;
}

void SSuggestApp::CreateDefaultFolders() {
    for (const std::string& folder : {ConfigPath(), ImagePath(), VideoPath(), GifPath()}) CheckAndCreateFolder(folder);
}

bool SSuggestApp::CheckAndCreateFolder(const std::string& folderPath) {
    // Below the data folder the folders are the game's own: a link in place of one would send the
    // downloads out of it.
    const std::string root = Platform::Paths::PersistentDataPath();
    if (!root.empty() && folderPath.starts_with(root + "/"))
        return Platform::FileSystem::CreateOwnDirectory(root, folderPath.substr(root.size() + 1));
    return Platform::FileSystem::CreateDirectory(folderPath);
}

// ---------------------------------------------------------------- downloads

void SSuggestApp::GetRemoteResources() {
    if (fetchedRemote) return;
    // Set before the configuration is looked at, so a call that finds none still uses up this
    // component's single attempt.
    fetchedRemote = true;
    SDataModel* data = Data();
    if (!data || data->IsDownload != 1) return;
    if (!UnicodeText::IsBlank(data->ConfigURL))
        DownloadConfigText(SDataManager::GetRemoteConfigPath(), data->ConfigURL, ConfigRecord::AppConfig);

    // With app-open ads in this run, nothing else is fetched. Without an ads manager there are
    // no app-open ads.
    SManager* manager = SManager::TryInstance();
    // The app configuration has been requested by now, so the answer here affects only the
    // promotion list and the media. A missing query counts as true, which lets those downloads go
    // on.
    const bool disableOpen = !manager || !manager->disableOpenQuery || manager->disableOpenQuery();
    if (!disableOpen) return;

    if (!UnicodeText::IsBlank(data->Suggest.GlobalURL))
        DownloadConfigText(SDataManager::GetGobalSuggestPath(), data->Suggest.GlobalURL, ConfigRecord::SuggestList);

    const std::string self = UnicodeText::Trim(data->App.GameID);
    for (const SuggestItemModel& item : data->Suggest.Packages) {
        // The counter rises inside Download, and only when a request is really made. Files already
        // on disk, blank addresses and paths already in flight therefore use up none of the limit.
        if (mediaDownloads >= SConstant::SUGGEST_LIMIT_DOWNLOAD_RES) break;
        // Init applied the same test, but a game may have been marked done since then.
        if (UnicodeText::Trim(item.GameID) == self || IsDone(item)) continue;
        const std::string type = Lower(item.Type);
        if (type == "image") {
            const std::string path = GetRemoteImagePath(item.GameID);
            // The path depends on the GameID alone, so a changed ResUrl is not noticed while a
            // file for that game exists. A replacement is fetched only after the old file is
            // deleted.
            if (!path.empty() && !Platform::FileSystem::Exists(path)) DowloadImage(path, item.ResUrl);
        } else if (type == "video") {
            const std::string path = GetRemoteVideoPath(item.GameID);
            if (!path.empty() && !Platform::FileSystem::Exists(path)) DowloadVideo(path, item.ResUrl);
        }
    }
}

// Creates the client and the downloads set together on first use. Callers must go through here
// before touching downloads, which is null until then.
Platform::HttpClient& SSuggestApp::Client() {
    if (!client)
        client = std::make_unique<Platform::HttpClient>([] { Platform::PictureDecoder::ReleaseThreadState(); });
    if (!downloads) downloads = std::make_shared<Downloads>();
    return *client;
}

void SSuggestApp::DownloadConfigText(const std::string& path, const std::string& url, ConfigRecord record) {
    const std::string address = UnicodeText::Trim(url);
    if (address.empty()) return;
    Platform::HttpClient& http = Client();
    // The claim is on the target file, not the address, because two addresses could lead to the
    // same file.
    if (!downloads->Claim(path)) return;
    Platform::HttpRequest request;
    request.url = DownloadAddress(address);
    request.connectTimeoutMs = limits.connectTimeoutMs;
    request.totalTimeoutMs = limits.configTimeoutMs;
    request.maxRedirects = limits.maxRedirects;
    request.maxBodyBytes = limits.maxConfigBytes;
    // The completion captures the path, the record and a shared handle to the set, but not this,
    // so it needs no member of the component while it runs on the worker.
    http.Get(std::move(request), [path, record, shared = downloads](Platform::HttpResponse response) {
        // Worker thread: only the file is touched.
        if (response.isSuccess) {
            const std::string text = response.Text();
            if (ReadsAsRecord(text, record)) Platform::FileSystem::WriteAllTextAtomic(path, text);
        }
        // Comes after the write, so a new request for this path cannot be claimed while the file
        // is still being replaced. It is reached on failure too, which allows another try.
        shared->Release(path);
    });
}

void SSuggestApp::DowloadImage(const std::string& path, const std::string& url) { Download(path, url, Media::Image); }

void SSuggestApp::DowloadVideo(const std::string& path, const std::string& url) { Download(path, url, Media::Video); }

void SSuggestApp::Download(const std::string& path, const std::string& url, Media media) {
    const std::string address = UnicodeText::Trim(url);
    if (address.empty() || path.empty()) return;
    Platform::HttpClient& http = Client();
    if (!downloads->Claim(path)) return; // the same file listed twice: one download
    ++mediaDownloads;
    Platform::HttpRequest request;
    request.url = DownloadAddress(address);
    request.connectTimeoutMs = limits.connectTimeoutMs;
    request.totalTimeoutMs = limits.mediaTimeoutMs;
    request.maxRedirects = limits.maxRedirects;
    request.maxBodyBytes = media == Media::Image ? limits.maxImageBytes : limits.maxVideoBytes;
    Pictures();
    http.Get(std::move(request), [path, media, shared = downloads, kept = pictures](Platform::HttpResponse response) {
        // Worker thread: a body that would not show is never written over a good file.
        if (response.isSuccess && !response.body.empty()) {
            if (media == Media::Image) {
                std::optional<Platform::PicturePixels> picture = Platform::PictureDecoder::DecodePixels(response.body);
                if (picture && Platform::FileSystem::WriteAllBytesAtomic(path, response.body))
                    kept->Put(path, std::move(*picture));
            } else if (Platform::VideoDecoder::Check(response.body)) {
                Platform::FileSystem::WriteAllBytesAtomic(path, response.body);
            }
        }
        shared->Release(path);
    });
}

// Without a client nothing was ever requested, which counts as finished.
bool SSuggestApp::WaitForDownloads(long timeoutMs) const { return !client || client->WaitIdle(timeoutMs); }

void SSuggestApp::OnDestroy() {
    if (!client) return;
    // Quitting lets a download that is nearly done land (a short grace), then aborts the rest.
    client->WaitIdle(QUIT_GRACE_MS);
    client->Stop();
}

// ---------------------------------------------------------------- choosing a game

const SuggestItemModel* SSuggestApp::GetSuggestById(const std::vector<SuggestItemModel>& list, const std::string& id) {
    const std::string wanted = UnicodeText::Trim(id);
    // Without this test a blank id would match the first item whose own GameID is blank. The
    // pointer returned below refers into the caller's list and lasts only as long as that list is
    // unchanged.
    if (wanted.empty()) return nullptr;
    for (const SuggestItemModel& item : list)
        if (UnicodeText::Trim(item.GameID) == wanted) return &item;
    return nullptr;
}

bool SSuggestApp::IsReadyByRes(const SuggestItemModel& val) const {
    // Tested before the type, so an item with an acceptable packaged path is ready whatever its
    // type says. The path's form is all that is tested, not whether the resource loads.
    if (IsPackagedPath(val.LocalPath)) return true;
    const std::string type = Lower(val.Type);
    std::string path;
    if (type == "image")
        path = GetRemoteImagePath(val.GameID);
    else if (type == "video")
        path = GetRemoteVideoPath(val.GameID);
    else if (type == "gif")
        path = GetRemoteGifPath(val.GameID);
    // An unknown type or an unusable GameID leaves the path empty and the game not ready.
    // Existence is enough here; SuggestPopup finds out whether the file opens.
    return !path.empty() && Platform::FileSystem::Exists(path);
}

std::optional<SuggestItemModel> SSuggestApp::GetReadySuggest() const {
    const SDataModel* data = Data();
    if (!data) return std::nullopt;
    const std::string& force = data->Suggest.ForceID;
    // Done is asked for ForceID as written and again for the item found, because the lookup
    // ignores surrounding spaces and the two strings can differ. If the forced game fails any
    // test, the ordinary list is searched instead.
    if (!force.empty() && !SDataManager::IsDoneSuggestApp(force)) {
        const SuggestItemModel* forced = GetSuggestById(data->Suggest.Packages, force);
        if (forced && !IsDone(*forced) && IsReadyByRes(*forced)) return *forced;
    }
    // List order is the priority. The result is a copy, so it stays valid if the list changes
    // later.
    for (const SuggestItemModel& item : data->Suggest.Packages)
        if (!item.GameID.empty() && !IsDone(item) && IsReadyByRes(item)) return item;
    return std::nullopt;
}

// ---------------------------------------------------------------- paths

std::string SSuggestApp::ConfigPath() { return Platform::Paths::PersistentDataPath() + "/data/config"; }
std::string SSuggestApp::ImagePath() { return Platform::Paths::PersistentDataPath() + "/data/image"; }
std::string SSuggestApp::VideoPath() { return Platform::Paths::PersistentDataPath() + "/data/video"; }
std::string SSuggestApp::GifPath() { return Platform::Paths::PersistentDataPath() + "/data/gif"; }

// An id "g7" gives the image folder plus "/g7.png", while "a/b" gives an empty string that callers
// must test for. The id is not trimmed, so downloading and showing have to pass the same string to
// meet at the same file.
std::string SSuggestApp::GetRemoteImagePath(const std::string& gameId) {
    return IsPlainFileName(gameId) ? ImagePath() + "/" + gameId + ".png" : std::string();
}
std::string SSuggestApp::GetRemoteVideoPath(const std::string& gameId) {
    return IsPlainFileName(gameId) ? VideoPath() + "/" + gameId + ".mp4" : std::string();
}
std::string SSuggestApp::GetRemoteGifPath(const std::string& gameId) {
    return IsPlainFileName(gameId) ? GifPath() + "/" + gameId + ".gif" : std::string();
}

bool SSuggestApp::IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could turn negative
        // and be mistaken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

bool SSuggestApp::IsPackagedPath(const std::string& path) {
    // The blank test has to come first, because front() on an empty string is undefined.
    if (UnicodeText::IsBlank(path) || path.front() == '/') return false;
    if (std::any_of(path.begin(), path.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return c == '\\' || byte < 0x20 || byte == 0x7f;
        }))
        return false;
    std::size_t start = 0;
    // Compares each part between slashes as a whole: "a/../b" is refused at its second part, while
    // "a..b/c" passes. When no slash is left, min turns npos into the length, and start then
    // becomes length + 1, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// ---------------------------------------------------------------- automation override

void SSuggestApp::SetDownloadOrigin(const std::string& origin) {
    std::lock_guard lock(originMutex);
    if (origin.empty())
        originOverride.reset();
    else
        originOverride = origin;
}

std::string SSuggestApp::DownloadAddress(const std::string& url) {
    std::string origin;
    {
        // The override is copied out so that the lock is not held during the environment lookup
        // and the address rewriting. A set override wins over the environment variable.
        std::lock_guard lock(originMutex);
        if (originOverride) origin = *originOverride;
    }
    if (origin.empty())
        if (const char* env = std::getenv("FOURINROW_DOWNLOAD_ORIGIN")) origin = env;
    return Platform::Url::ReplaceOrigin(url, origin);
}

} // namespace InHouseSDK
