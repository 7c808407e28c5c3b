#include <allegro5/allegro.h>

#include "platform/allegro_end.h"

// In the browser Allegro's audio runs on the page's one thread, through SDL,
// without the desktop driver's lost wake-up, and there is no other thread to
// bound a wait with: Allegro is uninstalled directly. The page shows the end
// once the program has returned.
void endAllegro(int) { al_uninstall_system(); }
