#pragma once

// The run-wide slots that hold the loaded files, one per entry of the
// catalogue and by its name: written once during start-up, read-only
// afterwards. A slot whose file failed to load holds null, and so does a name
// or number that the catalogue does not have.
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include "layout/catalogue.h"

ALLEGRO_BITMAP* loadedPicture(PictureName picture);
ALLEGRO_FONT* loadedFont(GameFile font);
ALLEGRO_SAMPLE* loadedSound(GameFile sound);

// Written only by the loader.
ALLEGRO_BITMAP*& pictureSlot(PictureName picture);
ALLEGRO_FONT*& fontSlot(GameFile font);
ALLEGRO_SAMPLE*& soundSlot(GameFile sound);
