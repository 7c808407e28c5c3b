#include "platform/next_event.h"

#include "platform/runtime.h"

bool isStaleTick(int64_t tickCount, int64_t timerCountNow) {
  return timerCountNow - tickCount > maxTickBacklog;
}

bool isStaleRepeat(double timestamp, double timeNow) {
  return timeNow - timestamp > maxBacklogSeconds;
}

bool mustCatchUp(int64_t lastTickTaken, int64_t lastTickShown, int64_t timerCountNow) {
  return timerCountNow - lastTickTaken >= catchUpLead &&
         lastTickTaken - lastTickShown < maxTickBacklog;
}

namespace {

int64_t lastTickTaken = 0;
int64_t lastTickShown = 0;

// A tick is dropped only when newer ones follow it in the queue: the timer's
// count had passed it, and every count makes its own event. The clock is read
// only for a repeated character, so a machine that keeps up makes the same
// calls as before.
bool isStale(const ALLEGRO_EVENT &event) {
  switch (event.type) {
    case ALLEGRO_EVENT_TIMER:
      return isStaleTick(event.timer.count, al_get_timer_count(frameTimer));
    case ALLEGRO_EVENT_KEY_CHAR:
      return event.keyboard.repeat && isStaleRepeat(event.keyboard.timestamp, al_get_time());
    default:
      return false;
  }
}

}  // namespace

ALLEGRO_EVENT nextEvent() {
  ALLEGRO_EVENT event;
  do {
    al_wait_for_event(eventQueue, &event);
  } while (isStale(event));
  if (event.type == ALLEGRO_EVENT_TIMER) lastTickTaken = event.timer.count;
  return event;
}

bool mustCatchUpNow() {
  if (mustCatchUp(lastTickTaken, lastTickShown, al_get_timer_count(frameTimer))) return true;
  lastTickShown = lastTickTaken;
  return false;
}
