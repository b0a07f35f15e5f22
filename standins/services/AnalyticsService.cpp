#include "standins/services/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Time.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"

namespace Platform {

namespace {

struct Subscription {
    int id;
    bool message;
};

struct State {
    std::mutex lock;
    AnalyticsService::Session session;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> granted;
    int nextId = 1;
    std::optional<bool> fail;
    std::optional<int> delayMs;
    std::optional<bool> grant;
    std::mutex logLock;
};

State& Shared() {
    static State state;
    return state;
}

// A check's answer, posted by its thread; the frame at which it is due waits for it.
struct Answer {
    std::mutex lock;
    std::condition_variable posted;
    bool done = false;
    double due = 0; // unscaled game time
};

// The checks still running; joined before a reset and at exit, so no thread outlives the
// state it posts to.
struct Checks {
    std::mutex lock;
    std::vector<std::thread> threads;
    std::vector<std::shared_ptr<Answer>> pending;
    bool hooked = false;
    void JoinAll() {
        std::vector<std::thread> running;
        {
            std::lock_guard guard(lock);
            running.swap(threads);
            pending.clear();
        }
        for (std::thread& t : running)
            if (t.joinable()) t.join();
    }
    ~Checks() { JoinAll(); }
};

Checks& RunningChecks() {
    static Checks checks;
    return checks;
}

// At the start of each frame: an answer due by now (in the game's unscaled time) is waited
// for and delivered in this frame. In a window game time follows real time, so the wait is
// nil; a headless run, whose frames are faster than real time, gets each answer at the same
// frame on every run instead of whenever the thread happens to finish.
void DeliverDueAnswers() {
    Checks& checks = RunningChecks();
    std::vector<std::shared_ptr<Answer>> due;
    {
        std::lock_guard guard(checks.lock);
        const double now = Time::UnscaledTimeSinceStart();
        for (auto it = checks.pending.begin(); it != checks.pending.end();) {
            if ((*it)->due <= now) {
                due.push_back(*it);
                it = checks.pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (due.empty()) return;
    for (const auto& answer : due) {
        std::unique_lock guard(answer->lock);
        answer->posted.wait_for(guard, std::chrono::seconds(10), [&] { return answer->done; });
    }
    MainThreadDispatcher::RunPending();
}

bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::string(value) == "1";
}

int EnvironmentInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    const long parsed = std::strtol(value, &end, 10);
    if (*end != '\0' || parsed < 0 || parsed > 60000) return fallback;
    return static_cast<int>(parsed);
}

std::string NowIso() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return buffer;
}

nlohmann::json ParametersJson(const std::vector<AnalyticsService::Parameter>& parameters) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

// Appends one line with a single write; moves a full log aside first. A log whose last line was
// cut off by a crash gets its line ended first, so the torn line stays the only one lost instead
// of swallowing this event too. Never throws.
void AppendLine(const std::string& path, const std::string& line) {
    try {
        std::error_code ec;
        // The log's folder is the game's own: a link there would send the events outside.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        FileSystem::CreateOwnDirectory(folder.parent_path().string(), folder.filename().string());
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size + line.size() + 1 > AnalyticsService::EVENT_LOG_CAP)
            std::filesystem::rename(path, path + ".1", ec);
        const int fd = FileSystem::OpenOwnFile(path, O_RDWR | O_APPEND);
        if (fd < 0) return;
        std::string text;
        text.reserve(line.size() + 2);
        struct stat info {};
        char last = '\n';
        if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
            text += '\n';
        text += line;
        text += '\n';
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t wrote = ::write(fd, data, left);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) break;
            data += wrote;
            left -= static_cast<std::size_t>(wrote);
        }
        ::close(fd);
    } catch (...) {
        // An event that cannot be written is lost; the game goes on.
    }
}

void Say(const std::string& line) { Debug::Log("[Analytics] " + line); }

} // namespace

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    MainThreadDispatcher::Install();
    bool fail = false;
    int delay = 0;
    {
        State& s = Shared();
        std::lock_guard guard(s.lock);
        fail = s.fail.value_or(EnvironmentFlag("FOURINROW_ANALYTICS_FAIL"));
        delay = s.delayMs.value_or(EnvironmentInt("FOURINROW_ANALYTICS_DELAY_MS", 150));
    }
    Checks& checks = RunningChecks();
    auto answer = std::make_shared<Answer>();
    answer->due = Time::UnscaledTimeSinceStart() + delay / 1000.0;
    std::lock_guard guard(checks.lock);
    if (!checks.hooked) {
        checks.hooked = true;
        Engine::Instance().AddHook(FramePhase::Input, [] { DeliverDueAnswers(); });
        Engine::Instance().AddDueSource([] {
            Checks& running = RunningChecks();
            std::lock_guard guard(running.lock);
            double next = Engine::kNoFrameDue;
            for (const auto& waiting : running.pending) next = std::min(next, waiting->due);
            return next;
        });
    }
    checks.pending.push_back(answer);
    checks.threads.emplace_back([continuation = std::move(continuation), fail, delay, answer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const DependencyStatus status = fail ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
        MainThreadDispatcher::Post([continuation, status] {
            Say(status == DependencyStatus::Available ? "dependencies available"
                                                      : "dependencies unavailable: analytics stays off");
            if (continuation) continuation(status);
        });
        std::lock_guard done(answer->lock);
        answer->done = true;
        answer->posted.notify_all();
    });
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.session.collectionEnabled = enabled;
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.session.userProperties.emplace_back(name, value);
}

