#pragma once
// android.content.Intent on the desktop: an action, an optional data address, extras, and for
// a launch intent the desktop entry id of the app it starts. AndroidActivity gives it its
// desktop meaning.
#include <map>
#include <string>
#include <vector>

#include "standins/android/AndroidUri.h"

namespace Platform {

class AndroidIntent {
public:
    static constexpr const char* ACTION_SENDTO = "android.intent.action.SENDTO";
    static constexpr const char* ACTION_MAIN = "android.intent.action.MAIN";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_EMAIL = "android.intent.extra.EMAIL";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";

    explicit AndroidIntent(std::string action) : action(std::move(action)) {}

    const std::string& Action() const { return action; }
    void SetData(const AndroidUri& uri) { data = uri.ToString(); }
    const std::string& Data() const { return data; }

    void PutExtra(const std::string& key, const std::string& value) { extras[key] = {value}; }
    void PutExtra(const std::string& key, const std::vector<std::string>& values) { extras[key] = values; }
    // The extra's values; empty when it was never put.
    std::vector<std::string> Extra(const std::string& key) const {
        auto it = extras.find(key);
        return it == extras.end() ? std::vector<std::string>{} : it->second;
    }
    bool HasExtra(const std::string& key) const { return extras.count(key) > 0; }

    // Launch intents: the desktop entry id of the app to start.
    void SetComponent(std::string id) { component = std::move(id); }
    const std::string& Component() const { return component; }

private:
    std::string action;
    std::string data;
    std::string component;
    std::map<std::string, std::vector<std::string>> extras;
};

} // namespace Platform
