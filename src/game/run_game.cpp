#include "game/run_game.h"

// Stands in for the game until it is playable: straight back to the menu.
bool runGame() { return true; }
