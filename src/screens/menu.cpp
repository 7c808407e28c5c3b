#include "screens/menu.h"

#include <allegro5/allegro.h>

#include "platform/asset_slots.h"

namespace {

constexpr int helpBack = 1;
constexpr int helpClosed = 0;

void drawFullWindow(ALLEGRO_BITMAP* picture) {
  if (picture) al_draw_bitmap(picture, 0, 0, 0);
}

}  // namespace

const std::vector<Button>& menuButtons() {
  static const std::vector<Button> buttons = {
      {menuPlayButton, menuPlay, true},
      {menuHelpButton, menuHelp, true},
      {menuQuitButton, menuQuit, false},
  };
  return buttons;
}

const std::vector<Button>& helpButtons() {
  static const std::vector<Button> buttons = {{helpBackButton, helpBack, true}};
  return buttons;
}

int runMenu() {
  return runScreenLoop([] { drawFullWindow(menuImage); }, menuButtons(), menuQuit);
}

bool runHelp() {
  return runScreenLoop([] { drawFullWindow(helpImage); }, helpButtons(), helpClosed) == helpBack;
}
