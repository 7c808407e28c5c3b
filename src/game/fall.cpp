#include "game/fall.h"

#include "game/rounding.h"

namespace {

// Stores the falling fruit at its slot in the cup of the selected column and
// starts the drop of a copy of it from where it crossed the landing line.
void landFallingFruit(GameState& state) {
  BoundedStack<Fruit>& cup = state.cups[state.column];
  state.needFruit = true;
  const Fruit dropping = state.falling;
  state.falling.x = fruitX(state.column);
  state.falling.y = slotY(cup.top);
  cup.push(state.falling);
  state.drop = {state.column, dropping, dropping.x, dropping.y};
}

// The distance of this fall step, before the fast drop doubles it.
int fallDistance(GameState& state) {
  ++state.rampCounter;
  // Single precision on purpose: 6 - 1.0000001f is still 5.
  const int threshold = static_cast<int>(roundedToFloat(thresholdBase - state.speedRamp));
  if (threshold == 0) {
    ++state.fallSpeed;
    state.speedRamp = 0.0f;
    state.rampCounter = 0;
    return state.fallSpeed;
  }
  if (state.rampCounter >= threshold) {
    state.rampCounter = 0;
    return state.fallSpeed + 1;
  }
  return state.fallSpeed;
}

}  // namespace

void updateFallingFruit(GameState& state, GameOutput& output) {
  if (state.falling.y >= landingY) {
    landFallingFruit(state);
    return;
  }
  output.drawPicture(fruitImage(state.falling.type), state.falling.x, state.falling.y);
  int distance = fallDistance(state);
  if (state.fastDrop) distance *= 2;
  state.falling.x = fruitX(state.column);
  state.falling.y += distance;
}

void updateDropAnimation(GameState& state, GameOutput& output) {
  DropAnimation& drop = state.drop;
  // The drop ends one slot above the fruit's resting place; a cup emptied by
  // its evaluation since the landing makes it end at the bottom slot.
  const int target = slotY(state.cups[drop.column].top);
  if (drop.y >= target) {
    drop.column = -1;
    return;
  }
  output.drawPicture(fruitImage(drop.fruit.type), drop.x, drop.y);
  drop.x = fruitX(drop.column);
  drop.y = static_cast<int>(roundedToDouble(drop.y * dropGrowth));
}

// speedRamp grows by sums formed in double precision and stored back as a
// float; that rounding decides the fall's thresholds (25 spawns leave it just
// below 3). The sum of a float and these steps is exact in extended
// precision, so rounding it to double and then to float gives the same
// value everywhere.
void raiseSpeedRamp(GameState& state, double amount) {
  state.speedRamp = roundedToFloat(roundedToDouble(static_cast<double>(state.speedRamp) + amount));
}
