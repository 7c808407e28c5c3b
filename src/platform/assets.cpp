#include "platform/assets.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include "game/file_paths.h"
#include "game/playfield.h"
#include "platform/asset_slots.h"
#include "platform/picture_check.h"
#include "platform/start_up_pause.h"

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

// Whether every file of the entry is in its slot; a font must also draw the
// game's texts.
bool loaded(const CatalogueEntry& entry) {
  switch (entry.kind) {
    case FileKind::picture:
      for (int index = 0; index < fileCount(entry); ++index) {
        if (!loadedPicture({entry.name, index})) return false;
      }
      return true;
    case FileKind::font:
      return canDrawGameTexts(loadedFont(entry.name));
    case FileKind::sound:
      break;
  }
  return loadedSound(entry.name) != nullptr;
}

// Each file is followed by a pause, so that no stretch of the start is
// longer than one file takes.
void load(const CatalogueEntry& entry) {
  switch (entry.kind) {
    case FileKind::picture:
      for (int index = 0; index < fileCount(entry); ++index) {
        pictureSlot({entry.name, index}) = loadPicture(filePath(entry, index));
        pauseStartUp();
      }
      break;
    case FileKind::font:
      fontSlot(entry.name) = al_load_ttf_font(dataPath(entry.path).c_str(), entry.fontSize, 0);
      pauseStartUp();
      break;
    case FileKind::sound:
      soundSlot(entry.name) = loadSound(entry.path);
      pauseStartUp();
      break;
  }
}

}  // namespace

std::string dataPath(const std::string& file) { return std::string(dataFolder) + "/" + file; }

bool loadStage(LoadStage stage) {
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.stage != stage) continue;
    load(entry);
    if (entry.required == Required::atOnce && !loaded(entry)) return false;
  }
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.stage == stage && entry.required == Required::afterItsStage && !loaded(entry)) {
      return false;
    }
  }
  return true;
}

void releaseAtShutdown() {
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.kind != FileKind::sound) continue;
    ALLEGRO_SAMPLE*& sound = soundSlot(entry.name);
    if (sound) al_destroy_sample(sound);
    sound = nullptr;
  }
}
