#include "platform/services/ConnectivityProbe.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace Platform {
namespace {

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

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
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK;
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
