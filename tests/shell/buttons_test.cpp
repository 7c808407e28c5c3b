// The buttons of the screens: their hit rectangles, the held button that
// presses them, their answers and fades, and the one table that names them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screens/screens.h"

namespace {

// An empty answer means that no button was pressed, so the tests can compare a miss and a hit as
// values of the same type.
constexpr std::optional<NextScreen> none;
// The held value is a set of bits: 1 is the primary button alone, 2 the secondary alone, and 3
// both together.
constexpr int primaryHeld = 1;

// Turns the null pointer that pressedButton gives for a miss into none, so a caller never has to
// dereference it.
std::optional<NextScreen> answerAt(const ScreenKind& screen, int x, int y, int held = primaryHeld) {
  const ButtonAnswer* button = pressedButton(screen.buttons, x, y, held);
  if (!button) return none;
  return button->answer;
}

// The reference points into the screen's own list. A missing name records a failure but does not
// stop the test, which goes on with the first button, so the list must not be empty.
const ButtonAnswer& buttonOf(const ScreenKind& screen, ButtonName name) {
  for (const ButtonAnswer& button : screen.buttons) {
    if (button.button == name) return button;
  }
  ADD_FAILURE() << "no such button on this screen";
  return screen.buttons.front();
}

}  // namespace

TEST(Buttons, MenuRectanglesIncludeTheirBoundsAndNothingElse) {
  const std::optional<NextScreen> menuPlay = &gameScreen;
  const std::optional<NextScreen> menuHelp = &helpScreen;
  const std::optional<NextScreen> menuQuit = quit;
  struct Case {
    int x, y;
    std::optional<NextScreen> answer;
  };
  // Both bounds belong to a rectangle: Play answers at x 128 and 293 but not at 127 or 294. The
  // gaps between the buttons, 294 to 315 and 483 to 505, are tested at both ends.
  const Case cases[] = {
      {128, 500, menuPlay}, {293, 549, menuPlay}, {127, 520, none},     {294, 520, none},
      {400, 499, none},     {400, 550, none},     {316, 500, menuHelp}, {482, 549, menuHelp},
      {315, 520, none},     {483, 520, none},     {505, 520, none},     {506, 500, menuQuit},
      {671, 549, menuQuit}, {672, 520, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answerAt(menuScreen, c.x, c.y), c.answer) << c.x << "," << c.y;
  }
}

TEST(Buttons, BackRectanglesIncludeTheirBoundsAndNothingElse) {
  struct Case {
    const ScreenKind& screen;
    int x, y;
    bool back;
  };
  // For each screen, two opposite corners must hit, then four points each lie one pixel beyond a
  // single side, with the other coordinate well inside, so a failure points to one bound.
  const Case cases[] = {
      {helpScreen, 29, 484, true},       {helpScreen, 200, 549, true},
      {helpScreen, 28, 500, false},      {helpScreen, 201, 500, false},
      {helpScreen, 100, 483, false},     {helpScreen, 100, 550, false},
      {gameScreen, 5, 10, true},         {gameScreen, 35, 37, true},
      {gameScreen, 4, 20, false},        {gameScreen, 36, 20, false},
      {gameScreen, 20, 9, false},        {gameScreen, 20, 38, false},
      {gameOverScreen, 538, 396, true},  {gameOverScreen, 683, 454, true},
      {gameOverScreen, 537, 420, false}, {gameOverScreen, 684, 420, false},
      {gameOverScreen, 600, 395, false}, {gameOverScreen, 600, 455, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answerAt(c.screen, c.x, c.y) != none, c.back) << c.x << "," << c.y;
  }
}

TEST(Buttons, OnlyTheHeldPrimaryButtonCounts) {
  // The point lies inside Play, x 128 to 293 and y 500 to 549, so the held value alone decides the
  // answer.
  EXPECT_EQ(answerAt(menuScreen, 200, 520, 0), none);
  EXPECT_EQ(answerAt(menuScreen, 200, 520, 2), none);  // secondary button alone
  EXPECT_EQ(answerAt(menuScreen, 200, 520, 3), &gameScreen);
}

TEST(Buttons, BackButtonsLeadToTheMenuAndFadeOut) {
  for (const ScreenKind* screen : {&helpScreen, &gameScreen, &gameOverScreen}) {
    // Ends the test on a wrong count, before the first element of a possibly empty list is read.
    ASSERT_EQ(screen->buttons.size(), 1u);
    EXPECT_EQ(screen->buttons[0].answer, &menuScreen);
    EXPECT_TRUE(screen->buttons[0].fadesOut);
  }
}

TEST(Buttons, PlayAndHelpFadeOutQuitDoesNot) {
  EXPECT_TRUE(buttonOf(menuScreen, ButtonName::menuPlay).fadesOut);
  EXPECT_TRUE(buttonOf(menuScreen, ButtonName::menuHelp).fadesOut);
  EXPECT_FALSE(buttonOf(menuScreen, ButtonName::menuQuit).fadesOut);
}

// The table of named buttons, which the tools and the Python tests read, is
// the one the screens press: each of its buttons is on exactly one screen,
// painted into that screen's picture (the playfield's, for the game), and
// each name is written once.
TEST(Buttons, EveryNamedButtonIsOnOneScreenInItsPicture) {
  struct Shown {
    const ScreenKind& screen;
    GameFile picture;
  };
  const Shown screens[] = {{menuScreen, GameFile::menuImage},
                           {helpScreen, GameFile::helpImage},
                           {gameScreen, GameFile::backgroundImage},
                           {gameOverScreen, GameFile::gameOverImage}};
  std::map<std::string, int> labels;
  for (const NamedButton& named : namedButtons) {
    ++labels[named.label];
    // Counts matches over all the screens: 0 would mean a name that no screen presses, 2 a name
    // that is listed twice.
    int onScreens = 0;
    for (const Shown& shown : screens) {
      for (const ButtonAnswer& button : shown.screen.buttons) {
        if (button.button != named.name) continue;
        ++onScreens;
        EXPECT_EQ(shown.picture, named.picture) << named.label;
        // The entrance is compared only on a screen that has one.
        if (shown.screen.entrance) {
          EXPECT_EQ(shown.screen.entrance->picture, named.picture) << named.label;
        }
      }
    }
    EXPECT_EQ(onScreens, 1) << named.label;
    // Compares addresses, not values: the lookup must return the table's own rectangle, and an
    // equal copy would fail.
    EXPECT_EQ(&buttonArea(named.name), &named.area) << named.label;
  }
  // A repeated label shares one map key, so the map would end up smaller than the table.
  EXPECT_EQ(labels.size(), std::size(namedButtons));
}
