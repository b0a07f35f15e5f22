#pragma once
// Upward, spaced and in angle brackets.
#  include <game/play/root/GameManager.h>
