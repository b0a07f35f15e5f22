#include "standins/services/ShareSheet.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/desktop/Toast.h"
#include "standins/services/ServiceWorker.h"
#include "standins/services/StandInSettings.h"

namespace Platform {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::string& Last() {
    static std::string text;
    return text;
}

} // namespace

std::string ShareSheet::TextOf(const ShareRequest& request) {
    std::string text;
    for (const std::string* part : {&request.subject, &request.title, &request.text, &request.url}) {
        if (part->empty()) continue;
        if (!text.empty()) text += '\n';
        text += *part;
    }
    return text;
}

void ShareSheet::Share(const ShareRequest& request, std::function<void(bool)> done) {
    const bool fails = StandInSettings::Is("share", "error", "success");
    if (fails) {
        Debug::LogWarning("Share sheet: sharing failed (share = error)");
        Toast::Show("Sharing failed", "The share sheet is not available.");
    } else {
        const std::string text = TextOf(request);
        {
            std::lock_guard lock(Lock());
            Last() = text;
        }
        std::string where;
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
            where = "Copied to the clipboard";
        } else {
            where = "Shared";
        }
        Debug::Log("Share sheet: " + text + (request.filePath.empty() ? "" : "\nwith the picture " + request.filePath));
        // The player is shown the picture's name; its whole path (a temporary folder) is for the log.
        Toast::Show(where, request.filePath.empty()
                               ? text
                               : "Picture: " + std::filesystem::path(request.filePath).filename().string());
    }
    ServiceWorker::Post([done = std::move(done), fails] {
        if (done) done(!fails);
    });
}

std::string ShareSheet::LastSharedText() {
    std::lock_guard lock(Lock());
    return Last();
}

} // namespace Platform
