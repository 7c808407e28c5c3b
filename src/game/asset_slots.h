#pragma once

// The run-wide asset slots that the rules read: written once during start-up,
// read-only afterwards. A slot whose file failed to load holds null. The rules
// only hand these pointers on to the output, so Allegro's types are only
// named here. The shell's own slots are in platform/asset_slots.h.
#include "layout/catalogue.h"

struct ALLEGRO_BITMAP;
struct ALLEGRO_FONT;
struct ALLEGRO_SAMPLE;

extern ALLEGRO_BITMAP* backgroundImage;
extern ALLEGRO_BITMAP* gameOverImage;
extern ALLEGRO_BITMAP* cupImage;
extern ALLEGRO_BITMAP* lifeImage;
extern ALLEGRO_BITMAP* fruitImages[fruitKindCount];
extern ALLEGRO_BITMAP* fruitThumbs[fruitKindCount];
extern ALLEGRO_BITMAP* resultFrames[resultSetCount][resultFrameCount];
extern ALLEGRO_FONT* hudFont;
extern ALLEGRO_FONT* scoreFont;
extern ALLEGRO_SAMPLE* jumpSample;
extern ALLEGRO_SAMPLE* ringSample;
