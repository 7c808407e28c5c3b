/*
 * Settles a full cup against its order: the number of matches, 0 to 4, picks the entry of
 * cupResults that gives points, lives and speed-up. Counting pops both stacks empty.
 */
#include "game/evaluation.h"

#include "game/fall.h"
#include "game/lives.h"
#include "game/result_animation.h"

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

}  // namespace

void evaluateCup(GameState& state, int column) {
  if (!state.cups[column].isFull()) return;
  const int matches = countMatches(state.cups[column], state.orders[column]);
  const CupResult& result = cupResults[matches];
  state.score += result.points;
  changeLives(state, result.lives);
  if (matches == 0) {
    endGameIfOutOfLives(state);
  } else {
    raiseSpeedRamp(state, result.speedUp);
    startResultAnimation(state, column, matches);
  }
  // refillOrders skips columns still marked ready, so clearing the flag is what brings the next
  // order.
  state.orderReady[column] = false;
}
