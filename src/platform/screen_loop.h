#pragma once

#include <functional>
#include <vector>

#include "layout/buttons.h"

// Where the player goes next: every screen answers one of these.
enum class NextScreen { play, help, menu, quit, windowClosed };

// A hit rectangle painted into a full-window picture, and what pressing it
// answers.
struct Button {
  HitRect area;
  NextScreen answer;
  bool fadesOut;  // the screen fades out before it answers
};

// The first button under the pointer when the primary button (bit 0) is held;
// null when none.
const Button* pressedButton(const std::vector<Button>& buttons, int x, int y, int heldButtons);

// Runs one step per event until a button is pressed or the window is closed:
// draw, poll the mouse, hit-test, close test, flip and clear. Answers the
// pressed button's answer, or windowClosed on a close request.
NextScreen runScreenLoop(const std::function<void()>& drawScreen,
                         const std::vector<Button>& buttons);
