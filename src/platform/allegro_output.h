#pragma once

#include "game/output.h"

// The one real implementation. Whatever failed to load (null) is skipped, so
// nothing null ever reaches Allegro.
class AllegroOutput : public GameOutput {
 public:
  void drawBitmap(ALLEGRO_BITMAP* bitmap, int x, int y) override;
  void drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, TextAlign align,
                const std::string& text) override;
  void playSample(ALLEGRO_SAMPLE* sample, float gain) override;
};
