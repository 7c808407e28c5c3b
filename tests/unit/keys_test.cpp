/*
 * Runs scripts of key and tick inputs through handleGameKey on a fresh state and compares column,
 * fast drop and latch at the end. Across the table one rule holds: a key-down acts only while the
 * latch is open and then closes it, and a key-up opens it whichever key it names. The GameTest
 * cases play whole steps instead, to show how a key meets the spawn, a landing and the end of the
 * lives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace {

// The last three fields are what is expected after the final input; states in between are not
// compared.
struct KeyCase {
  const char* name;
  int startColumn;
  std::vector<GameInput> inputs;
  int column;
  bool fastDrop;
  bool keyLatch;
};

}  // namespace

TEST(HandleGameKey, LatchColumnAndFastDrop) {
  const GameKey left = GameKey::left, right = GameKey::right, down = GameKey::down;
  const GameKey space = GameKey::other;
  // "LEFT held, DOWN ignored for good" in full: LEFT takes column 2 to 1 and closes the latch,
  // DOWN is dropped, LEFT's key-up opens the latch, and the tick does not bring the dropped DOWN
  // back.
  const KeyCase cases[] = {
      {"RIGHT moves right", 1, {keyDown(right)}, 2, false, true},
      {"LEFT moves left", 1, {keyDown(left)}, 0, false, true},
      {"LEFT in column 0", 0, {keyDown(left)}, 0, false, true},
      {"RIGHT in column 3", 3, {keyDown(right)}, 3, false, true},
      {"second key-down ignored", 0, {keyDown(right), keyDown(right)}, 1, false, true},
      {"release opens the latch",
       0,
       {keyDown(right), keyUp(right), keyDown(right)},
       2,
       false,
       true},
      {"LEFT held, RIGHT ignored", 2, {keyDown(left), keyDown(right)}, 1, false, true},
      {"LEFT held, RIGHT released frees the latch",
       2,
       {keyDown(left), keyDown(right), keyUp(right), keyDown(right)},
       2,
       false,
       true},
      {"DOWN held, LEFT ignored", 2, {keyDown(down), keyDown(left)}, 2, true, true},
      {"DOWN held, LEFT released keeps fast drop",
       2,
       {keyDown(down), keyDown(left), keyUp(left)},
       2,
       true,
       false},
      {"DOWN released clears both",
       2,
       {keyDown(down), keyDown(left), keyUp(left), keyUp(down)},
       2,
       false,
       false},
      {"LEFT held, DOWN ignored for good",
       2,
       {keyDown(left), keyDown(down), keyUp(left), tick()},
       1,
       false,
       false},
      {"space only toggles the latch", 1, {keyDown(space), keyUp(space)}, 1, false, false},
      {"space latches against RIGHT", 1, {keyDown(space), keyDown(right)}, 1, false, true},
      {"ticks ignored", 1, {tick(), tick(), tick()}, 1, false, false},
      // A key-up that a fade swallowed never reaches the game: the latch and
      // the fast drop stay until some key-up comes.
      {"key-up lost elsewhere keeps the latch",
       1,
       {keyDown(down), tick(), tick(), keyDown(right)},
       1,
       true,
       true},
      {"latch released by another key's key-up",
       1,
       {keyDown(down), keyUp(space), keyDown(right)},
       2,
       true,
       true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state;
    state.column = c.startColumn;
    for (const GameInput& input : c.inputs) handleGameKey(state, input);
    EXPECT_EQ(state.column, c.column);
    EXPECT_EQ(state.fastDrop, c.fastDrop);
    EXPECT_EQ(state.keyLatch, c.keyLatch);
  }
}

// The key is handled before the spawn of the same step: column 1 becomes 2, and 140 + 2 * 170 =
// 480.
TEST_F(GameTest, RightInTheSpawnStepSpawnsOneColumnFurther) {
  state.column = 1;
  step(keyDown(GameKey::right));
  ASSERT_EQ(fruitDraws().size(), 1u);
  EXPECT_EQ(fruitDraws()[0].x, 480);
  EXPECT_EQ(fruitDraws()[0].y, 50);
}

TEST_F(GameTest, DownHeldAcrossALandingDoublesTheNextFruitFromItsFirstStep) {
  step(keyDown(GameKey::down));
  while (!state.needFruit) step();
  state.rampCounter = 0;  // no bonus pixel in the next two steps
  step();                 // the next spawn
  // The new fruit already moves in its spawn step, by 2 pixels, with no second key-down since the
  // landing.
  EXPECT_EQ(state.falling.y, 50 + 2);
  step();
  EXPECT_EQ(state.falling.y, 50 + 4);
}

TEST_F(GameTest, NoSpawnWithoutLives) {
  for (int lives : {0, -3}) {
    SCOPED_TRACE(lives);
    GameState lost;
    lost.lives = lives;
    for (int i = 0; i < 300; ++i) {
      stepOf(lost, keyDown(GameKey::down));
      // A spawn plays the jump sample, so silence shows that none happened.
      for (const OutputCall& call : output.calls) EXPECT_NE(call.kind, OutputCall::sample);
      EXPECT_TRUE(fruitDraws().empty());
    }
    EXPECT_TRUE(lost.needFruit);
    // A spawn in the first step would have raised this to 0.6.
    EXPECT_EQ(lost.speedRamp, 0.5f);
    for (const BoundedStack<Fruit>& cup : lost.cups) EXPECT_EQ(cup.top, -1);
  }
}
