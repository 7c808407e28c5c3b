/*
 * Applies key presses and releases to the selected column and the fast drop, with a latch in the
 * state between them.
 */
#include "game/keys.h"

namespace {

constexpr int lastColumn = columnCount - 1;

void applyKeyDown(GameState& state, GameKey key) {
  // Only one key-down counts until some key is released.
  if (state.keyLatch) return;
  // Set for every key, so even GameKey::other blocks the arrows until a release.
  state.keyLatch = true;
  if (key == GameKey::right && state.column < lastColumn) ++state.column;
  if (key == GameKey::left && state.column > 0) --state.column;
  if (key == GameKey::down) state.fastDrop = true;
}

// Releasing another key while DOWN is held frees the latch but leaves the fast drop on.
void applyKeyUp(GameState& state, GameKey key) {
  state.keyLatch = false;
  if (key == GameKey::down) state.fastDrop = false;
}

}  // namespace

void handleGameKey(GameState& state, const GameInput& input) {
  if (input.kind == GameInput::keyDown) applyKeyDown(state, input.key);
  if (input.kind == GameInput::keyUp) applyKeyUp(state, input.key);
}
