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
