#pragma once
// The user's consent to ads, through the consent SDK: an update of the consent information,
// then the consent form when the update says one is required. Whether ads may be requested
// is the consent SDK's answer (CanRequestAds), also from an earlier run's consent.
#include <functional>
#include <optional>
#include <string>

namespace InHouseSDK {

class AdMobConsent {
public:
    // Runs a step on the main thread (at once when called there), or not at all once the
    // step's owner is gone.
    using OnMain = std::function<void(std::function<void()>)>;
    // Receives the error's message, or none.
    using Done = std::function<void(const std::optional<std::string>&)>;

    // Updates the consent information with default parameters; after an error, or when ads
    // may be requested already, `done` gets the update's error; otherwise the form is loaded
    // and shown if required, and `done` gets the form's error. The consent SDK answers on a
    // thread of its own: each answer goes through `onMain` first.
    static void Gather(const OnMain& onMain, Done done);
    static bool CanRequestAds();
};

} // namespace InHouseSDK
