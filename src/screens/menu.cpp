#include "screens/screens.h"

// The menu: its picture, with the buttons painted into it, until one is
// pressed. Brought in by screen_sequence.cpp.
namespace {

class Menu : public AnsweringScreen {
  void step(const GameInput&, GameOutput& output) override {
    output.drawPicture({GameFile::menuImage}, 0, 0);
  }
  StepEnd endStep(const Pointer& pointer) override {
    return endOnButton(menuButtons(), pointer, answer_);
  }
};

}  // namespace

const std::vector<Button>& menuButtons() {
  static const std::vector<Button> buttons = {
      {menuPlayButton, NextScreen::play, true},
      {menuHelpButton, NextScreen::help, true},
      {menuQuitButton, NextScreen::quit, false},
  };
  return buttons;
}

NextScreen runMenu() { return Menu().run(); }
