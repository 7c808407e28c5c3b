#pragma once

#include "game/game_state.h"
#include "game/output.h"
#include "game/random.h"

// Gives every column without an order four random kinds.
void refillOrders(GameState& state, RandomSource& random);

// The kind that one of the cups, chosen at random, needs in its next slot.
FruitType chooseNextFruit(const Cups& cups, const Orders& orders, RandomSource& random);

// Starts the next fruit at the top of the selected column, with its sound.
void spawnFruit(GameState& state, GameOutput& output, RandomSource& random);
