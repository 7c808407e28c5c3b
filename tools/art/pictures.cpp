/*
 * Paints the game's still pictures and icons and saves them as image files. For each picture a
 * canvas is built, a painter draws on it, and the canvas is saved. The small painters take no
 * canvas and draw on the current target, so painting must follow the building of its own canvas
 * and finish before the next one is built. The game's pictures take their paths from the
 * catalogue, while desktop and page icons get names spelled out here.
 */
#include "pictures.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "fruits.h"
#include "game/file_paths.h"
#include "layout/catalogue.h"
#include "layout/geometry.h"
#include "paint.h"
#include "scenery.h"

namespace {

// Small pictures are drawn 4 times larger before filtering, full-window ones 3.
constexpr int smallSupersample = 4;
constexpr int windowSupersample = 3;

// Fruits stack 54 px apart in a cup: 52 px leaves a hair of air between them.
constexpr int fruitSize = slotSpacing - 2;
// Order thumbnails stand in rows 30 px apart.
constexpr int thumbSize = thumbSpacing - 2;
// Life icons stand 36 px apart.
constexpr int lifeSize = lifeSpacing - 4;
// Also the unit square in which both icon painters are laid out at every output size, so their
// fixed numbers, such as the corner of 14, go with this value.
constexpr int iconSize = 64;

// Creates no directories: makeData has made them before the painters run.
std::string dataFile(const ArtContext& context, const std::string& file) {
  return context.dataDir + "/" + file;
}

// In the 28 px square the badge's radius of 13.2 leaves 0.8 px around it for the stroke, and the
// fruit's 11.2 leaves a 2 px rim of badge showing.
void paintThumbnail(FruitPainter paintFruit) {
  Pt middle{thumbSize / 2.f, thumbSize / 2.f};
  Outline badge = ellipse(middle, 13.2f, 13.2f);
  fillShaded(badge, {11, 9}, {{0, rgba(255, 255, 255, 0.95f)}, {1, rgba(255, 240, 220, 0.9f)}});
  stroke(badge, 1.1f, withAlpha(inkColor(), 0.7f));
  paintFruit(middle, 11.2f);
}

// Traces a parametric heart clockwise from the notch at the top. Dividing by 17 scales the bottom
// tip to one `size` below the centre, and the last term then lifts the whole shape by a tenth.
// With size 16 the tip lies 14.4 px below the centre and the sides 15.1 px out, which leaves room
// for the ink in a 32 px picture.
void paintHeart(Pt centre, float size) {
  Outline heart;
  for (int i = 0; i < 120; ++i) {
    float t = 2 * ALLEGRO_PI * i / 120;
    float s = std::sin(t);
    heart.push_back(
        {centre.x + size * 16 * s * s * s / 17,
         centre.y -
             size *
                 (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) /
                 17 -
             size * 0.1f});
  }
  paintBody(heart, {centre.x - size * 0.35f, centre.y - size * 0.3f}, rgb(240, 40, 75),
            size * 0.09f);
  softSpot({centre.x - size * 0.42f, centre.y - size * 0.4f}, size * 0.22f, size * 0.14f,
           rgba(255, 255, 255, 0.9f));
}

// Depends on y alone and linearly, as fillGradient needs, since it colours only the vertices.
ALLEGRO_COLOR iconTileColor(Pt p) {
  return mix(rgb(255, 200, 70), rgb(255, 90, 120), p.y / iconSize);
}

void paintIcon() {
  Outline tile = roundedRect(2, 2, iconSize - 2, iconSize - 2, 14);
  fillGradient(tile, iconTileColor);
  softSpot({22, 16}, 22, 10, rgba(255, 255, 255, 0.45f));
  stroke(tile, 2.5f, inkColor());
  fruitPainters[2]({iconSize / 2.f, iconSize / 2.f + 1}, 25);
}

// The icon for a home screen that cuts its own shape out of it: the tile's
// colours fill the whole square, and the cherry keeps inside the circle of
// four fifths of the width that every such shape leaves whole.
void paintMaskableIcon() {
  // The circle has a radius of 25.6 units. The fruit's box reaches at most 20 units from the
  // centre along its sides but about 27.6 at its corners, so the fit relies on the cherry leaving
  // the corners empty.
  const float side = iconSize;
  fillGradient({{0, 0}, {side, 0}, {side, side}, {0, side}}, iconTileColor);
  softSpot({22, 16}, 22, 10, rgba(255, 255, 255, 0.45f));
  fruitPainters[2]({iconSize / 2.f, iconSize / 2.f + 1}, 19);
}

// Draws the design anew at each size instead of resizing a picture: 512 gives a scale of 8, 48
// gives 0.75. Without the cast to float, 48 / 64 would be 0. The directory in `path` is made by
// the callers.
void savePlacedIcon(int size, void (*paint)(), const std::string& path,
                    const std::string& fontPath) {
  Canvas icon(size, size, smallSupersample, fontPath);
  // The design is laid out at the in-game icon's size.
  drawPlaced({0, 0}, static_cast<float>(size) / iconSize, paint);
  icon.save(path);
}

}  // namespace

