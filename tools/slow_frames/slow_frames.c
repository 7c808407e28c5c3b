// A helper of the tests and the benchmark, preloaded into the game with
// LD_PRELOAD: every al_flip_display first sleeps for the milliseconds written
// in the file that SLOW_FRAMES_FILE names, as the renderer of a slow machine
// would take them. The file is read at every flip, so a test can slow a game
// down once it has reached the screen it wants. The flips are counted in the
// file that SLOW_FRAMES_COUNT names (a 64-bit count, shared with the reader):
// how many steps the game drew, whatever the load of the machine. The game is
// not changed.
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

static long delayMilliseconds(void) {
  const char *path = getenv("SLOW_FRAMES_FILE");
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

// The shared count, mapped at the first flip; null without SLOW_FRAMES_COUNT.
static volatile uint64_t *flipCount(void) {
  static volatile uint64_t *count;
  static int mapped;
  if (mapped) return count;
  mapped = 1;
  const char *path = getenv("SLOW_FRAMES_COUNT");
  if (!path) return NULL;
  const int file = open(path, O_RDWR | O_CREAT, 0644);
  if (file < 0) return NULL;
  if (ftruncate(file, sizeof *count) == 0) {
    void *shared = mmap(NULL, sizeof *count, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (shared != MAP_FAILED) count = shared;
  }
  close(file);
  return count;
}

void al_flip_display(void) {
  static FlipFunction realFlip;
  // Through a data pointer: ISO C has no cast from dlsym's result to a function.
  if (!realFlip) *(void **)&realFlip = dlsym(RTLD_NEXT, "al_flip_display");
  const long delay = delayMilliseconds();
  if (delay > 0) sleepMilliseconds(delay);
  realFlip();
  volatile uint64_t *count = flipCount();
  if (count) ++*count;
}
