/*
 * Translates in two stages: the event's type selects key-down, key-up or the default input, and
 * gameKeyOf then names the key.
 */
#include "platform/allegro_input.h"

namespace {

GameKey gameKeyOf(int keycode) {
  switch (keycode) {
    case ALLEGRO_KEY_LEFT:
      return GameKey::left;
    case ALLEGRO_KEY_RIGHT:
      return GameKey::right;
    case ALLEGRO_KEY_DOWN:
      return GameKey::down;
    default:
      // Unused keys still count as key events.
      return GameKey::other;
  }
}

}  // namespace

GameInput gameInputOf(const ALLEGRO_EVENT& event) {
  switch (event.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
      return {GameInput::keyDown, gameKeyOf(event.keyboard.keycode)};
    case ALLEGRO_EVENT_KEY_UP:
      return {GameInput::keyUp, gameKeyOf(event.keyboard.keycode)};
    default:
      return {};
  }
}
