#include "game/game_over.h"
#include "screens/screens.h"

// A picture screen: its picture, with the buttons painted into it (and, on
// the game-over screen, the final score over it), until a button is pressed.
namespace {

class PictureScreen : public AnsweringScreen {
 public:
  PictureScreen(const ScreenKind& screen, const int* finalScore)
      : screen_(screen), finalScore_(finalScore) {}

 private:
  void step(const GameInput&, GameOutput& output) override {
    output.drawPicture({screen_.entrance->picture}, 0, 0);
    if (finalScore_) drawFinalScore(output, *finalScore_);
  }
  StepEnd endStep(const Pointer& pointer) override {
    return endOnButton(screen_.buttons, pointer, answer_);
  }

  const ScreenKind& screen_;
  const int* finalScore_;  // null: the picture alone
};

}  // namespace

NextScreen runPictureScreen(const ScreenKind& screen, int&) {
  return PictureScreen(screen, nullptr).run();
}

NextScreen runPictureScreenWithFinalScore(const ScreenKind& screen, int& finalScore) {
  return PictureScreen(screen, &finalScore).run();
}
