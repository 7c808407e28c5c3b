/*
 * Builds Allegro events by hand, passes each through gameInputOf and compares the kind and key
 * that come back with a table.
 */
#include "platform/allegro_input.h"

#include <gtest/gtest.h>

TEST(AllegroInput, KeysAreTranslatedAndEveryOtherEventIsATick) {
  struct Case {
    ALLEGRO_EVENT_TYPE type;
    int keycode;
    GameInput::Kind kind;
    GameKey key;
  };
  // The key is only told apart for a key going down or up: RIGHT in a character event gives a tick
  // with GameKey::other, and so does an event without a key.
  const Case cases[] = {
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT, GameInput::keyDown, GameKey::left},
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT, GameInput::keyDown, GameKey::right},
      {ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_DOWN, GameInput::keyUp, GameKey::down},
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE, GameInput::keyDown, GameKey::other},
      {ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_UP, GameInput::keyUp, GameKey::other},
      // A typed character repeats while a key is held; it is no key-down.
      {ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_RIGHT, GameInput::tick, GameKey::other},
      {ALLEGRO_EVENT_TIMER, 0, GameInput::tick, GameKey::other},
      {ALLEGRO_EVENT_DISPLAY_CLOSE, 0, GameInput::tick, GameKey::other},
  };
  for (const Case& c : cases) {
    // Zeroed first, since ALLEGRO_EVENT is a union and the rows fill only its type and keycode.
    ALLEGRO_EVENT event{};
    event.type = c.type;
    event.keyboard.keycode = c.keycode;
    const GameInput input = gameInputOf(event);
    EXPECT_EQ(input.kind, c.kind) << c.type << " " << c.keycode;
    EXPECT_EQ(input.key, c.key) << c.type << " " << c.keycode;
  }
}
