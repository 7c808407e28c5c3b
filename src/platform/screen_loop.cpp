#include "platform/screen_loop.h"

#include <allegro5/allegro.h>

#include "platform/fade.h"
#include "platform/next_event.h"
#include "platform/runtime.h"

const Button* pressedButton(const std::vector<Button>& buttons, int x, int y, int heldButtons) {
  if (!(heldButtons & 1)) return nullptr;
  for (const Button& button : buttons) {
    const HitRect& r = button.area;
    if (y >= r.top && y <= r.bottom && x >= r.left && x <= r.right) {
      return &button;
    }
  }
  return nullptr;
}

NextScreen runScreenLoop(const std::function<void()>& drawScreen,
                         const std::vector<Button>& buttons) {
  for (;;) {
    const ALLEGRO_EVENT event = nextEvent();
    drawScreen();
    al_get_mouse_state(&mouseState);
    const Button* pressed = pressedButton(buttons, mouseState.x, mouseState.y, mouseState.buttons);
    if (pressed && pressed->fadesOut) fadeOut();
    // Only the event this step waited for can close the window; a close that
    // arrived during the fade was consumed by it.
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) return NextScreen::windowClosed;
    al_flip_display();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    if (pressed) return pressed->answer;
  }
}
