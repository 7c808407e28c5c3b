/*
 * Follows a fruit from its spawn at y 50 to the landing line at 260 and through the drop into its
 * cup, by the calls that the recording output keeps. Several tests place the falling fruit by
 * hand, and first clear needFruit or run one step so that no spawn overwrites it. Others call
 * spawnFruit and updateFallingFruit directly to pin the speed ramp, its counter and the pixels
 * moved in a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace {

bool isSlotY(int y) { return y == 480 || y == 426 || y == 372 || y == 318; }

// Drop frames start at the landing line and never stand at a slot's y.
std::vector<int> dropFrameYs(const std::vector<OutputCall>& fruitCalls) {
  std::vector<int> ys;
  for (const OutputCall& call : fruitCalls) {
    if (call.y >= landingY && !isSlotY(call.y)) ys.push_back(call.y);
  }
  return ys;
}

}  // namespace

TEST_F(GameTest, WorkedExampleOfTheFirstFruit) {
  // A step draws the fruit before moving it, so step 1 shows the spawn height. Every fifth step
  // adds a bonus pixel: step n shows 50 + (n - 1) + (n - 1) / 5 in whole numbers, 56 for step 6
  // and 258 for step 175.
  const std::vector<int> firstYs = {50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 62};
  int previousY = 49;
  for (int n = 1; n <= 175; ++n) {
    SCOPED_TRACE(n);
    step();
    const std::vector<OutputCall> draws = fruitDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].picture, fruitImages[state.falling.type]);
    EXPECT_EQ(draws[0].x, 140);
    if (n <= static_cast<int>(firstYs.size())) {
      EXPECT_EQ(draws[0].y, firstYs[n - 1]);
    }
    EXPECT_GT(draws[0].y, previousY);
    previousY = draws[0].y;
  }
  EXPECT_EQ(previousY, 258);
  EXPECT_EQ(state.falling.y, 260);
  EXPECT_FALSE(state.needFruit);

  step();  // 176: lands undrawn by the fall; the drop shows it at the line
  EXPECT_TRUE(state.needFruit);
  EXPECT_EQ(fruitDraws(),
            (std::vector<OutputCall>{bitmapCall(fruitImages[state.drop.fruit.type], 140, 260)}));
  ASSERT_EQ(state.cups[0].top, 0);
  // The cup stores the fruit at its final slot in the landing step itself; the drop is just the
  // picture of the way down.
  EXPECT_EQ(state.cups[0].items[0].y, 480);

  // 177 to 181: the second fruit falls from 50 while the drop goes on, the
  // stored fruit still hidden.
  const PictureName firstBitmap = fruitImages[state.drop.fruit.type];
  // In these frames y grows by a tenth, cut to a whole pixel: 286 leads to 314.6, shown as 314.
  // After 416 would come 457, past the next free slot at 426, so step 182 shows the stored fruit
  // instead.
  const int dropYs[] = {286, 314, 345, 379, 416};
  for (int n = 177; n <= 181; ++n) {
    SCOPED_TRACE(n);
    const std::vector<OutputCall>& calls = step();
    if (n == 177) {
      EXPECT_EQ(calls[1], sampleCall(jumpSample, 1.0f));
    }
    const std::vector<OutputCall> draws = fruitDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 140);
    EXPECT_LT(draws[0].y, 60);
    EXPECT_EQ(draws[1], bitmapCall(firstBitmap, 140, dropYs[n - 177]));
  }
  for (int n = 182; n <= 185; ++n) {
    SCOPED_TRACE(n);
    step();
    const std::vector<OutputCall> draws = fruitDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1], bitmapCall(firstBitmap, 140, 480));
  }
}

TEST_F(GameTest, StepsFromSpawnToLandingForEachThreshold) {
  struct Case {
    float rampBeforeSpawn;
    int rampCounter;
    int steps;
  };
  // The way from 50 to 260 is 210 pixels. A ramp of 4.5 becomes 4.6 at the spawn, which gives
  // every step a bonus pixel: 105 steps of 2 pixels and the landing step make 106.
  const Case cases[] = {
      {0.5f, 0, 176}, {1.5f, 0, 169}, {2.5f, 0, 159},
      {2.5f, 2, 158}, {3.5f, 0, 141}, {4.5f, 0, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rampBeforeSpawn);
    SCOPED_TRACE(c.rampCounter);
    GameState fresh;
    fresh.speedRamp = c.rampBeforeSpawn;
    fresh.rampCounter = c.rampCounter;
    int steps = 0;
    do {
      stepOf(fresh, tick());
      ++steps;
    } while (!fresh.needFruit && steps < 1000);
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(GameTest, SpeedRampAfterSpawnsAndItsThreshold) {
  struct Case {
    int spawns;
    float ramp;
    int threshold;
  };
  // The ramps are sums of repeated float additions, compared without tolerance. The fifth row sits
  // on an edge: 1.0000001 still gives threshold 5, while 1.1 gives 4.
  const Case cases[] = {
      {1, 0.6f, 5},       {2, 0.70000005f, 5}, {3, 0.8000001f, 5},  {4, 0.9000001f, 5},
      {5, 1.0000001f, 5}, {6, 1.1000001f, 4},  {25, 2.9999993f, 3}, {46, 5.0999975f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawns);
    GameState fresh;
    for (int i = 0; i < c.spawns; ++i) spawnFruit(fresh, output, random);
    EXPECT_EQ(fresh.speedRamp, c.ramp);
    // The fall finds the threshold through its bonus pixel: with the counter
    // one short of it the next fall step moves fallSpeed + 1.
    fresh.falling.y = 100;
    fresh.rampCounter = c.threshold - 1;
    updateFallingFruit(fresh, output);
    EXPECT_EQ(fresh.falling.y, 102);
    if (c.threshold > 1) {
      fresh.speedRamp = c.ramp;
      // Two short of the threshold the step must move the plain pixel alone, 102 to 103, which
      // rules out a smaller threshold than the table's.
      fresh.rampCounter = c.threshold - 2;
      updateFallingFruit(fresh, output);
      EXPECT_EQ(fresh.falling.y, 103);
    }
  }
}

TEST_F(GameTest, FallDistancePerStep) {
  struct Case {
    const char* name;
    float ramp;
    int counter;
    int speed;
    bool fast;
    int distance;
    int speedAfter;
    float rampAfter;
    int counterAfter;
  };
  // The distance is the speed plus a due bonus pixel, doubled by a fast drop: (3 + 1) * 2 = 8. At
  // threshold 0 the speed rises before the move and the ramp and counter return to 0, so speed 1
  // moves 2 pixels at once, without a bonus.
  const Case cases[] = {
      {"plain", 0.6f, 0, 1, false, 1, 1, 0.6f, 1},
      {"bonus pixel", 0.6f, 4, 1, false, 2, 1, 0.6f, 0},
      {"fast", 0.6f, 0, 3, true, 6, 3, 0.6f, 1},
      {"fast bonus doubles the pixel too", 0.6f, 4, 3, true, 8, 3, 0.6f, 0},
      {"speed rise, no bonus pixel", 5.0999975f, 4, 1, false, 2, 2, 0.0f, 0},
      {"fast speed rise", 5.0999975f, 0, 2, true, 6, 3, 0.0f, 0},
      {"after a rise the period is six", 0.0f, 4, 2, false, 2, 2, 0.0f, 5},
      {"sixth step after a rise", 0.0f, 5, 2, false, 3, 2, 0.0f, 0},
      {"threshold one: every step", 4.6f, 0, 1, false, 2, 1, 4.6f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState fresh;
    fresh.needFruit = false;
    fresh.falling = Fruit{2, 140, 100};
    fresh.speedRamp = c.ramp;
    fresh.rampCounter = c.counter;
    fresh.fallSpeed = c.speed;
    fresh.fastDrop = c.fast;
    updateFallingFruit(fresh, output);
    EXPECT_EQ(fresh.falling.y, 100 + c.distance);
    EXPECT_EQ(fresh.fallSpeed, c.speedAfter);
    EXPECT_EQ(fresh.speedRamp, c.rampAfter);
    EXPECT_EQ(fresh.rampCounter, c.counterAfter);
  }
}

TEST_F(GameTest, LandingLine) {
  state.needFruit = false;
  state.falling = Fruit{3, 140, 259};
  step();
  EXPECT_EQ(fruitDraws(), (std::vector<OutputCall>{bitmapCall(fruitImages[3], 140, 259)}));
  EXPECT_FALSE(state.needFruit);
  EXPECT_EQ(state.cups[0].top, -1);

  state.falling.y = 260;
  step();
  // Only the drop draws it, at the line.
  EXPECT_EQ(fruitDraws(), (std::vector<OutputCall>{bitmapCall(fruitImages[3], 140, 260)}));
  EXPECT_TRUE(state.needFruit);
  ASSERT_EQ(state.cups[0].top, 0);
  EXPECT_EQ(state.cups[0].items[0].type, 3);
  EXPECT_EQ(state.cups[0].items[0].y, 480);
}

TEST_F(GameTest, RightInTheLandingStepSendsTheFruitToTheRightCup) {
  state.needFruit = false;
  state.falling = Fruit{5, 140, 261};
  // The key takes effect before the landing picks its cup, but the drop's first frame still has
  // the old x; the next one is at 310.
  step(keyDown(GameKey::right));
  EXPECT_EQ(state.cups[0].top, -1);
  ASSERT_EQ(state.cups[1].top, 0);
  EXPECT_EQ(state.cups[1].items[0].x, 310);
  EXPECT_EQ(state.cups[1].items[0].y, 480);
  EXPECT_EQ(dropFrameYs(fruitDraws()), (std::vector<int>{261}));
  EXPECT_EQ(fruitDraws().back(), bitmapCall(fruitImages[5], 140, 261));
  step();
  EXPECT_EQ(fruitDraws().back(), bitmapCall(fruitImages[5], 310, 287));
}

// A fruit landing at y 260 into a cup that holds `held` fruits: the frames
// of its drop and the step (the landing step being the 1st) in which it ends.
TEST_F(GameTest, DropFramesByCupLevel) {
  struct Case {
    int held;
    std::vector<int> frames;
    int endStep;
  };
  const Case cases[] = {
      {0, {260, 286, 314, 345, 379, 416}, 7},
      {1, {260, 286, 314, 345}, 5},
      {2, {260, 286, 314}, 4},
      // The fourth empties the cup by its evaluation: down to an empty cup's 480.
      {3, {260, 286, 314, 345, 379, 416, 457}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    GameState game;
    // The fourth fruit gets its cup judged against a random order, which can cost four lives; the
    // default 4 could end the game before the drop does.
    game.lives = 10;
    stepOf(game, tick());
    for (int i = 0; i < c.held; ++i) fillCup(game, 0, {1});
    game.falling = Fruit{1, 140, 260};
    std::vector<int> frames;
    int endStep = 0;
    for (int n = 1; n <= 10 && endStep == 0; ++n) {
      stepOf(game, tick());
      for (int y : dropFrameYs(fruitDraws())) frames.push_back(y);
      if (game.drop.column == -1) endStep = n;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(endStep, c.endStep);
  }
}

TEST_F(GameTest, ALandingReplacesARunningDrop) {
  step();
  fillCup(state, 2, {4});
  state.drop.column = 2;
  state.drop.fruit = state.cups[2].items[0];
  state.drop.x = 480;
  state.drop.y = 314;
  state.falling = Fruit{6, 140, 262};
  step();
  EXPECT_EQ(state.drop.column, 0);
  const std::vector<OutputCall> draws = fruitDraws();
  // The new drop at the line, then cup 2's fruit at its slot; cup 0's new
  // fruit stays hidden behind its drop.
  EXPECT_EQ(draws, (std::vector<OutputCall>{bitmapCall(fruitImages[6], 140, 262),
                                            bitmapCall(fruitImages[4], 480, 480)}));
}

TEST_F(GameTest, AColumnChangeShowsOneStepAfterTheKey) {
  step();
  step();
  step(keyDown(GameKey::right));
  EXPECT_EQ(fruitDraws()[0].x, 140);
  step(keyUp(GameKey::right));
  EXPECT_EQ(fruitDraws()[0].x, 310);
}
