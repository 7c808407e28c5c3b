#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace {

// Kinds by name, to read the cases below.
constexpr FruitType limao = 0, uva = 4, morango = 6, cereja = 2;

}  // namespace

TEST(EvaluateCup, TableOfMatches) {
  struct Case {
    const char* name;
    std::initializer_list<FruitType> received;  // in landing order
    int lives;
    int score;
    int livesAfter;
    float rampAfter;
    int animSet;  // -1: the running animation is left alone
    bool gameOver;
  };
  const Case cases[] = {
      {"4 matches", {limao, uva, uva, morango}, 4, 100, 5, 0.6f, 3, false},
      {"4 matches at the ceiling", {limao, uva, uva, morango}, 10, 100, 10, 0.6f, 3, false},
      {"3 matches", {limao, uva, uva, cereja}, 3, 75, 2, 0.55f, 2, false},
      {"2 matches", {cereja, uva, uva, limao}, 4, 50, 2, 0.55f, 1, false},
      {"1 match below one life plays on",
       {limao, cereja, cereja, cereja},
       2,
       25,
       -1,
       0.55f,
       0,
       false},
      {"same kinds in another order", {uva, limao, morango, uva}, 4, 0, 0, 0.5f, -1, true},
      {"0 matches leaving one life", {cereja, cereja, cereja, cereja}, 5, 0, 1, 0.5f, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState state;
    setOrder(state, 2, {limao, uva, uva, morango});
    fillCup(state, 2, c.received);
    state.lives = c.lives;
    state.score = 300;
    // An animation of an earlier cup is still running.
    state.animFrame = 17;
    state.animColumn = 3;
    state.animSet = 0;
    evaluateCup(state, 2);
    EXPECT_EQ(state.score, 300 + c.score);
    EXPECT_EQ(state.lives, c.livesAfter);
    EXPECT_EQ(state.speedRamp, c.rampAfter);
    EXPECT_EQ(state.gameOver, c.gameOver);
    if (c.animSet >= 0) {
      EXPECT_EQ(state.animFrame, 0);
      EXPECT_EQ(state.animColumn, 2);
      EXPECT_EQ(state.animSet, c.animSet);
    } else {
      EXPECT_EQ(state.animFrame, 17);
      EXPECT_EQ(state.animColumn, 3);
      EXPECT_EQ(state.animSet, 0);
    }
    EXPECT_EQ(state.cups[2].top, -1);
    EXPECT_EQ(state.orders[2].top, -1);
    EXPECT_FALSE(state.orderReady[2]);
  }
}

TEST(EvaluateCup, ACupOfThreeIsLeftAlone) {
  GameState state;
  setOrder(state, 1, {limao, uva, uva, morango});
  fillCup(state, 1, {limao, uva, uva});
  evaluateCup(state, 1);
  EXPECT_EQ(state.cups[1].top, 2);
  EXPECT_EQ(orderOf(state, 1), (std::vector<FruitType>{limao, uva, uva, morango}));
  EXPECT_TRUE(state.orderReady[1]);
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.lives, 4);
  EXPECT_EQ(state.animFrame, -1);
}

TEST_F(GameTest, ACupIsJudgedInTheStepItFills) {
  step();
  state.column = 3;
  setOrder(state, 3, {limao, uva, uva, morango});
  fillCup(state, 3, {limao, uva, uva});
  state.falling = Fruit{morango, 650, 270};
  step();
  EXPECT_EQ(state.score, 100);
  EXPECT_EQ(state.lives, 5);
  EXPECT_EQ(state.cups[3].top, -1);
  EXPECT_FALSE(state.orderReady[3]);
  EXPECT_EQ(state.animColumn, 3);
}
