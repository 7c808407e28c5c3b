/*
 * Turns a polled pointer into a step's ending and the next screen.
 */
#include "screens/answers.h"

const ButtonAnswer* pressedButton(const std::vector<ButtonAnswer>& buttons, int x, int y,
                                  int heldButtons) {
  // Tests bit 0 alone: 3 (two buttons held) passes, 2 does not.
  if (!(heldButtons & 1)) return nullptr;
  for (const ButtonAnswer& button : buttons) {
    const HitRect& r = buttonArea(button.button);
    if (y >= r.top && y <= r.bottom && x >= r.left && x <= r.right) {
      return &button;
    }
  }
  return nullptr;
}

StepEnd endOnButton(const std::vector<ButtonAnswer>& buttons, const Pointer& pointer,
                    std::optional<NextScreen>& answer) {
  const ButtonAnswer* pressed = pressedButton(buttons, pointer.x, pointer.y, pointer.heldButtons);
  // With no press, answer keeps its value and the default StepEnd lets the screen go on.
  if (!pressed) return {};
  answer = pressed->answer;
  StepEnd end;
  end.fade = pressed->fadesOut ? StepEnd::Fade::out : StepEnd::Fade::none;
  end.leaves = true;
  return end;
}

NextScreen AnsweringScreen::run() {
  // A close outranks an answer stored in the same step.
  if (runScreenLoop(*this) == LoopEnd::windowClosed) return quit;
  return answer_.value_or(quit);
}
