#pragma once

#include <optional>
#include <vector>

#include "layout/buttons.h"
#include "platform/screen_loop.h"

// Where the player goes next: every screen answers one of these, and the
// screen sequence (screen_sequence.cpp) goes there.
enum class NextScreen { menu, help, play, gameOver, quit };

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

// How a step of a screen left only by its buttons ends: a button pressed
// is the screen's answer, after its fade-out if it has one.
StepEnd endOnButton(const std::vector<Button>& buttons, const Pointer& pointer,
                    std::optional<NextScreen>& answer);

// A screen that answers where the player goes next.
class AnsweringScreen : public Screen {
 public:
  // Runs the screen until it answers; a window closed answers quit.
  NextScreen run();

 protected:
  std::optional<NextScreen> answer_;
};
