#pragma once
// Keeps the player's progress safe while the disk refuses it (full, or read-only): every stored
// setting is saved the moment it changes, and when such a save fails the changes stay in memory.
// This component then says so once on screen (NOTICE, a toast), lets play go on, and tries the
// save again every RETRY_SECONDS until it works; a later failure is said again.
//
// Added by SManager on its holder object at start. Main thread only.
#include "platform/core/Component.h"

namespace InHouseSDK {

class SaveWatcher : public Platform::Component {
public:
    static constexpr const char* NOTICE = "Progress not saved: disk full?";
    static constexpr float RETRY_SECONDS = 2.0f;

    // Whether the player was told of the failing saves (tests).
    bool Told() const { return told; }

protected:
    void Update() override;

private:
    float sinceRetry = 0;
    bool told = false;
};

} // namespace InHouseSDK
