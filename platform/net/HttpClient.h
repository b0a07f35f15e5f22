#pragma once
// Asynchronous HTTP GET on libcurl, for the SDK's downloads (configuration copies, promotion
// pictures and videos).
//
// Contract:
// - Get returns at once; the transfer runs on the client's own worker thread, and the completion
//   runs on that thread with the whole body. Completions should only write files: anything the
//   game must see goes through the SDK manager's main-thread queue.
// - Every completion is called exactly once. Any failure (bad address, refused or silent server,
//   timeout, redirect loop, a status outside 200..299, a truncated body, a body over the cap, a
//   client stopped mid-transfer) is a response with isSuccess false and a reason, never a throw.
// - Only http and https, also across redirects. Certificates and host names are checked.
// - Destroying the client (or Stop) aborts the transfers still running at once, without waiting
//   for their timeouts; their completions run with the reason "cancelled" before it returns.
//   A Get on a stopped client completes at once, on the calling thread, as a failure.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

struct HttpResponse {
    bool isSuccess = false; // a status in 200..299 and the whole body received
    long status = 0;        // the last HTTP status received; 0 when none arrived
    std::vector<std::uint8_t> body;
    std::string error; // why it failed; empty on success

    std::string Text() const { return std::string(body.begin(), body.end()); }
};

struct HttpRequest {
    std::string url;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 60'000; // from the start of the transfer to the last byte
    long maxRedirects = 5;
    std::size_t maxBodyBytes = 8u << 20;
};

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    // `onWorkerExit` runs on the worker thread as it ends, to free what libraries keep per
    // thread for the completions (SDL's error text after a picture check).
    explicit HttpClient(std::function<void()> onWorkerExit = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Get(HttpRequest request, Completion onComplete);

    // Aborts every transfer and ends the worker thread; later Gets fail at once. Idempotent.
    void Stop();
    // Transfers queued or running (their completions have not returned yet).
    std::size_t Pending() const;
    // Blocks until nothing is pending (tests, orderly shutdown). False when `timeoutMs` ran out.
    bool WaitIdle(long timeoutMs) const;

private:
    struct Transfer;
    void Run();
    void Finish(std::unique_ptr<Transfer> transfer, HttpResponse response);

    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    std::deque<std::unique_ptr<Transfer>> queued;
    std::size_t pending = 0;
    bool stopping = false;
    void* multi = nullptr; // CURLM*, owned; made with the worker
    std::function<void()> onWorkerExit;
    std::thread worker;
};

} // namespace Platform
