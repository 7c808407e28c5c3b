#pragma once

// The game's own keys; every other key is `other`.
enum class GameKey { left, right, down, other };

// What one game step is driven by: a key pressed or released, or anything
// else (the timer, a window event), which is a plain tick.
struct GameInput {
  enum Kind { tick, keyDown, keyUp };
  Kind kind = tick;
  GameKey key = GameKey::other;
};
