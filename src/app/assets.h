#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <string>

// A fruit kind, 0..6 in the order of the fruit pictures; -1 in a Fruit means
// no fruit.
using FruitType = std::int32_t;

constexpr int fruitKindCount = 7;
constexpr int resultSetCount = 4;
constexpr int resultFrameCount = 22;

// Run-wide asset slots: written once during start-up, read-only afterwards.
// A slot whose file failed to load holds null.
extern ALLEGRO_BITMAP* loadingImage;
extern ALLEGRO_BITMAP* iconImage;
extern ALLEGRO_BITMAP* backgroundImage;
extern ALLEGRO_BITMAP* gameOverImage;
extern ALLEGRO_BITMAP* menuImage;
extern ALLEGRO_BITMAP* helpImage;
extern ALLEGRO_BITMAP* cupImage;
extern ALLEGRO_BITMAP* lifeImage;
extern ALLEGRO_BITMAP* fruitImages[fruitKindCount];
extern ALLEGRO_BITMAP* fruitThumbs[fruitKindCount];
extern ALLEGRO_BITMAP* resultFrames[resultSetCount][resultFrameCount];
extern ALLEGRO_FONT* hudFont;
extern ALLEGRO_FONT* scoreFont;
extern ALLEGRO_SAMPLE* jumpSample;
extern ALLEGRO_SAMPLE* ringSample;
extern ALLEGRO_SAMPLE* musicSample;

// The decimal text of value, as "%d" writes it.
std::string intToString(int value);

// "data/anims/<points>/<frame>.png" for frame set `set` (points 25 * (set + 1)).
std::string resultFramePath(int set, int frame);

// Loads in catalogue order; each returns false when its test fails.
void loadLoadingAndIcon();
bool loadFonts();
void loadPictures();
bool requiredPicturesLoaded();
void loadResultFrames();
bool loadSamples();
