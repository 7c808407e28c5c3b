#include "game/fall.h"

#include "game/rounding.h"

namespace {

// Stores the falling fruit at its slot in the cup of the selected column and
// starts the drop of a copy of it from where it crossed the landing line.
void landFallingFruit(GameState& state) {
  BoundedStack<Fruit>& cup = state.cups[state.column];
  state.needFruit = true;
  state.dropColumn = state.column;
  state.dropping = state.falling;
  state.falling.x = fruitX(state.column);
  state.falling.y = slotY(cup.top);
  cup.push(state.falling);
  state.dropX = state.dropping.x;
  state.dropY = state.dropping.y;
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
  // The drop ends one slot above the fruit's resting place; a cup emptied by
  // its evaluation since the landing makes it end at the bottom slot.
  const int target = slotY(state.cups[state.dropColumn].top);
  if (state.dropY >= target) {
    state.dropColumn = -1;
    return;
  }
  output.drawPicture(fruitImage(state.dropping.type), state.dropX, state.dropY);
  state.dropX = fruitX(state.dropColumn);
  state.dropY = static_cast<int>(roundedToDouble(state.dropY * dropGrowth));
}

// speedRamp grows by sums formed in double precision and stored back as a
// float; that rounding decides the fall's thresholds (25 spawns leave it just
// below 3). The sum of a float and these steps is exact in extended
// precision, so rounding it to double and then to float gives the same
// value everywhere.
void raiseSpeedRamp(GameState& state, double amount) {
  state.speedRamp = roundedToFloat(roundedToDouble(static_cast<double>(state.speedRamp) + amount));
}
