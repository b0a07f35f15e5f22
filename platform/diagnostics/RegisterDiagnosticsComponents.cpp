/*
 * Adds two factories to the ComponentRegistry under the names that templates use; each attaches
 * its component to the object it is given and ignores the JSON argument.
 */
#include "platform/diagnostics/RegisterDiagnosticsComponents.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/FrameRateOverlay.h"
#include "platform/diagnostics/LogConsole.h"
#include "platform/ui/ComponentRegistry.h"

namespace Platform {

void RegisterDiagnosticsComponents() {
    ComponentRegistry::Register("FrameRateOverlay", [](GameObject& object, const nlohmann::json&) {
        return static_cast<Component*>(object.AddComponent<FrameRateOverlay>());
    });
    ComponentRegistry::Register("LogConsole", [](GameObject& object, const nlohmann::json&) {
        return static_cast<Component*>(object.AddComponent<LogConsole>());
    });
}

} // namespace Platform
