#pragma once

#include "game/input.h"
#include "game/output.h"

// The mouse as a step polled it: the pointer's place in the window and the
// buttons held (bit 0, the primary one).
struct Pointer {
  int x;
  int y;
  int heldButtons;
};

// What ends a step, once it has drawn and polled the mouse. A fade runs
// inside the step, before its close test and its flip.
struct StepEnd {
  enum class Fade { none, out, inThisStep };
  Fade fade = Fade::none;
  int fadeInStep = 0;  // for inThisStep: the rise of the level per fade step
  // The screen is left after this step.
  bool leaves = false;
  // Left at once, without looking at the step's event for a close.
  bool closeIgnored = false;
};

// One screen: what a step does with its event and draws, how the step ends,
// and what the screen itself does once the step's fade has run.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual void step(const GameInput& input, GameOutput& output) = 0;
  virtual StepEnd endStep(const Pointer& pointer) = 0;
  // Runs in every step after its fade (if any), before its close test and
  // its flip.
  virtual void afterFade() {}
};

enum class LoopEnd { left, windowClosed };

// Runs the screen one step per event until it leaves or the window is
// closed. A step waits for its event, runs the screen's step, polls the
// mouse, ends as the screen says (a fade, then the screen's afterFade),
// answers windowClosed at once, unflipped, when its event was a close
// request, and otherwise flips and clears. A step taken while the game is
// behind its timer (mustCatchUpNow) runs its rules and plays its sounds, but
// its drawing is held back and not flipped unless it ends in a fade; a game
// that never catches up still shows a step for every backlog of ticks.
LoopEnd runScreenLoop(Screen& screen);
