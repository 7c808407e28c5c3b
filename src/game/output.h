#pragma once

#include <string>

#include "game/asset_slots.h"

// Everything a game step draws or plays goes out through this seam, in order:
// the game hands it to Allegro (AllegroOutput), a test records it.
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
  virtual void drawBitmap(ALLEGRO_BITMAP* bitmap, int x, int y) = 0;
  // y is the top of the text.
  virtual void drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, TextAlign align,
                        const std::string& text) = 0;
  // A fire-and-forget effect: pan 0, speed 1, played once.
  virtual void playSample(ALLEGRO_SAMPLE* sample, float gain) = 0;
};
