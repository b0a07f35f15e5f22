// The consent stand-in's stored answer (DATA/consent/consent.json), read at the first question.
#include "FuzzApp.h"
#include "standins/ads/ConsentInformation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    Platform::ConsentInformation::Shutdown(); // forgets what was read, keeps the file
    FuzzApp::PutFile(Platform::ConsentInformation::StorePath(), FuzzApp::Text(data, size));
    const std::string answer = Platform::ConsentInformation::StoredAnswer();
    if (!answer.empty() && answer != "accepted" && answer != "declined" && answer != "notRequired") __builtin_trap();
    (void)Platform::ConsentInformation::CanRequestAds();
    return 0;
}
