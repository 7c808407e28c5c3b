#include "layout/catalogue.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Catalogue, IntToStringWritesLikePercentD) {
  const std::pair<int, const char*> cases[] = {{0, "0"},
                                               {7, "7"},
                                               {100, "100"},
                                               {-25, "-25"},
                                               {INT_MAX, "2147483647"},
                                               {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(intToString(value), text);
}

TEST(Catalogue, ResultFramePaths) {
  EXPECT_EQ(resultFrame(0, 0), "anims/25/0.png");
  EXPECT_EQ(resultFrame(0, 9), "anims/25/9.png");
  EXPECT_EQ(resultFrame(1, 10), "anims/50/10.png");
  EXPECT_EQ(resultFrame(2, 5), "anims/75/5.png");
  EXPECT_EQ(resultFrame(3, 21), "anims/100/21.png");
}
