// A helper of the tests and the benchmark, preloaded into the game with
// LD_PRELOAD: every al_flip_display first sleeps for the milliseconds written
// in the file that SLOW_FRAMES_FILE names, as the renderer of a slow machine
// would take them, and every screen step (its al_get_mouse_state) for those
// in the file that SLOW_STEPS_FILE names, as a machine too slow even for the
// game's rules would. The files are read at every call, so a test can slow a
// game down once it has reached the screen it wants. The file that
// SLOW_FRAMES_COUNT names holds three 64-bit counts, shared with the reader,
// which no load of the machine changes: the frames flipped; the screen steps,
// each of which polls the mouse once (fade steps do not); and the timer's
// count as the game last read it. The game is not changed.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef void (*FlipFunction)(void);

static long delayMilliseconds(const char *variable) {
  const char *path = getenv(variable);
  if (!path) return 0;
  FILE *file = fopen(path, "r");
  if (!file) return 0;
  long delay = 0;
  if (fscanf(file, "%ld", &delay) != 1) delay = 0;
  fclose(file);
  return delay;
}

static void sleepMilliseconds(long milliseconds) {
  struct timespec wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

enum { flipsCounted, stepsCounted, timerCountRead, countsKept };

// The shared counts, mapped at the first use; null without SLOW_FRAMES_COUNT.
static volatile uint64_t *sharedCounts(void) {
  static volatile uint64_t *counts;
  static int mapped;
  if (mapped) return counts;
  mapped = 1;
  const char *path = getenv("SLOW_FRAMES_COUNT");
  if (!path) return NULL;
  const int file = open(path, O_RDWR | O_CREAT, 0644);
  if (file < 0) return NULL;
  const size_t size = countsKept * sizeof *counts;
  if (ftruncate(file, (off_t)size) == 0) {
    void *shared = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (shared != MAP_FAILED) counts = shared;
  }
  close(file);
  return counts;
}

static void *realFunction(const char *name) { return dlsym(RTLD_NEXT, name); }

void al_flip_display(void) {
  static FlipFunction realFlip;
  // Through a data pointer: ISO C has no cast from dlsym's result to a function.
  if (!realFlip) *(void **)&realFlip = realFunction("al_flip_display");
  const long delay = delayMilliseconds("SLOW_FRAMES_FILE");
  if (delay > 0) sleepMilliseconds(delay);
  realFlip();
  volatile uint64_t *counts = sharedCounts();
  if (counts) ++counts[flipsCounted];
}

typedef void (*MouseStateFunction)(void *);

void al_get_mouse_state(void *state) {
  static MouseStateFunction realMouseState;
  if (!realMouseState) *(void **)&realMouseState = realFunction("al_get_mouse_state");
  const long delay = delayMilliseconds("SLOW_STEPS_FILE");
  if (delay > 0) sleepMilliseconds(delay);
  realMouseState(state);
  volatile uint64_t *counts = sharedCounts();
  if (counts) ++counts[stepsCounted];
}

typedef int64_t (*TimerCountFunction)(const void *);

int64_t al_get_timer_count(const void *timer) {
  static TimerCountFunction realTimerCount;
  if (!realTimerCount) *(void **)&realTimerCount = realFunction("al_get_timer_count");
  const int64_t count = realTimerCount(timer);
  volatile uint64_t *counts = sharedCounts();
  if (counts) counts[timerCountRead] = (uint64_t)count;
  return count;
}
