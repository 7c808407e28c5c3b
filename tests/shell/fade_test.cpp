/*
 * Pins the length and telling values of the level lists for fading out and in.
 */
#include "platform/fade.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Fades, LevelSequences) {
  const std::vector<int> out = fadeOutLevels();
  // 0 to 250 by 10 makes 26 levels.
  ASSERT_EQ(out.size(), 26u);
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(out.back(), 250);

  const std::vector<int> in10 = fadeInLevels(10);
  ASSERT_EQ(in10.size(), 26u);
  EXPECT_EQ(in10.back(), 250);

  // Steps above 15 act as 15: 255 / 15 + 1 = 18 levels.
  for (int step : {15, 20, 1000}) {
    const std::vector<int> levels = fadeInLevels(step);
    ASSERT_EQ(levels.size(), 18u) << step;
    EXPECT_EQ(levels[1], 15) << step;
    EXPECT_EQ(levels.back(), 255) << step;
  }
  EXPECT_EQ(fadeInLevels(1).size(), 256u);
}
