/*
 * Passes a step's drawing to the window at once, or queues it as closures that drawHeldBack
 * replays and the next beginStep discards.
 */
#include "platform/catch_up_output.h"

void CatchUpOutput::beginStep(bool drawn) {
  drawn_ = drawn;
  heldBack_.clear();
}

void CatchUpOutput::drawHeldBack() {
  for (const Drawing& drawing : heldBack_) drawing(window_);
  heldBack_.clear();
  drawn_ = true;
}

void CatchUpOutput::drawPicture(PictureName picture, int x, int y) {
  if (drawn_) {
    window_.drawPicture(picture, x, y);
    return;
  }
  // Captures by copy, because the call may be replayed after drawPicture has returned.
  heldBack_.push_back([=](GameOutput& window) { window.drawPicture(picture, x, y); });
}

void CatchUpOutput::drawText(GameFile font, Rgb colour, int x, int y, TextAlign align,
                             const std::string& text) {
  if (drawn_) {
    window_.drawText(font, colour, x, y, align, text);
    return;
  }
  // The copy includes the text, whose reference may not outlive this call.
  heldBack_.push_back(
      [=](GameOutput& window) { window.drawText(font, colour, x, y, align, text); });
}

void CatchUpOutput::playSound(GameFile sound, float gain) { window_.playSound(sound, gain); }
