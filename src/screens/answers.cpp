/*
 * Turns a held mouse button into a screen's answer: endOnButton records what pressedButton finds
 * and ends the step, and run returns it once the loop is left.
 */
#include "screens/answers.h"

const Button* pressedButton(const std::vector<Button>& buttons, int x, int y, int heldButtons) {
  if (!(heldButtons & 1)) return nullptr;
  for (const Button& button : buttons) {
    const HitRect& r = button.area;
    // All four edges count as inside; where areas overlap, the earlier button wins.
    if (y >= r.top && y <= r.bottom && x >= r.left && x <= r.right) {
      return &button;
    }
  }
  return nullptr;
}

StepEnd endOnButton(const std::vector<Button>& buttons, const Pointer& pointer,
                    std::optional<NextScreen>& answer) {
  const Button* pressed = pressedButton(buttons, pointer.x, pointer.y, pointer.heldButtons);
  if (!pressed) return {};
  answer = pressed->answer;
  StepEnd end;
  end.fade = pressed->fadesOut ? StepEnd::Fade::out : StepEnd::Fade::none;
  end.leaves = true;
  return end;
}

NextScreen AnsweringScreen::run() {
  // A close reported by the loop outranks an answer recorded in the same step.
  if (runScreenLoop(*this) == LoopEnd::windowClosed) return NextScreen::quit;
  return answer_.value_or(NextScreen::quit);
}
