#include "game/step.h"

namespace {

constexpr int pointsPerMatch = 25;
constexpr int maxLives = 10;

int countMatches(BoundedStack<Fruit>& cup, BoundedStack<FruitType>& order) {
  int matches = 0;
  // Slot by slot, from the top down; both stacks end empty.
  for (int slot = 0; slot < cup.capacity; ++slot) {
    const Fruit fruit = cup.pop();
    if (fruit.type == order.pop()) ++matches;
  }
  return matches;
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
  if (matches == 0) {
    state.lives -= 4;
    if (state.lives < 1) state.gameOver = true;
  } else {
    state.score += pointsPerMatch * matches;
    if (matches == 4) {
      if (state.lives < maxLives) ++state.lives;
      raiseSpeedRamp(state, 0.1);
    } else {
      state.lives -= 4 - matches;
      raiseSpeedRamp(state, 0.05);
    }
    startResultAnimation(state, column, matches);
  }
  state.orderReady[column] = false;
}
