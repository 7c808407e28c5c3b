/*
 * Keeps the life count and sets gameOver from it.
 */
#include "game/lives.h"

void changeLives(GameState& state, int change) {
  // At the ceiling a gain is dropped; a loss still goes through.
  if (change > 0 && state.lives >= maxLives) return;
  state.lives += change;
}

bool outOfLives(const GameState& state) { return state.lives < 1; }

void endGameIfOutOfLives(GameState& state) {
  if (outOfLives(state)) state.gameOver = true;
}
