#include "platform/next_event.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime.h"

namespace {

// Stands for a key or display event: never dropped, always in its place.
constexpr ALLEGRO_EVENT_TYPE otherEvent = ALLEGRO_GET_EVENT_TYPE('Z', 'T', 's', 't');

// Lets the running timer tick until its count has reached count, then stops it.
void tickUntil(int64_t count) {
  while (al_get_timer_count(frameTimer) < count) al_rest(0.001);
  al_stop_timer(frameTimer);
}

}  // namespace

// The figures are written out rather than taken from the constants, so that
// a changed bound fails here: the backlog is 0.1 s of the 60 Hz timer's
// ticks, 6 of them, and a repeated character is kept for 0.1 s.
TEST(NextEvent, ATickIsStaleBeyondSixTicks) {
  struct Case {
    int64_t tick;
    int64_t timerCount;
    bool stale;
  };
  for (const Case& c : {Case{100, 100, false}, Case{95, 100, false}, Case{94, 100, false},
                        Case{93, 100, true}, Case{1, 100, true}}) {
    EXPECT_EQ(isStaleTick(c.tick, c.timerCount), c.stale) << c.tick << " of " << c.timerCount;
  }
}

TEST(NextEvent, ARepeatedCharacterIsStaleBeyondATenthOfASecond) {
  struct Case {
    double timestamp;
    double timeNow;
    bool stale;
  };
  for (const Case& c : {Case{10.0, 10.0, false}, Case{10.0, 10.09, false}, Case{10.0, 10.1, false},
                        Case{10.0, 10.101, true}, Case{1.0, 100.0, true}}) {
    EXPECT_EQ(isStaleRepeat(c.timestamp, c.timeNow), c.stale) << c.timestamp << " at " << c.timeNow;
  }
}

TEST(NextEvent, StepsCatchUpFromTwoTicksBehindButShowAFrameEveryBacklog) {
  struct Case {
    int64_t lastTickTaken;
    int64_t lastTickShown;
    int64_t timerCount;
    bool catchUp;
  };
  // The tick being stepped, and a key taken before the tick queued behind it,
  // are drawn; a step with a whole tick still waiting behind it is not, unless
  // the steps since the last one shown have taken 6 ticks (0.1 s at 60 Hz).
  for (const Case& c :
       {Case{100, 100, 100, false}, Case{100, 99, 101, false}, Case{100, 99, 102, true},
        Case{100, 95, 109, true}, Case{100, 94, 109, false}, Case{100, 60, 102, false},
        Case{0, 0, 1, false}, Case{0, 0, 2, true}}) {
    EXPECT_EQ(mustCatchUp(c.lastTickTaken, c.lastTickShown, c.timerCount), c.catchUp)
        << c.lastTickTaken << " (shown " << c.lastTickShown << ") of " << c.timerCount;
  }
}

TEST(NextEvent, StaleTicksAreDroppedAndOtherEventsKeptInOrder) {
  ASSERT_TRUE(al_init());
  frameTimer = al_create_timer(0.001);
  eventQueue = al_create_event_queue();
  ALLEGRO_EVENT_SOURCE others;
  al_init_user_event_source(&others);
  al_register_event_source(eventQueue, al_get_timer_event_source(frameTimer));
  al_register_event_source(eventQueue, &others);

  // Ticks, another event, then ticks enough to make every earlier one stale.
  al_start_timer(frameTimer);
  tickUntil(20);
  ALLEGRO_EVENT other{};
  other.user.type = otherEvent;
  al_emit_user_event(&others, &other, nullptr);
  const int64_t ticksBefore = al_get_timer_count(frameTimer);
  al_resume_timer(frameTimer);
  tickUntil(ticksBefore + 20);
  const int64_t lastTick = al_get_timer_count(frameTimer);

  EXPECT_EQ(nextEvent().type, otherEvent);
  // The ticks within the backlog, the last one and the 6 before it, are all
  // served, oldest first. The last is never stale, so taking the queue until
  // it is empty never waits.
  std::vector<int64_t> served;
  while (!al_is_event_queue_empty(eventQueue)) {
    const ALLEGRO_EVENT event = nextEvent();
    ASSERT_EQ(event.type, ALLEGRO_EVENT_TIMER);
    served.push_back(event.timer.count);
  }
  std::vector<int64_t> kept;
  for (int64_t tick = lastTick - 6; tick <= lastTick; ++tick) kept.push_back(tick);
  EXPECT_EQ(served, kept);

  al_destroy_event_queue(eventQueue);
  al_destroy_user_event_source(&others);
  al_destroy_timer(frameTimer);
  eventQueue = nullptr;
  frameTimer = nullptr;
}
