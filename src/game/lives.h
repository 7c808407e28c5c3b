#pragma once

#include "game/game_state.h"

// Lives won and lost by judged cups; a won life never lifts them above the
// ceiling, a lost one may take them below 0.
void changeLives(GameState& state, int change);

// No fruit comes any more once the lives have run out.
bool outOfLives(const GameState& state);

// The game is lost once the lives have run out: a cup without a match ends it
// at once, a cup with matches once its result has been shown.
void endGameIfOutOfLives(GameState& state);
