#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>

// Everything a game step draws or plays goes out through this seam, in order:
// the game hands it to Allegro (AllegroOutput), a test records it.
struct Rgb {
  int r;
  int g;
  int b;
};

class GameOutput {
 public:
  virtual ~GameOutput() = default;
  // Top-left corner at (x, y), unscaled, untinted.
  virtual void drawBitmap(ALLEGRO_BITMAP* bitmap, int x, int y) = 0;
  // flags are Allegro's alignment flags; (x, y) as al_draw_text takes them.
  virtual void drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, int flags,
                        const std::string& text) = 0;
  // A fire-and-forget effect: pan 0, speed 1, played once.
  virtual void playSample(ALLEGRO_SAMPLE* sample, float gain) = 0;
};

// The one real implementation. Whatever failed to load (null) is skipped, so
// nothing null ever reaches Allegro.
class AllegroOutput : public GameOutput {
 public:
  void drawBitmap(ALLEGRO_BITMAP* bitmap, int x, int y) override;
  void drawText(ALLEGRO_FONT* font, Rgb colour, int x, int y, int flags,
                const std::string& text) override;
  void playSample(ALLEGRO_SAMPLE* sample, float gain) override;
};
