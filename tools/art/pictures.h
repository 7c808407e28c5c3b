#pragma once

#include <string>

// Where the pictures go and which font their texts use.
struct ArtContext {
  std::string dataDir;
  std::string fontPath;
};

// bitmaps/frutas/<fruit>.png and tb-<fruit>.png.
void makeFruitPictures(const ArtContext& context);
// bitmaps/copo.png, bitmaps/vida.png and bitmaps/icon.png.
void makeSmallPictures(const ArtContext& context);
// The five 800 x 600 pictures under bitmaps/.
void makeWindowPictures(const ArtContext& context);
// anims/<points>/<frame>.png.
void makeResultFrames(const ArtContext& context);
