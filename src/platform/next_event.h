#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

#include "layout/timer.h"

// The backlog bound (layout/timer.h) holds for the keyboard's auto-repeated
// characters too: a held key sends about 25 a second, each one a step, and a
// machine that draws fewer frames than that would fall further behind the
// longer it is held.

// A step taken when the timer's count is this many ticks or more past the
// last tick taken runs to catch up: its drawing is not shown. One tick is the
// ordinary lead of a key event over the tick behind it, which is drawn.
constexpr int64_t catchUpLead = 2;

// Whether a timer tick counted at tickCount is further behind the timer's
// count now than the backlog allows.
bool isStaleTick(int64_t tickCount, int64_t timerCountNow);

// Whether an auto-repeated character sent at timestamp (Allegro's clock) is
// further behind the clock now than maxBacklogSeconds.
bool isStaleRepeat(double timestamp, double timeNow);

// Whether a step must run to catch up, its drawing held back: the timer's
// count now is catchUpLead or more past the last tick taken, and fewer ticks
// than the backlog have been stepped since the last step shown. A machine too
// slow even for the rules, which never catches up, so still shows a frame for
// every backlog of ticks it steps.
bool mustCatchUp(int64_t lastTickTaken, int64_t lastTickShown, int64_t timerCountNow);

// Whether the step beginning now must catch up (mustCatchUp, with the last
// tick that nextEvent gave and the timer's count); a step that need not is
// taken as shown.
bool mustCatchUpNow();

// Waits for the next event of the shared queue, for every screen step and
// every fade step. Stale timer ticks and stale auto-repeated characters are
// dropped on the way; key presses and releases, the first character of a
// press and display events are never dropped and come in their order.
ALLEGRO_EVENT nextEvent();
