/*
 * Tests small pieces of the shell without opening a window: button hits and answers, fade levels,
 * asset paths and the translation of Allegro events. Most tests walk a local table of cases and
 * print the case's values on failure. The button tests share answerAt, which turns the result of
 * pressedButton into an optional answer; the others call the function under test directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/allegro_input.h"
#include "platform/assets.h"
#include "platform/fade.h"
#include "platform/screen_loop.h"
#include "screens/menu.h"

namespace {

// Typed as an optional answer, so that it can stand in the tables beside real answers and be
// compared with them.
constexpr std::optional<NextScreen> none;
// Bit 0 of the held-button mask.
constexpr int primaryHeld = 1;

// A null from pressedButton means that no button was hit or the primary one was not held; either
// way the result is empty. Tests that leave held out press with the primary button.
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
  // Rows come in pairs on either side of an edge: 293 is the last x of play and 294 misses, 315
  // misses and 316 is the first x of help. The corners (128, 500) and (293, 549) show that both
  // bounds belong to the button.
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
  // The rectangle runs from (29, 484) to (200, 549), both included; each missing row is one pixel
  // beyond one side.
  const Case cases[] = {{29, 484, true},   {200, 549, true},  {28, 500, false},
                        {201, 500, false}, {100, 483, false}, {100, 550, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(answerAt(helpButtons(), c.x, c.y) != none, c.back) << c.x << "," << c.y;
  }
}

TEST(Buttons, OnlyTheHeldPrimaryButtonCounts) {
  // The point lies inside play, so only the held mask decides: 0 and 2 lack bit 0, while 3 has it.
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 0), none);
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 2), none);  // secondary button alone
  EXPECT_EQ(answerAt(menuButtons(), 200, 520, 3), NextScreen::play);
}

TEST(Buttons, HelpBackLeadsToTheMenu) {
  EXPECT_EQ(answerAt(helpButtons(), 29, 484), NextScreen::menu);
}

TEST(Buttons, PlayAndHelpFadeOutQuitDoesNot) {
  EXPECT_TRUE(menuButtons()[0].fadesOut);
  EXPECT_TRUE(menuButtons()[1].fadesOut);
  // Quit is the only button here that must leave without a fade.
  EXPECT_FALSE(menuButtons()[2].fadesOut);
  EXPECT_TRUE(helpButtons()[0].fadesOut);
}

TEST(Fades, LevelSequences) {
  const std::vector<int> out = fadeOutLevels();
  // Steps of 10 from 0 end at 250, not 255: 250 / 10 + 1 = 26 levels.
  ASSERT_EQ(out.size(), 26u);
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(out.back(), 250);

  const std::vector<int> in10 = fadeInLevels(10);
  ASSERT_EQ(in10.size(), 26u);
  EXPECT_EQ(in10.back(), 250);

  // A step of 15 reaches 255 exactly after 17 steps. Larger steps must give the same list, so 1000
  // still fades through 18 levels instead of jumping.
  for (int step : {15, 20, 1000}) {
    const std::vector<int> levels = fadeInLevels(step);
    ASSERT_EQ(levels.size(), 18u) << step;
    EXPECT_EQ(levels[1], 15) << step;
    EXPECT_EQ(levels.back(), 255) << step;
  }
  // The finest step visits every level from 0 to 255.
  EXPECT_EQ(fadeInLevels(1).size(), 256u);
}

TEST(Assets, GamePathsLieInTheDataFolder) {
  EXPECT_EQ(dataPath(filePath(GameFile::backgroundImage)), "data/bitmaps/bg.jpg");
  // The path is spelled out, so a change to the folder or number that resultFrame(3, 21) leads to
  // fails here.
  EXPECT_EQ(dataPath(filePath(resultFrame(3, 21))), "data/anims/100/21.png");
}

TEST(GameInput, KeysAreTranslatedAndEveryOtherEventIsATick) {
  struct Case {
    ALLEGRO_EVENT_TYPE type;
    int keycode;
    GameInput::Kind kind;
    GameKey key;
  };
  // UP and SPACE keep their kind but come out as GameKey::other, so a caller still sees that some
  // key moved.
  const Case cases[] = {
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT, GameInput::keyDown, GameKey::left},
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT, GameInput::keyDown, GameKey::right},
      {ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_DOWN, GameInput::keyUp, GameKey::down},
      {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE, GameInput::keyDown, GameKey::other},
      {ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_UP, GameInput::keyUp, GameKey::other},
      // A typed character repeats while a key is held; it is no key-down.
      {ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_RIGHT, GameInput::tick, GameKey::other},
      {ALLEGRO_EVENT_TIMER, 0, GameInput::tick, GameKey::other},
      {ALLEGRO_EVENT_DISPLAY_CLOSE, 0, GameInput::tick, GameKey::other},
  };
  for (const Case& c : cases) {
    ALLEGRO_EVENT event{};
    event.type = c.type;
    // Written for timer and display rows too, where the result must not depend on it.
    event.keyboard.keycode = c.keycode;
    const GameInput input = gameInputOf(event);
    EXPECT_EQ(input.kind, c.kind) << c.type << " " << c.keycode;
    EXPECT_EQ(input.key, c.key) << c.type << " " << c.keycode;
  }
}
