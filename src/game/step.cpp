#include "game/step.h"

#include "game/evaluation.h"
#include "game/fall.h"
#include "game/keys.h"
#include "game/lives.h"
#include "game/orders.h"
#include "game/playfield.h"
#include "game/result_animation.h"

void playStep(GameState& state, const GameInput& input, GameOutput& output, RandomSource& random) {
  drawBackground(output);
  handleGameKey(state, input);
  refillOrders(state, random);
  if (state.needFruit && !outOfLives(state)) spawnFruit(state, output, random);
  if (!state.needFruit) updateFallingFruit(state, output);
  if (state.drop.column != -1) updateDropAnimation(state, output);
  // Each column is drawn before it is judged, so a cup that fills in this
  // step is still seen full.
  for (int column = 0; column < columnCount; ++column) {
    drawCupContents(state, column, output);
    drawOrderThumbnails(state, column, output);
    evaluateCup(state, column);
  }
  drawCups(output);
  drawScoreAndLabels(state.score, output);
  drawLives(state.lives, output);
  drawResultAnimation(state.resultAnimation, output);
  advanceResultAnimation(state, output);
}
