#include "Local.h"
#include "game/play/root/GameManager.h"
#include "tests/support/UiFixture.h"
#include "app/cli/UsesGame.h"
