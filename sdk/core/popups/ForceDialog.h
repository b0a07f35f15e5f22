#pragma once
// The force-update dialog: shown at start when the configuration demands an update. Its
// download button opens the update page. It has no close button, and nothing hides it once it
// is shown with an address: it stays over the game, blocking touches to it. Shown with a
// record that has no address, it hides itself again at once.
#include <optional>

#include "sdk/core/config/ForceUpdateModel.h"
#include "sdk/core/popups/SDKBasePopup.h"

namespace InHouseSDK {

class ForceDialog : public SDKBasePopup {
public:
    // `value` carries a ForceUpdateModel; "s_force_show" is recorded either way.
    void Show(const Payload& value) override;
    // Bound to the dialog's download button in the template.
    void OnClickedDownloadButton();

    const std::optional<ForceUpdateModel>& Record() const { return data; }

protected:
    // Binds the template's "btnDownload".
    void Awake() override;

private:
    std::optional<ForceUpdateModel> data;
};

} // namespace InHouseSDK
