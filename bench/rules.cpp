// Game steps per second of the rules alone: many seeded games played to their
// end with random keys, through an output that records nothing. No Allegro
// call is made; the asset slots stay empty.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "game/random.h"
#include "game/step.h"

namespace {

constexpr unsigned gameCount = 3000;
constexpr long stepCap = 100000;

class NullOutput : public GameOutput {
 public:
  void drawPicture(PictureName, int, int) override {}
  void drawText(GameFile, Rgb, int, int, TextAlign, const std::string&) override {}
  void playSound(GameFile, float) override {}
};

// Mostly timer ticks, as in play, with presses and releases of the arrows.
GameInput randomInput(std::mt19937& keyChoice) {
  static const GameKey keys[] = {GameKey::left, GameKey::right, GameKey::down};
  const unsigned roll = keyChoice() % 10;
  const GameInput::Kind kind =
      roll < 8 ? GameInput::tick : (roll == 8 ? GameInput::keyDown : GameInput::keyUp);
  return {kind, keys[keyChoice() % 3]};
}

long playGame(unsigned seed, NullOutput& output) {
  std::srand(seed);
  CRandom random;
  std::mt19937 keyChoice(seed);
  GameState state;
  long steps = 0;
  while (!state.gameOver && steps < stepCap) {
    playStep(state, randomInput(keyChoice), output, random);
    ++steps;
  }
  return steps;
}

}  // namespace

int main() {
  NullOutput output;
  long steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (unsigned seed = 1; seed <= gameCount; ++seed) steps += playGame(seed, output);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%u games, %ld steps in %.3f s: %.0f steps/s\n", gameCount, steps, elapsed.count(),
              steps / elapsed.count());
  return 0;
}
