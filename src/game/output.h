#pragma once

#include <string>

#include "layout/catalogue.h"

// Everything a game step draws or plays goes out through this seam, in order,
// naming its pictures, fonts and sounds as the catalogue does: the game hands
// it to Allegro (AllegroOutput), a test records it.
struct Rgb {
  int r;
  int g;
  int b;
};

// Where a text stands against its x.
enum class TextAlign { left, centre };

class GameOutput {
 public:
  virtual ~GameOutput() = default;
  // Top-left corner at (x, y), unscaled, untinted.
  virtual void drawPicture(PictureName picture, int x, int y) = 0;
  // y is the top of the text.
  virtual void drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                        const std::string& text) = 0;
  // A fire-and-forget effect: pan 0, speed 1, played once.
  virtual void playSound(GameFile sound, float gain) = 0;
};
