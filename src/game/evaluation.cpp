#include "game/evaluation.h"

#include "game/fall.h"

namespace {

int countMatches(BoundedStack<Fruit>& cup, BoundedStack<FruitType>& order) {
  int matches = 0;
  // Slot by slot, from the top down; both stacks end empty.
  for (int slot = 0; slot < cup.capacity; ++slot) {
    const Fruit fruit = cup.pop();
    if (fruit.type == order.pop()) ++matches;
  }
  return matches;
}

void changeLives(GameState& state, int change) {
  if (change > 0 && state.lives >= maxLives) return;
  state.lives += change;
}

void startResultAnimation(GameState& state, int column, int matches) {
  state.animFrame = 0;
  state.animColumn = column;
  state.animSet = matches - 1;
}

}  // namespace

void evaluateCup(GameState& state, int column) {
  if (!state.cups[column].isFull()) return;
  const int matches = countMatches(state.cups[column], state.orders[column]);
  const CupResult& result = cupResults[matches];
  state.score += result.points;
  changeLives(state, result.lives);
  if (matches == 0) {
    if (state.lives < 1) state.gameOver = true;
  } else {
    raiseSpeedRamp(state, result.speedUp);
    // A cup with matches ends the game only once its result has been shown.
    startResultAnimation(state, column, matches);
  }
  state.orderReady[column] = false;
}
