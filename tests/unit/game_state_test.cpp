/*
 * Checks that a game lives wholly in its GameState. One test plays a game until it is lost and
 * then expects a new state to hold the initial values, so nothing may carry over between games.
 * The other copies a running game and replays it to the same end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "game_fixture.h"

TEST_F(GameTest, ANewGameStartsFromTheInitialValues) {
  {
    std::srand(5);
    CRandom random;
    GameState previous;
    for (int n = 0; n < 100000 && !previous.gameOver; ++n) {
      // The releases between the presses clear the key latch, so that the next press counts again.
      playStep(previous, n % 4 == 0 ? keyDown(GameKey::right) : keyUp(GameKey::right), output,
               random);
    }
    ASSERT_TRUE(previous.gameOver);
  }
  const GameState state;
  for (int c = 0; c < columnCount; ++c) {
    EXPECT_EQ(state.cups[c].top, -1);
    EXPECT_EQ(state.orders[c].top, -1);
    EXPECT_FALSE(state.orderReady[c]);
    EXPECT_EQ(state.cups[c].items[3].type, -1);
  }
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.lives, 4);
  EXPECT_EQ(state.fallSpeed, 1);
  EXPECT_EQ(state.speedRamp, 0.5f);
  EXPECT_EQ(state.rampCounter, 0);
  EXPECT_TRUE(state.needFruit);
  EXPECT_EQ(state.falling.type, -1);
  EXPECT_EQ(state.column, 0);
  EXPECT_FALSE(state.keyLatch);
  EXPECT_FALSE(state.fastDrop);
  EXPECT_EQ(state.drop.column, -1);
  EXPECT_EQ(state.drop.fruit.type, -1);
  EXPECT_EQ(state.resultAnimation.frame, -1);
  EXPECT_EQ(state.resultAnimation.column, 0);
  EXPECT_EQ(state.resultAnimation.set, 0);
  EXPECT_FALSE(state.gameOver);
}

// A copy of a game is a snapshot: the game plays on without changing it, and
// the snapshot, played on with the same draws and keys, goes through the same
// pictures and sounds to the same state.
TEST(GameState, ACopyIsASnapshotThatPlaysOnAlone) {
  GameState game;
  SeededRandom random(11);
  std::mt19937 keyChoice(11);
  RecordingOutput output;
  for (int n = 0; n < 300; ++n) playStep(game, randomInput(keyChoice), output, random);

  const GameState snapshot = game;
  // The random source is not part of GameState, so it has to be copied at the same moment for the
  // replay to draw the same numbers.
  SeededRandom snapshotRandom = random;
  std::vector<GameInput> inputs;
  output.calls.clear();
  for (int n = 0; n < 300; ++n) {
    inputs.push_back(randomInput(keyChoice));
    playStep(game, inputs.back(), output, random);
  }
  // Without this, a game that had stood still since the copy would pass the comparisons below.
  ASSERT_NE(game, snapshot);

  GameState replay = snapshot;
  RecordingOutput replayOutput;
  for (const GameInput& input : inputs) playStep(replay, input, replayOutput, snapshotRandom);
  EXPECT_EQ(replay, game);
  EXPECT_EQ(replayOutput.calls, output.calls);
}
