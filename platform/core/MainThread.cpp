#include "platform/core/MainThread.h"

#include <atomic>
#include <thread>

namespace Platform {

namespace {

// Set during static initialisation, which runs on the thread that starts the program.
std::atomic<std::thread::id>& MainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

const bool kCapturedAtStart = (MainId().load(), true);

} // namespace

bool MainThread::IsCurrent() { return MainId().load() == std::this_thread::get_id(); }

void MainThread::Claim() { MainId().store(std::this_thread::get_id()); }

} // namespace Platform
