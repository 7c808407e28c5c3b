#include "game/game_state.h"
#include "game/random.h"
#include "game/step.h"
#include "platform/music.h"
#include "screens/screens.h"

// A game: one step of the rules per event, drawn as the playfield, with its
// music. Its first step's picture is faded in; the step in which it is lost
// fades out to the game-over screen; the back button leaves it for the menu
// in any step. The music plays until the game is left: the back button ends
// it between its fade-out and its flip, a lost game once its last step is
// flipped, before the game-over screen fades in.
namespace {

// The rise of the level per fade step of the first step's fade-in.
constexpr int firstStepFadeInStep = 10;

class Game : public AnsweringScreen {
 public:
  explicit Game(const ScreenKind& screen) : screen_(screen) {}
  int score() const { return state_.score; }

 private:
  void step(const GameInput& input, GameOutput& output) override {
    playStep(state_, input, output, random_);
  }

  StepEnd endStep(const Pointer& pointer) override {
    StepEnd end = endOnButton(screen_.buttons, pointer, answer_);
    // The back button leaves at once, whatever the step's event was.
    if (end.leaves) {
      end.closeIgnored = true;
    } else if (firstStep_) {
      end.fade = StepEnd::Fade::inThisStep;
      end.fadeInStep = firstStepFadeInStep;
    } else if (state_.gameOver) {
      answer_ = &gameOverScreen;
      end.fade = StepEnd::Fade::out;
      end.leaves = true;
    }
    firstStep_ = false;
    return end;
  }

  void afterFade() override {
    if (answer_ == &menuScreen) music_.stop();
  }

  const ScreenKind& screen_;
  GameState state_;
  CRandom random_;
  bool firstStep_ = true;
  // After the state, so that it starts once the game is set up, and is
  // ended first.
  LoopedMusic music_;
};

NextScreen runGame(const ScreenKind& screen, int& finalScore) {
  Game game(screen);
  const NextScreen next = game.run();
  finalScore = game.score();
  return next;
}

}  // namespace

const ScreenKind gameScreen = {
    std::nullopt, {{ButtonName::playfieldBack, &menuScreen, true}}, runGame};
