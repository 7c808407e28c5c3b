/*
 * Fills cups by hand and checks how they are judged against their column's order, slot by slot.
 * The table calls evaluateCup directly and compares the whole GameState, so a change outside the
 * expected fields fails too. The other tests cover a cup that is not yet full and one that a
 * landing fills within playStep.
 */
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
  // A slot that does not match costs a life: two matches take 4 lives to 2. Only a cup without a
  // match ends the game, and only when no life is left.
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
    state.resultAnimation = {17, 3, 0};
    GameState expected = state;
    evaluateCup(state, 2);
    expected.score = 300 + c.score;
    expected.lives = c.livesAfter;
    expected.speedRamp = c.rampAfter;
    expected.gameOver = c.gameOver;
    // The set is one below the number of matches, so four matches start {0, 2, 3}.
    if (c.animSet >= 0) expected.resultAnimation = {0, 2, c.animSet};
    expected.cups[2] = {};
    expected.orders[2] = {};
    expected.orderReady[2] = false;
    // Nothing else changes, in column 2 or elsewhere.
    EXPECT_EQ(state, expected);
  }
}

TEST(EvaluateCup, ACupOfThreeIsLeftAlone) {
  GameState state;
  setOrder(state, 1, {limao, uva, uva, morango});
  fillCup(state, 1, {limao, uva, uva});
  const GameState before = state;
  evaluateCup(state, 1);
  EXPECT_EQ(state, before);
}

TEST_F(GameTest, ACupIsJudgedInTheStepItFills) {
  // Uses up the initial need for a fruit; otherwise the next step would spawn one over the fruit
  // placed below.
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
  EXPECT_EQ(state.resultAnimation.column, 3);
}
