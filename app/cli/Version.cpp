#include "app/cli/Version.h"

#ifndef FIAR_VERSION
#error "FIAR_VERSION is the project's version, which CMake passes to this file"
#endif

// FIAR_VERSION comes from CMake for this file alone, so a new version rebuilds one file.
const char* FourInRowVersion() { return FIAR_VERSION; }
