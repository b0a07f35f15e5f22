#pragma once
// The desktop stand-in for the analytics service, its push-messaging companion and the
// system's notification-permission request.
//
// It behaves like the phone service from outside: the dependency check answers from a thread
// of its own after a short delay, and its continuation runs on the main thread (through
// MainThreadDispatcher); the rest answers at once. The answer is delivered at the first frame
// whose unscaled game time reaches the delay (that frame waits for the thread if it has not
// answered yet), so headless runs, whose frames outpace real time, see it at the same frame
// every time. Every event it receives is appended as one
// JSON line to the event log, so a person (or a test) can see what the game reported:
//
//   {"time":"2026-12-24T21:30:00.123Z","name":"m_two","params":{}}
//
// The log is <Paths::StatePath()>/analytics/events.jsonl. When it would grow past
// EVENT_LOG_CAP bytes it is moved to events.jsonl.1 (replacing an older one) and a new log
// begins. The writer never throws: a full disk loses events, never the game. Each line is one
// write; a last line torn by a crash is ended before the next event, so it stays the one line a
// reader skips (a reader skips every line that does not parse).
//
// Settings, read when the check starts (environment) or set by tests:
//   FOURINROW_ANALYTICS_FAIL=1            the dependency check fails: the service never gets ready
//   FOURINROW_ANALYTICS_DELAY_MS=N        delay of the check's answer (default 150)
//   FOURINROW_NOTIFICATION_PERMISSION=deny  the permission request is refused (default: granted)
// Thread-safe.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableOther };

    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };
    struct Event {
        std::string time;
        std::string name;
        std::vector<Parameter> parameters;
    };

    // The standard login event and the standard sign-up-method user property.
    static constexpr const char* EventLogin = "login";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";
    static constexpr std::size_t EVENT_LOG_CAP = 1 << 20;

    // --- dependency check (call on the main thread) ---
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    // --- analytics ---
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
    static void SetSessionTimeoutDuration(std::int64_t milliseconds);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});

    // --- push messaging: callbacks the stand-in never calls (no server sends anything) ---
    using MessageReceived = std::function<void(const std::string& message)>;
    using TokenReceived = std::function<void(const std::string& token)>;
    static int SubscribeMessageReceived(MessageReceived callback);
    static int SubscribeTokenReceived(TokenReceived callback);
    static void UnsubscribeMessageReceived(int id);
    static void UnsubscribeTokenReceived(int id);
    static int MessagingSubscriptions();

    // --- the system's runtime permissions ---
    static bool HasUserAuthorizedPermission(const std::string& permission);
    // Answered at once by the setting above; the answer is logged and remembered for the run.
    static void RequestUserPermission(const std::string& permission);

    // --- what the stand-in was told (tests, the developer console) ---
    struct Session {
        bool collectionEnabled = false;
        std::string userId;
        std::int64_t sessionTimeoutMs = 0;
        std::vector<std::pair<std::string, std::string>> userProperties;
        std::vector<std::string> permissionRequests;
    };
    static Session CurrentSession();

    // --- the event log ---
    static std::string EventLogPath();
    static std::vector<Event> ReadEventLog(const std::string& path);
    static std::vector<Event> ReadEventLog() { return ReadEventLog(EventLogPath()); }

    // --- settings for tests (nullopt: the environment decides) ---
    static void SetFailDependencyCheck(std::optional<bool> fail);
    static void SetCheckDelayMs(std::optional<int> delay);
    static void SetGrantPermissions(std::optional<bool> grant);
    // Forgets the session, subscriptions and settings; waits for a check still running.
    static void Reset();
};

} // namespace Platform
