#pragma once
// Upward, spaced and in angle brackets.
#  include <game/screens/GameManager.h>
