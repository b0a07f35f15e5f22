#pragma once
// The one source of "the app went to the background" and "the app came back" for every
// service that reacts to it (app-open ads, reminders).
//
// On the desktop the window being minimised counts as going to the background and being
// restored as coming back; a mere change of keyboard focus does not, or every switch between
// windows would count as a return to the app. Headless runs drive it with the automation
// commands `background` and `foreground`, tests by calling the two notifiers directly.
//
// Contract:
//   - Notifications come on the main thread, in subscription order, only on a real change:
//     a second WentToBackground without a CameBack between them tells nobody.
//   - A listener may subscribe or unsubscribe others (or itself) while being told; the walk
//     uses the list as it was when the change happened, minus listeners removed meanwhile.
//   - The app starts in the foreground.
#include <functional>

namespace Platform {

class AppFocus {
public:
    // `inBackground` is true when the app went to the background, false when it came back.
    using Listener = std::function<void(bool inBackground)>;

    // Returns an id for Unsubscribe; never 0.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    static bool IsInBackground();
    static void WentToBackground();
    static void CameBack();

    // Back in the foreground with no listeners (tests).
    static void Reset();

private:
    static void Change(bool inBackground);
};

} // namespace Platform
