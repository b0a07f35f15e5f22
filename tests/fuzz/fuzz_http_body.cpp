// The check a downloaded body passes before it replaces a file: a configuration copy must read
// as the app configuration, a promotion list as the promotion list. The first byte picks which.
#include "FuzzApp.h"
#include "sdk/core/config/SDataModel.h"
#include "sdk/services/SSuggestApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using Record = InHouseSDK::SSuggestApp::ConfigRecord;
    const Record record = data[0] & 1 ? Record::SuggestList : Record::AppConfig;
    const std::string body = FuzzApp::Text(data + 1, size - 1);
    const bool usable = InHouseSDK::SSuggestApp::ReadsAsRecord(body, record);
    // What passes the check is what the next start reads.
    if (usable && record == Record::AppConfig && !InHouseSDK::SDataModel::Parse(body)) __builtin_trap();
    return 0;
}
