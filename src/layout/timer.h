#pragma once

#include <cstdint>

// The timer that paces every screen step and every fade step, shared by
// start-up, the event taking and the tests.
constexpr int ticksPerSecond = 60;

// Timer ticks and the keyboard's auto-repeated characters older than this are
// dropped rather than served: a busy desktop's hiccup of a few ticks is still
// caught up tick by tick, and a machine too slow for the timer answers a key
// or a close within this much plus one step, however long it has been behind.
constexpr double maxBacklogSeconds = 0.1;
// The same bound in ticks.
constexpr std::int64_t maxTickBacklog =
    static_cast<std::int64_t>(maxBacklogSeconds * ticksPerSecond + 0.5);
static_assert(maxTickBacklog == 6);
