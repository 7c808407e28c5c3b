#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/output.h"

// The output of the screen steps. A drawn step goes straight through to the
// window. A step run to catch up with the timer holds its drawing back and
// plays its sounds, so that the game keeps its time however few frames the
// machine can show; should that step end in a fade, which shows its picture,
// the drawing held is drawn first.
class CatchUpOutput : public GameOutput {
 public:
  explicit CatchUpOutput(GameOutput& window) : window_(window) {}

  // Begins a step that is drawn, or one whose drawing is held back.
  void beginStep(bool drawn);
  // Draws what the step has held back, in its order; the step is then drawn.
  void drawHeldBack();
  bool stepIsDrawn() const { return drawn_; }

  void drawPicture(PictureName picture, int x, int y) override;
  void drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                const std::string& text) override;
  void playSound(GameFile sound, float gain) override;

 private:
  // A drawing call held back, made again on the window.
  using Drawing = std::function<void(GameOutput&)>;

  GameOutput& window_;
  bool drawn_ = true;
  std::vector<Drawing> heldBack_;
};
