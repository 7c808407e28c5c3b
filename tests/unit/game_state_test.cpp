#include <gtest/gtest.h>

#include <cstdlib>

#include "game_fixture.h"

TEST_F(GameTest, ANewGameStartsFromTheInitialValues) {
  {
    std::srand(5);
    CRandom random;
    GameState previous;
    for (int n = 0; n < 100000 && !previous.gameOver; ++n) {
      playStep(previous, n % 4 == 0 ? keyDown(GameKey::right) : keyUp(GameKey::right), output,
               random);
    }
    ASSERT_TRUE(previous.gameOver);
  }
  const GameState state;
  for (int c = 0; c < columnCount; ++c) {
    EXPECT_EQ(state.cups[c].top, -1);
    EXPECT_EQ(state.cups[c].capacity, 4);
    EXPECT_EQ(state.orders[c].top, -1);
    EXPECT_EQ(state.orders[c].capacity, 4);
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
  EXPECT_EQ(state.dropColumn, -1);
  EXPECT_EQ(state.dropping.type, -1);
  EXPECT_EQ(state.animFrame, -1);
  EXPECT_EQ(state.animColumn, 0);
  EXPECT_EQ(state.animSet, 0);
  EXPECT_FALSE(state.gameOver);
}
