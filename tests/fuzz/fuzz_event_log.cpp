// The analytics stand-in's event log (DATA/analytics/events.jsonl), read back line by line; a
// torn or foreign line is skipped.
#include "FuzzApp.h"
#include "standins/services/AnalyticsService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    const std::string path = FuzzApp::DataFolder() + "/analytics/events.jsonl";
    FuzzApp::PutFile(path, FuzzApp::Text(data, size));
    for (const auto& event : Platform::AnalyticsService::ReadEventLog(path))
        if (event.name.empty() && event.parameters.size() > size) __builtin_trap();
    return 0;
}
