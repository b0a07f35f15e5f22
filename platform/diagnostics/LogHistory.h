#pragma once
// The recent lines of the debug log, with their severity, for the in-game log console.
//
// Start() listens to the debug log from then on (the app calls it first thing, so the lines
// of start-up are kept); it hears every line whether or not the log's own output is on, so
// the console still shows what the app logs after the SDK has silenced the output. The
// newest CAPACITY lines are kept. Safe from any thread.
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace Platform {

class LogHistory {
public:
    static constexpr std::size_t CAPACITY = 300;

    struct Line {
        LogType type = LogType::Log;
        std::string text;
    };

    static void Start();
    // Oldest first.
    static std::vector<Line> Lines();
    // Counts every line ever kept, so a reader can tell that something new arrived.
    static unsigned long long Serial();
    static void Clear();
};

} // namespace Platform
