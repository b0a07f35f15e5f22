#pragma once
// The language the desktop is set to, by name ("English", "Vietnamese", ...), from the locale
// variables LC_ALL, LC_MESSAGES and LANG (the first one set); "Unknown" for a language not in
// the table and for the plain C locale. Safe from any thread.
#include <string>

namespace Platform {

class SystemLanguage {
public:
    static std::string Name();
    // The name for a locale such as "vi_VN.UTF-8".
    static std::string NameOf(const std::string& locale);
};

} // namespace Platform
