/*
 * Loads the game's pictures, fonts and samples from files under data/, relative to the working
 * directory, into global slots that start null. Failure is reported in three ways: loadFonts and
 * loadSamples return it, loadPictures leaves it to a later call of requiredPicturesLoaded, and the
 * loading picture, icon and result frames are not tested here at all. The Allegro addons for
 * images, TTF fonts and audio codecs must be running before the loader that relies on them.
 */
#include "app/assets.h"

#include <allegro5/allegro_ttf.h>

#include <cstdio>

ALLEGRO_BITMAP* loadingImage = nullptr;
ALLEGRO_BITMAP* iconImage = nullptr;
ALLEGRO_BITMAP* backgroundImage = nullptr;
ALLEGRO_BITMAP* gameOverImage = nullptr;
ALLEGRO_BITMAP* menuImage = nullptr;
ALLEGRO_BITMAP* helpImage = nullptr;
ALLEGRO_BITMAP* cupImage = nullptr;
ALLEGRO_BITMAP* lifeImage = nullptr;
ALLEGRO_BITMAP* fruitImages[fruitKindCount] = {};
ALLEGRO_BITMAP* fruitThumbs[fruitKindCount] = {};
ALLEGRO_BITMAP* resultFrames[resultSetCount][resultFrameCount] = {};
ALLEGRO_FONT* hudFont = nullptr;
ALLEGRO_FONT* scoreFont = nullptr;
ALLEGRO_SAMPLE* jumpSample = nullptr;
ALLEGRO_SAMPLE* ringSample = nullptr;
ALLEGRO_SAMPLE* musicSample = nullptr;

namespace {

const char* const fontPath = "data/KOMIKAX_.ttf";

// In FruitType order.
const char* const fruitNames[fruitKindCount] = {"limao", "tangerina", "cereja", "maca",
                                                "uva",   "melancia",  "morango"};

// kind indexes fruitNames unchecked, so it must be 0..6; kind 2 gives
// data/bitmaps/frutas/cereja.png.
std::string fruitPath(int kind) {
  return std::string("data/bitmaps/frutas/") + fruitNames[kind] + ".png";
}

std::string thumbPath(int kind) {
  return std::string("data/bitmaps/frutas/tb-") + fruitNames[kind] + ".png";
}

}  // namespace

std::string intToString(int value) {
  // Room to spare: the longest 32-bit value, -2147483648, takes 11 characters and the terminator.
  char text[21];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Folders are named by points, not by set index: set 1, frame 7 gives data/anims/50/7.png, and set
// 3 reads from folder 100.
std::string resultFramePath(int set, int frame) {
  return "data/anims/" + intToString(25 * (set + 1)) + "/" + intToString(frame) + ".png";
}

void loadLoadingAndIcon() {
  loadingImage = al_load_bitmap("data/bitmaps/loading.jpg");
  iconImage = al_load_bitmap("data/bitmaps/icon.png");
}

// Both sizes are loaded before the test, so one failure does not keep the other slot from being
// filled.
bool loadFonts() {
  hudFont = al_load_ttf_font(fontPath, 28, 0);
  scoreFont = al_load_ttf_font(fontPath, 58, 0);
  return hudFont && scoreFont;
}

void loadPictures() {
  backgroundImage = al_load_bitmap("data/bitmaps/bg.jpg");
  gameOverImage = al_load_bitmap("data/bitmaps/gameover.jpg");
  menuImage = al_load_bitmap("data/bitmaps/menu.jpg");
  helpImage = al_load_bitmap("data/bitmaps/ajuda.jpg");
  cupImage = al_load_bitmap("data/bitmaps/copo.png");
  for (int kind = 0; kind < fruitKindCount; ++kind) {
    // The temporary path string lives until the full statement ends, so its c_str() stays valid
    // throughout the load.
    fruitImages[kind] = al_load_bitmap(fruitPath(kind).c_str());
  }
  for (int kind = 0; kind < fruitKindCount; ++kind) {
    fruitThumbs[kind] = al_load_bitmap(thumbPath(kind).c_str());
  }
  lifeImage = al_load_bitmap("data/bitmaps/vida.png");
}

// Only the cup, the background and the seven fruits count as required; a null menu, help,
// game-over, life or thumbnail picture still yields true.
bool requiredPicturesLoaded() {
  if (!cupImage || !backgroundImage) return false;
  for (ALLEGRO_BITMAP* fruit : fruitImages) {
    if (!fruit) return false;
  }
  return true;
}

// Tries all 4 * 22 = 88 files; one that fails leaves null in its own place and the loop goes on.
void loadResultFrames() {
  for (int set = 0; set < resultSetCount; ++set) {
    for (int frame = 0; frame < resultFrameCount; ++frame) {
      resultFrames[set][frame] = al_load_bitmap(resultFramePath(set, frame).c_str());
    }
  }
}

// Each sound is tested as soon as it is loaded; the ones after a failure are
// never loaded.
bool loadSamples() {
  jumpSample = al_load_sample("data/audio/jump.wav");
  if (!jumpSample) return false;
  ringSample = al_load_sample("data/audio/ring.wav");
  if (!ringSample) return false;
  musicSample = al_load_sample("data/audio/game.ogg");
  return musicSample != nullptr;
}
