/*
 * Defines the storage behind the slots that the header declares; each pointer and array element
 * starts null and stays so until something assigns it.
 */
#include "game/asset_slots.h"

ALLEGRO_BITMAP* backgroundImage = nullptr;
ALLEGRO_BITMAP* gameOverImage = nullptr;
ALLEGRO_BITMAP* cupImage = nullptr;
ALLEGRO_BITMAP* lifeImage = nullptr;
ALLEGRO_BITMAP* fruitImages[fruitKindCount] = {};
ALLEGRO_BITMAP* fruitThumbs[fruitKindCount] = {};
ALLEGRO_BITMAP* resultFrames[resultSetCount][resultFrameCount] = {};
ALLEGRO_FONT* hudFont = nullptr;
ALLEGRO_FONT* scoreFont = nullptr;
ALLEGRO_SAMPLE* jumpSample = nullptr;
ALLEGRO_SAMPLE* ringSample = nullptr;
