#pragma once
// Registers the menu-side screens and popups with the ComponentRegistry, so their
// templates can make them: "ScreenLoading", "MenuScreen", "PausePopup", "HowPopup",
// "SettingPopup", "OneOptionPopup", "WinPopup" and "FullScreenImage".
// Properties: every popup takes "IgnoreBGColor" (bool); OneOptionPopup takes
// "clSelect" (colour). Call once at start-up; calling again is harmless.
void RegisterMenuComponents();
