#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

// Timer ticks older than this are dropped rather than served: 100 ms at
// 60 Hz. A busy desktop's hiccup of a few ticks is still caught up tick by
// tick, and a machine too slow for the timer answers a key or a close within
// this much plus one step, however long it has been behind.
constexpr int64_t maxTickBacklog = 6;

// Whether a timer tick counted at tickCount is further behind the timer's
// count now than the backlog allows.
bool isStaleTick(int64_t tickCount, int64_t timerCountNow);

// Waits for the next event of the shared queue, for every screen step and
// every fade step. Stale timer ticks are dropped on the way; keyboard and
// display events are never dropped and come in their order.
ALLEGRO_EVENT nextEvent();
