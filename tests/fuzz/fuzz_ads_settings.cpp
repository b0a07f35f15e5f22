// The ads stand-in's settings file (ads-settings.json or FOURINROW_ADS_SETTINGS) and the
// FOURINROW_ADS text applied over it: any text is applied or refused with warnings; the values
// it leaves must stay ones the stand-ins can run with.
#include <cmath>

#include "FuzzApp.h"
#include "standins/ads/AdsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::AdsSettings settings;
    std::string warnings;
    settings.Apply(FuzzApp::Text(data, size), warnings);
    const auto usable = [](double seconds) { return std::isfinite(seconds) && seconds >= 0; };
    if (!usable(settings.startLatency) || !usable(settings.consentLatency) || !usable(settings.rewardedLength))
        __builtin_trap();
    for (const auto* format : {&settings.banner, &settings.interstitial, &settings.rewarded, &settings.appOpen})
        if (!usable(format->latency)) __builtin_trap();
    return 0;
}
