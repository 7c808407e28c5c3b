#pragma once

#include <optional>
#include <vector>

#include "layout/buttons.h"
#include "layout/catalogue.h"
#include "platform/screen_loop.h"

struct ScreenKind;
// Where the player goes next: every screen answers another screen, or quit,
// and the screen sequence (screen_sequence.cpp) goes there.
using NextScreen = const ScreenKind*;
constexpr NextScreen quit = nullptr;

// A button of a screen (its hit rectangle is the table's in
// layout/buttons.h), what pressing it answers, and whether the screen fades
// out before it answers.
struct ButtonAnswer {
  ButtonName button;
  NextScreen answer;
  bool fadesOut;
};

// The full-window picture that brings a screen in, faded in from black with
// this rise of the level per fade step (at most 15, which takes 18 fade
// steps; 10 takes 26).
struct Entrance {
  GameFile picture;
  int fadeInStep;
};

// A screen, as the sequence goes to it. A picture screen (the menu, the help,
// the game-over screen) is its picture, its buttons and runPictureScreen or
// runPictureScreenWithFinalScore; the game has no entrance, as it fades in its
// own first step.
struct ScreenKind {
  std::optional<Entrance> entrance;
  std::vector<ButtonAnswer> buttons;
  // Runs the screen until it answers; a game leaves its final score.
  NextScreen (*run)(const ScreenKind& screen, int& finalScore);
};

// The first button under the pointer when the primary button (bit 0) is held;
// null when none.
const ButtonAnswer* pressedButton(const std::vector<ButtonAnswer>& buttons, int x, int y,
                                  int heldButtons);

// How a step of a screen left only by its buttons ends: a button pressed
// is the screen's answer, after its fade-out if it has one.
StepEnd endOnButton(const std::vector<ButtonAnswer>& buttons, const Pointer& pointer,
                    std::optional<NextScreen>& answer);

// A screen that answers where the player goes next.
class AnsweringScreen : public Screen {
 public:
  // Runs the screen until it answers; a window closed answers quit.
  NextScreen run();

 protected:
  std::optional<NextScreen> answer_;
};
