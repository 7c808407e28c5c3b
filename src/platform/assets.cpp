#include "platform/assets.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include "game/playfield.h"
#include "platform/picture_check.h"

namespace {

// A damaged picture never reaches Allegro: it is taken as missing.
ALLEGRO_BITMAP* loadPicture(const std::string& file) {
  const std::string path = dataPath(file);
  return isWholePicture(path) ? al_load_bitmap(path.c_str()) : nullptr;
}

// FreeType reads a font's glyphs only when they are first used, so a font file
// cut short loads and then draws nothing. Each visible character of the
// game's texts must have a glyph with an outline.
bool canDrawGameTexts(ALLEGRO_FONT* font) {
  if (!font) return false;
  const std::string texts = std::string("0123456789") + scoreLabel + livesLabel;
  for (unsigned char character : texts) {
    if (character == ' ') continue;
    int x = 0, y = 0, width = 0, height = 0;
    if (!al_get_glyph_dimensions(font, character, &x, &y, &width, &height)) return false;
    if (width <= 0 || height <= 0) return false;
  }
  return true;
}

// An Ogg file cut after its headers loads as a sound without samples, and
// Allegro's mixer reads past the end of such a sound when it plays it; it is
// taken as missing.
ALLEGRO_SAMPLE* loadSound(const std::string& file) {
  ALLEGRO_SAMPLE* sample = al_load_sample(dataPath(file).c_str());
  if (sample && al_get_sample_length(sample) == 0) {
    al_destroy_sample(sample);
    return nullptr;
  }
  return sample;
}

}  // namespace

std::string dataPath(const std::string& file) { return std::string(dataFolder) + "/" + file; }

void loadLoadingAndIcon() {
  loadingImage = loadPicture(loadingPicture);
  iconImage = loadPicture(iconPicture);
}

bool loadFonts() {
  const std::string fontPath = dataPath(fontFile);
  hudFont = al_load_ttf_font(fontPath.c_str(), hudFontSize, 0);
  scoreFont = al_load_ttf_font(fontPath.c_str(), scoreFontSize, 0);
  return canDrawGameTexts(hudFont) && canDrawGameTexts(scoreFont);
}

void loadPictures() {
  backgroundImage = loadPicture(backgroundPicture);
  gameOverImage = loadPicture(gameOverPicture);
  menuImage = loadPicture(menuPicture);
  helpImage = loadPicture(helpPicture);
  cupImage = loadPicture(cupPicture);
  for (int kind = 0; kind < fruitKindCount; ++kind) {
    fruitImages[kind] = loadPicture(fruitPicture(kind));
  }
  for (int kind = 0; kind < fruitKindCount; ++kind) {
    fruitThumbs[kind] = loadPicture(fruitThumbnail(kind));
  }
  lifeImage = loadPicture(lifePicture);
}

bool requiredPicturesLoaded() {
  if (!cupImage || !backgroundImage) return false;
  for (ALLEGRO_BITMAP* fruit : fruitImages) {
    if (!fruit) return false;
  }
  return true;
}

void loadResultFrames() {
  for (int set = 0; set < resultSetCount; ++set) {
    for (int frame = 0; frame < resultFrameCount; ++frame) {
      resultFrames[set][frame] = loadPicture(resultFrame(set, frame));
    }
  }
}

// Each sound is tested as soon as it is loaded; the ones after a failure are
// never loaded.
bool loadSamples() {
  jumpSample = loadSound(jumpSound);
  if (!jumpSample) return false;
  ringSample = loadSound(ringSound);
  if (!ringSample) return false;
  musicSample = loadSound(musicSound);
  return musicSample != nullptr;
}
