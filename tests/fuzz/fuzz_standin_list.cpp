// The stand-ins' settings list in the environment (FOURINROW_STANDIN, "key=value,..."), as a
// person types it.
#include <algorithm>

#include "FuzzApp.h"
#include "standins/services/StandInSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = FuzzApp::Text(data, size);
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end()); // an environment value ends at NUL
    ::setenv("FOURINROW_STANDIN", text.c_str(), 1);
    for (const char* key : {"games.supported", "games.signin", "review.request", "review.launch", "share", "launcher",
                            "mailer", "connectivity.url"})
        (void)Platform::StandInSettings::Get(key, "fallback");
    const int delay = Platform::StandInSettings::GetInt("delay.ms", 80);
    (void)delay;
    (void)Platform::StandInSettings::Is("games.signin", "cancel", "success");
    return 0;
}
