#pragma once
// Whether the internet can be reached: one HTTP(S) request to an address, on a thread of its
// own, with a hard time limit. The answer is true when a response of any status arrived in
// time (the probe stops reading at the first byte of its body, so a slow or endless body
// answers at once), false on any error, refusal, reset before the status line, or timeout.
// Only http and https addresses are asked
// (and redirects are not followed). Safe from any thread; the answer comes from the probe's
// thread.
#include <functional>
#include <string>

namespace Platform {

class ConnectivityProbe {
public:
    static void Check(const std::string& url, int timeoutMs, std::function<void(bool reachable)> done);
};

} // namespace Platform
