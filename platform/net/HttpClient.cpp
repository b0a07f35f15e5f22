/*
 * Runs HTTP GETs on a single worker thread that drives one curl multi handle. Get queues a
 * Transfer and wakes the worker; Run moves it into its own map, lets curl fill the body through
 * Write, turns the outcome into a response with Result and passes both to Finish, which calls the
 * completion. The mutex guards the queue, the pending count and the stop flag, while the map of
 * running transfers belongs to the worker alone. The worker must be joined before the multi handle
 * is freed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <mutex>

namespace Platform {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

} // namespace

// curl holds raw pointers to this object and its errorText, so a Transfer must stay at one address
// while its handle lives; the unique_ptr that owns it may move.
struct HttpClient::Transfer {
    HttpRequest request;
    Completion onComplete;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // With a cap of 100 and 90 bytes held, a chunk of 10 still fits and one of 11 is refused
        // whole; overCap then lets Result tell this apart from other write errors.
        if (self->body.size() + bytes > self->request.maxBodyBytes) {
            self->overCap = true;
            return 0; // makes curl end the transfer with a write error
        }
        self->body.insert(self->body.end(), data, data + bytes);
        return bytes;
    }

    // False when the handle could not be set up (then the transfer fails before it starts).
    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        bool ok = true;
        // curl_easy_setopt is variadic, so a value must already have the type curl expects, hence
        // the L suffixes; after the first failure ok stays false and the remaining options are
        // skipped.
        const auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_HTTPGET, 1L);
        set(CURLOPT_NOSIGNAL, 1L); // no SIGALRM for timeouts: threads
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, request.maxRedirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        set(CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
        // Refused up front when the server announces the size; the write callback catches the rest.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_ERRORBUFFER, errorText);
        set(CURLOPT_USERAGENT, "FourInARow/1.0");
        set(CURLOPT_PRIVATE, this);
        return ok;
    }

    HttpResponse Result(CURLcode code) {
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // The cap is tested first because a refused chunk also arrives as a plain curl error. A
        // complete 404 reply has CURLE_OK and fails on its status instead.
        if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "body over " + std::to_string(request.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.isSuccess = true;
            response.body = std::move(body);
        }
        return response;
    }
};

HttpClient::HttpClient(std::function<void()> onWorkerExit) : onWorkerExit(std::move(onWorkerExit)) {
    InitCurlOnce();
    // Made before the thread starts, because Run reads the handle at once.
    multi = curl_multi_init();
    if (multi)
        worker = std::thread([this] { Run(); });
    else
        stopping = true; // every Get fails at once
}

HttpClient::~HttpClient() {
    Stop();
    if (multi) curl_multi_cleanup(Multi(multi));
}

void HttpClient::Get(HttpRequest request, Completion onComplete) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onComplete = std::move(onComplete);
    {
        std::lock_guard lock(mutex);
        if (!stopping) {
            queued.push_back(std::move(transfer));
            ++pending;
        }
    }
    // A null pointer here means the queue took the transfer. Otherwise the client is stopped, and
    // the completion runs below with the mutex released.
    if (!transfer) {
        // A wakeup sent while the worker is not polling makes its next poll return at once, so the
        // new transfer does not wait for the timeout.
        curl_multi_wakeup(Multi(multi));
        return;
    }
    HttpResponse stopped;
    stopped.error = "cancelled";
    if (transfer->onComplete) transfer->onComplete(std::move(stopped));
}

void HttpClient::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    if (worker.joinable()) {
        curl_multi_wakeup(Multi(multi));
        worker.join();
    }
}

std::size_t HttpClient::Pending() const {
    std::lock_guard lock(mutex);
    return pending;
}

bool HttpClient::WaitIdle(long timeoutMs) const {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return pending == 0; });
}

// The completion runs without the mutex, so it can call Get itself. The transfer is destroyed
// before the count drops, so once WaitIdle returns true the transfer and its completion object are
// gone.
void HttpClient::Finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    if (transfer->onComplete) transfer->onComplete(std::move(response));
    transfer.reset();
    std::lock_guard lock(mutex);
    --pending;
    if (pending == 0) idle.notify_all();
}

void HttpClient::Run() {
    CURLM* handle = Multi(multi);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            // Queue and flag are read under one lock: Get adds nothing once stopping is set, so
            // the pass that sees stop also holds the last queued transfers.
            fresh.swap(queued);
            stop = stopping;
        }
        if (stop) {
            for (auto& [easy, transfer] : running) {
                // The easy handle has to leave the multi handle before Finish destroys the
                // Transfer, whose destructor cleans it up.
                curl_multi_remove_handle(handle, easy);
                HttpResponse cancelled;
                cancelled.error = "cancelled";
                Finish(std::move(transfer), std::move(cancelled));
            }
            for (auto& transfer : fresh) {
                HttpResponse cancelled;
                cancelled.error = "cancelled";
                Finish(std::move(transfer), std::move(cancelled));
            }
            if (onWorkerExit) onWorkerExit();
            return;
        }
        for (auto& transfer : fresh) {
            if (!transfer->Prepare() || curl_multi_add_handle(handle, transfer->easy) != CURLM_OK) {
                HttpResponse failed;
                failed.error = "cannot start the transfer of " + transfer->request.url;
                Finish(std::move(transfer), std::move(failed));
                continue;
            }
            CURL* easy = transfer->easy;
            running.emplace(easy, std::move(transfer));
        }

        int stillRunning = 0;
        curl_multi_perform(handle, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(handle, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied out first, since curl invalidates the message once its handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(handle, easy);
            auto it = running.find(easy);
            if (it == running.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            running.erase(it);
            HttpResponse response = transfer->Result(code);
            Finish(std::move(transfer), std::move(response));
        }
        // Woken early by Get and Stop; the timeout only bounds how late curl's own timers are served.
        curl_multi_poll(handle, nullptr, 0, 500, nullptr);
    }
}

} // namespace Platform
