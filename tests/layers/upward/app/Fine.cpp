#include "Local.h"
#include "game/screens/GameManager.h"
#include "tests/support/UiFixture.h"
