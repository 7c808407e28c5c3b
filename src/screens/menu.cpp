#include "screens/menu.h"

#include <allegro5/allegro.h>

#include "app/assets.h"

namespace {

constexpr int helpBack = 1;
constexpr int helpClosed = 0;

void drawFullWindow(ALLEGRO_BITMAP* picture) {
  if (picture) al_draw_bitmap(picture, 0, 0, 0);
}

}  // namespace

const std::vector<Button>& menuButtons() {
  static const std::vector<Button> buttons = {
      {128, 500, 293, 549, menuPlay, true},
      {316, 500, 482, 549, menuHelp, true},
      {506, 500, 671, 549, menuQuit, false},
  };
  return buttons;
}

const std::vector<Button>& helpButtons() {
  static const std::vector<Button> buttons = {{29, 484, 200, 549, helpBack, true}};
  return buttons;
}

int runMenu() {
  return runScreenLoop([] { drawFullWindow(menuImage); }, menuButtons(), menuQuit);
}

bool runHelp() {
  return runScreenLoop([] { drawFullWindow(helpImage); }, helpButtons(), helpClosed) == helpBack;
}
