#pragma once
// Registers the SDK's template components (the container, the toast, the force-update
// dialog, the toggle button) under their class names. The app calls it at start, before
// the first template is built; each SDK service that brings templates adds its own here.
namespace InHouseSDK {

void RegisterSdkComponents();

} // namespace InHouseSDK
