/*
 * Keeps the running animation as a step counter in the state: starting sets it to 0, each advance
 * adds one, and -1 means none is running.
 */
#include "game/result_animation.h"

#include "game/lives.h"

void startResultAnimation(GameState& state, int column, int matches) {
  // Needs at least one match: 3 matches store 2.
  state.resultAnimation = {0, column, matches - 1};
}

void advanceResultAnimation(GameState& state, GameOutput& output) {
  ResultAnimation& animation = state.resultAnimation;
  if (animation.frame < 0) return;
  ++animation.frame;
  if (animation.frame == 1) {
    output.playSound(GameFile::ringSample, ringGain);
  } else if (animation.frame == resultAnimSteps) {
    animation.frame = -1;
    endGameIfOutOfLives(state);
  }
}
