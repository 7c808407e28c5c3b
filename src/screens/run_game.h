#pragma once

#include "platform/screen_loop.h"

// One game from its first fruit to the game-over screen. Answers menu, or
// windowClosed.
NextScreen runGame();
