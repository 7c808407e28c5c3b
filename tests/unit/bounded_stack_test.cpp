#include "game/bounded_stack.h"

#include <gtest/gtest.h>

#include "game/game_state.h"

TEST(BoundedStack, FifthPushIsDropped) {
  BoundedStack<FruitType> stack;
  for (FruitType kind : {1, 2, 3, 4, 5}) stack.push(kind);
  EXPECT_EQ(stack.top, 3);
  EXPECT_TRUE(stack.isFull());
  for (FruitType expected : {4, 3, 2, 1}) EXPECT_EQ(stack.pop(), expected);
}

TEST(BoundedStack, PopFromEmptyGivesEmptyValue) {
  BoundedStack<Fruit> cup;
  const Fruit fruit = cup.pop();
  EXPECT_EQ(fruit.type, -1);
  EXPECT_EQ(fruit.x, 0);
  EXPECT_EQ(fruit.y, 0);
  EXPECT_EQ(fruit.bitmap, nullptr);
  EXPECT_EQ(cup.top, -1);
  BoundedStack<FruitType> order;
  EXPECT_EQ(order.pop(), 0);
  EXPECT_EQ(order.top, -1);
}
