#pragma once
#include "app/cli/Options.h"

// Brings the runtime up (folders, store, display, audio, UI systems), loads the start
// scene and runs the frame loop in a window, or headless on the deterministic clock,
// optionally driven by an automation script. Returns the process exit status.
int RunGame(const Options& options);