void AnalyticsService::SetUserId(const std::string& id) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.session.userId = id;
}

void AnalyticsService::SetSessionTimeoutDuration(std::int64_t milliseconds) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.session.sessionTimeoutMs = milliseconds;
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    try {
        nlohmann::json line = {{"time", NowIso()}, {"name", name}, {"params", ParametersJson(parameters)}};
        // Replacement of invalid UTF-8 keeps a bad name from costing the whole line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        State& s = Shared();
        std::lock_guard guard(s.logLock);
        AppendLine(EventLogPath(), text);
    } catch (...) {
        return;
    }
    Say("event " + name);
}

int AnalyticsService::SubscribeMessageReceived(MessageReceived) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    const int id = s.nextId++;
    s.subscriptions.push_back({id, true});
    return id;
}

int AnalyticsService::SubscribeTokenReceived(TokenReceived) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    const int id = s.nextId++;
    s.subscriptions.push_back({id, false});
    return id;
}

void AnalyticsService::UnsubscribeMessageReceived(int id) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    std::erase_if(s.subscriptions, [id](const Subscription& sub) { return sub.id == id && sub.message; });
}

void AnalyticsService::UnsubscribeTokenReceived(int id) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    std::erase_if(s.subscriptions, [id](const Subscription& sub) { return sub.id == id && !sub.message; });
}

int AnalyticsService::MessagingSubscriptions() {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    return static_cast<int>(s.subscriptions.size());
}

bool AnalyticsService::HasUserAuthorizedPermission(const std::string& permission) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    return std::find(s.granted.begin(), s.granted.end(), permission) != s.granted.end();
}

void AnalyticsService::RequestUserPermission(const std::string& permission) {
    bool grant = true;
    {
        State& s = Shared();
        std::lock_guard guard(s.lock);
        const char* setting = std::getenv("FOURINROW_NOTIFICATION_PERMISSION");
        grant = s.grant.value_or(!(setting && std::string(setting) == "deny"));
        s.session.permissionRequests.push_back(permission);
        if (grant) s.granted.push_back(permission);
    }
    Say("permission " + permission + (grant ? " requested: granted" : " requested: denied"));
}

AnalyticsService::Session AnalyticsService::CurrentSession() {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    return s.session;
}

std::string AnalyticsService::EventLogPath() { return Paths::StatePath() + "/analytics/events.jsonl"; }

std::vector<AnalyticsService::Event> AnalyticsService::ReadEventLog(const std::string& path) {
    std::vector<Event> events;
    const auto text = FileSystem::ReadAllText(path);
    if (!text) return events;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string()) continue;
        Event event;
        event.name = name->get<std::string>();
        if (const auto time = json.find("time"); time != json.end() && time->is_string())
            event.time = time->get<std::string>();
        if (const auto params = json.find("params"); params != json.end() && params->is_object()) {
            for (const auto& [key, value] : params->items()) {
                if (value.is_number_integer())
                    event.parameters.push_back({key, value.get<std::int64_t>()});
                else if (value.is_number())
                    event.parameters.push_back({key, value.get<double>()});
                else if (value.is_string())
                    event.parameters.push_back({key, value.get<std::string>()});
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

void AnalyticsService::SetFailDependencyCheck(std::optional<bool> fail) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.fail = fail;
}

void AnalyticsService::SetCheckDelayMs(std::optional<int> delay) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.delayMs = delay;
}

void AnalyticsService::SetGrantPermissions(std::optional<bool> grant) {
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.grant = grant;
}

void AnalyticsService::Reset() {
    RunningChecks().JoinAll();
    State& s = Shared();
    std::lock_guard guard(s.lock);
    s.session = {};
    s.subscriptions.clear();
    s.granted.clear();
    s.fail.reset();
    s.delayMs.reset();
    s.grant.reset();
}

} // namespace Platform
