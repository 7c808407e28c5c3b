#pragma once

// The shell's own asset slots, beside those the rules read: the start-up
// pictures, the menu and help pictures and the game's music. Filled by the
// loader like the others.
#include "game/asset_slots.h"

extern ALLEGRO_BITMAP* loadingImage;
extern ALLEGRO_BITMAP* iconImage;
extern ALLEGRO_BITMAP* menuImage;
extern ALLEGRO_BITMAP* helpImage;
extern ALLEGRO_SAMPLE* musicSample;
