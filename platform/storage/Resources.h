#pragma once
// Resources shipped with the app, found by a path without extension under the assets root,
// e.g. "Audios/sound_win" or "InHouseSDK/Files/config_app_local-android".
//
// The assets root is, first match wins: the folder given to SetAssetsRoot (the app's --assets);
// the FOURINROW_ASSETS environment variable; the folder "assets" beside the running executable,
// when it exists (the build tree links the source assets there); and otherwise the installed
// data folder, INSTALLED_FOLDER under the executable's prefix (/usr/games/fourinrow reads
// /usr/share/fourinrow), so an installed copy works under any prefix or root.
// A resource path must stay inside the root: absolute paths and ".." components are refused.
// A missing or refused resource is std::nullopt, never an error. Loaders for templates, audio and
// pictures build on FindFile with their own extensions. Safe to call from any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Resources {
public:
    // The installed assets, relative to the installation prefix.
    static constexpr const char* INSTALLED_FOLDER = "share/fourinrow";

    // An empty string goes back to the default root.
    static void SetAssetsRoot(const std::string& dir);
    // Without a trailing slash.
    static std::string AssetsRoot();

    // The full path of the first regular file among path + extension, in the order given.
    // Extensions carry their dot (".json"); "" means the path as it stands.
    static std::optional<std::string> FindFile(std::string_view path, const std::vector<std::string>& extensions);

    // A text resource: the first of .txt, .json, .bytes and no extension.
    static std::optional<std::string> LoadText(std::string_view path);
};

} // namespace Platform
