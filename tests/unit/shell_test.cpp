/*
 * Checks the parts around the game that need no window: which button a mouse position hits, the
 * brightness levels of the fades, and the text built for numbers and animation paths. The button
 * tests go through answerAt, which reduces a hit to its answer and a miss to none, so edges can be
 * listed as plain numbers.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/assets.h"
#include "app/screen_loop.h"
#include "screens/fade.h"
#include "screens/menu.h"

namespace {

constexpr int none = -1;
constexpr int primaryHeld = 1;

int answerAt(const std::vector<Button>& buttons, int x, int y, int held = primaryHeld) {
  const Button* button = pressedButton(buttons, x, y, held);
  // The answer is copied out here, while the list that the pointer leads into still exists.
  return button ? button->answer : none;
}

}  // namespace

TEST(Buttons, MenuRectanglesIncludeTheirBoundsAndNothingElse) {
  struct Case {
    int x, y, answer;
  };
  // Both bounds belong to a button: Play covers x 128 to 293 and y 500 to 549, and one pixel
  // further misses.
  const Case cases[] = {
      {128, 500, menuPlay}, {293, 549, menuPlay}, {127, 520, none},     {294, 520, none},
      {400, 499, none},     {400, 550, none},     {316, 500, menuHelp}, {482, 549, menuHelp},
      {315, 520, none},     {483, 520, none},     {505, 520, none},     {506, 500, menuQuit},
      {671, 549, menuQuit}, {672, 520, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answerAt(menuButtons(), c.x, c.y), c.answer) << c.x << "," << c.y;
  }
}

TEST(Buttons, HelpBackRectangle) {
  struct Case {
    int x, y;
    bool back;
  };
  const Case cases[] = {{29, 484, true},   {200, 549, true},  {28, 500, false},
                        {201, 500, false}, {100, 483, false}, {100, 550, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(answerAt(helpButtons(), c.x, c.y) != none, c.back) << c.x << "," << c.y;
  }
}

TEST(Buttons, OnlyTheHeldPrimaryButtonCounts) {
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 0), none);
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 2), none);  // secondary button alone
  // The held buttons are bits: 3 is primary 1 plus secondary 2, so the primary one still counts.
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 3), menuPlay);
}

TEST(Buttons, PlayAndHelpFadeOutQuitDoesNot) {
  EXPECT_TRUE(menuButtons()[0].fadesOut);
  EXPECT_TRUE(menuButtons()[1].fadesOut);
  EXPECT_FALSE(menuButtons()[2].fadesOut);
  EXPECT_TRUE(helpButtons()[0].fadesOut);
}

TEST(Fades, LevelSequences) {
  const std::vector<int> out = fadeOutLevels();
  ASSERT_EQ(out.size(), 26u);
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(out.back(), 250);

  const std::vector<int> in10 = fadeInLevels(10);
  ASSERT_EQ(in10.size(), 26u);
  // 26 levels from 0 in tens end at 250; another step would pass 255.
  EXPECT_EQ(in10.back(), 250);

  // Steps above 15 are treated as 15: 255 / 15 = 17 increases, plus the starting 0, make 18
  // levels.
  for (int step : {15, 20, 1000}) {
    const std::vector<int> levels = fadeInLevels(step);
    ASSERT_EQ(levels.size(), 18u) << step;
    EXPECT_EQ(levels[1], 15) << step;
    EXPECT_EQ(levels.back(), 255) << step;
  }
  EXPECT_EQ(fadeInLevels(1).size(), 256u);
}

TEST(Assets, IntToStringWritesLikePercentD) {
  // INT_MIN has no positive counterpart in int, so a conversion that simply negates its input
  // would overflow on it.
  const std::pair<int, const char*> cases[] = {{0, "0"},
                                               {7, "7"},
                                               {100, "100"},
                                               {-25, "-25"},
                                               {INT_MAX, "2147483647"},
                                               {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(intToString(value), text);
}

TEST(Assets, ResultFramePaths) {
  // The folder is 25 * (set + 1), so set 3 reads from 100, and frame numbers have no leading
  // zeros.
  EXPECT_EQ(resultFramePath(0, 0), "data/anims/25/0.png");
  EXPECT_EQ(resultFramePath(0, 9), "data/anims/25/9.png");
  EXPECT_EQ(resultFramePath(1, 10), "data/anims/50/10.png");
  EXPECT_EQ(resultFramePath(2, 5), "data/anims/75/5.png");
  EXPECT_EQ(resultFramePath(3, 21), "data/anims/100/21.png");
}
