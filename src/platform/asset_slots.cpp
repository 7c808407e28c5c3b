#include "platform/asset_slots.h"

ALLEGRO_BITMAP* loadingImage = nullptr;
ALLEGRO_BITMAP* iconImage = nullptr;
ALLEGRO_BITMAP* menuImage = nullptr;
ALLEGRO_BITMAP* helpImage = nullptr;
ALLEGRO_SAMPLE* musicSample = nullptr;
