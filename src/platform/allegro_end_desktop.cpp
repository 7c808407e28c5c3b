/*
 * A guard thread times the uninstall that runs on the calling thread, and either is joined or ends
 * the process.
 */
#include <allegro5/allegro.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/allegro_end.h"

void endAllegro(int status) {
  std::mutex mutex;
  std::condition_variable endedSignal;
  bool ended = false;
  std::thread guard([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!endedSignal.wait_for(lock, allegroEndBound, [&] { return ended; })) {
      std::fputs(allegroEndHungMessage().c_str(), stderr);
      std::fflush(nullptr);
      // Runs no exit handlers or static destructors, which would meet a half-uninstalled Allegro.
      std::_Exit(status);
    }
  });
  al_uninstall_system();
  {
    // Without the lock, the signal could fall between the guard's test of the flag and its sleep,
    // and be lost.
    const std::lock_guard<std::mutex> lock(mutex);
    ended = true;
  }
  endedSignal.notify_one();
  guard.join();
}
