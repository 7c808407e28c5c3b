// A helper of the tests, preloaded into the game with LD_PRELOAD: every
// al_wait_cond first sleeps, as if the waiting thread had been preempted just
// before it began to wait. Allegro's OpenAL driver stops its voice by asking
// the voice's thread to end and waiting for its signal, which that thread
// sends without the voice's lock: a late waiter misses it, as a busy machine
// now and then makes it miss it. Each late wait adds a byte to the file that
// LATE_WAKEUP_COUNT names, so a test can tell that it was reached. The game is
// not changed.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct ALLEGRO_COND ALLEGRO_COND;
typedef struct ALLEGRO_MUTEX ALLEGRO_MUTEX;
typedef void (*WaitFunction)(ALLEGRO_COND *, ALLEGRO_MUTEX *);

// Far longer than the voice's thread takes to end once asked.
static const long lateMilliseconds = 100;

static void countLateWait(void) {
  const char *path = getenv("LATE_WAKEUP_COUNT");
  if (!path) return;
  const int file = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (file < 0) return;
  if (write(file, "w", 1) != 1) {
    // Not counted: the test that reads the count fails.
  }
  close(file);
}

void al_wait_cond(ALLEGRO_COND *cond, ALLEGRO_MUTEX *mutex) {
  static WaitFunction realWait;
  // Through a data pointer: ISO C has no cast from dlsym's result to a function.
  if (!realWait) *(void **)&realWait = dlsym(RTLD_NEXT, "al_wait_cond");
  countLateWait();
  struct timespec late = {0, lateMilliseconds * 1000000L};
  while (nanosleep(&late, &late) != 0) {
  }
  realWait(cond, mutex);
}
