/*
 * Turns a locale string into an English language name through a fixed table of language codes,
 * with Name() handing the first non-empty environment variable to NameOf() and keeping that answer
 * even when it is "Unknown".
 */
#include "platform/core/SystemLanguage.h"

#include <cstdlib>
#include <map>

namespace Platform {

std::string SystemLanguage::NameOf(const std::string& locale) {
    static const std::map<std::string, std::string> kNames = {
        {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},   {"fr", "French"},   {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
        {"nl", "Dutch"},     {"no", "Norwegian"},  {"nb", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},   {"th", "Thai"},     {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // "pt_BR.UTF-8" is cut at the underscore to "pt"; with no separator find_first_of gives npos
    // and substr keeps the whole string.
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    auto it = kNames.find(code);
    return it == kNames.end() ? "Unknown" : it->second;
}

std::string SystemLanguage::Name() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return NameOf(value);
    }
    return "Unknown";
}

} // namespace Platform
