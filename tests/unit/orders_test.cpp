#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game_fixture.h"

TEST(RefillOrders, FirstRefillDrawsSixteenKindsColumnZeroFirstBottomFirst) {
  GameState state;
  std::vector<int> script;
  for (int i = 0; i < 16; ++i) script.push_back(7 * 100 + i);  // i mod 7 after the draw
  ScriptedRandom random(script);
  refillOrders(state, random);
  EXPECT_EQ(random.draws, 16u);
  for (int c = 0; c < columnCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(state.orderReady[c]);
    const std::vector<FruitType> expected = {(4 * c) % 7, (4 * c + 1) % 7, (4 * c + 2) % 7,
                                             (4 * c + 3) % 7};
    EXPECT_EQ(orderOf(state, c), expected);
  }
}

TEST(RefillOrders, OnlyAColumnWithoutOrderIsRefilled) {
  GameState state;
  ScriptedRandom random;
  refillOrders(state, random);
  setOrder(state, 0, {1, 1, 1, 1});
  setOrder(state, 1, {2, 2, 2, 2});
  setOrder(state, 3, {4, 4, 4, 4});
  setOrder(state, 2, {});
  state.orderReady[2] = false;
  ScriptedRandom next({3, 10, 5, 13});
  refillOrders(state, next);
  EXPECT_EQ(next.draws, 4u);
  EXPECT_EQ(orderOf(state, 2), (std::vector<FruitType>{3, 3, 5, 6}));
  EXPECT_EQ(orderOf(state, 0), (std::vector<FruitType>{1, 1, 1, 1}));
  EXPECT_EQ(orderOf(state, 1), (std::vector<FruitType>{2, 2, 2, 2}));
  EXPECT_EQ(orderOf(state, 3), (std::vector<FruitType>{4, 4, 4, 4}));
  ScriptedRandom none;
  refillOrders(state, none);
  EXPECT_EQ(none.draws, 0u);
}

// Cups holding 0, 1, 2 and 3 fruits; order c has kind c + 1 in slot c and 0
// everywhere else, so each candidate shows which slot was read.
class ChooseNextFruit : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fillCup(state, 1, {0});
    fillCup(state, 2, {0, 0});
    fillCup(state, 3, {0, 0, 0});
    for (int c = 0; c < columnCount; ++c) {
      std::vector<FruitType> order(4, 0);
      order[c] = c + 1;
      setOrder(state, c, {order[0], order[1], order[2], order[3]});
    }
  }
};

TEST_F(ChooseNextFruit, ShufflePicksEachColumnsNextSlotWithItsDraws) {
  struct Case {
    std::vector<int> draws;
    FruitType chosen;
    std::size_t drawCount;
  };
  const Case cases[] = {
      {{1, 2, 3}, 1, 3},                // no swaps: column 0
      {{0, 2, 3}, 2, 3},                // L1 to the front: column 1
      {{1, 0, 3}, 3, 3},                // L2 to the front: column 2
      {{1, 2, 0}, 4, 3},                // L3 to the front: column 3
      {{0, 0, 0}, 4, 3},                // every swap with L0: the last one wins
      {{32767, 32765, 32767}, 1, 3},    // 32765 is still accepted for three values
      {{1, 32766, 32767, 0, 3}, 3, 5},  // for three values 32766 and 32767 are drawn again
      {{1, 32766, 2, 32767}, 1, 4},     // for four values 32767 is accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.draws));
    ScriptedRandom scripted(c.draws);
    EXPECT_EQ(chooseNextFruit(state.cups, state.orders, scripted), c.chosen);
    EXPECT_EQ(scripted.draws, c.drawCount);
  }
}

TEST(ChooseNextFruitSameKind, FourColumnsNeedingOneKindAlwaysGetIt) {
  GameState state;
  fillCup(state, 2, {3, 3});
  for (int c = 0; c < columnCount; ++c) setOrder(state, c, {6, 6, 6, 6});
  setOrder(state, 2, {0, 1, 6, 2});
  ScriptedRandom random;
  for (int i = 0; i < 200; ++i) EXPECT_EQ(chooseNextFruit(state.cups, state.orders, random), 6);
}

TEST_F(GameTest, FirstStepFillsEveryOrderAndOffersABottomEntry) {
  for (unsigned seed : {1u, 2u, 3u, 77u, 1234u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    CRandom cRandom;
    GameState fresh;
    playStep(fresh, tick(), output, cRandom);
    std::vector<FruitType> bottoms;
    for (int c = 0; c < columnCount; ++c) {
      EXPECT_TRUE(fresh.orderReady[c]);
      ASSERT_EQ(fresh.orders[c].top, 3);
      for (FruitType kind : orderOf(fresh, c)) {
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 6);
      }
      bottoms.push_back(fresh.orders[c].items[0]);
    }
    EXPECT_NE(std::find(bottoms.begin(), bottoms.end(), fresh.falling.type), bottoms.end());
  }
}

TEST_F(GameTest, EvaluatedColumnGetsNewOrderBeforeNextChoice) {
  step();
  setOrder(state, 1, {0, 0, 0, 0});
  fillCup(state, 1, {0, 0, 0, 0});
  step();  // cup 1 is judged and its order dropped
  EXPECT_FALSE(state.orderReady[1]);
  const std::vector<FruitType> keptOrder = orderOf(state, 0);
  // The next landing is far away; force a spawn in this step.
  state.needFruit = true;
  state.falling = Fruit{};
  ScriptedRandom scripted({0, 1, 2, 3, 0, 0, 0});
  RecordingOutput quiet;
  playStep(state, tick(), quiet, scripted);
  EXPECT_EQ(orderOf(state, 1), (std::vector<FruitType>{0, 1, 2, 3}));
  EXPECT_EQ(orderOf(state, 0), keptOrder);
  // Four refill draws for column 1 alone, then the three of the choice, which
  // bring column 3's candidate to the front.
  EXPECT_EQ(scripted.draws, 7u);
  EXPECT_EQ(state.falling.type, state.orders[3].items[state.cups[3].top + 1]);
}
