/*
 * Checks a stack of fixed capacity that drops a push when full and gives an empty value when
 * popped while empty. The tests run it with plain fruit kinds and with whole fruits, whose empty
 * values differ. They also read its top and items directly, so the layout is pinned along with the
 * behaviour.
 */
#include "game/bounded_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"
#include "game_fixture.h"

struct StackCase {
  const char* name;
  std::vector<FruitType> pushed;
  // Index of the last item pushed, so one less than the count: three items give 2, an empty stack
  // -1.
  int top;
  bool full;
  std::vector<FruitType> popped;  // until past empty: the last is the empty value 0
};

TEST(BoundedStack, PushPopAndFullness) {
  // Four items fill the stack. The fifth push leaves top at 3 and the 4 in place, so the pops
  // match those of the row before.
  const StackCase cases[] = {
      {"empty", {}, -1, false, {0}},
      {"three items", {1, 2, 3}, 2, false, {3, 2, 1, 0}},
      {"four items", {1, 2, 3, 4}, 3, true, {4, 3, 2, 1, 0}},
      {"fifth push dropped", {1, 2, 3, 4, 5}, 3, true, {4, 3, 2, 1, 0}},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoundedStack<FruitType> stack;
    for (FruitType kind : c.pushed) stack.push(kind);
    EXPECT_EQ(stack.top, c.top);
    EXPECT_EQ(stack.isFull(), c.full);
    std::vector<FruitType> popped;
    // Pops once more than there are items, which shows that a pop from empty leaves top at -1.
    for (std::size_t i = 0; i < c.popped.size(); ++i) popped.push_back(stack.pop());
    EXPECT_EQ(popped, c.popped);
    EXPECT_EQ(stack.top, -1);
  }
}

TEST(BoundedStack, PopFromEmptyGivesEmptyValue) {
  BoundedStack<Fruit> cup;
  const Fruit fruit = cup.pop();
  // An empty fruit is marked by type -1, while a bare FruitType falls back to 0.
  EXPECT_EQ(fruit.type, -1);
  EXPECT_EQ(fruit.x, 0);
  EXPECT_EQ(fruit.y, 0);
  EXPECT_EQ(cup.top, -1);
  BoundedStack<FruitType> order;
  EXPECT_EQ(order.pop(), 0);
  EXPECT_EQ(order.top, -1);
}

TEST(BoundedStack, VisitSeesTopFirstAndLeavesStackAsItWas) {
  BoundedStack<FruitType> stack;
  for (FruitType kind : {5, 6, 2}) stack.push(kind);
  // Copied before the visit, to compare the whole stack afterwards.
  const BoundedStack<FruitType> before = stack;
  std::vector<FruitType> seen;
  std::vector<int> depths;
  stack.visit([&](FruitType kind, int depth) {
    seen.push_back(kind);
    depths.push_back(depth);
  });
  EXPECT_EQ(seen, (std::vector<FruitType>{2, 6, 5}));
  // Depth counts down from the top, so the item pushed last has depth 0.
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(stack, before);
  EXPECT_EQ(stack.pop(), 2);
  EXPECT_EQ(stack.pop(), 6);
  EXPECT_EQ(stack.pop(), 5);
}

TEST(BoundedStack, VisitOfEmptyStackSeesNothing) {
  BoundedStack<Fruit> cup;
  int visits = 0;
  cup.visit([&](const Fruit&, int) { ++visits; });
  EXPECT_EQ(visits, 0);
  EXPECT_EQ(cup.top, -1);
}

// Stacks are equal when they hold the same items, whatever a pop left above
// their top; a copy holds the items apart from its original.
TEST(BoundedStack, EqualByItsItemsAndCopiedWhole) {
  BoundedStack<Fruit> cup;
  cup.push(Fruit{3, 140, 480});
  BoundedStack<Fruit> popped = cup;
  popped.push(Fruit{5, 140, 426});
  EXPECT_NE(popped, cup);
  popped.pop();
  EXPECT_EQ(popped, cup);

  BoundedStack<Fruit> other;
  // Differs from the cup's fruit only in y, so equality must look at the whole item.
  other.push(Fruit{3, 140, 426});
  EXPECT_NE(other, cup);
  // Removes the last item of the copy; it now equals a new stack, while the cup keeps its fruit.
  popped.pop();
  EXPECT_NE(popped, cup);
  EXPECT_EQ(popped, BoundedStack<Fruit>{});
  EXPECT_EQ(cup.top, 0);
  EXPECT_EQ(cup.items[0], (Fruit{3, 140, 480}));
}
