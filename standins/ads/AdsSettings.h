#pragma once
// How the stand-in ads and consent SDKs behave: which formats fill, how long answers
// take, which shows fail, whether starts fail, whether consent is asked for. Tests set
// it in code; a person sets it in a JSON file or the environment:
//
//   FOURINROW_ADS_SETTINGS=FILE   a JSON file (default: ads-settings.json in Paths::SettingsPath())
//   FOURINROW_ADS='{...}'         JSON applied over the file, for one-off runs
//
//   {
//     "start":        {"latency": 0.2, "failures": 0},
//     "banner":       {"fill": true, "latency": 0.5},
//     "interstitial": {"fill": true, "latency": 0.5, "failShow": false},
//     "rewarded":     {"fill": true, "latency": 0.5, "failShow": false, "length": 5},
//     "appOpen":      {"fill": true, "latency": 0.5, "failShow": false},
//     "consent":      {"required": false, "latency": 0.3, "updateFails": false, "formFails": false}
//   }
//
// Every key is optional. "failures" is how many starts fail before one succeeds
// (-1: all). Times are seconds of real time. Unknown keys and values of the wrong
// type are reported as warnings and leave the default. The defaults give a working,
// quiet set-up: every format fills in half a second and no consent is asked for.
#include <string>

#include "standins/ads/AdFormat.h"

namespace Platform {

struct AdsSettings {
    struct Format {
        bool fill = true;
        double latency = 0.5;
        bool failShow = false;
    };
    double startLatency = 0.2;
    int startFailures = 0;
    Format banner, interstitial, rewarded, appOpen;
    double rewardedLength = 5;
    bool consentRequired = false;
    double consentLatency = 0.3;
    bool consentUpdateFails = false;
    bool consentFormFails = false;

    Format& For(AdFormat format);
    const Format& For(AdFormat format) const;

    // Applies the keys of a JSON object over these values; problems are appended to
    // `warnings`, one line each. False when the text is not a JSON object.
    bool Apply(const std::string& json, std::string& warnings);
    // The defaults with the file and the environment applied (see above); warnings go
    // to the debug log.
    static AdsSettings FromEnvironment();
};

} // namespace Platform
