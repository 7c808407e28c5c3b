#include "game/step.h"

#include "game/evaluation.h"
#include "game/fall.h"
#include "game/keys.h"
#include "game/lives.h"
#include "game/orders.h"
#include "game/playfield.h"
#include "game/result_animation.h"

namespace {

// The falling fruit: the step's key taken and the orders refilled first,
// which draw nothing but decide where it goes and what comes next; then a new
// one spawned when due, moved, and its drop into the cup it landed over.
void playFall(GameState& state, const GameInput& input, GameOutput& output, RandomSource& random) {
  handleGameKey(state, input);
  refillOrders(state, random);
  if (state.needFruit && !outOfLives(state)) spawnFruit(state, output, random);
  if (!state.needFruit) updateFallingFruit(state, output);
  if (state.drop.column != -1) updateDropAnimation(state, output);
}

void playColumns(GameState& state, GameOutput& output) {
  // Each column is drawn before it is judged, so a cup that fills in this
  // step is still seen full.
  for (int column = 0; column < columnCount; ++column) {
    drawCupContents(state, column, output);
    drawOrderThumbnails(state, column, output);
    evaluateCup(state, column);
  }
}

void playLayer(PlayfieldLayer layer, GameState& state, const GameInput& input, GameOutput& output,
               RandomSource& random) {
  switch (layer) {
    case PlayfieldLayer::background:
      return drawBackground(output);
    case PlayfieldLayer::fallingFruit:
      return playFall(state, input, output, random);
    case PlayfieldLayer::columns:
      return playColumns(state, output);
    case PlayfieldLayer::cups:
      return drawCups(output);
    case PlayfieldLayer::hud:
      return drawScoreAndLabels(state.score, output);
    case PlayfieldLayer::lives:
      return drawLives(state.lives, output);
    case PlayfieldLayer::resultAnimation:
      return drawResultAnimation(state.resultAnimation, output);
  }
}

}  // namespace

void playStep(GameState& state, const GameInput& input, GameOutput& output, RandomSource& random) {
  for (PlayfieldLayer layer : playfieldLayers) playLayer(layer, state, input, output, random);
  advanceResultAnimation(state, output);
}
