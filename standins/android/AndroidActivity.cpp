#include "standins/android/AndroidActivity.h"

#include <optional>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/ProcessLauncher.h"
#include "standins/services/StandInSettings.h"

namespace Platform {

AndroidActivity& AndroidActivity::Current() {
    static AndroidActivity activity;
    return activity;
}

std::string AndroidActivity::Encode(const std::string& text, bool address) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || (address && c == '@');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AndroidActivity::MailtoFor(const AndroidIntent& intent) {
    std::string recipients;
    for (const std::string& address : intent.Extra(AndroidIntent::EXTRA_EMAIL)) {
        if (address.empty()) continue;
        if (!recipients.empty()) recipients += ',';
        recipients += Encode(address, true);
    }
    const auto subject = intent.Extra(AndroidIntent::EXTRA_SUBJECT);
    const auto body = intent.Extra(AndroidIntent::EXTRA_TEXT);
    return "mailto:" + recipients + "?subject=" + Encode(subject.empty() ? "" : subject[0]) +
           "&body=" + Encode(body.empty() ? "" : body[0]);
}

void AndroidActivity::StartActivity(const AndroidIntent& intent) {
    if (intent.Action() == AndroidIntent::ACTION_SENDTO && AndroidUri::Parse(intent.Data()).Scheme() == "mailto") {
        const std::string mailto = MailtoFor(intent);
        Debug::Log("Opening the mail app: " + mailto);
        if (!ProcessLauncher::Spawn({StandInSettings::Get("mailer", "xdg-email"), mailto}))
            throw AndroidActivityError("No Activity found to handle Intent { act=" + intent.Action() +
                                       " dat=mailto: }");
        return;
    }
    const auto entry =
        intent.Action() == AndroidIntent::ACTION_MAIN ? DesktopEntries::Find(intent.Component()) : std::nullopt;
    if (entry) {
        Debug::Log("Starting the app " + intent.Component());
        // The entry's own file, found by the checked id: nothing from outside reaches the command.
        const std::string launcher = StandInSettings::Get("launcher", "");
        const std::vector<std::string> argv = launcher.empty() ? std::vector<std::string>{"gio", "launch", *entry}
                                                               : std::vector<std::string>{launcher, *entry};
        if (!ProcessLauncher::Spawn(argv)) throw AndroidActivityError("Unable to start " + intent.Component());
        return;
    }
    throw AndroidActivityError("No Activity found to handle Intent { act=" + intent.Action() + " }");
}

} // namespace Platform
