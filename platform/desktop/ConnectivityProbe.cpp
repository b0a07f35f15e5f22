#include "platform/desktop/ConnectivityProbe.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace Platform {
namespace {

// The first byte of a body ends the transfer: the status line has arrived, which is the answer,
// and a slow or endless body must not keep the probe waiting until its time limit.
size_t StopAtTheBody(char*, size_t, size_t, void*) { return 0; }

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

bool Reach(const std::string& url, int timeoutMs) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, StopAtTheBody);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // A response arrived when curl read a status line, whatever ended the transfer after it.
    return code == CURLE_OK || status > 0;
}

} // namespace

void ConnectivityProbe::Check(const std::string& url, int timeoutMs, std::function<void(bool)> done) {
    if (!IsWebAddress(url)) {
        if (done) done(false);
        return;
    }
    std::thread([url, timeoutMs, done = std::move(done)] {
        const bool reachable = Reach(url, timeoutMs);
        if (done) done(reachable);
    }).detach();
}

} // namespace Platform
