#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "platform/allegro_end.h"

// In the browser Allegro runs on the page's one thread: the helper threads it
// starts on the desktop never start, and al_uninstall_system would wait for
// ever to join them. The page ends with the program instead (it hides the
// picture and says so), and the browser frees the rest with the page; the
// audio is uninstalled so that the page falls silent at once.
void endAllegro(int) { al_uninstall_audio(); }
