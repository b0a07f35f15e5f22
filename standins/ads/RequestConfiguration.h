#pragma once
// Settings that apply to every later request. "SIMULATOR" in the test-device list
// stands for this desktop; the stand-in marks the ads it serves to a test device.
#include <string>
#include <vector>

namespace Platform {

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

} // namespace Platform
