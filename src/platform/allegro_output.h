#pragma once

#include "game/output.h"

// The one real implementation: it draws and plays the loaded objects of the
// names it is given. Whatever failed to load (null) is skipped, so nothing
// null ever reaches Allegro.
class AllegroOutput : public GameOutput {
 public:
  void drawPicture(PictureName picture, int x, int y) override;
  void drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                const std::string& text) override;
  void playSound(GameFile sound, float gain) override;
};
