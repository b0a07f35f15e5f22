#pragma once
// The stand-in consent form: a dialog over the game (ConsentDialogView) that asks
// whether ads may use the person's data, with accept and decline. It is shown only
// while consent is required and no answer is stored; the answer is stored before the
// callback runs. The callback runs on the consent SDK's thread, with an error when the
// settings make the form fail to load or its screen cannot be built (its template missing
// from the assets). Any thread; the dialog itself is made on the main thread.
#include <functional>
#include <optional>

#include "standins/ads/FormError.h"

namespace Platform {

class ConsentForm {
public:
    using Callback = std::function<void(const std::optional<FormError>&)>;
    static void LoadAndShowConsentFormIfRequired(Callback onDismissed);
};

} // namespace Platform
