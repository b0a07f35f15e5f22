#pragma once
// Registers the diagnostic overlays ("FrameRateOverlay", "LogConsole") with the template
// component registry. Neither takes properties; their children are found by name.
namespace Platform {
void RegisterDiagnosticsComponents();
}
