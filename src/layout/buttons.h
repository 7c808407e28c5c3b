#pragma once

#include "layout/catalogue.h"

// The hit rectangles of the buttons painted into the full-window pictures,
// in the one table that the screens, the art generator, the printer of the
// game's tables and the tests read; every bound is inclusive.
struct HitRect {
  int left;
  int top;
  int right;
  int bottom;
};

// The table: name, the picture it is painted into, left, top, right,
// bottom. Adding a button is one line here; the name is what the screens,
// the tools and the tests know it by.
#define ZIMBRELLO_BUTTONS(BUTTON)                       \
  BUTTON(menuPlay, menuImage, 128, 500, 293, 549)       \
  BUTTON(menuHelp, menuImage, 316, 500, 482, 549)       \
  BUTTON(menuQuit, menuImage, 506, 500, 671, 549)       \
  BUTTON(helpBack, helpImage, 29, 484, 200, 549)        \
  BUTTON(playfieldBack, backgroundImage, 5, 10, 35, 37) \
  BUTTON(gameOverBack, gameOverImage, 538, 396, 683, 454)

#define ZIMBRELLO_BUTTON_NAME(name, ...) name,
enum class ButtonName { ZIMBRELLO_BUTTONS(ZIMBRELLO_BUTTON_NAME) };
#undef ZIMBRELLO_BUTTON_NAME

struct NamedButton {
  ButtonName name;
  const char* label;  // the name as written
  GameFile picture;
  HitRect area;
};

#define ZIMBRELLO_BUTTON_ENTRY(name, picture, left, top, right, bottom) \
  {ButtonName::name, #name, GameFile::picture, {left, top, right, bottom}},
inline constexpr NamedButton namedButtons[] = {ZIMBRELLO_BUTTONS(ZIMBRELLO_BUTTON_ENTRY)};
#undef ZIMBRELLO_BUTTON_ENTRY

// Entry i of the table is the button named ButtonName i.
constexpr const HitRect& buttonArea(ButtonName name) {
  return namedButtons[static_cast<int>(name)].area;
}
