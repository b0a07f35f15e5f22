#pragma once
// The desktop's installed applications, by the ids of their desktop entries
// ("org.gnome.Calculator" for org.gnome.Calculator.desktop), found in the applications
// folders of $XDG_DATA_HOME (~/.local/share) and $XDG_DATA_DIRS (/usr/local/share:/usr/share).
//
// Only reverse-DNS ids are looked up (letters, digits and underscores in at least two
// dot-separated parts, each starting with a letter, at most 255 characters): anything else,
// a path or a command line included, is no app. Safe from any thread.
#include <optional>
#include <string>

namespace Platform {

class DesktopEntries {
public:
    static bool IsReverseDnsId(const std::string& id);
    // The desktop entry file of an installed app with that id, or none.
    static std::optional<std::string> Find(const std::string& id);
};

} // namespace Platform
