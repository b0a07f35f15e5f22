#pragma once
// The current activity of the app, as the Android bridge offers it, mapped to the desktop:
//   - ACTION_SENDTO with a "mailto:" address opens the desktop's mail handler (setting
//     "mailer", xdg-email) with one argument, the mailto: address completed from the
//     intent's extras: EXTRA_EMAIL as the recipients, EXTRA_SUBJECT and EXTRA_TEXT as the
//     subject and body, every part percent-encoded;
//   - a launch intent from the package manager starts that installed desktop entry through
//     the desktop's launcher ("gio launch FILE"; the setting "launcher" names another program,
//     which gets the entry's file as its one argument).
// Programs are started without a shell (ProcessLauncher). An intent nothing handles, or a
// handler program that cannot start, throws AndroidActivityError, as startActivity does.
#include <stdexcept>
#include <string>

#include "standins/android/AndroidIntent.h"
#include "standins/android/AndroidPackageManager.h"

namespace Platform {

class AndroidActivityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidActivity {
public:
    static AndroidActivity& Current();

    void StartActivity(const AndroidIntent& intent);
    AndroidPackageManager& GetPackageManager() { return packageManager; }

    // The mailto: address a SENDTO intent opens, e.g.
    // "mailto:dev%2Bfiar@example.com?subject=Hi%20there&body=".
    static std::string MailtoFor(const AndroidIntent& intent);
    // Percent-encoding of everything but letters, digits and "-._~" (and "@" in addresses).
    static std::string Encode(const std::string& text, bool address = false);

private:
    AndroidPackageManager packageManager;
};

} // namespace Platform
