#include "framework/SSingleton.h"

#include <vector>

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
    // Sent on the logger's channel-only overload, which writes nothing; kept so the
    // notice has its place once that overload is given a sink.
    (void)holderName;
}

} // namespace InHouseSDK
