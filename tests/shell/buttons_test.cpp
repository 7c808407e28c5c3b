// The buttons of the menu and help screens: their hit rectangles, the held
// button that presses them, their answers and fades.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screens/screens.h"

namespace {

constexpr std::optional<NextScreen> none;
// The held buttons are a bit mask: bit 0 is the primary button, bit 1 the secondary.
constexpr int primaryHeld = 1;

// Turns the null of a miss into an empty optional, so that hits and misses compare in one
// expectation. The answer is copied out, so nothing keeps pointing into a list passed as a
// temporary.
std::optional<NextScreen> answerAt(const std::vector<Button>& buttons, int x, int y,
                                   int held = primaryHeld) {
  const Button* button = pressedButton(buttons, x, y, held);
  if (!button) return none;
  return button->answer;
}

}  // namespace

TEST(Buttons, MenuRectanglesIncludeTheirBoundsAndNothingElse) {
  constexpr NextScreen menuPlay = NextScreen::play;
  constexpr NextScreen menuHelp = NextScreen::help;
  constexpr NextScreen menuQuit = NextScreen::quit;
  struct Case {
    int x, y;
    std::optional<NextScreen> answer;
  };
  // Both edges count as inside: for play x runs from 128 to 293 and y from 500 to 549, so 127,
  // 294, 499 and 550 miss. The points at 294, 315, 483 and 505 lie in the gaps between buttons.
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
    // Only hit or miss is compared here; which screen the button leads to has its own test.
    EXPECT_EQ(answerAt(helpButtons(), c.x, c.y) != none, c.back) << c.x << "," << c.y;
  }
}

TEST(Buttons, OnlyTheHeldPrimaryButtonCounts) {
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 0), none);
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 2), none);  // secondary button alone
  // 3 is 1 | 2: the secondary button held as well does not block the primary one.
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 3), NextScreen::play);
}

TEST(Buttons, HelpBackLeadsToTheMenu) {
  EXPECT_EQ(answerAt(helpButtons(), 29, 484), NextScreen::menu);
}

TEST(Buttons, PlayAndHelpFadeOutQuitDoesNot) {
  // Buttons are taken by their index, so reordering a list changes what is checked here.
  EXPECT_TRUE(menuButtons()[0].fadesOut);
  EXPECT_TRUE(menuButtons()[1].fadesOut);
  EXPECT_FALSE(menuButtons()[2].fadesOut);
  EXPECT_TRUE(helpButtons()[0].fadesOut);
}
