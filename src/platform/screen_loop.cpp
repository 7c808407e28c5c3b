#include "platform/screen_loop.h"

#include <allegro5/allegro.h>

#include "platform/allegro_input.h"
#include "platform/allegro_output.h"
#include "platform/catch_up_output.h"
#include "platform/fade.h"
#include "platform/next_event.h"
#include "platform/runtime.h"

namespace {

Pointer polledPointer() {
  al_get_mouse_state(&mouseState);
  return {mouseState.x, mouseState.y, mouseState.buttons};
}

// A fade shows the step's picture, so a step that held its drawing back
// draws it first.
void runFade(const StepEnd& end, CatchUpOutput& output) {
  if (end.fade == StepEnd::Fade::none) return;
  output.drawHeldBack();
  if (end.fade == StepEnd::Fade::out) {
    fadeOut();
  } else {
    fadeInBackBuffer(end.fadeInStep);
  }
}

void flipAndClear() {
  al_flip_display();
  al_clear_to_color(al_map_rgb(0, 0, 0));
}

}  // namespace

LoopEnd runScreenLoop(Screen& screen) {
  AllegroOutput window;
  CatchUpOutput output(window);
  for (;;) {
    const ALLEGRO_EVENT event = nextEvent();
    output.beginStep(!mustCatchUpNow());
    screen.step(gameInputOf(event), output);
    const StepEnd end = screen.endStep(polledPointer());
    runFade(end, output);
    screen.afterFade();
    // Only the event this step waited for can close the window; a close that
    // arrived during the fade was consumed by it.
    if (!end.closeIgnored && event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
      return LoopEnd::windowClosed;
    }
    if (output.stepIsDrawn()) flipAndClear();
    if (end.leaves) return LoopEnd::left;
  }
}
