/*
 * Queues screenshot requests until TakePending writes them and reports each result through its
 * callback.
 */
#include "platform/ui/ScreenCapture.h"

#include <utility>
#include <vector>

#include "platform/ui/UIRenderSystem.h"

namespace Platform {
namespace {

struct Pending {
    std::string path;
    ScreenCapture::Done done;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

} // namespace

void ScreenCapture::CaptureEndOfFrame(const std::string& path, Done done) {
    if (!UIRenderSystem::IsInstalled()) {
        if (done) done(false);
        return;
    }
    Queue().push_back({path, std::move(done)});
}

void ScreenCapture::TakePending() {
    std::vector<Pending> due;
    // The swap empties the queue before callbacks run, so a capture requested by one waits for the
    // next call and leaves this loop's vector alone.
    due.swap(Queue());
    for (Pending& capture : due) {
        const bool written = UIRenderSystem::Screenshot(capture.path);
        if (capture.done) capture.done(written);
    }
}

// Waiting requests are dropped without their callbacks being called.
void ScreenCapture::Clear() { Queue().clear(); }

} // namespace Platform
