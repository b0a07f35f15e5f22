#include "app/Version.h"

// FIAR_VERSION comes from CMake for this file alone, so a new version rebuilds one file.
const char* FourInRowVersion() { return FIAR_VERSION; }
