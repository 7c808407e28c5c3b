#include <allegro5/allegro.h>

#include "platform/game_folder.h"

// A double-click starts the program in its own folder, a shortcut or a
// prompt anywhere else: data/ is always beside the program.
void enterGameFolder() {
  ALLEGRO_PATH* folder = al_get_standard_path(ALLEGRO_EXENAME_PATH);
  if (!folder) return;
  al_set_path_filename(folder, nullptr);
  al_change_directory(al_path_cstr(folder, ALLEGRO_NATIVE_PATH_SEP));
  al_destroy_path(folder);
}
