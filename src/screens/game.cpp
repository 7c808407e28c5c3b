#include "game/game_state.h"
#include "game/random.h"
#include "game/step.h"
#include "platform/music.h"
#include "screens/screen_sequence.h"
#include "screens/screens.h"

// A game: one step of the rules per event, drawn as the playfield, with its
// music. Its first step's picture is faded in; the step in which it is lost
// fades out to the game-over screen; the back button leaves it for the menu
// in any step. The music plays until the game is left: the back button ends
// it between its fade-out and its flip, a lost game once its last step is
// flipped, before the game-over screen (screen_sequence.cpp's) fades in.
namespace {

const std::vector<Button> playfieldButtons = {{playfieldBackButton, NextScreen::menu, true}};

class Game : public AnsweringScreen {
 public:
  int score() const { return state_.score; }

 private:
  void step(const GameInput& input, GameOutput& output) override {
    playStep(state_, input, output, random_);
  }

  StepEnd endStep(const Pointer& pointer) override {
    StepEnd end = endOnButton(playfieldButtons, pointer, answer_);
    // The back button leaves at once, whatever the step's event was.
    if (end.leaves) {
      end.closeIgnored = true;
    } else if (firstStep_) {
      end.fade = StepEnd::Fade::inThisStep;
      end.fadeInStep = gameFirstStepFadeInStep;
    } else if (state_.gameOver) {
      answer_ = NextScreen::gameOver;
      end.fade = StepEnd::Fade::out;
      end.leaves = true;
    }
    firstStep_ = false;
    return end;
  }

  void afterFade() override {
    if (answer_ == NextScreen::menu) music_.stop();
  }

  GameState state_;
  CRandom random_;
  bool firstStep_ = true;
  // After the state, so that it starts once the game is set up, and is
  // ended first.
  LoopedMusic music_;
};

}  // namespace

NextScreen runGame(int& finalScore) {
  Game game;
  const NextScreen next = game.run();
  finalScore = game.score();
  return next;
}
