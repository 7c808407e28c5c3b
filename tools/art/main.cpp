// Writes every picture and sound of the game under the data directory given
// as the one argument; with --icons, writes only the desktop icons, at the
// given sizes, into an icon theme directory, and with --page-icons the
// browser page's icons into a directory. Runs without a display:
// everything is drawn on memory bitmaps. The output is the same, byte for
// byte, on every run.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.h"
#include "game/file_paths.h"
#include "layout/catalogue.h"
#include "pictures.h"

namespace {

bool startAllegro() {
  if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
      !al_init_primitives_addon()) {
    return false;
  }
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_CONFIG* config = al_get_system_config();
  al_set_config_value(config, "image", "jpeg_quality_level", "92");
  al_set_config_value(config, "image", "png_compression_level", "9");
  return true;
}

// Every file of the catalogue that the generator makes: all but the font,
// which comes from its package.
std::vector<std::string> madeFiles() {
  std::vector<std::string> files;
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.kind == FileKind::font) continue;
    for (int index = 0; index < fileCount(entry); ++index) files.push_back(filePath(entry, index));
  }
  return files;
}

void makeDirectories(const std::string& dataDir) {
  for (const std::string& file : madeFiles()) {
    std::filesystem::create_directories((std::filesystem::path(dataDir) / file).parent_path());
  }
}

// A file of the catalogue that no painter wrote is a fault of the generator.
void checkEveryFileMade(const std::string& dataDir) {
  for (const std::string& file : madeFiles()) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataDir) / file)) {
      throw std::runtime_error("the catalogue's " + file + " was not made");
    }
  }
}

void makeData(const ArtContext& context) {
  makeDirectories(context.dataDir);
  makeFruitPictures(context);
  makeSmallPictures(context);
  makeWindowPictures(context);
  makeResultFrames(context);
  makeSounds(context.dataDir);
  checkEveryFileMade(context.dataDir);
}

std::vector<int> sizesFrom(int count, char** words) {
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) sizes.push_back(std::stoi(words[i]));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icons = argc > 3 && std::string(argv[1]) == "--icons";
  const bool pageIcons = argc == 3 && std::string(argv[1]) == "--page-icons";
  if (argc != 2 && !icons && !pageIcons) {
    std::fprintf(stderr,
                 "usage: %s DATA_DIRECTORY\n       %s --icons THEME_DIRECTORY SIZE...\n"
                 "       %s --page-icons DIRECTORY\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  if (!startAllegro()) {
    std::fprintf(stderr, "cannot start Allegro\n");
    return 1;
  }
  try {
    if (icons) {
      makeDesktopIcons(argv[2], sizesFrom(argc - 3, argv + 3), ART_FONT_PATH);
    } else if (pageIcons) {
      makePageIcons(argv[2], ART_FONT_PATH);
    } else {
      makeData(ArtContext{argv[1], ART_FONT_PATH});
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
