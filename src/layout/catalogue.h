#pragma once

// Every file of the game, in the one table that the loader, start-up's
// checks, shutdown, the generator that makes the files and the tests read.
// Paths are relative to the data folder.
#include <cstdint>
#include <cstdio>
#include <string>

// A fruit kind, 0..6 in the order of fruitNames; -1 in a Fruit means no fruit.
using FruitType = std::int32_t;

constexpr int fruitKindCount = 7;
constexpr const char* fruitNames[fruitKindCount] = {"limao", "tangerina", "cereja", "maca",
                                                    "uva",   "melancia",  "morango"};

constexpr int resultSetCount = 4;
constexpr int resultFrameCount = 22;

constexpr const char* dataFolder = "data";

enum class FileKind { picture, font, sound };

// One file, or a numbered set of files whose paths put the fruit's name, or
// the result's points and the frame's number, in place of the '*'.
enum class Numbering { one, perFruit, perResultFrame };

// Start-up loads the files stage by stage, between its other steps.
enum class LoadStage { loadingScreen, fonts, pictures, resultFrames, sounds };

// A required file that failed ends start-up: the files of fonts and pictures
// once their whole stage is loaded, a sound at once, before the next is read.
enum class Required { no, afterItsStage, atOnce };

// Pictures and fonts go with Allegro's own shutdown at exit; the sounds are
// destroyed by the game's shutdown, before it.
enum class Release { atExit, atShutdown };

// The table, in load order: name, kind, path, numbering, font size, stage,
// required, release. Adding a file is one line here; the name it gets is
// what the game draws or plays it by.
#define ZIMBRELLO_GAME_FILES(FILE)                                                                 \
  FILE(loadingImage, picture, "bitmaps/loading.jpg", one, 0, loadingScreen, no, atExit)            \
  FILE(iconImage, picture, "bitmaps/icon.png", one, 0, loadingScreen, no, atExit)                  \
  FILE(hudFont, font, "KOMIKAX_.ttf", one, 28, fonts, afterItsStage, atExit)                       \
  FILE(scoreFont, font, "KOMIKAX_.ttf", one, 58, fonts, afterItsStage, atExit)                     \
  FILE(backgroundImage, picture, "bitmaps/bg.jpg", one, 0, pictures, afterItsStage, atExit)        \
  FILE(gameOverImage, picture, "bitmaps/gameover.jpg", one, 0, pictures, no, atExit)               \
  FILE(menuImage, picture, "bitmaps/menu.jpg", one, 0, pictures, no, atExit)                       \
  FILE(helpImage, picture, "bitmaps/ajuda.jpg", one, 0, pictures, no, atExit)                      \
  FILE(cupImage, picture, "bitmaps/copo.png", one, 0, pictures, afterItsStage, atExit)             \
  FILE(fruitImages, picture, "bitmaps/frutas/*.png", perFruit, 0, pictures, afterItsStage, atExit) \
  FILE(fruitThumbs, picture, "bitmaps/frutas/tb-*.png", perFruit, 0, pictures, no, atExit)         \
  FILE(lifeImage, picture, "bitmaps/vida.png", one, 0, pictures, no, atExit)                       \
  FILE(resultFrames, picture, "anims/*.png", perResultFrame, 0, resultFrames, no, atExit)          \
  FILE(jumpSample, sound, "audio/jump.wav", one, 0, sounds, atOnce, atShutdown)                    \
  FILE(ringSample, sound, "audio/ring.wav", one, 0, sounds, atOnce, atShutdown)                    \
  FILE(musicSample, sound, "audio/game.ogg", one, 0, sounds, atOnce, atShutdown)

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
  Release release;
};

#define ZIMBRELLO_FILE_ENTRY(name, kind, path, numbering, fontSize, stage, required, release) \
  {GameFile::name,       #name,    FileKind::kind,   path,                                    \
   Numbering::numbering, fontSize, LoadStage::stage, Required::required,                      \
   Release::release},
constexpr CatalogueEntry catalogue[] = {ZIMBRELLO_GAME_FILES(ZIMBRELLO_FILE_ENTRY)};
#undef ZIMBRELLO_FILE_ENTRY

constexpr int gameFileCount = static_cast<int>(sizeof catalogue / sizeof catalogue[0]);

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

// What start-up says when a required file of a stage failed, and where.
enum class Stream { standardError, standardOutput };
struct StartupFailure {
  const char* message;
  Stream stream;
};

constexpr StartupFailure failureOf(LoadStage stage) {
  switch (stage) {
    case LoadStage::fonts:
      return {"Could not load 'KOMIKAX_.ttf'.\n", Stream::standardError};
    case LoadStage::pictures:
      return {"failed to load image!\n", Stream::standardError};
    case LoadStage::sounds:
      return {"Audio clip sample not loaded!\n", Stream::standardOutput};
    case LoadStage::loadingScreen:
    case LoadStage::resultFrames:
      break;
  }
  return {"", Stream::standardError};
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

// The pictures that fill the whole window.
constexpr GameFile windowPictures[] = {GameFile::loadingImage, GameFile::backgroundImage,
                                       GameFile::gameOverImage, GameFile::menuImage,
                                       GameFile::helpImage};

// The decimal text of value, as "%d" writes it.
inline std::string intToString(int value) {
  char text[21];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Set s shows the points of s + 1 matches.
constexpr int resultPoints(int set) { return 25 * (set + 1); }

// The path of file `index` of an entry.
inline std::string filePath(const CatalogueEntry& entry, int index = 0) {
  const std::string pattern = entry.path;
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern;
  std::string number;
  if (entry.numbering == Numbering::perFruit) {
    number = fruitNames[index];
  } else {
    number = intToString(resultPoints(index / resultFrameCount)) + "/" +
             intToString(index % resultFrameCount);
  }
  return pattern.substr(0, star) + number + pattern.substr(star + 1);
}

inline std::string filePath(GameFile name) { return filePath(entryOf(name)); }
inline std::string filePath(PictureName picture) {
  return filePath(entryOf(picture.file), picture.index);
}
