#pragma once
// The engine's debug log: plain, warning and error lines.
//
// Output to stderr can be switched off for the whole app, or limited to the more
// serious lines (the SDK keeps only errors from its start on). Listeners are told
// about every line whether or not it reached the output,
// so tests and the developer log console keep seeing what the app logs.
// Safe to call from any thread.
#include <functional>
#include <string>

namespace Platform {

enum class LogType { Log, Warning, Error };

class Debug {
public:
    using Listener = std::function<void(LogType, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogType type, const std::string& message);

    // Whether lines reach stderr. On by default.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Lines of a lower type than `type` stay off stderr (the SDK keeps only errors there);
    // LogType::Log, the default, lets every line through.
    static void SetMinimumOutput(LogType type);

    // Returns an id for RemoveListener. Listeners run on the logging thread, possibly on several
    // threads at once.
    static int AddListener(Listener listener);
    // Once it returns, the listener is not running on any other thread and is never called
    // again, so what it captured may go. It waits for calls of it in progress elsewhere: a
    // listener must not wait for another thread that is removing it.
    static void RemoveListener(int id);
};

} // namespace Platform
