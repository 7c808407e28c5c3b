#pragma once

// One game from its first fruit to the game-over screen. Answers true to go
// back to the menu, false when the window was closed.
bool runGame();
