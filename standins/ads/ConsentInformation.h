#pragma once
// The stand-in user-consent SDK: whether consent is needed here, the person's stored
// answer, and whether ads may be requested.
//
// The answer is kept across runs in its own file, "consent/consent.json" in the data
// folder, outside the preference store, so wiping the preferences does not forget it.
// Stored answers: "accepted" and "declined" (from the form), "notRequired" (an update
// found that no consent is needed here). CanRequestAds() is true for "accepted" and
// "notRequired", so a second run may request ads before its own update has answered.
// A declined answer is kept and not asked again; Reset() forgets it.
//
// Update answers later on the consent SDK's own thread (AdsSettings: whether consent
// is required, the latency, a failing update). Thread-safe.
#include <functional>
#include <optional>
#include <string>

#include "standins/ads/ConsentRequestParameters.h"
#include "standins/ads/FormError.h"

namespace Platform {

class SdkWorker;

class ConsentInformation {
public:
    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    using Callback = std::function<void(const std::optional<FormError>&)>;

    static void Update(const ConsentRequestParameters& parameters, Callback onUpdated);
    static bool CanRequestAds();
    static ConsentStatus GetConsentStatus();
    // "accepted", "declined", "notRequired", or empty when nothing is stored.
    static std::string StoredAnswer();
    // Forgets the stored answer, as if the app was installed afresh.
    static void Reset();

    // --- used by ConsentForm ---
    static void StoreAnswer(const std::string& answer);
    static SdkWorker& Worker();
    // Where the answer is kept: a file in STORE_FOLDER, a folder of the game's own in the data folder.
    static std::string StorePath();
    static constexpr const char* STORE_FOLDER = "consent";

    // Stops the consent SDK's thread and forgets what was read (tests). Main thread.
    static void Shutdown();
};

} // namespace Platform