// The kind indexes the painters and picks both file names, so the painter table must keep the
// order of the fruit kinds.
void makeFruitPictures(const ArtContext& context) {
  for (FruitType kind = 0; kind < fruitKindCount; ++kind) {
    const FruitPainter paintFruit = fruitPainters[kind];
    Canvas picture(fruitSize, fruitSize, smallSupersample, context.fontPath);
    paintFruit({fruitSize / 2.f, fruitSize / 2.f}, fruitSize / 2.f);
    picture.save(dataFile(context, filePath(fruitImage(kind))));

    Canvas thumbnail(thumbSize, thumbSize, smallSupersample, context.fontPath);
    paintThumbnail(paintFruit);
    thumbnail.save(dataFile(context, filePath(fruitThumb(kind))));
  }
}

void makeSmallPictures(const ArtContext& context) {
  Canvas cup(cupWidth, cupHeight, smallSupersample, context.fontPath);
  paintCup();
  cup.save(dataFile(context, filePath(GameFile::cupImage)));

  Canvas life(lifeSize, lifeSize, smallSupersample, context.fontPath);
  paintHeart({lifeSize / 2.f, lifeSize / 2.f}, lifeSize / 2.f);
  life.save(dataFile(context, filePath(GameFile::lifeImage)));

  Canvas icon(iconSize, iconSize, smallSupersample, context.fontPath);
  paintIcon();
  icon.save(dataFile(context, filePath(GameFile::iconImage)));
}

void makeWindowPictures(const ArtContext& context) {
  const struct {
    GameFile name;
    void (*paint)(Canvas&);
  } pictures[] = {{GameFile::loadingImage, paintLoading},
                  {GameFile::backgroundImage, paintPlayfield},
                  {GameFile::gameOverImage, paintGameOver},
                  {GameFile::menuImage, paintMenu},
                  {GameFile::helpImage, paintHelp}};
  // The canvas lives for one round of the loop, so the enlarged window bitmaps don't pile up.
  for (const auto& picture : pictures) {
    Canvas canvas(windowWidth, windowHeight, windowSupersample, context.fontPath);
    picture.paint(canvas);
    canvas.save(dataFile(context, filePath(picture.name)));
  }
}

// Size 48 goes to 48x48/apps under the theme directory. Directories that already exist are kept,
// and an empty list writes nothing.
void makeDesktopIcons(const std::string& themeDir, const std::vector<int>& sizes,
                      const std::string& fontPath) {
  for (int size : sizes) {
    const std::string side = std::to_string(size);
    const std::string appsDir = themeDir + "/" + side + "x" + side + "/apps";
    std::filesystem::create_directories(appsDir);
    savePlacedIcon(size, paintIcon, appsDir + "/zimbrello.png", fontPath);
  }
}

void makePageIcons(const std::string& dir, const std::string& fontPath) {
  std::filesystem::create_directories(dir);
  for (int size : {192, 512}) {
    savePlacedIcon(size, paintIcon, dir + "/icon-" + std::to_string(size) + ".png", fontPath);
  }
  savePlacedIcon(512, paintMaskableIcon, dir + "/icon-maskable-512.png", fontPath);
}
