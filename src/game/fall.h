#pragma once

#include "game/game_state.h"
#include "game/output.h"

// Draws and moves the falling fruit, or lands it in the selected column's cup
// once it has reached the landing line.
void updateFallingFruit(GameState& state, GameOutput& output);
// Draws and moves the copy of the last landed fruit on its way into the cup.
void updateDropAnimation(GameState& state, GameOutput& output);

// Speeds the fall up: speedRamp grows by amount (a spawn, a judged cup).
void raiseSpeedRamp(GameState& state, double amount);
