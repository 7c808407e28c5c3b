#pragma once

// Every file of the game, in the one table that the loader, start-up's
// checks, shutdown, the generator that makes the files and the tests read.
// Paths are relative to the data folder.
#include <cstdint>

// A fruit kind, 0..6 in the order of fruitNames; -1 in a Fruit means no fruit.
using FruitType = std::int32_t;

constexpr int fruitKindCount = 7;
constexpr const char* fruitNames[fruitKindCount] = {"limao", "tangerina", "cereja", "maca",
                                                    "uva",   "melancia",  "morango"};

constexpr int resultSetCount = 4;
constexpr int resultFrameCount = 22;

constexpr const char* dataFolder = "data";

// The font's file in the data folder, opened at both sizes; its licence lies
// beside it as KOMIKAX_.LICENSE. Configuring the build reads the name here to
// link the font's file of the system into the build folder's data/.
#define ZIMBRELLO_FONT_FILE "KOMIKAX_.ttf"

enum class FileKind { picture, font, sound };

// One file, or a numbered set of files whose paths put the fruit's name, or
// the result's points and the frame's number, in place of the '*'
// (game/file_paths.h forms them).
enum class Numbering { one, perFruit, perResultFrame };

// Start-up loads the files stage by stage, between its other steps.
enum class LoadStage { loadingScreen, fonts, pictures, resultFrames, sounds };

// A required file that failed ends start-up: the files of fonts and pictures
// once their whole stage is loaded, a sound at once, before the next is read.
enum class Required { no, afterItsStage, atOnce };

// The table, in load order: name, kind, path, numbering, font size, stage,
// required. Adding a file is one line here; the name it gets is what the game
// draws or plays it by.
#define ZIMBRELLO_GAME_FILES(FILE)                                                         \
  FILE(loadingImage, picture, "bitmaps/loading.jpg", one, 0, loadingScreen, no)            \
  FILE(iconImage, picture, "bitmaps/icon.png", one, 0, loadingScreen, no)                  \
  FILE(hudFont, font, ZIMBRELLO_FONT_FILE, one, 28, fonts, afterItsStage)                  \
  FILE(scoreFont, font, ZIMBRELLO_FONT_FILE, one, 58, fonts, afterItsStage)                \
  FILE(backgroundImage, picture, "bitmaps/bg.jpg", one, 0, pictures, afterItsStage)        \
  FILE(gameOverImage, picture, "bitmaps/gameover.jpg", one, 0, pictures, no)               \
  FILE(menuImage, picture, "bitmaps/menu.jpg", one, 0, pictures, no)                       \
  FILE(helpImage, picture, "bitmaps/ajuda.jpg", one, 0, pictures, no)                      \
  FILE(cupImage, picture, "bitmaps/copo.png", one, 0, pictures, afterItsStage)             \
  FILE(fruitImages, picture, "bitmaps/frutas/*.png", perFruit, 0, pictures, afterItsStage) \
  FILE(fruitThumbs, picture, "bitmaps/frutas/tb-*.png", perFruit, 0, pictures, no)         \
  FILE(lifeImage, picture, "bitmaps/vida.png", one, 0, pictures, no)                       \
  FILE(resultFrames, picture, "anims/*.png", perResultFrame, 0, resultFrames, no)          \
  FILE(jumpSample, sound, "audio/jump.wav", one, 0, sounds, atOnce)                        \
  FILE(ringSample, sound, "audio/ring.wav", one, 0, sounds, atOnce)                        \
  FILE(musicSample, sound, "audio/game.ogg", one, 0, sounds, atOnce)

#define ZIMBRELLO_FILE_NAME(name, ...) name,
// The names of the table's entries, which the game draws and plays them by.
enum class GameFile { ZIMBRELLO_GAME_FILES(ZIMBRELLO_FILE_NAME) };
#undef ZIMBRELLO_FILE_NAME

struct CatalogueEntry {
  GameFile name;
  const char* label;  // the name as written
  FileKind kind;
  const char* path;
  Numbering numbering;
  int fontSize;
  LoadStage stage;
  Required required;
};

#define ZIMBRELLO_FILE_ENTRY(name, kind, path, numbering, fontSize, stage, required) \
  {GameFile::name,       #name,    FileKind::kind,   path,                           \
   Numbering::numbering, fontSize, LoadStage::stage, Required::required},
constexpr CatalogueEntry catalogue[] = {ZIMBRELLO_GAME_FILES(ZIMBRELLO_FILE_ENTRY)};
#undef ZIMBRELLO_FILE_ENTRY

constexpr int gameFileCount = static_cast<int>(sizeof catalogue / sizeof catalogue[0]);

// Entry i of the table is the file named GameFile i: entryOf looks names up
// by their number.
constexpr bool entriesStandAtTheirNames() {
  for (int i = 0; i < gameFileCount; ++i) {
    if (static_cast<int>(catalogue[i].name) != i) return false;
  }
  return true;
}
static_assert(entriesStandAtTheirNames(), "each entry stands at its name's number");

constexpr const CatalogueEntry& entryOf(GameFile name) { return catalogue[static_cast<int>(name)]; }

// How many files an entry stands for.
constexpr int fileCount(const CatalogueEntry& entry) {
  switch (entry.numbering) {
    case Numbering::perFruit:
      return fruitKindCount;
    case Numbering::perResultFrame:
      return resultSetCount * resultFrameCount;
    case Numbering::one:
      break;
  }
  return 1;
}

// A picture by its name, with its number within a numbered set.
struct PictureName {
  GameFile file;
  int index = 0;
};

constexpr bool operator==(PictureName a, PictureName b) {
  return a.file == b.file && a.index == b.index;
}

constexpr PictureName fruitImage(FruitType kind) { return {GameFile::fruitImages, kind}; }
constexpr PictureName fruitThumb(FruitType kind) { return {GameFile::fruitThumbs, kind}; }
constexpr PictureName resultFrame(int set, int frame) {
  return {GameFile::resultFrames, set * resultFrameCount + frame};
}
