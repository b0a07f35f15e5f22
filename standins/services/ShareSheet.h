#pragma once
// Stand-in for the system share sheet. On the desktop, sharing puts the subject, title, text
// and link (one per line, empty ones left out) on the clipboard when there is one (a window
// is open), writes them to the debug log in headless runs, and shows a short confirmation
// over the game with the picture file's path. The answer (shared or not) comes from the
// service thread; setting share = error makes it fail without sharing. Main thread only.
#include <functional>
#include <string>

#include "standins/services/ShareRequest.h"

namespace Platform {

class ShareSheet {
public:
    static void Share(const ShareRequest& request, std::function<void(bool)> done = {});
    // The text of the last share (diagnostics, tests); empty before any.
    static std::string LastSharedText();
    // The shared lines of a request.
    static std::string TextOf(const ShareRequest& request);
};

} // namespace Platform
