#include "platform/desktop/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/UnicodeText.h"
#include "platform/desktop/Toast.h"

extern char** environ;

namespace Platform {

namespace {

struct Observers {
    std::mutex lock;
    std::vector<std::pair<int, LinkOpener::Observer>> list;
    int nextId = 1;
};

Observers& Shared() {
    static Observers observers;
    return observers;
}

std::atomic<bool>& LaunchPrograms() {
    static std::atomic<bool> launch{false};
    return launch;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && UnicodeText::ToLowerAscii(text.substr(0, prefix.size())) == prefix;
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

void Tell(const std::string& url, LinkOpener::Outcome outcome) {
    std::vector<LinkOpener::Observer> copies;
    {
        Observers& o = Shared();
        std::lock_guard guard(o.lock);
        for (const auto& entry : o.list) copies.push_back(entry.second);
    }
    for (const auto& observer : copies) observer(url, outcome);
}

// The site of a web address ("play.google.com"), short enough for one line of a toast; other
// addresses as they are.
std::string HostOf(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const std::size_t start = scheme + 3;
    return address.substr(start, address.find_first_of("/?#", start) - start);
}

// The player sees that nothing will open (a toast) and the log says why; the observers hear
// `outcome`. From any thread: the toast and the observers run on the main thread.
void TellNotOpened(const std::string& address, LinkOpener::Outcome outcome) {
    MainThreadDispatcher::Post([address, outcome] {
        Toast::Show("The page could not be opened", "Nothing on this computer could open " + HostOf(address) + ".");
        Tell(address, outcome);
    });
}

// Starts `program address` without a shell and does not wait for it: a thread reaps it, so
// no zombie stays behind, and an opener that ends in failure (xdg-open finds no browser) is
// told as Failed.
bool Spawn(const std::string& program, const std::string& address) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) return false;
    // The opener exits quickly (it hands the address to the desktop); reap it off-thread.
    std::thread([pid, program, address] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return;
        const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                                  : "was stopped by signal " + std::to_string(WTERMSIG(status));
        // An error, not a warning: the player asked for the page, and the SDK keeps only errors
        // on the terminal, where this is the one trace of what went wrong.
        Debug::LogError("Could not open " + address + ": " + program + " " + how +
                        " (is a web browser installed?); the game carries on.");
        TellNotOpened(address, LinkOpener::Outcome::Failed);
    }).detach();
    return true;
}

} // namespace

std::string LinkOpener::DesktopAddress(std::string_view raw) {
    const std::string url = UnicodeText::Trim(raw);
    if (url.empty() || HasControlCharacters(url)) return "";
    if (StartsWith(url, "market://")) {
        // "market://details?id=X" -> the store's web page of X; other paths keep their query.
        std::string rest = url.substr(std::string_view("market://").size());
        return std::string(STORE_WEB_HOST) + "/store/apps/" + rest;
    }
    if (StartsWith(url, "http://") || StartsWith(url, "https://") || StartsWith(url, "mailto:")) return url;
    return "";
}

LinkOpener::Outcome LinkOpener::Open(std::string_view url) {
    const std::string address = DesktopAddress(url);
    const std::string shown(url);
    if (address.empty()) {
        Debug::LogWarning("Refused to open the address \"" + shown +
                          "\": only http, https, mailto and market links open.");
        Tell(shown, Outcome::Refused);
        return Outcome::Refused;
    }
    std::string program = "xdg-open";
    if (const char* custom = std::getenv("FOURINROW_LINK_OPENER")) program = custom;
    if (!LaunchPrograms().load() || program.empty()) {
        Debug::Log("Open link: " + address);
        Tell(address, Outcome::Recorded);
        return Outcome::Recorded;
    }
    if (!Spawn(program, address)) {
        Debug::LogError("Cannot open " + address + ": the program " + program +
                        " is missing (install xdg-utils); the game carries on.");
        TellNotOpened(address, Outcome::NoOpener);
        return Outcome::NoOpener;
    }
    Debug::Log("Opened link: " + address);
    Tell(address, Outcome::Opened);
    return Outcome::Opened;
}

void LinkOpener::SetLaunchPrograms(bool launch) { LaunchPrograms().store(launch); }

int LinkOpener::AddObserver(Observer observer) {
    Observers& o = Shared();
    std::lock_guard guard(o.lock);
    const int id = o.nextId++;
    o.list.emplace_back(id, std::move(observer));
    return id;
}

void LinkOpener::RemoveObserver(int id) {
    Observers& o = Shared();
    std::lock_guard guard(o.lock);
    o.list.erase(std::remove_if(o.list.begin(), o.list.end(), [id](const auto& e) { return e.first == id; }),
                 o.list.end());
}

} // namespace Platform
