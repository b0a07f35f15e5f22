#pragma once
// Opens an address in the desktop's own handler (the browser, the mail program).
//
// Only http, https and mailto addresses are opened, and the store's "market://" scheme,
// which has no desktop handler and is mapped to the store's public web page
// ("market://details?id=X" -> "https://play.google.com/store/apps/details?id=X").
// Anything else is refused and logged. The address is handed to the opener program
// ("xdg-open") as one argument, never through a shell, so no address can run a command.
// A missing opener, or one that ends in failure (xdg-open with no browser to hand the page
// to), is logged (an error, with the whole address and the cause) and shown in a toast ("The page
// could not be opened", naming the site), and the game carries on.
//
// Every request is also told to the observers (tests, the developer console) whether or not
// a program was started: at once, or for a missing opener or a failed one on the main thread
// a frame later (Platform::MainThreadDispatcher), after the toast shows; a failure is told
// after the request's Opened. Programs start only once SetLaunchPrograms(true) was called (the
// windowed game does; headless runs and tests never open a browser): until then, or with an
// empty FOURINROW_LINK_OPENER, a request is logged and recorded only. FOURINROW_LINK_OPENER
// names another opener program. Main thread or any thread; never throws.
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class LinkOpener {
public:
    // Failed: the opener started, then ended without opening the address.
    enum class Outcome { Opened, Recorded, Refused, NoOpener, Failed };

    // The store's public web host, used for "market://" addresses and the SDK's store links.
    static constexpr const char* STORE_WEB_HOST = "https://play.google.com";

    static Outcome Open(std::string_view url);
    // The address the desktop would be given: "market://" mapped to the web page; empty when
    // the address is refused.
    static std::string DesktopAddress(std::string_view url);

    // Whether Open starts the opener program; off until set.
    static void SetLaunchPrograms(bool launch);

    using Observer = std::function<void(const std::string& url, Outcome outcome)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
};

} // namespace Platform
