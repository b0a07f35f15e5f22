#include "sdk/services/AdMobStartState.h"

#include <mutex>

namespace InHouseSDK {

namespace {

std::mutex startMutex;
std::optional<bool> startState;

} // namespace

bool AdMobStartState::Begin() {
    std::lock_guard<std::mutex> lock(startMutex);
    if (startState.has_value()) return false;
    startState = false;
    return true;
}

void AdMobStartState::Finish(bool started) {
    std::lock_guard<std::mutex> lock(startMutex);
    if (started)
        startState = true;
    else
        startState.reset();
}

std::optional<bool> AdMobStartState::Get() {
    std::lock_guard<std::mutex> lock(startMutex);
    return startState;
}

void AdMobStartState::Reset() {
    std::lock_guard<std::mutex> lock(startMutex);
    startState.reset();
}

} // namespace InHouseSDK
