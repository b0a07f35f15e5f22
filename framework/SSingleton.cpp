#include "framework/SSingleton.h"

#include <vector>

#include "framework/SLogger.h"

namespace InHouseSDK {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void SingletonRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
    for (auto& reset : Resets()) reset();
}

void LogSingletonUsingExisting(const std::string& holderName) {
    // The channel-only overload writes nothing: the notice is kept for a sink that may want it.
    SLogger::Log(SLogger::Channel::InHouseSDK, "[Singleton] Using instance already created: " + holderName);
}

} // namespace InHouseSDK
