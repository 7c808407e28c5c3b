#pragma once

#include <string>
#include <vector>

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
// <size>x<size>/apps/zimbrello.png under themeDir for every size: the icon
// design for the desktop's icon theme, outside the game's data.
void makeDesktopIcons(const std::string& themeDir, const std::vector<int>& sizes,
                      const std::string& fontPath);
// icon-192.png, icon-512.png and icon-maskable-512.png under dir: the icon
// design for the browser page's manifest, the last one for home screens that
// cut their own shape out of it.
void makePageIcons(const std::string& dir, const std::string& fontPath);
