/*
 * Plays whole games from fixed seeds and checks after each step the bounds that must hold whatever
 * keys come. playCheckedGame steps one state into an output that discards everything and adds its
 * extremes to a RunFigures shared by the games of a test. The tests then read those totals to
 * prove that the games really ended and that guided play got far enough to matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "game_fixture.h"

namespace {

class NullOutput : public GameOutput {
 public:
  void drawPicture(PictureName, int, int) override {}
  void drawText(GameFile, Rgb, int, int, TextAlign, const std::string&) override {}
  void playSound(GameFile, float) override {}
};

void expectStackBounds(const GameState& state) {
  for (int c = 0; c < columnCount; ++c) {
    ASSERT_GE(state.cups[c].top, -1);
    ASSERT_LE(state.cups[c].top, 3);
    ASSERT_GE(state.orders[c].top, -1);
    ASSERT_LE(state.orders[c].top, 3);
    // A landing that fills a cup has it judged and emptied within the same step, so a full cup
    // must not be seen between steps.
    ASSERT_FALSE(state.cups[c].isFull()) << "column " << c;
    for (int k = 0; k <= state.cups[c].top; ++k) {
      const Fruit& fruit = state.cups[c].items[k];
      ASSERT_EQ(fruit.x, fruitX(c));
      // The argument is one below the fruit's own index: the bottom fruit, k = 0, rests at
      // slotY(-1).
      ASSERT_EQ(fruit.y, slotY(k - 1));
      ASSERT_GE(fruit.type, 0);
      ASSERT_LE(fruit.type, 6);
    }
  }
}

void expectFallingFruitInAColumn(const GameState& state) {
  if (state.needFruit) return;
  const int x = state.falling.x;
  ASSERT_TRUE(x == 140 || x == 310 || x == 480 || x == 650) << x;
  ASSERT_GE(state.falling.type, 0);
  ASSERT_LE(state.falling.type, 6);
}

struct RunFigures {
  int lostGames = 0;
  int maxLives = 0;
  int maxFallSpeed = 0;
};

// Plays one game to its end (or the step cap), checking after every step.
void playCheckedGame(unsigned seed, bool guided, int stepCap, RunFigures& figures) {
  // Keys and game draws both start from this seed, so the seed in a failure message replays the
  // game.
  std::srand(seed);
  CRandom random;
  std::mt19937 keyChoice(seed);
  NullOutput output;
  GameState state;
  for (int n = 0; n < stepCap && !state.gameOver; ++n) {
    const int scoreBefore = state.score;
    const GameInput input = playerInput(state, guided, n, keyChoice);
    playStep(state, input, output, random);
    ASSERT_NO_FATAL_FAILURE(expectStackBounds(state)) << "seed " << seed << " step " << n;
    ASSERT_NO_FATAL_FAILURE(expectFallingFruitInAColumn(state)) << "seed " << seed;
    const int gained = state.score - scoreBefore;
    // Four slots at 25 points a match give 0 to 100, and no step may judge two cups.
    ASSERT_TRUE(gained >= 0 && gained <= 100 && gained % 25 == 0) << gained;
    ASSERT_LE(state.lives, 10);
    ASSERT_GE(state.column, 0);
    ASSERT_LE(state.column, 3);
    ASSERT_GE(state.resultAnimation.frame, -1);
    // Pictures change every second count, so 42 / 2 = 21 is the last one; -1 means no animation.
    ASSERT_LE(state.resultAnimation.frame, 42);
    figures.maxLives = std::max(figures.maxLives, state.lives);
    figures.maxFallSpeed = std::max(figures.maxFallSpeed, state.fallSpeed);
  }
  if (state.gameOver) ++figures.lostGames;
}

// LONG_RUN_GAMES lowers the count for slow runs (under valgrind).
unsigned randomGameCount() {
  const char* games = std::getenv("LONG_RUN_GAMES");
  return games ? static_cast<unsigned>(std::atoi(games)) : 2000;
}

}  // namespace

TEST_F(GameTest, ThousandsOfRandomGamesKeepTheRules) {
  const unsigned games = randomGameCount();
  // atoi turns text without a number into 0, and a run of no games would otherwise pass.
  ASSERT_GT(games, 0u);
  RunFigures figures;
  for (unsigned seed = 1; seed <= games; ++seed) {
    // A fatal assertion leaves only the function it is in; this wrapper stops the test too.
    ASSERT_NO_FATAL_FAILURE(playCheckedGame(seed, false, 20000, figures));
  }
  // Games stopped by the step cap are not counted, so equality also shows that none reached it.
  EXPECT_EQ(figures.lostGames, static_cast<int>(games));
}

TEST_F(GameTest, GuidedGamesReachTheLivesCeilingAndHigherSpeeds) {
  RunFigures figures;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ASSERT_NO_FATAL_FAILURE(playCheckedGame(seed, true, 40000, figures));
  }
  EXPECT_EQ(figures.lostGames, 20);
  EXPECT_EQ(figures.maxLives, 10);
  // Fast enough for landings that cut a drop short.
  EXPECT_GE(figures.maxFallSpeed, 20);
}
