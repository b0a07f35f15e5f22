#pragma once
// The version of this build, from the project's version in CMake ("1.0.0").
const char* FourInRowVersion();
