#pragma once
// Brings up what the game's scenes stand on, as the app does for a window or a headless run:
// the audio backend (silent when headless; in a window the sound device opens in the
// background), link opening (a headless run launches no program), every kind of component a
// template may name (render, widgets, diagnostics, framework, SDK services, game, SDK), the
// hooks through which the screens reach the SDK, and the tween, event, layout and drawing
// systems, drawing on `display`. Call once per process, before the first scene loads.
namespace Platform {
class Display;
}

void InstallGameRuntime(Platform::Display& display, bool windowed);

// Ends a run the way the platform ends an app, undoing InstallGameRuntime: the stand-in services
// stop answering (nothing they hand over outlives the run), every object is destroyed with its
// hooks (the data manager saves the store there), the SDK hooks go, the stand-in ads and consent
// SDKs stop their threads before the statics go, drawing stops, the store is closed and the
// audio backend shuts down. What a caller installed beyond the runtime it removes itself after.
void ShutdownGameRuntime();
