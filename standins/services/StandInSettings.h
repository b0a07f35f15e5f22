#pragma once
// Settings of the desktop stand-ins for the phone's services (review, games service, share
// sheet, app launcher, mail): which answer a stand-in gives, so a person or a test can provoke
// the failures the real services have.
//
// Values come, highest priority first, from Set() (tests, the app's options) and from the
// environment variable FOURINROW_STANDIN, a comma-separated list of key=value pairs, e.g.
//   FOURINROW_STANDIN="games.signin=cancel,review.request=error"
// Keys and their values (the first one is the default):
//   games.supported   1 | 0               whether the games service exists on this device
//   games.signin      success | cancel | error
//   review.request    success | error     preparing a review flow
//   review.launch     success | error     launching it
//   share             success | error
//   delay.ms          80                  how long a stand-in takes to answer, in milliseconds
//   launcher          (gio launch)        program that starts an installed desktop entry's file
//   mailer            xdg-email           program that opens a mailto: address in the mail app
//   connectivity.url  http://127.0.0.1:9/ address the connectivity check asks
// Safe to call from any thread.
#include <string>

namespace Platform {

class StandInSettings {
public:
    // The value of `key`, or `fallback` when neither Set() nor the environment gives one.
    static std::string Get(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    static bool Is(const std::string& key, const std::string& value, const std::string& fallback);

    // Overrides the environment; an empty value removes the override.
    static void Set(const std::string& key, const std::string& value);
    // Forgets every override (tests).
    static void ResetOverrides();
};

} // namespace Platform
