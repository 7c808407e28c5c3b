#include "platform/next_event.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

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

TEST(NextEvent, ATickIsStaleBeyondTheBacklog) {
  EXPECT_FALSE(isStaleTick(100, 100));
  EXPECT_FALSE(isStaleTick(100 - maxTickBacklog, 100));
  EXPECT_TRUE(isStaleTick(100 - maxTickBacklog - 1, 100));
  EXPECT_TRUE(isStaleTick(1, 100));
}

TEST(NextEvent, ARepeatedCharacterIsStaleBeyondTheLag) {
  EXPECT_FALSE(isStaleRepeat(10.0, 10.0));
  EXPECT_FALSE(isStaleRepeat(10.0, 10.0 + maxRepeatLag));
  EXPECT_TRUE(isStaleRepeat(10.0, 10.0 + maxRepeatLag + 0.001));
  EXPECT_TRUE(isStaleRepeat(1.0, 100.0));
}

TEST(NextEvent, StepsCatchUpFromTwoTicksBehind) {
  struct Case {
    int64_t lastTickTaken;
    int64_t timerCount;
    bool catchUp;
  };
  // The tick being stepped, and a key taken before the tick queued behind it,
  // are drawn; a step with a whole tick still waiting behind it is not.
  for (const Case& c :
       {Case{100, 100, false}, Case{100, 101, false}, Case{100, 102, true},
        Case{100, 100 + maxTickBacklog + 3, true}, Case{0, 1, false}, Case{0, 2, true}}) {
    EXPECT_EQ(mustCatchUp(c.lastTickTaken, c.timerCount), c.catchUp)
        << c.lastTickTaken << " of " << c.timerCount;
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
  // The ticks within the backlog are all served, oldest first.
  for (int64_t tick = lastTick - maxTickBacklog; tick <= lastTick; ++tick) {
    const ALLEGRO_EVENT event = nextEvent();
    ASSERT_EQ(event.type, ALLEGRO_EVENT_TIMER);
    EXPECT_EQ(event.timer.count, tick);
  }
  EXPECT_TRUE(al_is_event_queue_empty(eventQueue));

  al_destroy_event_queue(eventQueue);
  al_destroy_user_event_source(&others);
  al_destroy_timer(frameTimer);
  eventQueue = nullptr;
  frameTimer = nullptr;
}
