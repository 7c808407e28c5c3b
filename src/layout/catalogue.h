#pragma once

// The game's files: names, paths and counts, shared by the game that loads
// them, the generator that makes them and the tests that check them. Paths
// are relative to the data folder.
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

constexpr const char* loadingPicture = "bitmaps/loading.jpg";
constexpr const char* iconPicture = "bitmaps/icon.png";
constexpr const char* backgroundPicture = "bitmaps/bg.jpg";
constexpr const char* gameOverPicture = "bitmaps/gameover.jpg";
constexpr const char* menuPicture = "bitmaps/menu.jpg";
constexpr const char* helpPicture = "bitmaps/ajuda.jpg";
constexpr const char* cupPicture = "bitmaps/copo.png";
constexpr const char* lifePicture = "bitmaps/vida.png";
constexpr int windowPictureCount = 5;
// The pictures that fill the whole window.
constexpr const char* windowPictures[windowPictureCount] = {
    loadingPicture, backgroundPicture, gameOverPicture, menuPicture, helpPicture};

constexpr const char* fontFile = "KOMIKAX_.ttf";
constexpr int hudFontSize = 28;
constexpr int scoreFontSize = 58;

constexpr const char* jumpSound = "audio/jump.wav";
constexpr const char* ringSound = "audio/ring.wav";
constexpr const char* musicSound = "audio/game.ogg";

// The decimal text of value, as "%d" writes it.
inline std::string intToString(int value) {
  char text[21];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

inline std::string fruitPicture(FruitType kind) {
  return std::string("bitmaps/frutas/") + fruitNames[kind] + ".png";
}

inline std::string fruitThumbnail(FruitType kind) {
  return std::string("bitmaps/frutas/tb-") + fruitNames[kind] + ".png";
}

// Set s shows the points of s + 1 matches.
constexpr int resultPoints(int set) { return 25 * (set + 1); }

inline std::string resultFolder(int set) { return "anims/" + intToString(resultPoints(set)); }

inline std::string resultFrame(int set, int frame) {
  return resultFolder(set) + "/" + intToString(frame) + ".png";
}
