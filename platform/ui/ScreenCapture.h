#pragma once
// Screenshots of the drawn frame: a capture asked for during a frame is taken at the end of
// that frame, once the UI is drawn and before it is presented, and written as PNG.
// CaptureEndOfFrame answers on the main thread, inside the frame's drawing, with whether
// the file was written; without a display drawing it answers false at once.
// Main thread only.
#include <functional>
#include <string>

namespace Platform {

class ScreenCapture {
public:
    using Done = std::function<void(bool written)>;

    static void CaptureEndOfFrame(const std::string& path, Done done);
    // Called by the UI drawing after each frame is drawn: writes the pending captures.
    static void TakePending();
    // Drops pending captures without answering (tests, shutdown).
    static void Clear();
};

} // namespace Platform
