#include "game/game_over.h"

#include "screens/screens.h"

// The game-over screen: its picture and the final score, until its back
// button is pressed. Silent: the music stopped with the game. Brought in by
// screen_sequence.cpp.
namespace {

const std::vector<Button> gameOverButtons = {{gameOverBackButton, NextScreen::menu, true}};

class GameOver : public AnsweringScreen {
 public:
  explicit GameOver(int finalScore) : finalScore_(finalScore) {}

 private:
  void step(const GameInput&, GameOutput& output) override { drawGameOver(output, finalScore_); }
  StepEnd endStep(const Pointer& pointer) override {
    return endOnButton(gameOverButtons, pointer, answer_);
  }

  int finalScore_;
};

}  // namespace

NextScreen runGameOver(int finalScore) { return GameOver(finalScore).run(); }
