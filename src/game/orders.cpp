#include "game/orders.h"

#include <utility>

#include "game/fall.h"

namespace {

constexpr int orderLength = 4;

// A uniform draw from 0..count-1: draws that would favour the low values are
// thrown away and drawn again.
int uniformBelow(int count, RandomSource& random) {
  for (;;) {
    const int x = random.next();
    if (x / count < randomMax / count || randomMax % count == count - 1) return x % count;
  }
}

// The kind that a cup needs in its next slot, or 0 when its order has
// no entry for that slot.
FruitType nextNeededKind(const BoundedStack<Fruit>& cup, const BoundedStack<FruitType>& order) {
  const int slot = cup.top + 1;
  if (slot < 0 || slot > order.top) return 0;
  return order.items[slot];
}

}  // namespace

void refillOrders(GameState& state, RandomSource& random) {
  for (int c = 0; c < columnCount; ++c) {
    if (state.orderReady[c]) continue;
    for (int entry = 0; entry < orderLength; ++entry) {
      state.orders[c].push(random.next() % fruitKindCount);
    }
    state.orderReady[c] = true;
  }
}

FruitType chooseNextFruit(const Cups& cups, const Orders& orders, RandomSource& random) {
  FruitType candidates[columnCount];
  for (int c = 0; c < columnCount; ++c) candidates[c] = nextNeededKind(cups[c], orders[c]);
  // One Fisher-Yates pass; only the first place is used.
  for (int k = 1; k < columnCount; ++k) {
    const int r = uniformBelow(k + 1, random);
    if (r != k) std::swap(candidates[k], candidates[r]);
  }
  return candidates[0];
}

void spawnFruit(GameState& state, GameOutput& output, RandomSource& random) {
  const FruitType kind = chooseNextFruit(state.cups, state.orders, random);
  state.falling = Fruit{kind, fruitX(state.column), spawnY};
  state.needFruit = false;
  output.playSound(GameFile::jumpSample, jumpGain);
  raiseSpeedRamp(state, spawnSpeedUp);
}
