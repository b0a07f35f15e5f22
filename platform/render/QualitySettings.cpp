/*
 * Holds one clamped refresh count and tells the display only whether it is above zero.
 */
#include "platform/render/QualitySettings.h"

#include "platform/render/Display.h"

namespace Platform {
namespace {
int vSyncCount = 1;
} // namespace

int QualitySettings::VSyncCount() { return vSyncCount; }

void QualitySettings::SetVSyncCount(int count) {
    // 9 is stored as 4, -1 as 0.
    vSyncCount = count < 0 ? 0 : (count > MAX_VSYNC_COUNT ? MAX_VSYNC_COUNT : count);
    Display::ApplyVSync(vSyncCount > 0);
}

} // namespace Platform
