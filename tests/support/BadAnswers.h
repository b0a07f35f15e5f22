#pragma once
// The bad answers every download must survive, served on 127.0.0.1 (the download tests' servers):
//
//   reset            the connection is reset as soon as the request is in
//   reset-mid-body   headers and the first part of the announced body, then a reset
//   slow             a good body trickled out over SLOW_SPREAD_MS, far past a test's timeout
//   slow-start       nothing for SLOW_SPREAD_MS, then a good body
//   endless          a success whose chunked body never ends (4 KiB every 10 ms: a timeout or
//                    the body cap ends it)
//   wrong-type       a success with a captive portal's HTML page (text/html) instead of the file
//
// The good body of the slow answers is the one the test names in the address (/slow/<name>),
// so a download that kept a partly received good file would show. The slow and endless
// handlers end as soon as the client hangs up, and count how often it did (CutOff), so a test
// can tell that a transfer was still running when the client gave it up. A handler sees the
// hang-up only at its next write, some time after the client went: a test that has ended the
// client waits for the count (WaitForCutOffs) instead of reading it at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/LocalServer.h"

class BadAnswers {
public:
    static constexpr int SLOW_SPREAD_MS = 4000;
    static constexpr const char* PORTAL_PAGE =
        "<!DOCTYPE html><html><head><title>Sign in to the network</title></head>"
        "<body><form action=\"/login\"><input name=\"room\"><button>Connect</button></form></body></html>";

    struct Answer {
        std::string name;
        std::string url;
    };

    // `goodBodies` by name, for the slow answers.
    explicit BadAnswers(std::map<std::string, std::string> goodBodies = {}) : bodies(std::move(goodBodies)) {
        auto& s = http.Server();
        s.set_keep_alive_max_count(1); // idle keep-alive connections would hold the server's threads
        // Patterns without character classes: cpp-httplib, built without the thread sanitizer,
        // shares libstdc++'s bracket matchers between its threads in a way the sanitizer cannot follow.
        s.Get(R"(/slow/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string body = Body(request.matches[1]);
            response.set_chunked_content_provider(
                "application/octet-stream", [this, body](std::size_t, httplib::DataSink& sink) {
                    constexpr int kPieces = 40;
                    const std::size_t piece = body.size() / kPieces + 1;
                    for (std::size_t at = 0; at < body.size(); at += piece) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(SLOW_SPREAD_MS / kPieces));
                        if (!sink.write(body.data() + at, std::min(piece, body.size() - at))) return CutOffNow();
                    }
                    sink.done();
                    return true;
                });
        });
        s.Get(R"(/slow-start/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            http.Hang(std::chrono::milliseconds(SLOW_SPREAD_MS));
            response.set_content(Body(request.matches[1]), "application/octet-stream");
        });
        s.Get(R"(/endless(/.*)?)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                const std::string chunk = "{\"pad\": \"" + std::string(4096, 'e') + "\"}\n";
                for (;;) {
                    if (!sink.write(chunk.data(), chunk.size())) return CutOffNow();
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
        });
        s.Get(R"(/wrong-type(/.*)?)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(PORTAL_PAGE, "text/html");
        });
    }

    // Every bad answer, for a download whose good content is `name`.
    std::vector<Answer> All(const std::string& name) const {
        return {{"reset", reset.Url() + name},
                {"reset-mid-body", resetMidBody.Url() + name},
                {"slow", http.Url("/slow/" + name)},
                {"slow-start", http.Url("/slow-start/" + name)},
                {"endless", http.Url("/endless/" + name)},
                {"wrong-type", http.Url("/wrong-type/" + name)}};
    }

    // Transfers of the slow and endless answers that the client ended before the server did.
    int CutOff() const { return cutOff.load(); }
    // Waits until at least `count` transfers were cut off, or `bound` passed (a transfer that
    // never started is never cut off); returns the count then.
    int WaitForCutOffs(int count, std::chrono::seconds bound) {
        std::unique_lock lock(cutOffMutex);
        cutOffChanged.wait_for(lock, bound, [&] { return cutOff.load() >= count; });
        return cutOff.load();
    }
    LocalHttpServer& Http() { return http; }

private:
    std::string Body(const std::string& name) const {
        const auto found = bodies.find(name);
        return found == bodies.end() ? std::string(4096, 's') : found->second;
    }
    bool CutOffNow() {
        {
            std::lock_guard lock(cutOffMutex);
            ++cutOff;
        }
        cutOffChanged.notify_all();
        return false;
    }

    std::map<std::string, std::string> bodies;
    std::atomic<int> cutOff{0};
    std::mutex cutOffMutex;
    std::condition_variable cutOffChanged;
    LocalServer reset{LocalServer::Mode::Reset};
    LocalServer resetMidBody{LocalServer::Mode::ResetMidBody};
    LocalHttpServer http; // last: stopped first, while the counters still exist
};
