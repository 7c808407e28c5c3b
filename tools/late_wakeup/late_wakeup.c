// A helper of the tests, preloaded into the game with LD_PRELOAD: while the
// game uninstalls Allegro, every al_wait_cond begins only once the condition
// it waits for has been signalled, as if the waiting thread had been
// preempted just before it began to wait. Allegro's OpenAL driver stops its
// voice by asking the voice's thread to end and waiting for its signal, which
// that thread sends without the voice's lock: a late waiter misses it, as a
// busy machine now and then makes it miss it. Here it misses it every time,
// however busy the machine. Before the uninstall, waits are left alone. Each
// wait made late adds a byte to the file that LATE_WAKEUP_COUNT names, so a
// test can tell that it was reached. The game is not changed.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct ALLEGRO_COND ALLEGRO_COND;
typedef struct ALLEGRO_MUTEX ALLEGRO_MUTEX;
typedef void (*WaitFunction)(ALLEGRO_COND *, ALLEGRO_MUTEX *);
typedef void (*SignalFunction)(ALLEGRO_COND *);
typedef void (*UninstallFunction)(void);

// A wait whose signal never comes still begins after this long.
static const long longestLatenessMilliseconds = 3000;

static atomic_int uninstalling;

// How many times each condition has been signalled, for the few that Allegro's
// addons use.
enum { trackedConditions = 64 };
static struct {
  ALLEGRO_COND *condition;
  unsigned long signals;
} signalled[trackedConditions];
static pthread_mutex_t signalledLock = PTHREAD_MUTEX_INITIALIZER;

static unsigned long signalsOf(ALLEGRO_COND *condition, int count) {
  pthread_mutex_lock(&signalledLock);
  unsigned long signals = 0;
  for (int i = 0; i < trackedConditions; ++i) {
    if (signalled[i].condition == condition || !signalled[i].condition) {
      signalled[i].condition = condition;
      signalled[i].signals += count;
      signals = signalled[i].signals;
      break;
    }
  }
  pthread_mutex_unlock(&signalledLock);
  return signals;
}

static void *real(const char *name) {
  // Through a data pointer: ISO C has no cast from dlsym's result to a function.
  return dlsym(RTLD_NEXT, name);
}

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

static void sleepMilliseconds(long milliseconds) {
  struct timespec wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

static void waitForASignal(ALLEGRO_COND *condition) {
  const unsigned long before = signalsOf(condition, 0);
  for (long waited = 0; waited < longestLatenessMilliseconds; ++waited) {
    if (signalsOf(condition, 0) != before) return;
    sleepMilliseconds(1);
  }
}

void al_uninstall_system(void) {
  static UninstallFunction realUninstall;
  if (!realUninstall) *(void **)&realUninstall = real("al_uninstall_system");
  atomic_store(&uninstalling, 1);
  realUninstall();
}

void al_wait_cond(ALLEGRO_COND *condition, ALLEGRO_MUTEX *mutex) {
  static WaitFunction realWait;
  if (!realWait) *(void **)&realWait = real("al_wait_cond");
  if (atomic_load(&uninstalling)) {
    countLateWait();
    waitForASignal(condition);
  }
  realWait(condition, mutex);
}

void al_broadcast_cond(ALLEGRO_COND *condition) {
  static SignalFunction realBroadcast;
  if (!realBroadcast) *(void **)&realBroadcast = real("al_broadcast_cond");
  signalsOf(condition, 1);
  realBroadcast(condition);
}

void al_signal_cond(ALLEGRO_COND *condition) {
  static SignalFunction realSignal;
  if (!realSignal) *(void **)&realSignal = real("al_signal_cond");
  signalsOf(condition, 1);
  realSignal(condition);
}
