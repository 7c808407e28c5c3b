#include "platform/next_event.h"

#include "platform/runtime.h"

bool isStaleTick(int64_t tickCount, int64_t timerCountNow) {
  return timerCountNow - tickCount > maxTickBacklog;
}

ALLEGRO_EVENT nextEvent() {
  ALLEGRO_EVENT event;
  // A tick is dropped only when newer ones follow it in the queue: the
  // timer's count had passed it, and every count makes its own event.
  do {
    al_wait_for_event(eventQueue, &event);
  } while (event.type == ALLEGRO_EVENT_TIMER &&
           isStaleTick(event.timer.count, al_get_timer_count(frameTimer)));
  return event;
}
