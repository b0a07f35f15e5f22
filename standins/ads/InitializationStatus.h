#pragma once
// What a finished start of the ads SDK reports: the state of each mediation adapter.
#include <map>
#include <string>

namespace Platform {

struct InitializationStatus {
    enum class State { NotReady, Ready };
    struct Adapter {
        State state = State::NotReady;
        std::string description;
        double latencySeconds = 0;
    };
    std::map<std::string, Adapter> adapters;
};

} // namespace Platform
