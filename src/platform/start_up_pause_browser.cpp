#include <emscripten.h>

#include "platform/start_up_pause.h"

// The program's sleeps are resumable (Asyncify), so the start picks up where
// it left off once the browser has run what was waiting.
void pauseStartUp() { emscripten_sleep(0); }
