/*
 * Checks the decimal text of zero, positive and negative numbers and both ends of int; INT_MIN is
 * the hard one, because its magnitude does not fit in an int.
 */
#include "game/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(DecimalText, IntToStringWritesLikePercentD) {
  const std::pair<int, const char*> cases[] = {{0, "0"},
                                               {7, "7"},
                                               {100, "100"},
                                               {-25, "-25"},
                                               {INT_MAX, "2147483647"},
                                               {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(intToString(value), text);
}
