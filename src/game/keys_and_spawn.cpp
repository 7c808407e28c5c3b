/*
 * Applies Allegro key events to the selected column and the fast drop, and starts each new fruit
 * in that column. The two meet in state.column, which the key code keeps within 0..lastColumn.
 */
#include "game/geometry.h"
#include "game/step.h"

namespace {

constexpr int lastColumn = columnCount - 1;

void applyKeyDown(GameState& state, int keycode) {
  // Only one key-down counts until some key is released.
  if (state.keyLatch) return;
  // Latched whatever the key, so a press without a function also blocks the arrows until a
  // release.
  state.keyLatch = true;
  if (keycode == ALLEGRO_KEY_RIGHT && state.column < lastColumn) ++state.column;
  if (keycode == ALLEGRO_KEY_LEFT && state.column > 0) --state.column;
  if (keycode == ALLEGRO_KEY_DOWN) state.fastDrop = true;
}

void applyKeyUp(GameState& state, int keycode) {
  state.keyLatch = false;
  if (keycode == ALLEGRO_KEY_DOWN) state.fastDrop = false;
}

}  // namespace

void handleGameKey(GameState& state, const ALLEGRO_EVENT& event) {
  if (event.type == ALLEGRO_EVENT_KEY_DOWN) applyKeyDown(state, event.keyboard.keycode);
  if (event.type == ALLEGRO_EVENT_KEY_UP) applyKeyUp(state, event.keyboard.keycode);
}

void spawnFruit(GameState& state, GameOutput& output, RandomSource& random) {
  const FruitType kind = chooseNextFruit(state.cups, state.orders, random);
  // The start x follows the column selected now: column 2 gives 170 * 2 + 140 = 480.
  state.falling = Fruit{kind, fruitX(state.column), spawnY, fruitImages[kind]};
  state.needFruit = false;
  output.playSample(jumpSample, 1.0f);
  raiseSpeedRamp(state, 0.1);
}
