#pragma once

#include <allegro5/allegro.h>

#include <string>

#include "game/game_state.h"
#include "game/output.h"
#include "game/random.h"

// One game step's own work, from drawing the background to the result
// animation, in its fixed order. Waiting for the event and everything after
// the drawing (mouse, fades, close, flip) belong to runGame.
void playStep(GameState& state, const ALLEGRO_EVENT& event, GameOutput& output,
              RandomSource& random);

// The pieces of a step, in the order playStep runs them.
void handleGameKey(GameState& state, const ALLEGRO_EVENT& event);
void refillOrders(GameState& state, RandomSource& random);
FruitType chooseNextFruit(const BoundedStack<Fruit> (&cups)[columnCount],
                          const BoundedStack<FruitType> (&orders)[columnCount],
                          RandomSource& random);
void spawnFruit(GameState& state, GameOutput& output, RandomSource& random);
void updateFallingFruit(GameState& state, GameOutput& output);
void updateDropAnimation(GameState& state, GameOutput& output);
void evaluateCup(GameState& state, int column);

// The decimal digits of a score, every one of them.
std::string scoreText(int score);
