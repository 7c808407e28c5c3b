#include "screens/screens.h"

// The help: its picture of the rules, until its back button is pressed.
// Brought in by screen_sequence.cpp.
namespace {

class Help : public AnsweringScreen {
  void step(const GameInput&, GameOutput& output) override {
    output.drawPicture({GameFile::helpImage}, 0, 0);
  }
  StepEnd endStep(const Pointer& pointer) override {
    return endOnButton(helpButtons(), pointer, answer_);
  }
};

}  // namespace

const std::vector<Button>& helpButtons() {
  static const std::vector<Button> buttons = {{helpBackButton, NextScreen::menu, true}};
  return buttons;
}

NextScreen runHelp() { return Help().run(); }
