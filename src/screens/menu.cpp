#include "screens/menu.h"

#include "platform/asset_slots.h"

namespace {

void drawFullWindow(GameFile name) {
  ALLEGRO_BITMAP* picture = loadedPicture({name});
  if (picture) al_draw_bitmap(picture, 0, 0, 0);
}

}  // namespace

const std::vector<Button>& menuButtons() {
  static const std::vector<Button> buttons = {
      {menuPlayButton, NextScreen::play, true},
      {menuHelpButton, NextScreen::help, true},
      {menuQuitButton, NextScreen::quit, false},
  };
  return buttons;
}

const std::vector<Button>& helpButtons() {
  static const std::vector<Button> buttons = {{helpBackButton, NextScreen::menu, true}};
  return buttons;
}

NextScreen runMenu() {
  return runScreenLoop([] { drawFullWindow(GameFile::menuImage); }, menuButtons());
}

NextScreen runHelp() {
  return runScreenLoop([] { drawFullWindow(GameFile::helpImage); }, helpButtons());
}
