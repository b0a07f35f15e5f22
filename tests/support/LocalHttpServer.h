#pragma once
// A real HTTP server on 127.0.0.1, on a free port, for the download tests. Started by the
// constructor, stopped by the destructor; never listens on any other address.
//
// Routes are added with Server() before the first request (cpp-httplib's own API). Handlers that
// must hang ("a server that never answers") wait on Hang(), which ends when the server stops.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    LocalHttpServer() {
        // Routes are added on the test's thread while the server runs, and the request that uses
        // them reaches the server's thread through a socket, an order the thread sanitizer cannot
        // see. Every request first takes the lock that Base() and Url() (called after the routes,
        // to make the addresses) take too, which makes the order one it can see.
        server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            std::lock_guard lock(routes_);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a test HTTP server on 127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenEnded_ = true;
        });
        // Requests sent before the accept loop runs wait in the socket's backlog, so no wait is needed.
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // cpp-httplib's stop() does nothing before its accept loop has marked itself running, and
        // the loop would then wait for a connection for ever: a server stopped right after it was
        // made (a busy machine may not have run its thread yet) hung its test. Stop it running.
        while (!server_.is_running() && !listenEnded_) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }

    httplib::Server& Server() { return server_; }
    int Port() const { return port_; }
    std::string Base() const {
        std::lock_guard lock(routes_);
        return "http://127.0.0.1:" + std::to_string(port_);
    }
    std::string Url(const std::string& path) const { return Base() + path; }

    // Blocks a handler until the server stops, or `limit` at most.
    void Hang(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, limit, [this] { return stopping_; });
    }

private:
    httplib::Server server_;
    int port_ = 0;
    mutable std::mutex routes_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};
