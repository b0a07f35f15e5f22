#include "platform/diagnostics/RegisterDiagnosticsComponents.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/FrameRateOverlay.h"
#include "platform/diagnostics/LogConsole.h"
#include "platform/ui/ComponentRegistry.h"

namespace Platform {

void RegisterDiagnosticsComponents() {
    ComponentRegistry::RegisterPlain<FrameRateOverlay>("FrameRateOverlay");
    ComponentRegistry::RegisterPlain<LogConsole>("LogConsole");
}

} // namespace Platform
