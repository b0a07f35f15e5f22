#pragma once
// android.content.pm.PackageManager on the desktop: the launch intent of an installed app.
// A package name counts only as a reverse-DNS id matched against the installed desktop
// entries (DesktopEntries); it is never used as a path or a command.
#include <optional>
#include <string>

#include "standins/android/AndroidIntent.h"

namespace Platform {

class AndroidPackageManager {
public:
    // None when no app with that id is installed.
    std::optional<AndroidIntent> GetLaunchIntentForPackage(const std::string& packageName) const;
};

} // namespace Platform
